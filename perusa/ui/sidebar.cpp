/*
 * Builds a side bar from a column of icon entries beside a splitter, which holds a titled stack of
 * panels and the main widget. Picking an entry, by click or through setCurrentIndex(), goes
 * through itemClicked(), which either switches the stack or toggles the panel area. Whether that
 * area is collapsed is not stored separately: it is the hidden flag of its container. Changes to
 * the splitter, text or icon size go to Perusa::Settings and are written at once, so
 * Settings::instance() must have run before.
 */
#include "sidebar.h"

#include "settings.h"
#include "sidebardelegate.h"
#include "sidebaritem.h"
#include "sidebarlistwidget.h"

#include "vglobalsettings.h"
#include "vmenu.h"

#include <QActionGroup>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QList>
#include <QMimeData>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

class SidebarPrivate
{
public:
    explicit SidebarPrivate(Sidebar *q)
        : q(q)
    {
    }

    // After entries or their sizes changed: the list is as high as all
    // entries and as wide as one; with expand it only grows, else it only
    // shrinks.
    void adjustListSize(bool recalc, bool expand = true);

    Sidebar *q;
    SidebarListWidget *list = nullptr;
    QSplitter *splitter = nullptr;
    QStackedWidget *stack = nullptr;
    // Holds title, stack and bottom widget; its hidden flag is the collapsed state that the other
    // methods read and set.
    QWidget *sideContainer = nullptr;
    QLabel *sideTitle = nullptr;
    QVBoxLayout *vlay = nullptr;
    QWidget *sideWidget = nullptr;
    QWidget *bottomWidget = nullptr;
    // Runs parallel to the rows of the list: addItem() appends to both, so an index here is also a
    // list row. Anything that removes or reorders entries must change both. The list owns the
    // items.
    QList<SidebarItem *> pages;
    // Set once the sizes have been applied, so that a later main widget does not reset the
    // splitter to the stored values.
    bool splitterSizesSet = false;
    int itemsHeight = 0;
    SidebarDelegate *sideDelegate = nullptr;
    // Whether the panel area was collapsed when the side bar was last
    // hidden; each side bar keeps its own.
    bool wasCollapsedKnown = false;
    // Remembered across hiding, so that a panel area that was collapsed before is still collapsed
    // when the side bar returns.
    bool wasCollapsed = false;
};

// Takes the height of the last entry for every row, which relies on the uniform item sizes set in
// the constructor. Three entries 50 high with a frame of 1 give a minimum height of 3 * 50 + 2 =
// 152. An empty list yields just the frame.
void SidebarPrivate::adjustListSize(bool recalc, bool expand)
{
    const int count = list->count();
    QRect bottomElemRect;
    if (count > 0)
        bottomElemRect = QRect(QPoint(0, 0), list->sizeHintForIndex(list->model()->index(count - 1, 0)));
    // Without recalc the last entry's width is enough, as addItem() has just appended it and the
    // list may only grow. After a change of text or icon size each row must be measured again to
    // find the widest.
    if (recalc) {
        int width = 0;
        for (int row = 0; row < count; ++row)
            width = qMax(width, list->sizeHintForIndex(list->model()->index(row, 0)).width());
        bottomElemRect.setWidth(width);
    }
    bottomElemRect.translate(0, bottomElemRect.height() * (count - 1));
    itemsHeight = bottomElemRect.height() * count;
    list->setMinimumHeight(itemsHeight + list->frameWidth() * 2);

    // setFixedWidth() sets the minimum too, so this is the width chosen by the previous call, or 0
    // at first if no minimum was set.
    const int curWidth = list->minimumWidth();
    const int newWidth = bottomElemRect.width() + list->frameWidth() * 2;
    list->setFixedWidth(expand ? qMax(curWidth, newWidth) : qMin(curWidth, newWidth));
}

