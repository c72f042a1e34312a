/*
 * Keeps a name-sorted list of activities in step with the service. A full fetch fills the rows and
 * sets the ready flag; from then on, signals change single rows, and an added activity is first
 * looked up by a second call before it gets a row. A hash from identifier to row number serves the
 * signal handlers, so whatever shifts rows must also renumber the hash. Answers that have been
 * overtaken are recognised by comparing watcher pointers. Loss or return of the service resets
 * everything.
 */
#include "activitymodel.h"
#include "manager_p.h"

#include <vicon.h>
#include <vlocalizedstring.h>

#include <QDBusPendingCallWatcher>
#include <QPointer>
#include <QSet>

#include <algorithm>

namespace Ambit
{
namespace Models
{

// Case is ignored, so "Work" and "work" count as equal. The sort and both binary searches must use
// this same order, or rows end up in the wrong place.
bool activityInfoLessThen(const ActivityInfo &a, const ActivityInfo &b)
{
    return a.name.toLower() < b.name.toLower();
}

// Between changes, index.value(rows[i].id) == i holds for each row, and rows is sorted by
// activityInfoLessThen.
class ActivityModel::Private
{
public:
    explicit Private(ActivityModel *q)
        : q(q)
    {
    }

    void fetchAll();
    void reindexFrom(int row);
    int lowerBound(const ActivityInfo &info) const;
    void insertRow(const ActivityInfo &info);
    // Puts a renamed row back in name order.
    void placeRow(int row);
    template <typename F> void changeField(const QString &id, F change);

    ActivityModel *const q;
    QList<ActivityInfo> rows;
    QHash<QString, int> index;
    // False until a full list has been stored, and again after a failed fetch or a change of
    // service presence. While false, the model reports no rows and row changes are ignored.
    bool ready = false;
    // The newest full fetch; an answer from another watcher is dropped.
    QPointer<QDBusPendingCallWatcher> listCall;
    // Activities whose information is on its way; a removal cancels it.
    QHash<QString, QDBusPendingCallWatcher *> pendingInfo;
};

void ActivityModel::Private::fetchAll()
{
    listCall = new QDBusPendingCallWatcher(Manager::activities()->ListActivitiesWithInformation(), q);
    connect(listCall, SIGNAL(finished(QDBusPendingCallWatcher *)), q,
            SLOT(listActivitiesCallFinished(QDBusPendingCallWatcher *)));
}

void ActivityModel::Private::reindexFrom(int row)
{
    // insert() overwrites the old number, so rows before the given one keep theirs and need no
    // visit.
    for (int i = row; i < rows.size(); ++i)
        index.insert(rows.at(i).id, i);
}

int ActivityModel::Private::lowerBound(const ActivityInfo &info) const
{
    return int(std::lower_bound(rows.cbegin(), rows.cend(), info, activityInfoLessThen) - rows.cbegin());
}

void ActivityModel::Private::insertRow(const ActivityInfo &info)
{
    // Among equal names the new row goes first, since lower_bound returns the first position that
    // is not less.
    const int row = lowerBound(info);
    // The rows and the hash change strictly between begin and end, so that views see a consistent
    // model when endInsertRows() notifies them.
    q->beginInsertRows(QModelIndex(), row, row);
    rows.insert(row, info);
    reindexFrom(row);
    q->endInsertRows();
}

void ActivityModel::Private::placeRow(int row)
{
    const ActivityInfo info = rows.at(row);
    // The search runs on a copy without the renamed row, because that row may break the sort order
    // that lower_bound relies on. The result is thus the row's final position after the move.
    QList<ActivityInfo> others = rows;
    others.removeAt(row);
    const int target = int(std::lower_bound(others.cbegin(), others.cend(), info, activityInfoLessThen)
                           - others.cbegin());
    // Also required by Qt, which rejects a move onto the row's own place.
    if (target == row)
        return;
    // Qt counts the destination before the move.
    q->beginMoveRows(QModelIndex(), row, row, QModelIndex(), target > row ? target + 1 : target);
    rows.move(row, target);
    // Only rows from the smaller of the two positions onward can have shifted.
    reindexFrom(std::min(row, target));
    q->endMoveRows();
}

// Applies a change to one known row and announces it; unknown identifiers are ignored. It never
// moves the row, so a caller that alters the name must call placeRow afterwards.
template <typename F> void ActivityModel::Private::changeField(const QString &id, F change)
{
    if (!ready)
        return;
    const auto found = index.constFind(id);
    if (found == index.constEnd())
        return;
    const int row = found.value();
    change(rows[row]);
    const QModelIndex changed = q->index(row);
    emit q->dataChanged(changed, changed);
}

ActivityModel::ActivityModel(QObject *parent)
    : QAbstractListModel(parent)
    , d(new Private(this))
{
    if (Manager::isServicePresent())
        d->fetchAll();
    connect(Manager::self(), SIGNAL(servicePresenceChanged(bool)), this, SLOT(servicePresenceChanged(bool)));
    OrgVexaActivityManagerActivitiesInterface *activities = Manager::activities();
    connect(activities, SIGNAL(ActivityAdded(QString)), this, SLOT(activityAdded(QString)));
    connect(activities, SIGNAL(ActivityRemoved(QString)), this, SLOT(activityRemoved(QString)));
    connect(activities, SIGNAL(ActivityNameChanged(QString, QString)), this,
            SLOT(activityNameChanged(QString, QString)));
    connect(activities, SIGNAL(ActivityIconChanged(QString, QString)), this,
            SLOT(activityIconChanged(QString, QString)));
    connect(activities, SIGNAL(ActivityStateChanged(QString, int)), this, SLOT(activityStateChanged(QString, int)));
}

ActivityModel::~ActivityModel()
{
    delete d;
}

QHash<int, QByteArray> ActivityModel::roleNames() const
{
    return {{Qt::DisplayRole, "name"}, {Qt::DecorationRole, "icon"}, {IdRole, "id"}, {StateRole, "state"}};
}

int ActivityModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0; // a flat list: no row has children
    return d->ready ? d->rows.size() : 0;
}

QVariant ActivityModel::data(const QModelIndex &index, int role) const
{
    if (!d->ready || !index.isValid() || index.row() < 0 || index.row() >= d->rows.size())
        return QVariant();
    const ActivityInfo &info = d->rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return info.name;
    case Qt::DecorationRole:
        // Converted to QIcon explicitly, so that views find the type they expect for the
        // decoration role.
        return QVariant::fromValue<QIcon>(VIcon(info.icon));
    case IdRole:
        return info.id;
    case StateRole:
        return info.state;
    default:
        return QVariant();
    }
}

