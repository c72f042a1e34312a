#ifndef PERUSA_DEBUGAREA_P_H
#define PERUSA_DEBUGAREA_P_H

// The viewer's debug area: the core, its scripts and the component's widgets
// write their diagnostics there ("vexa.area.4700" switches it on). The number
// is the platform's registered area, so it never changes.
namespace Perusa
{
constexpr int DebugArea = 4700;
}

#endif