Sidebar::Sidebar(QWidget *parent)
    : QWidget(parent)
    , d(new SidebarPrivate(this))
{
    QHBoxLayout *mainlay = new QHBoxLayout(this);
    mainlay->setContentsMargins(0, 0, 0, 0);
    mainlay->setSpacing(0);

    setAutoFillBackground(true);
    setAcceptDrops(true);

    d->list = new SidebarListWidget(this);
    mainlay->addWidget(d->list);
    d->list->setMouseTracking(true);
    d->list->viewport()->setAttribute(Qt::WA_Hover);
    d->sideDelegate = new SidebarDelegate(d->list);
    d->sideDelegate->setShowText(Perusa::Settings::sidebarShowText());
    d->list->setItemDelegate(d->sideDelegate);
    d->list->setUniformItemSizes(true);
    d->list->setSelectionMode(QAbstractItemView::SingleSelection);
    const int iconSize = int(Perusa::Settings::sidebarIconSize());
    d->list->setIconSize(QSize(iconSize, iconSize));
    // No scroll bars are needed because adjustListSize() keeps the list at least as high as its
    // entries.
    d->list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    d->list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    d->list->setContextMenuPolicy(Qt::CustomContextMenu);
    d->list->viewport()->setAutoFillBackground(false);
    d->list->setFont(VGlobalSettings::toolBarFont());

    d->splitter = new QSplitter(this);
    mainlay->addWidget(d->splitter);
    d->splitter->setOpaqueResize(true);
    // Dragging cannot squeeze the panel area to nothing; collapsing goes through hiding the
    // container, which keeps isCollapsed() truthful.
    d->splitter->setChildrenCollapsible(false);

    d->sideContainer = new QWidget(d->splitter);
    d->splitter->addWidget(d->sideContainer);
    d->sideContainer->setMinimumWidth(90);
    d->sideContainer->setMaximumWidth(600);
    d->vlay = new QVBoxLayout(d->sideContainer);
    d->vlay->setContentsMargins(0, 0, 0, 0);

    d->sideTitle = new QLabel(d->sideContainer);
    d->vlay->addWidget(d->sideTitle);
    QFont tf = d->sideTitle->font();
    tf.setBold(true);
    d->sideTitle->setFont(tf);
    d->sideTitle->setMargin(3);
    d->sideTitle->setIndent(3);

    d->stack = new QStackedWidget(d->sideContainer);
    d->vlay->addWidget(d->stack);

    connect(d->list, &QWidget::customContextMenuRequested, this, &Sidebar::listContextMenu);
    connect(d->splitter, &QSplitter::splitterMoved, this, &Sidebar::splitterMoved);
    connect(VGlobalSettings::self(), &VGlobalSettings::appearanceChanged, this, &Sidebar::appearanceChanged);

    setCollapsed(true);
    setFocusProxy(d->list);
}

Sidebar::~Sidebar()
{
    delete d;
}

// Returns the index of the new entry, which the other index-based methods expect, or -1 for a null
// widget. The widget becomes a child of the stack and is deleted with it.
int Sidebar::addItem(QWidget *widget, const QIcon &icon, const QString &text)
{
    if (!widget)
        return -1;

    SidebarItem *newitem = new SidebarItem(widget, icon, text);
    d->list->addItem(newitem);
    d->pages.append(newitem);
    widget->setParent(d->stack);
    d->stack->addWidget(widget);
    d->adjustListSize(false, true);
    return d->pages.count() - 1;
}

// Takes over the widget and deletes the previous one; null just removes it. The panel container
// was added to the splitter first, so the main widget comes second.
void Sidebar::setMainWidget(QWidget *widget)
{
    delete d->sideWidget;
    d->sideWidget = widget;
    if (!d->sideWidget)
        return;
    d->splitter->addWidget(d->sideWidget);
    if (!d->splitterSizesSet) {
        QList<int> splitterSizes = Perusa::Settings::splitterSizes();
        if (splitterSizes.isEmpty()) {
            // The first time: a narrow panel area, the rest for the pages.
            splitterSizes.push_back(50);
            splitterSizes.push_back(500);
        }
        // The splitter treats these as weights for the room it has: 50 and 500 ask for a ratio of
        // 1 to 10, within the minimum and maximum width of the container.
        d->splitter->setSizes(splitterSizes);
        d->splitterSizesSet = true;
    }
}

