#ifndef AMBIT_RESOURCEINSTANCE_H
#define AMBIT_RESOURCEINSTANCE_H

// Tells the activity manager how one window uses one resource: opened,
// modified, focused, closed, and its title and MIME type. Every report is one
// call that is not waited for.

#include <QObject>
#include <QScopedPointer>
#include <QUrl>
#include <qwindowdefs.h>

namespace Ambit
{

class ResourceInstancePrivate;

class ResourceInstance : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QUrl uri READ uri WRITE setUri)
    Q_PROPERTY(QString mimetype READ mimetype WRITE setMimetype)
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(WId winId READ winId)
    Q_PROPERTY(AccessReason accessReason READ accessReason)

public:
    enum AccessReason { User = 0, Scheduled = 1, Heuristic = 2, System = 3, World = 4 };
    Q_ENUM(AccessReason)

    ResourceInstance(WId wid, QObject *parent = nullptr);
    ResourceInstance(WId wid, AccessReason reason, const QString &application = QString(), QObject *parent = nullptr);
    ResourceInstance(WId wid, const QUrl &resourceUri, const QString &mimetype = QString(),
                     const QString &title = QString(), AccessReason reason = User,
                     const QString &application = QString(), QObject *parent = nullptr);
    ~ResourceInstance() override;

    virtual QUrl uri() const;
    QString mimetype() const;
    QString title() const;
    WId winId() const;
    AccessReason accessReason() const;

    static void notifyAccessed(const QUrl &uri, const QString &application = QString());

Q_SIGNALS:
    void requestsFocus();

public Q_SLOTS:
    void notifyModified();
    void notifyFocusedIn();
    void notifyFocusedOut();
    void setUri(const QUrl &newUri);
    void setMimetype(const QString &mimetype);
    void setTitle(const QString &title);

private:
    QScopedPointer<ResourceInstancePrivate> d;
};

}

#endif
