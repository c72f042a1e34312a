#include "resourceinstance.h"
#include "manager_p.h"

#include <QCoreApplication>

namespace Ambit
{

class ResourceInstancePrivate
{
public:
    enum Type { Accessed = 0, Opened = 1, Modified = 2, Closed = 3, FocusedIn = 4, FocusedOut = 5 };

    static void registerResourceEvent(const QString &application, WId wid, const QUrl &uri, Type event,
                                      ResourceInstance::AccessReason reason)
    {
        // The window travels as its low 32 bits.
        Manager::resources()->RegisterResourceEvent(application, uint(quint64(wid) & 0xffffffffu), uri.toString(),
                                                    uint(event), uint(reason));
    }

    void report(Type event) { registerResourceEvent(application, wid, uri, event, reason); }
    void openResource() { report(Opened); }
    void closeResource() { report(Closed); }

    static QString applicationOrDefault(const QString &application)
    {
        return application.isEmpty() ? QCoreApplication::applicationName() : application;
    }

    WId wid = 0;
    ResourceInstance::AccessReason reason = ResourceInstance::User;
    QUrl uri;
    QString mimetype;
    QString title;
    QString application;
};

ResourceInstance::ResourceInstance(WId wid, QObject *parent)
    : ResourceInstance(wid, User, QString(), parent)
{
}

ResourceInstance::ResourceInstance(WId wid, AccessReason reason, const QString &application, QObject *parent)
    : QObject(parent)
    , d(new ResourceInstancePrivate)
{
    d->wid = wid;
    d->reason = reason;
    d->application = ResourceInstancePrivate::applicationOrDefault(application);
}

ResourceInstance::ResourceInstance(WId wid, const QUrl &resourceUri, const QString &mimetype, const QString &title,
                                   AccessReason reason, const QString &application, QObject *parent)
    : ResourceInstance(wid, reason, application, parent)
{
    d->uri = resourceUri;
    d->openResource();
    setTitle(title);
    setMimetype(mimetype);
}

ResourceInstance::~ResourceInstance()
{
    d->closeResource();
}

void ResourceInstance::notifyModified()
{
    d->report(ResourceInstancePrivate::Modified);
}

void ResourceInstance::notifyFocusedIn()
{
    d->report(ResourceInstancePrivate::FocusedIn);
}

void ResourceInstance::notifyFocusedOut()
{
    d->report(ResourceInstancePrivate::FocusedOut);
}

void ResourceInstance::setUri(const QUrl &newUri)
{
    if (newUri == d->uri)
        return;
    if (!d->uri.isEmpty())
        d->closeResource();
    d->uri = newUri;
    d->openResource();
}

void ResourceInstance::setMimetype(const QString &mimetype)
{
    if (mimetype.isEmpty())
        return;
    d->mimetype = mimetype;
    Manager::resources()->RegisterResourceMimeType(d->uri.toString(), mimetype);
}

void ResourceInstance::setTitle(const QString &title)
{
    if (title.isEmpty())
        return;
    d->title = title;
    Manager::resources()->RegisterResourceTitle(d->uri.toString(), title);
}

QUrl ResourceInstance::uri() const
{
    return d->uri;
}

QString ResourceInstance::mimetype() const
{
    return d->mimetype;
}

QString ResourceInstance::title() const
{
    return d->title;
}

WId ResourceInstance::winId() const
{
    return d->wid;
}

ResourceInstance::AccessReason ResourceInstance::accessReason() const
{
    return d->reason;
}

void ResourceInstance::notifyAccessed(const QUrl &uri, const QString &application)
{
    ResourceInstancePrivate::registerResourceEvent(ResourceInstancePrivate::applicationOrDefault(application), 0, uri,
                                                   ResourceInstancePrivate::Accessed, User);
}

}
