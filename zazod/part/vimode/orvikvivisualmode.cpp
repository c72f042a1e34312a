#include "orvikvivisualmode.h"

#include "orvikview.h"
#include "orvikviewinternal.h"

ZazodViVisualMode::ZazodViVisualMode(ZazodViInputModeManager *viInputModeManager, ZazodView *view,
                                     ZazodViewInternal *viewInternal)
    : ZazodViNormalMode(viInputModeManager, view, viewInternal)
{
}

ZazodViVisualMode::~ZazodViVisualMode() = default;

void ZazodViVisualMode::init()
{
    m_start = m_view->cursorPosition();
}

void ZazodViVisualMode::saveRangeMarks()
{
    m_viInputModeManager->addMark(m_view->doc(), QLatin1Char('<'), m_start);
    m_viInputModeManager->addMark(m_view->doc(), QLatin1Char('>'), m_view->cursorPosition());
}

void ZazodViVisualMode::updateSelection()
{
    if (!m_view->viInputMode())
        return;
    // Selections the vi handlers make themselves are theirs already.
    if (m_viInputModeManager->isHandlingKeypress() && !isUndoInProgress())
        return;

    m_view->setBlockSelection(false);
    const Penna::Range r = m_view->selectionRange();
    if (!r.isValid()) {
        // Leaving visual mode when the selection goes comes with the
        // visual table; nothing to follow yet.
        return;
    }
    if (m_viInputModeManager->getCurrentViMode() != ZazodViInputModeManager::VisualMode)
        commandEnterVisualMode();
    m_start = m_view->cursorPosition() == r.start() ? r.end() : r.start();
    m_commandRange = ZazodViRange(r.start().line(), r.start().column(), r.end().line(), r.end().column() - 1,
                                  ViMotion::InclusiveMotion);
}
