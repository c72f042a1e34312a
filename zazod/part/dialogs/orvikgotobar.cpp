/*
 * Builds the bar around a spin box that counts lines from 1, while the view counts from 0.
 * updateData prepares the box for showing; the button and the Return key both end in gotoLine,
 * which moves the cursor and emits hideMe.
 */
#include "orvikgotobar.h"

#include "orvikview.h"
#include "orvikviewconfig.h"

#include <penna/document.h>
#include <penna/view.h>

#include <vicon.h>
#include <vintspinbox.h>
#include <vlocalizedstring.h>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

ZazodGotoBar::ZazodGotoBar(Penna::View *view, QWidget *parent)
    : ZazodViewBarWidget(true, parent)
    , m_view(view)
{
    auto *topLayout = new QHBoxLayout(centralWidget());
    topLayout->setContentsMargins(0, 0, 0, 0);

    // The range starts at 0, which the view refuses as line -1.
    m_gotoRange = new VIntSpinBox(centralWidget());
    auto *label = new QLabel(i18n("&Go to line:"), centralWidget());
    label->setBuddy(m_gotoRange);

    auto *button = new QToolButton(centralWidget());
    button->setAutoRaise(true);
    button->setIcon(VIcon(QStringLiteral("go-jump")));
    button->setText(i18n("Go"));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(button, &QToolButton::clicked, this, &ZazodGotoBar::gotoLine);

    topLayout->addWidget(label);
    topLayout->addWidget(m_gotoRange, 1);
    topLayout->setStretchFactor(m_gotoRange, 0);
    topLayout->addWidget(button);
    topLayout->addStretch();

    centralWidget()->setFocusProxy(m_gotoRange);
}

void ZazodGotoBar::updateData()
{
    // The maximum goes first because setValue clamps: with an old maximum of 100, a cursor on line
    // index 120 would show 100 instead of 121.
    m_gotoRange->setMaximum(m_view->document()->lines());
    if (!isVisible()) {
        m_gotoRange->setValue(m_view->cursorPosition().line() + 1);
        m_gotoRange->adjustSize();
    }
    m_gotoRange->setFocus(Qt::OtherFocusReason);
    m_gotoRange->selectAll();
}

void ZazodGotoBar::keyPressEvent(QKeyEvent *event)
{
    // Key_Return is the main key and Key_Enter the one on the keypad; other keys go to the base
    // class.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        gotoLine();
        return;
    }
    ZazodViewBarWidget::keyPressEvent(event);
}

void ZazodGotoBar::gotoLine()
{
    // The cast gives null for another kind of view, which then keeps its selection.
    if (auto *zazodView = qobject_cast<ZazodView *>(m_view)) {
        if (zazodView->selection() && !zazodView->config()->persistentSelection())
            zazodView->clearSelection();
    }
    // An entered 42 becomes line index 41, column 0.
    m_view->setCursorPosition(Penna::Cursor(m_gotoRange->value() - 1, 0));
    m_view->setFocus();
    emit hideMe();
}
