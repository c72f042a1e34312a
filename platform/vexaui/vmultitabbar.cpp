/*
 * Lays out checkable buttons along one edge and looks them up by the id the caller gave them. The
 * bar keeps its tabs twice, in a list that answers lookups and in a box layout that places them,
 * and both hold the same order. A click runs from the push button's own signal to one that carries
 * the id, while state set by the program goes through the bar to the tab's checked state.
 */
#include "vmultitabbar.h"

#include <QBoxLayout>

VMultiTabBarButton::VMultiTabBarButton(const QPixmap &pic, const QString &text, int id, QWidget *parent)
    : QPushButton(QIcon(pic), text, parent)
    , m_id(id)
{
    // The signal connected here is the base class's clicked(bool); the one emitted is this class's
    // clicked(int), which hides the base name inside the lambda.
    connect(this, &QPushButton::clicked, this, [this]() { emit clicked(m_id); });
}

VMultiTabBarButton::~VMultiTabBarButton() = default;

int VMultiTabBarButton::id() const
{
    return m_id;
}

VMultiTabBarTab::VMultiTabBarTab(const QPixmap &pic, const QString &text, int id, QWidget *parent, int position,
                                 int style)
    : VMultiTabBarButton(pic, text, id, parent)
    , m_position(position)
    , m_style(style)
{
    // Being checkable lets a click flip the raised state without further code.
    setCheckable(true);
    // Clicking a tab must not take the keyboard focus from the widget being worked in.
    setFocusPolicy(Qt::NoFocus);
    setToolTip(text);
}

VMultiTabBarTab::~VMultiTabBarTab() = default;

// Setting the checked state from code does not emit clicked, so listeners hear of user clicks
// only.
void VMultiTabBarTab::setState(bool raised)
{
    setChecked(raised);
}

bool VMultiTabBarTab::isRaised() const
{
    return isChecked();
}

void VMultiTabBarTab::setTabStyle(int style)
{
    m_style = style;
    // The icon styles show the text only on the raised tab's tool tip.
    setFlat(style == VMultiTabBar::VSNET);
}

int VMultiTabBarTab::tabStyle() const
{
    return m_style;
}

int VMultiTabBarTab::position() const
{
    return m_position;
}

static QBoxLayout::Direction directionOf(VMultiTabBar::VMultiTabBarPosition position)
{
    return (position == VMultiTabBar::Left || position == VMultiTabBar::Right) ? QBoxLayout::TopToBottom
                                                                               : QBoxLayout::LeftToRight;
}

VMultiTabBar::VMultiTabBar(VMultiTabBarPosition position, QWidget *parent)
    : QWidget(parent)
    , m_layout(new QBoxLayout(directionOf(position), this))
    , m_position(position)
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // This stretch stays the last layout item and packs the tabs together at the start of the bar.
    m_layout->addStretch(1);
}

VMultiTabBar::~VMultiTabBar() = default;

int VMultiTabBar::appendTab(const QPixmap &pic, int id, const QString &text)
{
    // The default id -1 counts like any other, so only one tab at a time can carry it.
    if (tab(id)) {
        return -1;
    }
    auto *t = new VMultiTabBarTab(pic, text, id, this, m_position, m_style);
    m_tabs.append(t);
    // Inserts just before the stretch: with two tabs the layout counts 3 items, so the new tab
    // goes in at index 2.
    m_layout->insertWidget(m_layout->count() - 1, t);
    t->show();
    return 0;
}

void VMultiTabBar::removeTab(int id)
{
    VMultiTabBarTab *t = tab(id);
    if (!t) {
        return;
    }
    // Taken off the list first, so that no lookup can find a deleted tab; the layout drops a
    // deleted widget by itself.
    m_tabs.removeOne(t);
    delete t;
}

// Leaves the other tabs as they are, so several can be raised at once; an unknown id is ignored.
void VMultiTabBar::setTab(int id, bool raised)
{
    if (VMultiTabBarTab *t = tab(id)) {
        t->setState(raised);
    }
}

bool VMultiTabBar::isTabRaised(int id) const
{
    const VMultiTabBarTab *t = tab(id);
    return t && t->isRaised();
}

VMultiTabBarTab *VMultiTabBar::tab(int id) const
{
    for (VMultiTabBarTab *t : m_tabs) {
        if (t->id() == id) {
            return t;
        }
    }
    return nullptr;
}

QList<int> VMultiTabBar::tabIds() const
{
    QList<int> ids;
    for (const VMultiTabBarTab *t : m_tabs) {
        ids.append(t->id());
    }
    return ids;
}

VMultiTabBar::VMultiTabBarPosition VMultiTabBar::position() const
{
    return m_position;
}

void VMultiTabBar::setPosition(VMultiTabBarPosition position)
{
    m_position = position;
    m_layout->setDirection(directionOf(position));
}

void VMultiTabBar::setStyle(VMultiTabBarStyle style)
{
    m_style = style;
    for (VMultiTabBarTab *t : qAsConst(m_tabs)) {
        t->setTabStyle(style);
    }
}

VMultiTabBar::VMultiTabBarStyle VMultiTabBar::tabStyle() const
{
    return m_style;
}
