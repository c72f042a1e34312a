#ifndef AMBIT_FEATURESINTERFACE_H
#define AMBIT_FEATURESINTERFACE_H

// Client proxy of the activity manager's "org.vexa.ActivityManager.Features" interface; owned by the
// manager, one per process and library.

#include "activityinfo.h"

#include <QDBusAbstractInterface>
#include <QDBusPendingReply>
#include <QStringList>

class OrgVexaActivityManagerFeaturesInterface : public QDBusAbstractInterface
{
    Q_OBJECT
public:
    static const char *staticInterfaceName();

    OrgVexaActivityManagerFeaturesInterface(const QString &service, const QString &path,
                                            const QDBusConnection &connection, QObject *parent = nullptr);

public Q_SLOTS:
    QDBusPendingReply<bool> IsFeatureEnabled(const QString &feature);
    QDBusPendingReply<bool> IsFeatureOperational(const QString &feature);
    QDBusPendingReply<QStringList> ListFeatures(const QString &module);
    QDBusPendingReply<> SetFeatureEnabled(const QString &feature, bool value);
};

#endif
