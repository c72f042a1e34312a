#include "resourcemodel.h"
#include "manager_p.h"

#include <node.h>
#include <sao.h>
#include <sye.h>
#include <vfileitem.h>
#include <vicon.h>
#include <vlocalizedstring.h>

#include <QDBusPendingCallWatcher>
#include <QSet>

#include <cmath>

namespace Ambit
{
namespace Models
{

namespace
{
QString n3(const QString &text)
{
    return Trillo::Node::literalToN3(Trillo::LiteralValue(text));
}

ResourceInfo infoFromResult(const Semora2::Query::Result &result)
{
    ResourceInfo info;
    info.resource = result.resource();
    info.url = result.additionalBinding(Semora2::Vocabulary::SYE::url());
    info.title = result.additionalBinding(Trillo::Vocabulary::SAO::prefLabel());
    info.icon = result.additionalBinding(Trillo::Vocabulary::SAO::iconName());
    bool ok = false;
    const double score = result.additionalBinding(Trillo::Vocabulary::SAO::numericRating()).toDouble(&ok);
    info.score = ok ? score : 0;
    if (info.title.isEmpty()) {
        // Only local files are looked at: nothing here may reach the network.
        const VUrl url(info.url);
        const VFileItem item = url.isLocalFile() ? VFileItem(VFileItem::Unknown, VFileItem::Unknown, url, false)
                                                 : VFileItem();
        if (url.isLocalFile() && (item.isFile() || item.isDir())) {
            info.title = item.text();
            info.icon = item.iconName();
        } else {
            info.title = info.url;
        }
    }
    return info;
}

// Whether the row `e` stays ahead of the new row `n` in the merge.
bool staysAhead(const ResourceInfo &e, const ResourceInfo &n)
{
    const bool eNegative = e.score < 0;
    const bool nNegative = n.score < 0;
    if (eNegative != nNegative)
        return eNegative;
    if (std::fabs(e.score) > std::fabs(n.score))
        return true;
    return n.title < e.title;
}
}

class ResourceModel::Private
{
public:
    explicit Private(ResourceModel *q)
        : q(q)
    {
    }

    void reload() { q->servicePresenceChanged(Manager::isServicePresent()); }
    void loadRecent();
    void loadFromQuery(const QString &query);

    ResourceModel *const q;
    QString activity;
    QString currentActivity;
    QString application;
    int limit = 10;
    ContentMode contentMode = ContentMode(0);
    QSet<QString> seen;
    QList<ResourceInfo> rows;
    QList<Semora2::Query::QueryServiceClient *> clients;
    bool ready = false;
    bool followsCurrent = true;
    bool followingSignal = false;
};

QString ResourceModel::recentQuery(const QString &activity, const QString &application, int limit)
{
    static const QString _query = QStringLiteral("select distinct ?r, ?url, (bif:datediff ('second', ")
                                  + QStringLiteral("\"1970-01-01\"^^<http://www.w3.org/2001/XMLSchema#date>")
                                  + QStringLiteral(", ?lastModified)) as ?score, ?title, ?icon where { "
                                                   "?scoreCache a vao:ResourceScoreCache . "
                                                   "?scoreCache vao:usedActivity ?activity . "
                                                   "?activity vao:activityIdentifier %1. "
                                                   "?scoreCache vao:targettedResource ?r . "
                                                   "?scoreCache sao:lastModified ?lastModified . "
                                                   "?r sye:url ?url . "
                                                   "OPTIONAL { ?r sao:prefLabel ?title } . "
                                                   "OPTIONAL { ?r sao:iconName ?icon } . "
                                                   "%2 } order by desc(?score) limit %3");
    static const QString _applicationFilter = QStringLiteral(
        "?scoreCache vao:initiatingAgent ?agent . ?agent sao:identifier %1 .");
    const QString filter = application.isEmpty() ? QString() : _applicationFilter.arg(n3(application));
    // One pass: text put in for one marker is not searched for the others.
    return _query.arg(n3(activity), filter, QString::number(limit));
}

void ResourceModel::Private::loadRecent()
{
    loadFromQuery(recentQuery(activity.isEmpty() ? currentActivity : activity, application, limit));
}

void ResourceModel::Private::loadFromQuery(const QString &query)
{
    auto *client = new Semora2::Query::QueryServiceClient(q);
    connect(client, &Semora2::Query::QueryServiceClient::newEntries, q, &ResourceModel::newEntries);
    connect(client, &Semora2::Query::QueryServiceClient::entriesRemoved, q, &ResourceModel::entriesRemoved);
    connect(client, &Semora2::Query::QueryServiceClient::error, q, &ResourceModel::error);
    clients << client;
    QHash<QString, QUrl> columns;
    columns.insert(QStringLiteral("url"), Semora2::Vocabulary::SYE::url());
    columns.insert(QStringLiteral("title"), Trillo::Vocabulary::SAO::prefLabel());
    columns.insert(QStringLiteral("score"), Trillo::Vocabulary::SAO::numericRating());
    columns.insert(QStringLiteral("icon"), Trillo::Vocabulary::SAO::iconName());
    client->sparqlQuery(query, columns);
}

ResourceModel::ResourceModel(QObject *parent)
    : QAbstractListModel(parent)
    , d(new Private(this))
{
    d->reload();
    connect(Manager::self(), &Manager::servicePresenceChanged, this, &ResourceModel::servicePresenceChanged);
    beginResetModel();
    d->ready = false;
    endResetModel();
}

ResourceModel::~ResourceModel()
{
    delete d;
}

QHash<int, QByteArray> ResourceModel::roleNames() const
{
    return {{Qt::DisplayRole, "name"}, {Qt::DecorationRole, "icon"}};
}

int ResourceModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !d->ready)
        return 0;
    return std::max(0, std::min(d->rows.size(), d->limit));
}

