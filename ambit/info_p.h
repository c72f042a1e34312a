#ifndef AMBIT_INFO_P_H
#define AMBIT_INFO_P_H

#include "cachedvalue_p.h"
#include "info.h"

namespace Ambit
{

class InfoPrivate
{
public:
    InfoPrivate(Info *parent, const QString &id);

    void fill();

    void activityStateChanged(const QString &activity, int state);
    void added(const QString &activity);
    void removed(const QString &activity);
    void started(const QString &activity);
    void stopped(const QString &activity);
    void infoChanged(const QString &activity);
    void nameChanged(const QString &activity, const QString &name);
    void iconChanged(const QString &activity, const QString &icon);
    void setServicePresent(bool present);
    void nameCallFinished(QDBusPendingCallWatcher *call);
    void iconCallFinished(QDBusPendingCallWatcher *call);

    Info *q;
    mutable QMutex stateLock;
    int state = Info::Invalid;
    CachedValue<QString> name;
    CachedValue<QString> icon;
    const QString id;
};

}

#endif
