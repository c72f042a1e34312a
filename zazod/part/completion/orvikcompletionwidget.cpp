#include "orvikcompletionwidget.h"

#include "orvikview.h"

ZazodCompletionWidget::ZazodCompletionWidget(ZazodView *parent)
    : QFrame(parent, Qt::ToolTip)
    , m_view(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    hide();
}

bool ZazodCompletionWidget::isCompletionActive() const
{
    return m_active && isVisible();
}

void ZazodCompletionWidget::abortCompletion()
{
    m_active = false;
    hide();
}

void ZazodCompletionWidget::registerCompletionModel(Penna::CodeCompletionModel *model)
{
    if (!model || m_sourceModels.contains(model))
        return;
    m_sourceModels.append(model);
}

void ZazodCompletionWidget::unregisterCompletionModel(Penna::CodeCompletionModel *model)
{
    m_sourceModels.removeAll(model);
}

bool ZazodCompletionWidget::isCompletionModelRegistered(Penna::CodeCompletionModel *model) const
{
    return m_sourceModels.contains(model);
}
