/*
 * Shows one page of several in a stack, chosen from a list or a tab bar. The ordered list of items
 * is the master state: adding, removing, switching or changing a page ends in a rebuild that
 * empties and refills both navigation widgets from it. User choices travel the other way, through
 * select() to setCurrentPage(), and a flag held during the rebuild keeps the widgets' own signals
 * from coming back as choices. Nesting lives only in a map from child to parent beside the flat
 * order.
 */
#include "vpagedialog.h"

#include "vpagewidgetitem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

class VPageDialogPrivate
{
public:
    VPageDialog *q = nullptr;
    VPageDialog::FaceType face = VPageDialog::Auto;
    QListWidget *list = nullptr;
    QTabBar *tabs = nullptr;
    QLabel *header = nullptr;
    QStackedWidget *stack = nullptr;
    // Pages in display order; a sub-page follows its parent.
    QList<VPageWidgetItem *> pages;
    // A top-level page has no entry or a null one; both read back as null.
    QHash<VPageWidgetItem *, VPageWidgetItem *> parents;
    VPageWidgetItem *current = nullptr;
    bool syncing = false;

    // Counts the steps up to a top-level page: 0 for such a page, 2 for a sub-page of a sub-page.
    int depth(VPageWidgetItem *item) const
    {
        int n = 0;
        for (VPageWidgetItem *p = parents.value(item); p; p = parents.value(p)) {
            ++n;
        }
        return n;
    }

    void rebuildNavigation()
    {
        // Clearing and refilling changes the current row and tab several times; without the flag
        // each change would reach setCurrentPage().
        syncing = true;
        list->clear();
        while (tabs->count() > 0) {
            tabs->removeTab(0);
        }
        for (VPageWidgetItem *item : qAsConst(pages)) {
            // Two spaces per level indent the name, so depth 2 puts four spaces before it. Tabs
            // get the bare name.
            auto *row = new QListWidgetItem(item->icon(), QString(depth(item) * 2, QLatin1Char(' ')) + item->name(),
                                            list);
            row->setFlags(item->isEnabled() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags);
            tabs->addTab(item->icon(), item->name());
        }
        fitListToNames();
        const bool tabbed = face == VPageDialog::Tabbed;
        const bool plain = face == VPageDialog::Plain;
        // Auto, List and Tree all show the list once there is a page; Plain shows neither list nor
        // tabs but keeps the header.
        list->setVisible(!tabbed && !plain && pages.size() > 0);
        tabs->setVisible(tabbed);
        header->setVisible(!tabbed);
        // Without a current page this is -1, which leaves no row selected.
        const int index = pages.indexOf(current);
        list->setCurrentRow(index);
        tabs->setCurrentIndex(index);
        header->setText(current ? current->header() : QString());
        syncing = false;
    }

    // The page list is as wide as its widest entry (icon, indentation and
    // name), with room for a vertical scroll bar, so that no name is cut.
    void fitListToNames()
    {
        // The style and font must be applied before the entries are measured.
        list->ensurePolished();
        const int entries = list->count() > 0 ? list->sizeHintForColumn(0) : 0;
        const int width = entries + 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width()
                          + list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) * 2;
        list->setMinimumWidth(width);
        // A width of 150 lets the list range from 150 to 220; a width of 300 fixes it at 300.
        list->setMaximumWidth(qMax(width, 220));
    }

    // Rows and tabs are both filled in page order, so either widget's index picks the page
    // directly.
    void select(int index)
    {
        if (syncing || index < 0 || index >= pages.size()) {
            return;
        }
        q->setCurrentPage(pages.at(index));
    }
};

VPageDialog::VPageDialog(QWidget *parent, Qt::WindowFlags flags)
    : VDialog(parent, flags)
    , d(new VPageDialogPrivate)
{
    d->q = this;
    auto *main = new QWidget(this);
    auto *row = new QHBoxLayout(main);
    row->setContentsMargins(0, 0, 0, 0);
    d->list = new QListWidget(main);
    d->list->setSelectionMode(QAbstractItemView::SingleSelection);
    d->list->setMaximumWidth(220);
    row->addWidget(d->list);
    auto *column = new QVBoxLayout;
    d->tabs = new QTabBar(main);
    d->header = new QLabel(main);
    QFont font = d->header->font();
    font.setBold(true);
    d->header->setFont(font);
    d->stack = new QStackedWidget(main);
    column->addWidget(d->tabs);
    column->addWidget(d->header);
    column->addWidget(d->stack, 1);
    row->addLayout(column, 1);
    setMainWidget(main);
    connect(d->list, &QListWidget::currentRowChanged, this, [this](int index) { d->select(index); });
    connect(d->tabs, &QTabBar::currentChanged, this, [this](int index) { d->select(index); });
    d->rebuildNavigation();
}