void Sidebar::setBottomWidget(QWidget *widget)
{
    delete d->bottomWidget;
    d->bottomWidget = widget;
    if (d->bottomWidget) {
        d->bottomWidget->setParent(this);
        d->vlay->addWidget(d->bottomWidget);
    }
}

void Sidebar::setItemEnabled(int index, bool enabled)
{
    if (index < 0 || index >= d->pages.count())
        return;

    Qt::ItemFlags f = d->pages.at(index)->flags();
    if (enabled)
        f |= Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    else
        f &= ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // The flags must be stored before the search below, otherwise it could pick the very entry
    // being disabled.
    d->pages.at(index)->setFlags(f);

    if (!enabled && index == d->list->currentRow() && isSidebarVisible()) {
        // The current panel went away: show the first one still enabled.
        for (int i = 0; i < d->pages.count(); ++i) {
            if (d->pages.at(i)->flags() & Qt::ItemIsEnabled) {
                setCurrentIndex(i);
                break;
            }
        }
    }
}

bool Sidebar::isItemEnabled(int index) const
{
    if (index < 0 || index >= d->pages.count())
        return false;
    return d->pages.at(index)->flags() & Qt::ItemIsEnabled;
}

// Ignores an index that is out of range or disabled. As it takes the same path as a click, passing
// the panel already on show while the area is open collapses the area.
void Sidebar::setCurrentIndex(int index, SetCurrentIndexBehaviour b)
{
    if (index < 0 || index >= d->pages.count() || !isItemEnabled(index))
        return;

    // Must come before the selection is set: when itemClicked() collapses the area it clears the
    // selection model, which would wipe out a row selected earlier.
    itemClicked(d->pages.at(index), b);
    const QModelIndex modelindex = d->list->model()->index(index, 0);
    d->list->setCurrentIndex(modelindex);
    d->list->selectionModel()->select(modelindex, QItemSelectionModel::ClearAndSelect);
}

int Sidebar::currentIndex() const
{
    return d->list->currentRow();
}

// Hides or shows the icon list and panel area together; the main widget stays. For example, with
// the area open, hiding stores false in wasCollapsed and showing opens it again; with the area
// collapsed, true is stored and showing brings back the icons alone.
void Sidebar::setSidebarVisibility(bool visible)
{
    if (visible != d->list->isHidden())
        return;

    // Matters when the first call to get here is a show: the present state is then kept, where the
    // initial false would open a collapsed area. On a hide the branch below stores the state
    // anyway.
    if (!d->wasCollapsedKnown) {
        d->wasCollapsed = d->sideContainer->isHidden();
        d->wasCollapsedKnown = true;
    }

    d->list->setHidden(!visible);
    if (visible) {
        d->sideContainer->setHidden(d->wasCollapsed);
        d->wasCollapsed = false;
    } else {
        d->wasCollapsed = d->sideContainer->isHidden();
        d->sideContainer->setHidden(true);
    }
}

bool Sidebar::isSidebarVisible() const
{
    return !d->list->isHidden();
}

void Sidebar::setCollapsed(bool collapsed)
{
    d->sideContainer->setHidden(collapsed);
}

bool Sidebar::isCollapsed() const
{
    return d->sideContainer->isHidden();
}

void Sidebar::itemClicked(QListWidgetItem *item)
{
    itemClicked(item, ExpandIfCollapsed);
}

