/*
 * Filters the rows of the attached tree views by the text typed into the line. A text change
 * enters through queueSearch, and once typing rests activateSearch runs updateSearch, which goes
 * through the views one by one. For each view VTreeSearchFilter is handed itemMatches as its test,
 * while rowsInserted applies the same test to rows that arrive between passes. Private holds the
 * options, the views and the searched columns, where an empty column list stands for all of them.
 * It also holds workingView, which must be set around itemMatches calls so that top-level rows are
 * read from the right model.
 */
#include "vtreeviewsearchline.h"

#include "vlocalizedstring.h"
#include "vmenu.h"
#include "vtreesearchfilter.h"

#include <QAbstractItemModel>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QIcon>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QTreeView>

namespace
{

// The filter runs once typing pauses this long, not on every key of a word.
const int s_searchDelayMs = 200;

// Stores a changed option; false when it had that value already.
template <typename T> bool changeOption(T &option, T value)
{
    // The setters return early on false, so storing the same value again neither runs a pass nor
    // emits a signal.
    if (option == value)
        return false;
    option = value;
    return true;
}

}

class VTreeViewSearchLine::Private
{
public:
    explicit Private(VTreeViewSearchLine *owner)
        : owner(owner)
    {
    }

    void rowsInserted(const QModelIndex &parent, int first, int last);
    void treeViewDeleted(QObject *object);
    void slotColumnActivated(QAction *action);
    void slotAllVisibleColumns();
    void slotCaseSensitive();
    void slotRegularExpression();

    // The expression a pattern compiles to under the options in force,
    // compiled once per pattern and options rather than once per row.
    const QRegExp &expression(const QString &pattern) const;

    VTreeViewSearchLine *const owner;
    // Not owned. The first entry has a special role: its header supplies the column menu, and its
    // model is the fallback in itemMatches.
    QList<QTreeView *> treeViews;
    Qt::CaseSensitivity caseSensitive = Qt::CaseInsensitive;
    bool regularExpression = false;
    bool keepParentsVisible = true;
    // Recomputed whenever views are attached or removed through the public methods. While false,
    // searchColumns is kept but ignored.
    bool canChooseColumns = true;
    QString search;
    // Counts the timers started by queueSearch that have not fired yet.
    int queuedSearches = 0;
    // Logical header indexes, so they stay right when the user drags columns around; empty means
    // all columns.
    QList<int> searchColumns;

    // The view a pass or an insertion is working on: its model serves the
    // rows at the top.
    QTreeView *workingView = nullptr;
    // Mutable because the const itemMatches fills this cache through expression().
    mutable QRegExp compiled;
};

// The reference points at the cached member, so it holds only until the next call with another
// pattern or option. Case rule and syntax are compared along with the text, since either can
// change while the pattern stays the same.
const QRegExp &VTreeViewSearchLine::Private::expression(const QString &pattern) const
{
    // FixedString takes special characters literally: "a.b" then finds only that text, whereas as
    // a RegExp it would also find "axb".
    const QRegExp::PatternSyntax syntax = regularExpression ? QRegExp::RegExp : QRegExp::FixedString;
    if (compiled.pattern() != pattern || compiled.caseSensitivity() != caseSensitive
        || compiled.patternSyntax() != syntax)
        compiled = QRegExp(pattern, caseSensitive, syntax);
    return compiled;
}

// Tests only the new rows, against the field's current text, which may be ahead of a pass still
// waiting on its timer. It must be reached by a signal: the sender is the only clue to which model
// grew, and without one the method returns.
void VTreeViewSearchLine::Private::rowsInserted(const QModelIndex &parent, int first, int last)
{
    const auto *model = qobject_cast<const QAbstractItemModel *>(owner->sender());
    if (!model)
        return;
    QTreeView *view = nullptr;
    for (QTreeView *candidate : qAsConst(treeViews)) {
        if (candidate->model() == model) {
            view = candidate;
            break;
        }
    }
    if (!view)
        return;
    const QString text = owner->text();
    QTreeView *previous = workingView;
    // At the top level the parent index is invalid and names no model, so itemMatches depends on
    // this to find the right one. The earlier value is put back afterwards in case a pass was
    // under way.
    workingView = view;
    for (int row = first; row <= last; ++row)
        view->setRowHidden(row, parent, !owner->itemMatches(parent, row, text));
    workingView = previous;
}

// Runs while the view is being destroyed, when only its QObject part is left. The pointers are
// therefore compared as addresses and nothing is called on the view.
void VTreeViewSearchLine::Private::treeViewDeleted(QObject *object)
{
    // Counts down so that a removal does not shift entries still to be looked at.
    for (int i = treeViews.size() - 1; i >= 0; --i) {
        if (static_cast<QObject *>(treeViews.at(i)) == object)
            treeViews.removeAt(i);
    }
    owner->setEnabled(!treeViews.isEmpty());
}

