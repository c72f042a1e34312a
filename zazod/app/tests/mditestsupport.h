#ifndef MDITESTSUPPORT_H
#define MDITESTSUPPORT_H

// What the tool-view frame's tests set directly instead of through a tab's
// menu: whether a tool view stays open beside the others.

#include "orvikmdi_p.h"

namespace MdiTestSupport
{

inline void setPersistent(ZazodMDI::ToolView *view, bool persistent)
{
    ZazodMDI::ToolViewState::setPersistent(view, persistent);
}

}

#endif
