#include "orvikgotobar.h"

#include <penna/document.h>
#include <penna/view.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

ZazodGotoBar::ZazodGotoBar(Penna::View *view, QWidget *parent)
    : ZazodViewBarWidget(true, parent)
    , m_view(view)
    , m_gotoRange(new QSpinBox(centralWidget()))
{
    auto *topLayout = new QHBoxLayout(centralWidget());
    topLayout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(tr("Go to line:"), centralWidget());
    label->setBuddy(m_gotoRange);
    topLayout->addWidget(label);
    topLayout->addWidget(m_gotoRange, 1);
    topLayout->setStretchFactor(m_gotoRange, 0);
    topLayout->addStretch();
    m_gotoRange->setMinimum(1);
    centralWidget()->setFocusProxy(m_gotoRange);
}

void ZazodGotoBar::updateData()
{
    m_gotoRange->setMaximum(m_view->document()->lines());
    if (!isVisible())
        m_gotoRange->setValue(m_view->cursorPosition().line() + 1);
    m_gotoRange->setFocus(Qt::OtherFocusReason);
    m_gotoRange->selectAll();
}
