/*
 * Declares a flat item model configured through three properties, activity, application and limit.
 * Each pairs a setter slot with a change signal, and recentQuery turns the same three values into
 * the text of the load. The private slots take outside events: service presence, score updates,
 * arriving and vanishing entries, and errors. The state sits behind the d pointer.
 */
#ifndef AMBIT_MODELS_RESOURCEMODEL_H
#define AMBIT_MODELS_RESOURCEMODEL_H

// The resources recently used in one activity (by default the current one),
// optionally only by one application, at most `limit` of them, read from the
// semantic store.

#include "ambitmodels_export.h"

#include <queryserviceclient.h>

#include <QAbstractListModel>

namespace Ambit
{
namespace Models
{

struct ResourceInfo {
    QUrl resource;
    QString url;
    QString title;
    QString icon;
    // Starts at zero so that a record made before its score is known holds a defined value.
    double score = 0;
};

class AMBITMODELS_EXPORT ResourceModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QString activity READ activity WRITE setActivity NOTIFY activityChanged)
    Q_PROPERTY(QString application READ application WRITE setApplication NOTIFY applicationChanged)
    Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY limitChanged)

public:
    // The value is explicit and Q_ENUM exposes it by name, so renaming or renumbering it reaches
    // QML and other users of the meta-object.
    enum ContentMode { Recent = 3 };
    Q_ENUM(ContentMode)
    enum Roles { UrlRole = 32, ScoreRole = 33, IconNameRole = 34 };

    explicit ResourceModel(QObject *parent = nullptr);
    ~ResourceModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The query text of the recent-resources load for these values.
    static QString recentQuery(const QString &activity, const QString &application, int limit);

Q_SIGNALS:
    void applicationChanged(const QString &application);
    void activityChanged(const QString &activity);
    void limitChanged(int limit);

public Q_SLOTS:
    void setActivity(const QString &activity);
    QString activity() const;
    void setApplication(const QString &application);
    QString application() const;
    void setLimit(int count);
    int limit() const;
    void setContentMode(ContentMode mode);
    ContentMode contentMode() const;

private Q_SLOTS:
    void servicePresenceChanged(bool present);
    void resourceScoreUpdated(const QString &activity, const QString &application, const QString &resource,
                              double score);
    void newEntries(const QList<Semora2::Query::Result> &entries);
    void entriesRemoved(const QList<QUrl> &entries);
    void error(const QString &message);
    void setCurrentActivity(const QString &activity);

public:
    class Private;

private:
    // The pointer is const, so it is set once by the constructor and can't be redirected. Private
    // is only declared here, so its fields can change without altering the layout of this class.
    Private *const d;
};

}
}

#endif
