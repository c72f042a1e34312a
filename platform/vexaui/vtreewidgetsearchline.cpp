/*
 * Filters the rows of the attached tree widgets by the text of the line edit. Each text change
 * goes through queueSearch() and a timer to activateSearch(), and the last one pending calls
 * updateSearch(), which runs the shared filter over each tree. Rows inserted in between are tested
 * at once by rowsInserted(). Both paths ask the virtual itemMatches(), so an override changes them
 * together.
 */
#include "vtreewidgetsearchline.h"

#include "vtreesearchfilter.h"

#include <QAbstractItemModel>
#include <QTimer>
#include <QTreeWidget>

namespace
{
// The filter runs once typing pauses this long, not on every key of a word.
const int s_searchDelayMs = 200;
}

// The private slots declared in the class call into this type, so it has to be complete before the
// moc file is included at the end.
class VTreeWidgetSearchLinePrivate
{
public:
    explicit VTreeWidgetSearchLinePrivate(VTreeWidgetSearchLine *q)
        : q(q)
    {
    }

    void connectTreeWidget(QTreeWidget *treeWidget);
    void disconnectTreeWidget(QTreeWidget *treeWidget);
    void filter(QTreeWidget *treeWidget);

    void queueSearch(const QString &text);
    void activateSearch();
    void rowsInserted(const QModelIndex &parent, int first, int last);
    void treeWidgetDeleted(QObject *object);

    VTreeWidgetSearchLine *const q;
    QList<QTreeWidget *> treeWidgets;
    Qt::CaseSensitivity caseSensitive = Qt::CaseInsensitive;
    bool keepParentsVisible = true;
    QList<int> searchColumns;
    // The pattern of the latest pass or of the one waiting; filter() reads it for each row it
    // tests.
    QString search;
    // Timers started and not yet fired; every queueSearch() adds one and every activateSearch()
    // takes one away.
    int queuedSearches = 0;
};

void VTreeWidgetSearchLinePrivate::connectTreeWidget(QTreeWidget *treeWidget)
{
    // The slots exist only through Q_PRIVATE_SLOT on q, hence the string form;
    // disconnectTreeWidget() must name the same signatures to undo these connections.
    QObject::connect(treeWidget, SIGNAL(destroyed(QObject *)), q, SLOT(treeWidgetDeleted(QObject *)));
    QObject::connect(treeWidget->model(), SIGNAL(rowsInserted(QModelIndex, int, int)), q,
                     SLOT(rowsInserted(QModelIndex, int, int)));
}

void VTreeWidgetSearchLinePrivate::disconnectTreeWidget(QTreeWidget *treeWidget)
{
    QObject::disconnect(treeWidget, SIGNAL(destroyed(QObject *)), q, SLOT(treeWidgetDeleted(QObject *)));
    QObject::disconnect(treeWidget->model(), SIGNAL(rowsInserted(QModelIndex, int, int)), q,
                        SLOT(rowsInserted(QModelIndex, int, int)));
}

void VTreeWidgetSearchLinePrivate::filter(QTreeWidget *treeWidget)
{
    const QModelIndex current = treeWidget->currentIndex();
    // The earlier setting is put back afterwards, so a tree whose updates the caller had switched
    // off stays that way.
    const bool updates = treeWidget->updatesEnabled();
    treeWidget->setUpdatesEnabled(false);
    VTreeSearchFilter::filter(treeWidget, keepParentsVisible, [this](const QModelIndex &parent, int row) {
        return q->itemMatches(parent, row, search);
    });
    treeWidget->setUpdatesEnabled(updates);
    // Hiding and showing rows shifts the contents, so the current item is brought back into view.
    if (current.isValid())
        treeWidget->scrollTo(current);
}

void VTreeWidgetSearchLinePrivate::queueSearch(const QString &text)
{
    ++queuedSearches;
    search = text;
    QTimer::singleShot(s_searchDelayMs, q, SLOT(activateSearch()));
}

void VTreeWidgetSearchLinePrivate::activateSearch()
{
    // Timers are not cancelled but counted: three quick keys make the count 3, the first two
    // timeouts lower it to 2 and 1, and only the third reaches 0 and searches.
    if (--queuedSearches == 0)
        q->updateSearch(search);
}

void VTreeWidgetSearchLinePrivate::rowsInserted(const QModelIndex &parent, int first, int last)
{
    // The model is known only as the sender, so this works only when called through the signal.
    const auto *model = qobject_cast<const QAbstractItemModel *>(q->sender());
    if (!model)
        return;
    for (QTreeWidget *treeWidget : qAsConst(treeWidgets)) {
        if (treeWidget->model() != model)
            continue;
        // Uses the text in the edit now, which may be newer than the pattern of the last pass
        // while a search is still queued.
        const QString text = q->text();
        for (int row = first; row <= last; ++row)
            treeWidget->setRowHidden(row, parent, !q->itemMatches(parent, row, text));
        return;
    }
}

