#ifndef ORVIK_VIINPUTMODEMANAGER_H
#define ORVIK_VIINPUTMODEMANAGER_H

// The vi controller of one view: created by the view's text area on first
// use of vi input mode and owned by it.

#include <memory>

class ZazodView;
class ZazodViReplaceMode;
class ZazodViewInternal;

class ZazodViInputModeManager
{
public:
    enum ViMode { NormalMode = 0, InsertMode = 1, VisualMode = 2, VisualLineMode = 3, VisualBlockMode = 4, ReplaceMode = 5 };

    ZazodViInputModeManager(ZazodView *view, ZazodViewInternal *viewInternal);
    ~ZazodViInputModeManager();

    ZazodView *view() const { return m_view; }
    ZazodViewInternal *viewInternal() const { return m_viewInternal; }
    ViMode getCurrentViMode() const { return m_currentViMode; }
    ViMode getPreviousViMode() const { return m_previousViMode; }
    // The mode changes, and nothing else: the caller completes the switch.
    void changeViMode(ViMode mode);
    ZazodViReplaceMode *getViReplaceMode() const { return m_viReplaceMode.get(); }

private:
    ZazodView *m_view;
    ZazodViewInternal *m_viewInternal;
    ViMode m_currentViMode = NormalMode;
    ViMode m_previousViMode = NormalMode;
    std::unique_ptr<ZazodViReplaceMode> m_viReplaceMode;
};

#endif