VPageDialog::~VPageDialog()
{
    // Only the items are deleted here; the page widgets became children of the stack and go with
    // it.
    qDeleteAll(d->pages);
}

void VPageDialog::setFaceType(FaceType faceType)
{
    d->face = faceType;
    d->rebuildNavigation();
}

VPageDialog::FaceType VPageDialog::faceType() const
{
    return d->face;
}

VPageWidgetItem *VPageDialog::addPage(QWidget *widget, const QString &name)
{
    auto *item = new VPageWidgetItem(widget, name);
    addPage(item);
    return item;
}

void VPageDialog::addPage(VPageWidgetItem *item)
{
    insertPage(nullptr, item);
}

VPageWidgetItem *VPageDialog::insertPage(VPageWidgetItem *before, QWidget *widget, const QString &name)
{
    auto *item = new VPageWidgetItem(widget, name);
    insertPage(before, item);
    return item;
}

void VPageDialog::insertPage(VPageWidgetItem *before, VPageWidgetItem *item)
{
    // A null item or one already in the dialog is ignored, so no page is listed or connected
    // twice.
    if (!item || d->pages.contains(item)) {
        return;
    }
    // A null or unknown page to insert before means appending at the top level.
    const int index = before ? d->pages.indexOf(before) : -1;
    if (index < 0) {
        d->pages.append(item);
    } else {
        d->pages.insert(index, item);
        // The new page becomes a sibling of the one it precedes, at the same depth.
        d->parents.insert(item, d->parents.value(before));
    }
    if (item->widget()) {
        d->stack->addWidget(item->widget());
    }
    connect(item, &VPageWidgetItem::changed, this, [this]() { d->rebuildNavigation(); });
    // The first page added becomes the current one.
    if (!d->current) {
        setCurrentPage(item);
    }
    d->rebuildNavigation();
}

VPageWidgetItem *VPageDialog::addSubPage(VPageWidgetItem *parent, QWidget *widget, const QString &name)
{
    auto *item = new VPageWidgetItem(widget, name);
    addSubPage(parent, item);
    return item;
}

void VPageDialog::addSubPage(VPageWidgetItem *parent, VPageWidgetItem *item)
{
    const int parentIndex = d->pages.indexOf(parent);
    // An unknown parent turns the sub-page into an ordinary top-level page.
    if (parentIndex < 0) {
        addPage(item);
        return;
    }
    // After the parent's last descendant.
    int index = parentIndex + 1;
    // Deeper pages that follow belong to the parent. With A, its sub-page A1 and then B, a new
    // sub-page of A skips A1, stops at B and lands between them.
    while (index < d->pages.size() && d->depth(d->pages.at(index)) > d->depth(parent)) {
        ++index;
    }
    if (index < d->pages.size()) {
        insertPage(d->pages.at(index), item);
    } else {
        insertPage(nullptr, item);
    }
    // Must follow the insertion, which has given the item the parent of the page it was put
    // before.
    d->parents.insert(item, parent);
    d->rebuildNavigation();
}

void VPageDialog::removePage(VPageWidgetItem *item)
{
    if (!d->pages.contains(item)) {
        return;
    }
    // A copy, because the recursive calls shorten the page list. A page already deleted deeper
    // down may still stand in it, but its map entry is gone, so it matches nothing and is not
    // touched.
    const QList<VPageWidgetItem *> all = d->pages;
    for (VPageWidgetItem *child : all) {
        if (d->parents.value(child) == item) {
            removePage(child);
        }
    }
    const int index = d->pages.indexOf(item);
    d->pages.removeAt(index);
    d->parents.remove(item);
    if (d->current == item) {
        // Cleared first, so that currentPageChanged reports null as the previous page rather than
        // the one being removed.
        d->current = nullptr;
        if (!d->pages.isEmpty()) {
            // The page that moves into the gap becomes current, or the new last one: removing
            // index 2 of three pages selects index 1.
            setCurrentPage(d->pages.at(qMin(index, d->pages.size() - 1)));
        }
    }
    // Sent while the item and its widget still exist; receivers must not keep the pointer, since
    // both are deleted next.
    emit pageRemoved(item);
    delete item->widget();
    delete item;
    d->rebuildNavigation();
}

void VPageDialog::setCurrentPage(VPageWidgetItem *item)
{
    // Returning early for the page already shown keeps the signal to real changes.
    if (!item || item == d->current || !d->pages.contains(item)) {
        return;
    }
    VPageWidgetItem *before = d->current;
    d->current = item;
    if (item->widget()) {
        d->stack->setCurrentWidget(item->widget());
    }
    d->rebuildNavigation();
    // Comes last, so receivers find the stack and the navigation already updated.
    emit currentPageChanged(item, before);
}

VPageWidgetItem *VPageDialog::currentPage() const
{
    return d->current;
}

QList<VPageWidgetItem *> VPageDialog::pages() const
{
    return d->pages;
}
