#ifndef ORVIK_VIVISUALMODE_H
#define ORVIK_VIVISUALMODE_H

// The handler of a view's three vi visual modes: character-wise, line-wise
// and block. It parses keys like the normal handler, over its own table;
// the view's selection runs from start to the cursor. Owned by the view's
// vi controller.

#include "orvikviinputmodemanager.h"
#include "orvikvinormalmode.h"

#include <penna/range.h>

class ZazodViVisualMode : public ZazodViNormalMode
{
    Q_OBJECT

public:
    ZazodViVisualMode(ZazodViInputModeManager *viInputModeManager, ZazodView *view, ZazodViewInternal *viewInternal);
    ~ZazodViVisualMode() override;

    // Prepares a visual mode that is being entered.
    void init();
    void setVisualModeType(ZazodViInputModeManager::ViMode mode) { m_mode = mode; }
    ZazodViInputModeManager::ViMode getVisualModeType() const { return m_mode; }
    // The visual mode that was active when visual mode was last left.
    ZazodViInputModeManager::ViMode getLastVisualMode() const { return m_lastVisualMode; }
    // The fixed end of the selection; invalid while no selection is active.
    Penna::Cursor getStart() const { return m_start; }
    void setStart(const Penna::Cursor &c) { m_start = c; }

    // Leaves visual mode.
    void reset() override;
    // Moves the cursor (the moving end) and re-selects.
    void goToPos(const ZazodViRange &r) override;
    void goToPos(const Penna::Cursor &c);
    // The two ends of the selection change roles.
    void switchStartEnd();
    // The selection's ends go to the marks "<" and ">".
    void saveRangeMarks();

    // Both positions and everything between them.
    void SelectInclusive(const Penna::Cursor &c1, const Penna::Cursor &c2);
    // The block with the two positions as corners.
    void SelectBlockInclusive(const Penna::Cursor &c1, const Penna::Cursor &c2);
    // The whole lines of the range, line breaks included.
    void SelectLines(const Penna::Range &range);

public Q_SLOTS:
    // Follows a selection made by other means (the mouse, an undo).
    void updateSelection();

protected:
    // Replaces the normal table by the visual one.
    void initializeCommands();

private:
    ZazodViInputModeManager::ViMode m_mode = ZazodViInputModeManager::VisualMode;
    // Marks restored with a view session can make "gv" read this before
    // any visual mode was left: it starts as plain visual mode.
    ZazodViInputModeManager::ViMode m_lastVisualMode = ZazodViInputModeManager::VisualMode;
    Penna::Cursor m_start = Penna::Cursor::invalid();
    // Set while the handler changes the view's selection itself, also from
    // outside a key press: that change is not one to follow.
    bool m_settingSelection = false;
};

#endif
