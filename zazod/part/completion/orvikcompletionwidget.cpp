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
