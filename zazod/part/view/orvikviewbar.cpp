/*
 * Manages the bars attached to a view: a stack that shows one bar at a time and, below it, a slot
 * for one permanent bar. A stacked bar has to go through addBarWidget before showBarWidget,
 * because the stack only switches to pages it holds. Its close button emits hideMe, which leads to
 * hideCurrentBarWidget, as does Escape. Showing and hiding the whole bar goes through
 * setViewBarVisible, which acts on this widget or, for an external bar, on the host's container.
 */
#include "orvikviewbar.h"

#include "orvikdebugareas.h"
#include "orvikglobal.h"
#include "orvikview.h"

#include <vdebug.h>
#include <vicon.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

ZazodViewBarWidget::ZazodViewBarWidget(bool addCloseButton, QWidget *parent)
    : QWidget(parent)
    , m_centralWidget(new QWidget(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    if (addCloseButton) {
        m_closeButton = new QToolButton(this);
        m_closeButton->setAutoRaise(true);
        m_closeButton->setIcon(VIcon(QStringLiteral("dialog-close")));
        connect(m_closeButton, &QToolButton::clicked, this, &ZazodViewBarWidget::hideMe);
        layout->addWidget(m_closeButton);
        layout->setAlignment(m_closeButton, Qt::AlignLeft | Qt::AlignTop);
    }

    layout->addWidget(m_centralWidget);
    // Lets the setFocus call in showBarWidget land in the bar's content rather than on this frame.
    setFocusProxy(m_centralWidget);
}

ZazodViewBar::ZazodViewBar(bool external, Penna::ViewBarContainer::Position position, QWidget *parent, ZazodView *view)
    : QWidget(parent)
    , m_external(external)
    , m_pos(position)
    , m_view(view)
    , m_stack(new QStackedWidget(this))
    , m_layout(new QVBoxLayout(this))
{
    m_layout->addWidget(m_stack);
    m_layout->setContentsMargins(0, 0, 0, 0);

    // The stack needs its own hidden state: removePermanentBarWidget reads it to decide whether
    // the whole bar can go.
    m_stack->hide();
    hide();
}

Penna::ViewBarContainer *ZazodViewBar::hostContainer()
{
    QObject *container = ZazodGlobal::self()->container();
    if (!container)
        return nullptr;
    // The cast gives null for a container of another type, so callers handle that like having no
    // container.
    return qobject_cast<Penna::ViewBarContainer *>(container);
}

void ZazodViewBar::setViewBarVisible(bool visible)
{
    if (!m_external) {
        setVisible(visible);
        return;
    }
    Penna::ViewBarContainer *container = hostContainer();
    if (!container)
        return;
    if (visible)
        container->showViewBarForView(m_view, m_pos);
    else
        container->hideViewBarForView(m_view, m_pos);
}

void ZazodViewBar::addBarWidget(ZazodViewBarWidget *newBarWidget)
{
    if (!newBarWidget)
        return;
    // Adding a bar twice would also connect hideMe twice and run hideCurrentBarWidget twice per
    // click.
    if (hasBarWidget(newBarWidget)) {
        vDebug(ZazodDebugArea::Views) << "this bar widget is already added";
        return;
    }

    newBarWidget->hide();
    m_stack->addWidget(newBarWidget);
    newBarWidget->setAssociatedViewBar(this);
    connect(newBarWidget, &ZazodViewBarWidget::hideMe, this, &ZazodViewBar::hideCurrentBarWidget);

    vDebug(ZazodDebugArea::Views) << "add barwidget " << newBarWidget;
}

void ZazodViewBar::removeBarWidget(ZazodViewBarWidget *barWidget)
{
    if (!hasBarWidget(barWidget))
        return;

    // Removing a page does not delete it; the widget stays a child of the stack and can be added
    // again.
    m_stack->removeWidget(barWidget);
    barWidget->setAssociatedViewBar(nullptr);
    barWidget->hide();
    disconnect(barWidget, nullptr, this, nullptr);
}

bool ZazodViewBar::hasBarWidget(ZazodViewBarWidget *barWidget) const
{
    return barWidget && m_stack->indexOf(barWidget) != -1;
}

void ZazodViewBar::addPermanentBarWidget(ZazodViewBarWidget *barWidget)
{
    if (!barWidget)
        return;
    // The replaced bar is only hidden and taken out of the layout, not deleted.
    if (m_permanentBarWidget) {
        m_permanentBarWidget->hide();
        m_layout->removeWidget(m_permanentBarWidget);
    }

    m_layout->addWidget(barWidget, 0, Qt::AlignBottom);
    m_permanentBarWidget = barWidget;
    m_permanentBarWidget->show();

    setViewBarVisible(true);
}

void ZazodViewBar::removePermanentBarWidget(ZazodViewBarWidget *barWidget)
{
    if (m_permanentBarWidget != barWidget) {
        vDebug(ZazodDebugArea::Views) << "no such permanent widget exists in bar";
        return;
    }
    // Reached with null when the argument and the member are both null, which passes the
    // comparison above.
    if (!m_permanentBarWidget)
        return;

    m_permanentBarWidget->hide();
    m_layout->removeWidget(m_permanentBarWidget);
    m_permanentBarWidget = nullptr;

    // Asks whether the stack itself is hidden, regardless of whether this bar is on screen, so an
    // open stacked bar keeps the whole bar up.
    if (!m_stack->isVisibleTo(this))
        setViewBarVisible(false);
}

bool ZazodViewBar::hasPermanentWidget(ZazodViewBarWidget *barWidget) const
{
    return barWidget && m_permanentBarWidget == barWidget;
}

void ZazodViewBar::showBarWidget(ZazodViewBarWidget *barWidget)
{
    if (!barWidget)
        return;
    // Must run before the page changes, since it calls closed() on the current one. It also hides
    // the stack, which is shown again below. Showing the current bar again skips closed().
    if (barWidget != qobject_cast<ZazodViewBarWidget *>(m_stack->currentWidget()))
        hideCurrentBarWidget();

    m_stack->setCurrentWidget(barWidget);
    barWidget->show();
    barWidget->setFocus(Qt::ShortcutFocusReason);
    m_stack->show();

    if (!m_permanentBarWidget)
        setViewBarVisible(true);
}

void ZazodViewBar::hideCurrentBarWidget()
{
    if (auto *current = qobject_cast<ZazodViewBarWidget *>(m_stack->currentWidget()))
        current->closed();

    m_stack->hide();

    // A permanent bar keeps the whole bar up; only the stack disappears.
    if (!m_permanentBarWidget)
        setViewBarVisible(false);

    // The focus goes back to the view only from the bar itself: a command
    // of the bar may have shown another view in the view's place (":e"),
    // which has the focus now and keeps it.
    QWidget *focus = QApplication::focusWidget();
    if (m_view && (!focus || focus == this || isAncestorOf(focus)))
        m_view->setFocus(Qt::OtherFocusReason);

    vDebug(ZazodDebugArea::Views) << "hide barwidget";
}

void ZazodViewBar::keyPressEvent(QKeyEvent *event)
{
    // Qt passes keys a child ignores up to its parent, so Escape pressed inside a bar can arrive
    // here.
    if (event->key() == Qt::Key_Escape) {
        hideCurrentBarWidget();
        return;
    }
    QWidget::keyPressEvent(event);
}
