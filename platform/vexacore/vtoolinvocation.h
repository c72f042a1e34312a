#ifndef VTOOLINVOCATION_H
#define VTOOLINVOCATION_H

// Starts services and programs for the platform: a service named by its
// desktop entry, or a program detached from the caller. Both can be replaced
// by a test, so that no test ever starts a real service program.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class VToolInvocation
{
public:
    // Returns 0 on success, a value greater than 0 on failure (with the
    // reason in *error when given).
    static int startServiceByDesktopPath(const QString &name, const QStringList &urls = QStringList(),
                                         QString *error = nullptr, QString *serviceName = nullptr,
                                         int *pid = nullptr, const QByteArray &startupId = QByteArray(),
                                         bool noWait = false);
    static bool startDetached(const QString &program, const QStringList &arguments = QStringList());

    using ServiceStarter = std::function<int(const QString &name, const QStringList &urls, QString *error)>;
    using DetachedStarter = std::function<bool(const QString &program, const QStringList &arguments)>;
    // An empty function puts the real behaviour back.
    static void setServiceStarter(const ServiceStarter &starter);
    static void setDetachedStarter(const DetachedStarter &starter);
};

#endif