QVariant ActivityModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    Q_UNUSED(orientation);
    if (section == 0 && role == Qt::DisplayRole)
        return i18nc("Header title for activity data model", "Activity");
    return QVariant();
}

void ActivityModel::listActivitiesCallFinished(QDBusPendingCallWatcher *call)
{
    call->deleteLater();
    if (call != d->listCall)
        return; // an answer overtaken by a later fetch
    QDBusPendingReply<ActivityInfoList> reply = *call;
    // A reset, not row inserts, because the whole content is replaced. On an error the model ends
    // up empty and not ready.
    beginResetModel();
    d->index.clear();
    if (reply.isError()) {
        d->rows.clear();
        d->ready = false;
    } else {
        d->rows = reply.value();
        // The service's order need not be by name, yet later inserts search by it. Stable sorting
        // keeps equal names in the order they were sent.
        std::stable_sort(d->rows.begin(), d->rows.end(), activityInfoLessThen);
        d->reindexFrom(0);
        d->ready = true;
    }
    endResetModel();
}

void ActivityModel::activityInfoCallFinished(QDBusPendingCallWatcher *call)
{
    call->deleteLater();
    // The identifier comes from the watcher, as an error reply carries no record to take it from.
    const QString id = call->property("ambitActivity").toString();
    if (d->pendingInfo.value(id) != call)
        return; // removed meanwhile, or asked again
    d->pendingInfo.remove(id);
    QDBusPendingReply<ActivityInfo> reply = *call;
    if (reply.isError() || !d->ready)
        return;
    const ActivityInfo info = reply.value();
    const auto found = d->index.constFind(info.id);
    if (found != d->index.constEnd()) {
        // Already listed: the row is brought up to date instead of doubled.
        const int row = found.value();
        const bool renamed = d->rows.at(row).name != info.name;
        d->rows[row] = info;
        const QModelIndex changed = index(row);
        // Announced before placeRow, while the row number is still the one the change was made at.
        emit dataChanged(changed, changed);
        if (renamed)
            d->placeRow(row);
        return;
    }
    d->insertRow(info);
}

void ActivityModel::activityNameChanged(const QString &id, const QString &name)
{
    d->changeField(id, [&](ActivityInfo &info) { info.name = name; });
    // Looked up again because changeField does not report whether it found the row.
    const auto found = d->index.constFind(id);
    if (d->ready && found != d->index.constEnd())
        d->placeRow(found.value());
}

void ActivityModel::activityIconChanged(const QString &id, const QString &icon)
{
    d->changeField(id, [&](ActivityInfo &info) { info.icon = icon; });
}

void ActivityModel::activityStateChanged(const QString &id, int state)
{
    d->changeField(id, [&](ActivityInfo &info) { info.state = state; });
}

void ActivityModel::activityAdded(const QString &id)
{
    if (!d->ready)
        return; // the full list on its way will hold it
    auto *call = new QDBusPendingCallWatcher(Manager::activities()->ActivityInformation(id), this);
    call->setProperty("ambitActivity", id);
    // A second request for the same identifier replaces the first, whose answer then fails the
    // pointer comparison.
    d->pendingInfo.insert(id, call);
    connect(call, SIGNAL(finished(QDBusPendingCallWatcher *)), this,
            SLOT(activityInfoCallFinished(QDBusPendingCallWatcher *)));
}

void ActivityModel::activityRemoved(const QString &id)
{
    // Done before the ready check and the row lookup, so an activity removed before its
    // information arrives is not inserted afterwards.
    d->pendingInfo.remove(id);
    if (!d->ready)
        return;
    const auto found = d->index.constFind(id);
    if (found == d->index.constEnd())
        return;
    const int row = found.value();
    beginRemoveRows(QModelIndex(), row, row);
    d->rows.removeAt(row);
    d->index.remove(id);
    // Closes the gap in the numbering: with row 2 of five removed, 3 and 4 become 2 and 3.
    for (auto it = d->index.begin(); it != d->index.end(); ++it) {
        if (it.value() > row)
            --it.value();
    }
    endRemoveRows();
}

void ActivityModel::servicePresenceChanged(bool present)
{
    beginResetModel();
    d->ready = false;
    d->rows.clear();
    d->index.clear();
    d->pendingInfo.clear();
    // Forgetting the watcher makes a late answer from the previous fetch count as overtaken.
    d->listCall = nullptr;
    if (present)
        d->fetchAll();
    endResetModel();
}

}
}
