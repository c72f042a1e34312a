#ifndef AMBIT_INFO_H
#define AMBIT_INFO_H

// One activity, named by its identifier: state, URI, name, icon, what the
// service can tell about it and the resources linked to it. Name and icon are
// fetched once and then follow the service's signals.

#include <vurl.h>

#include <QObject>
#include <QScopedPointer>

namespace Ambit
{

class InfoPrivate;

class Info : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString id READ id)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString icon READ icon NOTIFY iconChanged)

public:
    enum State { Invalid = 0, Running = 2 };
    Q_ENUM(State)
    enum Availability { Unavailable = 0, InfoOnly = 1, InfoAndLinking = 2 };
    Q_ENUM(Availability)

    explicit Info(const QString &activityId, QObject *parent = nullptr);
    ~Info() override;

    bool isValid() const;
    State state() const;
    VUrl uri() const;
    VUrl resourceUri() const;
    QString id() const;
    QString name() const;
    static QString name(const QString &id);
    QString icon() const;
    bool isEncrypted() const;
    Availability availability() const;
    QList<VUrl> linkedResources() const;
    void linkResource(const VUrl &uri);
    void unlinkResource(const VUrl &uri);
    bool isResourceLinked(const VUrl &uri);

Q_SIGNALS:
    void infoChanged();
    void nameChanged(const QString &name);
    void iconChanged(const QString &icon);
    void added();
    void removed();
    void started();
    void stopped();
    void stateChanged(Ambit::Info::State state);

private:
    friend class InfoPrivate;
    QScopedPointer<InfoPrivate> d;

    Q_PRIVATE_SLOT(d, void activityStateChanged(const QString &, int))
    Q_PRIVATE_SLOT(d, void added(const QString &))
    Q_PRIVATE_SLOT(d, void removed(const QString &))
    Q_PRIVATE_SLOT(d, void started(const QString &))
    Q_PRIVATE_SLOT(d, void stopped(const QString &))
    Q_PRIVATE_SLOT(d, void infoChanged(const QString &))
    Q_PRIVATE_SLOT(d, void nameChanged(const QString &, const QString &))
    Q_PRIVATE_SLOT(d, void iconChanged(const QString &, const QString &))
    Q_PRIVATE_SLOT(d, void setServicePresent(bool))
    Q_PRIVATE_SLOT(d, void nameCallFinished(QDBusPendingCallWatcher *))
    Q_PRIVATE_SLOT(d, void iconCallFinished(QDBusPendingCallWatcher *))
};

// Process-wide companion of the Info objects, made on first request.
class InfoPrivateCommon : public QObject
{
    Q_OBJECT
public:
    static InfoPrivateCommon *self();

private:
    InfoPrivateCommon() = default;
    static InfoPrivateCommon *s_instance;
};

}

#endif