QVariant ResourceModel::data(const QModelIndex &index, int role) const
{
    if (!d->ready || !index.isValid() || index.row() < 0 || index.row() >= d->rows.size())
        return QVariant();
    const ResourceInfo &info = d->rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return info.title;
    case Qt::DecorationRole:
        return QVariant::fromValue<QIcon>(VIcon(info.icon));
    case UrlRole:
        return info.url;
    case ScoreRole:
        return info.score;
    case IconNameRole:
        return info.icon;
    default:
        return QVariant();
    }
}

QVariant ResourceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    Q_UNUSED(orientation);
    if (section == 0 && role == Qt::DisplayRole)
        return i18nc("Header title for resource data model", "Resource");
    return QVariant();
}

void ResourceModel::setActivity(const QString &activity)
{
    if (activity == d->activity)
        return;
    d->activity = activity;
    d->followsCurrent = activity.isEmpty();
    emit activityChanged(activity);
    d->reload();
}

QString ResourceModel::activity() const
{
    return d->activity;
}

void ResourceModel::setApplication(const QString &application)
{
    if (application == d->application)
        return;
    d->application = application;
    emit applicationChanged(application);
    d->reload();
}

QString ResourceModel::application() const
{
    return d->application;
}

void ResourceModel::setLimit(int count)
{
    if (count == d->limit)
        return;
    d->limit = count;
    emit limitChanged(count);
    d->reload();
}

int ResourceModel::limit() const
{
    return d->limit;
}

void ResourceModel::setContentMode(ContentMode mode)
{
    if (mode == d->contentMode)
        return;
    d->contentMode = mode;
    d->reload();
}

ResourceModel::ContentMode ResourceModel::contentMode() const
{
    return d->contentMode;
}

void ResourceModel::setCurrentActivity(const QString &activity)
{
    if (activity == d->currentActivity)
        return;
    d->currentActivity = activity;
    d->reload();
}

void ResourceModel::servicePresenceChanged(bool present)
{
    beginResetModel();
    d->rows.clear();
    d->seen.clear();
    d->ready = present;
    // Only the latest load feeds the rows.
    qDeleteAll(d->clients);
    d->clients.clear();
    if (present) {
        if (d->followsCurrent && d->currentActivity.isEmpty()) {
            OrgVexaActivityManagerActivitiesInterface *activities = Manager::activities();
            auto *call = new QDBusPendingCallWatcher(activities->CurrentActivity(), this);
            connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *finished) {
                finished->deleteLater();
                QDBusPendingReply<QString> reply = *finished;
                if (!reply.isError())
                    setCurrentActivity(reply.value());
            });
            if (!d->followingSignal) {
                connect(activities, &OrgVexaActivityManagerActivitiesInterface::CurrentActivityChanged, this,
                        &ResourceModel::setCurrentActivity);
                d->followingSignal = true;
            }
        } else {
            d->contentMode = Recent;
            d->loadRecent();
        }
    }
    endResetModel();
}

void ResourceModel::resourceScoreUpdated(const QString &, const QString &, const QString &, double) { }

void ResourceModel::newEntries(const QList<Semora2::Query::Result> &entries)
{
    if (!d->clients.contains(qobject_cast<Semora2::Query::QueryServiceClient *>(sender())))
        return; // from a load that has been replaced
    beginResetModel();
    QList<ResourceInfo> batch;
    for (const Semora2::Query::Result &result : entries) {
        const ResourceInfo info = infoFromResult(result);
        if (info.title.isEmpty() || d->seen.contains(info.url) || info.url.startsWith(QLatin1String("filex://")))
            continue;
        d->seen.insert(info.url);
        batch << info;
    }
    int position = 0;
    for (const ResourceInfo &info : batch) {
        while (position < d->rows.size() && staysAhead(d->rows.at(position), info))
            ++position;
        d->rows.insert(position, info);
        ++position;
    }
    d->ready = true;
    endResetModel();
}

void ResourceModel::entriesRemoved(const QList<QUrl> &entries)
{
    if (!d->clients.contains(qobject_cast<Semora2::Query::QueryServiceClient *>(sender())))
        return;
    beginResetModel();
    for (const QUrl &uri : entries) {
        for (int i = d->rows.size() - 1; i >= 0; --i) {
            if (d->rows.at(i).resource == uri)
                d->rows.removeAt(i);
        }
    }
    endResetModel();
}

void ResourceModel::error(const QString &message)
{
    Q_UNUSED(message);
}

}
}
