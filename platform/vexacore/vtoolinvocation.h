#ifndef VTOOLINVOCATION_H
#define VTOOLINVOCATION_H

// Starts services and programs for the platform: a service named by its
// desktop entry, or a program detached from the caller. Both can be replaced
// by a test, so that no test ever starts a real service program. Help
// requests are recorded, as there is no help browser to start.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class VToolInvocation
{
public:
    // Returns 0 on success, a value greater than 0 on failure (with the
    // reason in *error when given).
    static int startServiceByDesktopPath(const QString &name, const QStringList &urls = QStringList(),
                                         QString *error = nullptr, QString *serviceName = nullptr, int *pid = nullptr,
                                         const QByteArray &startupId = QByteArray(), bool noWait = false);
    static bool startDetached(const QString &program, const QStringList &arguments = QStringList());

    // Asks for the handbook of program (the running program's for empty) at
    // anchor. The request goes to the debug stream and the record below.
    static void invokeHelp(const QString &anchor = QString(), const QString &program = QString(),
                           const QByteArray &startupId = QByteArray());
    // Every help request of this process as (anchor, program), oldest first.
    static QList<QPair<QString, QString>> helpRequests();
    static void clearHelpRequests();

    // Hands a "mailto:" URL to the user's mail program.
    static void invokeMailer(const QUrl &mailtoUrl, const QByteArray &startupId = QByteArray());

    using ServiceStarter = std::function<int(const QString &name, const QStringList &urls, QString *error)>;
    using DetachedStarter = std::function<bool(const QString &program, const QStringList &arguments)>;
    // An empty function puts the real behaviour back.
    static void setServiceStarter(const ServiceStarter &starter);
    static void setDetachedStarter(const DetachedStarter &starter);
    using Mailer = std::function<void(const QUrl &mailtoUrl)>;
    static void setMailer(const Mailer &mailer);

    // Starts the service whose desktop entry is "<name>.desktop", as
    // startServiceByDesktopPath does (and through the same test seam).
    static int startServiceByDesktopName(const QString &name, const QStringList &urls = QStringList(),
                                         QString *error = nullptr, QString *serviceName = nullptr, int *pid = nullptr,
                                         const QByteArray &startupId = QByteArray(), bool noWait = false);
    // Starts a platform program found on the PATH with its arguments,
    // detached and without a shell (through the detached-start seam).
    // Returns 0 on success, else greater than 0 with the reason in *error.
    static int vexainitExec(const QString &name, const QStringList &args = QStringList(), QString *error = nullptr,
                            int *pid = nullptr, const QByteArray &startupId = QByteArray());
    // Opens a URL in the user's web browser.
    static void invokeBrowser(const QString &url, const QByteArray &startupId = QByteArray());
    using Browser = std::function<void(const QString &url)>;
    static void setBrowser(const Browser &browser);
};

#endif
