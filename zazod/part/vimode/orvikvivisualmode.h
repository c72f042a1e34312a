#ifndef ORVIK_VIVISUALMODE_H
#define ORVIK_VIVISUALMODE_H

// The handler of a view's three vi visual modes: character-wise, line-wise
// and block.

#include "orvikviinputmodemanager.h"
#include "orvikvinormalmode.h"

class ZazodViVisualMode : public ZazodViNormalMode
{
    Q_OBJECT

public:
    ZazodViVisualMode(ZazodViInputModeManager *viInputModeManager, ZazodView *view, ZazodViewInternal *viewInternal);
    ~ZazodViVisualMode() override;

    // Starts a selection at the cursor.
    void init();
    void setVisualModeType(ZazodViInputModeManager::ViMode mode) { m_mode = mode; }
    ZazodViInputModeManager::ViMode getVisualModeType() const { return m_mode; }
    // Where the selection started.
    Penna::Cursor getStart() const { return m_start; }
    // The selection's ends go to the marks "<" and ">".
    void saveRangeMarks();

public Q_SLOTS:
    // Takes over a selection made by other means.
    void updateSelection();

private:
    ZazodViInputModeManager::ViMode m_mode = ZazodViInputModeManager::VisualMode;
    Penna::Cursor m_start = Penna::Cursor::invalid();
};

#endif