void Sidebar::itemClicked(QListWidgetItem *item, SetCurrentIndexBehaviour b)
{
    // The type check guards the static_cast below, since a plain list item has no widget() to ask
    // for.
    if (!item || item->type() != SidebarItem::ItemType)
        return;
    SidebarItem *sbItem = static_cast<SidebarItem *>(item);

    if (sbItem->widget() == d->stack->currentWidget()) {
        if (d->sideContainer->isHidden()) {
            if (b == ExpandIfCollapsed) {
                d->list->show();
                d->sideContainer->show();
            }
        } else {
            // Clicking the current panel's icon collapses the panel area.
            d->list->selectionModel()->clear();
            d->sideContainer->hide();
        }
    } else {
        // With another behaviour than ExpandIfCollapsed the panel is still switched below, but out
        // of sight, and appears when the area is next opened.
        if (d->sideContainer->isHidden() && b == ExpandIfCollapsed) {
            d->list->show();
            d->sideContainer->show();
        }
        d->stack->setCurrentWidget(sbItem->widget());
        d->sideTitle->setText(sbItem->toolTip());
    }
}

void Sidebar::splitterMoved(int pos, int index)
{
    Q_UNUSED(pos)
    // Only the handle between the panel area and the main widget.
    if (index == 1)
        saveSplitterSize();
}

void Sidebar::saveSplitterSize() const
{
    Perusa::Settings::setSplitterSizes(d->splitter->sizes());
    Perusa::Settings::self()->writeConfig();
}

void Sidebar::listContextMenu(const QPoint &pos)
{
    VMenu menu(this);
    menu.addTitle(tr("Perusa"));
    QAction *showTextAct = menu.addAction(tr("Show Text"));
    showTextAct->setCheckable(true);
    // Set before the connection is made, so that filling in the initial state does not run
    // showTextToggled() and write the settings.
    showTextAct->setChecked(d->sideDelegate->isTextShown());
    connect(showTextAct, &QAction::toggled, this, &Sidebar::showTextToggled);
    menu.addSeparator();

    // The group belongs to the menu on the stack and goes away with it when exec() returns. It
    // also makes the three sizes exclusive; if the current size is none of them, no entry is
    // checked.
    QActionGroup *sizeGroup = new QActionGroup(&menu);
    const int curSize = d->list->iconSize().width();
    const auto addSize = [&](const QString &text, int size) {
        QAction *action = menu.addAction(text);
        action->setCheckable(true);
        action->setData(size);
        action->setChecked(curSize == size);
        sizeGroup->addAction(action);
    };
    addSize(tr("Small Icons"), 22);
    addSize(tr("Normal Icons"), 32);
    addSize(tr("Large Icons"), 48);
    connect(sizeGroup, &QActionGroup::triggered, this, &Sidebar::iconSizeChanged);

    menu.exec(mapToGlobal(pos));
}

void Sidebar::showTextToggled(bool on)
{
    d->sideDelegate->setShowText(on);
    // The delegate must already have the new mode, as the entries are measured here. Passing on as
    // expand lets the list widen when text appears and narrow when it goes.
    d->adjustListSize(true, on);
    d->list->reset();
    d->list->update();
    Perusa::Settings::setSidebarShowText(on);
    Perusa::Settings::self()->writeConfig();
}

void Sidebar::iconSizeChanged(QAction *action)
{
    bool ok = false;
    const int size = action ? action->data().toInt(&ok) : 0;
    // Covers a null action as well as data that is no number, since ok then stays or becomes
    // false.
    if (!ok || size <= 0)
        return;
    const int oldSize = d->list->iconSize().width();
    d->list->setIconSize(QSize(size, size));
    // Going from 32 to 48 lets the list grow, from 48 to 22 lets it shrink. The old size therefore
    // has to be read before setIconSize().
    d->adjustListSize(true, size > oldSize);
    d->list->reset();
    d->list->update();
    Perusa::Settings::setSidebarIconSize(uint(size));
    Perusa::Settings::self()->writeConfig();
}

void Sidebar::appearanceChanged()
{
    d->sideDelegate->updateBrushCache();
}

void Sidebar::dragEnterEvent(QDragEnterEvent *event)
{
    // Qt delivers the drop only if the drag was accepted, so this check decides what reaches
    // dropEvent().
    event->setAccepted(VUrl::List::canDecode(event->mimeData()));
}

void Sidebar::dropEvent(QDropEvent *event)
{
    const VUrl::List list = VUrl::List::fromMimeData(event->mimeData());
    emit urlsDropped(list);
}
