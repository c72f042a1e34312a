#ifndef AMBIT_MODELS_ACTIVITYMODEL_H
#define AMBIT_MODELS_ACTIVITYMODEL_H

// A flat list of all activities (name, icon, identifier, state), sorted by
// name, loaded once from the activity manager and then kept current row by
// row from its signals.

#include "activityinfo.h"
#include "ambitmodels_export.h"

#include <QAbstractListModel>

class QDBusPendingCallWatcher;

namespace Ambit
{
namespace Models
{

AMBITMODELS_EXPORT bool activityInfoLessThen(const ActivityInfo &a, const ActivityInfo &b);

class AMBITMODELS_EXPORT ActivityModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { IdRole = 32, StateRole = 33 };

    explicit ActivityModel(QObject *parent = nullptr);
    ~ActivityModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private Q_SLOTS:
    void listActivitiesCallFinished(QDBusPendingCallWatcher *call);
    void activityInfoCallFinished(QDBusPendingCallWatcher *call);
    void activityNameChanged(const QString &id, const QString &name);
    void activityIconChanged(const QString &id, const QString &icon);
    void activityStateChanged(const QString &id, int state);
    void activityAdded(const QString &id);
    void activityRemoved(const QString &id);
    void servicePresenceChanged(bool present);

private:
    class Private;
    Private *const d;
};

}
}

#endif