// Keeps the list in its short form, where empty means all. With three visible columns and an empty
// list, unchecking column 1 stores 0 and 2; checking it again brings the count to 3, equal to the
// visible columns, and the list is emptied.
void VTreeViewSearchLine::Private::slotColumnActivated(QAction *action)
{
    if (!action || treeViews.isEmpty())
        return;
    bool isInt = false;
    const int column = action->data().toInt(&isInt);
    // A string such as "2" would also convert to a number, so the type is checked as well; the
    // column actions carry a plain int.
    if (!isInt || action->data().type() == QVariant::String)
        return;
    const QHeaderView *header = treeViews.first()->header();
    // The action has already toggled when triggered arrives, so this is the state after the click.
    if (action->isChecked()) {
        if (searchColumns.isEmpty()) {
            searchColumns.append(column);
        } else {
            if (!searchColumns.contains(column))
                searchColumns.append(column);
            if (searchColumns.count() == header->count() - header->hiddenSectionCount())
                searchColumns.clear();
        }
    } else {
        // Everything was searched until now, so the remaining visible columns have to be written
        // out before one can be missing.
        if (searchColumns.isEmpty()) {
            for (int logical = 0; logical < header->count(); ++logical) {
                if (logical != column && !header->isSectionHidden(logical))
                    searchColumns.append(logical);
            }
        } else {
            searchColumns.removeAll(column);
        }
    }
    owner->updateSearch();
}

// Acts as a toggle: a restricted list goes back to all columns, and from all columns the search
// narrows to column 0.
void VTreeViewSearchLine::Private::slotAllVisibleColumns()
{
    if (searchColumns.isEmpty())
        searchColumns.append(0);
    else
        searchColumns.clear();
    owner->updateSearch();
}

