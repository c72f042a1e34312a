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

void ZazodCompletionWidget::startCompletion(const Penna::Range &, Penna::CodeCompletionModel *)
{
    m_active = true;
    m_navigated = false;
    show();
}

void ZazodCompletionWidget::userInvokedCompletion()
{
    startCompletion(Penna::Range::invalid(), nullptr);
}

void ZazodCompletionWidget::execute()
{
    if (!isCompletionActive())
        return;
    // The lists and their selected item come with the completion models.
    abortCompletion();
}

void ZazodCompletionWidget::cursorUp()
{
    m_navigated = true;
}

void ZazodCompletionWidget::cursorDown()
{
    m_navigated = true;
}

void ZazodCompletionWidget::pageUp()
{
    m_navigated = true;
}

void ZazodCompletionWidget::pageDown()
{
    m_navigated = true;
}

void ZazodCompletionWidget::top()
{
    m_navigated = true;
}

void ZazodCompletionWidget::bottom()
{
    m_navigated = true;
}

bool ZazodCompletionWidget::tab(bool)
{
    // An automatic completion stays shown from now on.
    m_autoHideOff = true;
    return true;
}

bool ZazodCompletionWidget::toggleExpanded(bool, bool)
{
    // No item can expand before the lists exist.
    return false;
}
