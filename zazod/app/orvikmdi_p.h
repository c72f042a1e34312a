#ifndef ORVIKMDI_P_H
#define ORVIKMDI_P_H

// What a tool view keeps that only the frame sets: whether it stays open
// beside the others is the user's choice in its tab's menu and comes back
// with the saved layout, so the class has no public setter for it.

#include "orvikmdi.h"

namespace ZazodMDI
{

class ToolViewState
{
public:
    static void setPersistent(ToolView *view, bool persistent) { view->persistent_ = persistent; }
};

}

#endif