void VTreeViewSearchLine::Private::slotCaseSensitive()
{
    // The setter runs the pass on the current text.
    owner->setCaseSensitivity(caseSensitive == Qt::CaseSensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

void VTreeViewSearchLine::Private::slotRegularExpression()
{
    owner->setRegularExpression(!regularExpression);
}

VTreeViewSearchLine::VTreeViewSearchLine(QWidget *parent, QTreeView *treeView)
    : VLineEdit(parent)
    , d(new Private(this))
{
    connect(this, SIGNAL(textChanged(QString)), this, SLOT(queueSearch(QString)));
    setClearButtonShown(true);
    // Virtual calls made during construction reach this class's own versions, so a subclass
    // override of connectTreeView is not used for views passed to the constructor.
    setTreeView(treeView);
    if (!treeView)
        setEnabled(false);
}

VTreeViewSearchLine::VTreeViewSearchLine(QWidget *parent, const QList<QTreeView *> &treeViews)
    : VLineEdit(parent)
    , d(new Private(this))
{
    connect(this, SIGNAL(textChanged(QString)), this, SLOT(queueSearch(QString)));
    setClearButtonShown(true);
    setTreeViews(treeViews);
}

VTreeViewSearchLine::~VTreeViewSearchLine()
{
    delete d;
}

Qt::CaseSensitivity VTreeViewSearchLine::caseSensitivity() const
{
    return d->caseSensitive;
}

bool VTreeViewSearchLine::regularExpression() const
{
    return d->regularExpression;
}

bool VTreeViewSearchLine::keepParentsVisible() const
{
    return d->keepParentsVisible;
}

QList<int> VTreeViewSearchLine::searchColumns() const
{
    return d->canChooseColumns ? d->searchColumns : QList<int>();
}

QTreeView *VTreeViewSearchLine::treeView() const
{
    return d->treeViews.count() == 1 ? d->treeViews.first() : nullptr;
}

QList<QTreeView *> VTreeViewSearchLine::treeViews() const
{
    return d->treeViews;
}

// Starts no pass, so the new view stays unfiltered until the next one. A null view is ignored.
void VTreeViewSearchLine::addTreeView(QTreeView *treeView)
{
    if (!treeView)
        return;
    connectTreeView(treeView);
    d->treeViews.append(treeView);
    setEnabled(true);
    d->canChooseColumns = canChooseColumnsCheck();
}

// Rows already hidden in the view stay hidden; this only stops following it. Views that were never
// attached are ignored.
void VTreeViewSearchLine::removeTreeView(QTreeView *treeView)
{
    if (!treeView)
        return;
    const int index = d->treeViews.indexOf(treeView);
    if (index < 0)
        return;
    d->treeViews.removeAt(index);
    d->canChooseColumns = canChooseColumnsCheck();
    disconnectTreeView(treeView);
    setEnabled(!d->treeViews.isEmpty());
}

// Goes through setTreeViews with an empty list first, so the old views are disconnected and a null
// view leaves the line disabled.
void VTreeViewSearchLine::setTreeView(QTreeView *treeView)
{
    setTreeViews(QList<QTreeView *>());
    if (!treeView)
        return;
    connectTreeView(treeView);
    d->treeViews.append(treeView);
    setEnabled(true);
    d->canChooseColumns = canChooseColumnsCheck();
}

// The old views are disconnected before the list is replaced, as afterwards they could no longer
// be reached. Entries must not be null, because connectTreeView reads each one's model.
void VTreeViewSearchLine::setTreeViews(const QList<QTreeView *> &treeViews)
{
    for (QTreeView *treeView : qAsConst(d->treeViews))
        disconnectTreeView(treeView);
    d->treeViews = treeViews;
    for (QTreeView *treeView : qAsConst(d->treeViews))
        connectTreeView(treeView);
    d->canChooseColumns = canChooseColumnsCheck();
    setEnabled(!d->treeViews.isEmpty());
}

void VTreeViewSearchLine::setCaseSensitivity(Qt::CaseSensitivity caseSensitivity)
{
    if (!changeOption(d->caseSensitive, caseSensitivity))
        return;
    // The pass comes before the signal, so listeners find the views already filtered under the new
    // rule.
    updateSearch();
    emit searchOptionsChanged();
}

void VTreeViewSearchLine::setRegularExpression(bool value)
{
    if (!changeOption(d->regularExpression, value))
        return;
    updateSearch();
    emit searchOptionsChanged();
}

// Filters again but, unlike the other two options, emits no searchOptionsChanged.
void VTreeViewSearchLine::setKeepParentsVisible(bool value)
{
    if (!changeOption(d->keepParentsVisible, value))
        return;
    updateSearch();
}

// Has no effect while the views offer no choice of columns. It starts no pass either; the new
// columns count from the next one.
void VTreeViewSearchLine::setSearchColumns(const QList<int> &columns)
{
    if (d->canChooseColumns)
        d->searchColumns = columns;
}

// Null and empty differ here: null reads the field, while an empty but non-null pattern shows all
// rows. The pattern is stored first because the per-view overload takes it from d->search.
void VTreeViewSearchLine::updateSearch(const QString &pattern)
{
    d->search = pattern.isNull() ? text() : pattern;
    for (QTreeView *treeView : qAsConst(d->treeViews))
        updateSearch(treeView);
}

void VTreeViewSearchLine::updateSearch(QTreeView *treeView)
{
    if (!treeView || !treeView->model() || treeView->model()->rowCount(QModelIndex()) == 0)
        return;

    // Remembered so that the view can scroll back to it once hidden and shown rows have shifted
    // the layout.
    const QModelIndex current = treeView->currentIndex();
    // Painting is off while many rows change, then returns to its earlier state, so a caller that
    // had switched it off itself finds it still off.
    const bool updates = treeView->updatesEnabled();
    treeView->setUpdatesEnabled(false);
    QTreeView *previous = d->workingView;
    d->workingView = treeView;
    // A copy, so the whole pass uses one pattern even if d->search is assigned meanwhile.
    const QString pattern = d->search;
    VTreeSearchFilter::filter(treeView, d->keepParentsVisible, [this, &pattern](const QModelIndex &parent, int row) {
        return itemMatches(parent, row, pattern);
    });
    d->workingView = previous;
    treeView->setUpdatesEnabled(updates);
    if (current.isValid())
        treeView->scrollTo(current, QAbstractItemView::EnsureVisible);
}

bool VTreeViewSearchLine::itemMatches(const QModelIndex &parent, int row, const QString &pattern) const
{
    if (pattern.isEmpty())
        return true;
    // An invalid parent, as top-level rows have, gives a null model here; the view being worked on
    // then decides, or else the first one attached.
    const QAbstractItemModel *model = parent.model();
    if (!model) {
        QTreeView *view = d->workingView ? d->workingView : (d->treeViews.isEmpty() ? nullptr : d->treeViews.first());
        model = view ? view->model() : nullptr;
    }
    return VTreeSearchFilter::rowMatches(model, parent, row, d->expression(pattern),
                                         d->canChooseColumns ? d->searchColumns : QList<int>());
}

// Follows the model the view has at this moment, so the model should be set before the view is
// attached. Without one, only the view's destruction is watched.
void VTreeViewSearchLine::connectTreeView(QTreeView *treeView)
{
    connect(treeView, SIGNAL(destroyed(QObject *)), this, SLOT(treeViewDeleted(QObject *)));
    if (QAbstractItemModel *model = treeView->model())
        connect(model, SIGNAL(rowsInserted(QModelIndex, int, int)), this, SLOT(rowsInserted(QModelIndex, int, int)));
}

void VTreeViewSearchLine::disconnectTreeView(QTreeView *treeView)
{
    disconnect(treeView, SIGNAL(destroyed(QObject *)), this, SLOT(treeViewDeleted(QObject *)));
    if (QAbstractItemModel *model = treeView->model())
        disconnect(model, SIGNAL(rowsInserted(QModelIndex, int, int)), this, SLOT(rowsInserted(QModelIndex, int, int)));
}

// Compares each view with the first. Headers "Title, Page" in both views allow a choice, "Title,
// Page" against "Title, Author" do not. A single view needs only two columns, as the comparing
// loop then has nothing to do.
bool VTreeViewSearchLine::canChooseColumnsCheck()
{
    if (d->treeViews.isEmpty())
        return false;
    const QAbstractItemModel *first = d->treeViews.first()->model();
    if (!first)
        return false;
    const int columns = first->columnCount();
    if (columns < 2)
        return false;
    QStringList headers;
    for (int column = 0; column < columns; ++column)
        headers.append(first->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
    for (int i = 1; i < d->treeViews.count(); ++i) {
        const QAbstractItemModel *model = d->treeViews.at(i)->model();
        if (!model || model->columnCount() != columns)
            return false;
        for (int column = 0; column < columns; ++column) {
            if (model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() != headers.at(column))
                return false;
        }
    }
    return true;
}

void VTreeViewSearchLine::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *popup = createStandardContextMenu();
    popup->addSeparator();

    QMenu *options = popup->addMenu(i18n("Search Options"));
    QAction *caseAction = options->addAction(
        i18nc("Enable case sensitive search in the side navigation panels", "Case Sensitive"), this,
        SLOT(slotCaseSensitive()));
    caseAction->setCheckable(true);
    caseAction->setChecked(d->caseSensitive == Qt::CaseSensitive);
    QAction *regExpAction = options->addAction(
        i18nc("Enable regular expression search in the side navigation panels", "Regular Expression"), this,
        SLOT(slotRegularExpression()));
    regExpAction->setCheckable(true);
    regExpAction->setChecked(d->regularExpression);

    if (d->canChooseColumns && !d->treeViews.isEmpty()) {
        popup->addSeparator();
        QMenu *columns = popup->addMenu(i18n("Search Columns"));
        QAction *allVisible = columns->addAction(i18n("All Visible Columns"), this, SLOT(slotAllVisibleColumns()));
        allVisible->setCheckable(true);
        columns->addSeparator();

        auto *group = new QActionGroup(popup);
        // Columns are checked independently of each other; the group only gathers their triggered
        // signals into one slot.
        group->setExclusive(false);
        connect(group, SIGNAL(triggered(QAction *)), this, SLOT(slotColumnActivated(QAction *)));

        bool allChecked = true;
        const QHeaderView *header = d->treeViews.first()->header();
        const QAbstractItemModel *headerModel = header->model();
        // Walks in visual order so the menu lists columns as they appear on screen, but stores
        // logical indexes, which is what slotColumnActivated expects.
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            if (header->isSectionHidden(logical))
                continue;
            const QString title = headerModel->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString();
            const QVariant decoration = headerModel->headerData(logical, Qt::Horizontal, Qt::DecorationRole);
            QAction *columnAction = columns->addAction(title);
            // Only a decoration stored as a QIcon is used; a pixmap or a colour is passed over.
            if (decoration.canConvert<QIcon>() && decoration.type() == QVariant::Icon)
                columnAction->setIcon(decoration.value<QIcon>());
            columnAction->setCheckable(true);
            columnAction->setData(logical);
            columnAction->setChecked(d->searchColumns.isEmpty() || d->searchColumns.contains(logical));
            group->addAction(columnAction);
            if (!columnAction->isChecked())
                allChecked = false;
        }
        allVisible->setChecked(allChecked);
        // A list that names all visible columns is folded back to empty, the form the other
        // methods read as all.
        if (allChecked || header->count() == 0)
            d->searchColumns.clear();
    }

    // The menu may outlive neither the line nor its run.
    QPointer<QMenu> guard(popup);
    VMenu::execPopup(popup, event->globalPos());
    delete guard.data();
}

// Each change starts its own timer and none is cancelled; the counter lets activateSearch tell
// which is the last.
void VTreeViewSearchLine::queueSearch(const QString &search)
{
    ++d->queuedSearches;
    d->search = search;
    QTimer::singleShot(s_searchDelayMs, this, SLOT(activateSearch()));
}

// Only the last outstanding timer searches. For keys at 0, 100 and 150 ms the timers fire at 200,
// 300 and 350 ms, the counter drops to 2, 1 and 0, and the one pass runs at 350 ms.
void VTreeViewSearchLine::activateSearch()
{
    --d->queuedSearches;
    if (d->queuedSearches == 0)
        updateSearch(d->search);
}

#include "moc_vtreeviewsearchline.cpp"