void VTreeWidgetSearchLinePrivate::treeWidgetDeleted(QObject *object)
{
    for (int i = treeWidgets.size() - 1; i >= 0; --i) {
        // destroyed() comes from the QObject destructor, when the tree widget part is already
        // gone, so only addresses are compared and nothing is called on the object. Its
        // connections end with it.
        if (static_cast<QObject *>(treeWidgets.at(i)) == object)
            treeWidgets.removeAt(i);
    }
    q->setEnabled(!treeWidgets.isEmpty());
}

VTreeWidgetSearchLine::VTreeWidgetSearchLine(QWidget *parent, QTreeWidget *treeWidget)
    : VLineEdit(parent)
    , d(new VTreeWidgetSearchLinePrivate(this))
{
    connect(this, SIGNAL(textChanged(QString)), this, SLOT(queueSearch(QString)));
    setClearButtonShown(true);
    setTreeWidget(treeWidget);
    // addTreeWidget() ignores null and leaves the enabled state alone, so a line without a tree is
    // disabled here.
    if (!treeWidget)
        setEnabled(false);
}

VTreeWidgetSearchLine::~VTreeWidgetSearchLine()
{
    delete d;
}

Qt::CaseSensitivity VTreeWidgetSearchLine::caseSensitivity() const
{
    return d->caseSensitive;
}

bool VTreeWidgetSearchLine::keepParentsVisible() const
{
    return d->keepParentsVisible;
}

QList<int> VTreeWidgetSearchLine::searchColumns() const
{
    return d->searchColumns;
}

QTreeWidget *VTreeWidgetSearchLine::treeWidget() const
{
    return d->treeWidgets.size() == 1 ? d->treeWidgets.first() : nullptr;
}

QList<QTreeWidget *> VTreeWidgetSearchLine::treeWidgets() const
{
    return d->treeWidgets;
}

void VTreeWidgetSearchLine::addTreeWidget(QTreeWidget *treeWidget)
{
    // Attaching a tree twice would also connect it twice and run rowsInserted() twice for each
    // insertion.
    if (!treeWidget || d->treeWidgets.contains(treeWidget))
        return;
    d->connectTreeWidget(treeWidget);
    d->treeWidgets.append(treeWidget);
    // The new tree is not filtered here; existing rows wait for the next pass.
    setEnabled(true);
}

void VTreeWidgetSearchLine::removeTreeWidget(QTreeWidget *treeWidget)
{
    if (!treeWidget || !d->treeWidgets.removeOne(treeWidget))
        return;
    d->disconnectTreeWidget(treeWidget);
    setEnabled(!d->treeWidgets.isEmpty());
}

void VTreeWidgetSearchLine::setTreeWidget(QTreeWidget *treeWidget)
{
    // Disconnecting needs the list, so it is cleared only afterwards.
    for (QTreeWidget *attached : qAsConst(d->treeWidgets))
        d->disconnectTreeWidget(attached);
    d->treeWidgets.clear();
    addTreeWidget(treeWidget);
}

void VTreeWidgetSearchLine::setCaseSensitivity(Qt::CaseSensitivity caseSensitivity)
{
    if (d->caseSensitive == caseSensitivity)
        return;
    d->caseSensitive = caseSensitivity;
    // Filters at once with the text in the edit, without waiting for a queued search.
    updateSearch();
}

void VTreeWidgetSearchLine::setKeepParentsVisible(bool keep)
{
    if (d->keepParentsVisible == keep)
        return;
    d->keepParentsVisible = keep;
    updateSearch();
}

void VTreeWidgetSearchLine::setSearchColumns(const QList<int> &columns)
{
    // Only stored: the rows shown change with the next pass, so call updateSearch() to apply the
    // columns at once.
    d->searchColumns = columns;
}

void VTreeWidgetSearchLine::updateSearch(const QString &pattern)
{
    d->search = pattern.isNull() ? text() : pattern;
    for (QTreeWidget *treeWidget : qAsConst(d->treeWidgets))
        d->filter(treeWidget);
}

bool VTreeWidgetSearchLine::itemMatches(const QModelIndex &parent, int row, const QString &pattern) const
{
    if (pattern.isEmpty())
        return true;
    // Rows at the top have no parent to name their model.
    const QAbstractItemModel *model = parent.model();
    if (!model && !d->treeWidgets.isEmpty())
        model = d->treeWidgets.first()->model();
    // FixedString takes the pattern literally, so "*.txt" finds those five characters and cannot
    // fail to compile.
    return VTreeSearchFilter::rowMatches(model, parent, row, QRegExp(pattern, d->caseSensitive, QRegExp::FixedString),
                                         d->searchColumns);
}

#include "moc_vtreewidgetsearchline.cpp"
