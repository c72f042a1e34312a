#ifndef ORVIK_APP_DEBUGAREA_H
#define ORVIK_APP_DEBUGAREA_H

// The editor application's debug area: its windows, documents, sessions and
// plug-ins write their diagnostics there ("vexa.area.13001" switches it on).
// The number is the platform's registered area, so it never changes.
constexpr int ZazodAppDebugArea = 13001;

#endif
