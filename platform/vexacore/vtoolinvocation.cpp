/*
 * Starts programs and services and hands over mail and web addresses, through a replaceable
 * function where one is set and through Qt otherwise. These functions and the list of help
 * requests are process-wide state guarded by one mutex. A replacement is copied under the lock and
 * called after the lock is released, so it may itself call into this class without a deadlock.
 * Starting by desktop name leads into starting by desktop path, and vexainitExec leads into
 * startDetached, so each pair shares one replacement.
 */
#include "vtoolinvocation.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

namespace
{
QMutex s_mutex;
VToolInvocation::ServiceStarter s_serviceStarter;
VToolInvocation::DetachedStarter s_detachedStarter;
VToolInvocation::Mailer s_mailer;
VToolInvocation::Browser s_browser;
QList<QPair<QString, QString>> s_helpRequests;

// An absolute path is taken only if the file exists. Other names are looked up in both folders in
// turn, so an entry under "vexa4/services/" hides one of the same name under "applications/".
QString findDesktopEntry(const QString &name)
{
    if (name.startsWith(QLatin1Char('/')))
        return QFile::exists(name) ? name : QString();
    for (const QString &folder : {QStringLiteral("vexa4/services/"), QStringLiteral("applications/")}) {
        const QString path = QStandardPaths::locate(QStandardPaths::GenericDataLocation, folder + name);
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

// Returns the command of the first "Exec=" line inside the "[Desktop Entry]" group, or an empty
// string when the file can't be read or has no such line. The group is tracked because other
// groups of a desktop file can have "Exec=" lines of their own.
QString execLine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream in(&file);
    bool inEntry = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inEntry = line == QLatin1String("[Desktop Entry]");
        else if (inEntry && line.startsWith(QLatin1String("Exec=")))
            return line.mid(5);
    }
    return QString();
}
}

int VToolInvocation::startServiceByDesktopPath(const QString &name, const QStringList &urls, QString *error,
                                               QString *serviceName, int *pid, const QByteArray &startupId, bool noWait)
{
    Q_UNUSED(startupId);
    Q_UNUSED(noWait);
    if (serviceName)
        serviceName->clear();
    // Reset before anything can fail, so that a failed start, or one handled by the replacement,
    // leaves 0 here.
    if (pid)
        *pid = 0;
    {
        QMutexLocker lock(&s_mutex);
        if (s_serviceStarter) {
            // The copy stays usable after the unlock even if another thread sets a new starter
            // meanwhile.
            const ServiceStarter starter = s_serviceStarter;
            lock.unlock();
            return starter(name, urls, error);
        }
    }
    const QString path = findDesktopEntry(name);
    // splitCommand respects double quotes and involves no shell. With no entry or no "Exec=" line
    // the list is empty, the loop below does nothing, and the check after it reports the failure.
    QStringList command = QProcess::splitCommand(path.isEmpty() ? QString() : execLine(path));
    // Field codes stand for the URLs; anything else is dropped.
    QStringList arguments;
    // Word 0 is the program itself. For "viewer -n %U %i" and two URLs, the arguments are "-n" and
    // both URLs; "%i" is dropped.
    for (int i = 1; i < command.size(); ++i) {
        const QString &word = command.at(i);
        if (word == QLatin1String("%u") || word == QLatin1String("%U") || word == QLatin1String("%f")
            || word == QLatin1String("%F"))
            arguments += urls;
        else if (!(word.size() == 2 && word.at(0) == QLatin1Char('%')))
            arguments << word;
    }
    if (command.isEmpty()) {
        if (error)
            *error = QStringLiteral("Could not find a service named \"%1\".").arg(name);
        return 1;
    }
    qint64 started = 0;
    if (!QProcess::startDetached(command.first(), arguments, QString(), &started)) {
        if (error)
            *error = QStringLiteral("Could not start \"%1\".").arg(command.first());
        return 1;
    }
    if (pid)
        *pid = int(started);
    if (error)
        error->clear();
    return 0;
}

bool VToolInvocation::startDetached(const QString &program, const QStringList &arguments)
{
    {
        // The mutex isn't recursive, so callers must not hold it when they come here.
        QMutexLocker lock(&s_mutex);
        if (s_detachedStarter) {
            const DetachedStarter starter = s_detachedStarter;
            lock.unlock();
            return starter(program, arguments);
        }
    }
    return QProcess::startDetached(program, arguments);
}

void VToolInvocation::setServiceStarter(const ServiceStarter &starter)
{
    QMutexLocker lock(&s_mutex);
    s_serviceStarter = starter;
}

void VToolInvocation::setDetachedStarter(const DetachedStarter &starter)
{
    QMutexLocker lock(&s_mutex);
    s_detachedStarter = starter;
}

void VToolInvocation::invokeHelp(const QString &anchor, const QString &program, const QByteArray &startupId)
{
    Q_UNUSED(startupId);
    const QString handbook = program.isEmpty() ? QCoreApplication::applicationName() : program;
    qInfo().noquote() << "help requested:" << handbook << (anchor.isEmpty() ? QString() : QLatin1Char('#') + anchor);
    // The stored name is the resolved one: a call without a program is recorded under the
    // application's name.
    QMutexLocker lock(&s_mutex);
    s_helpRequests.append(qMakePair(anchor, handbook));
}

QList<QPair<QString, QString>> VToolInvocation::helpRequests()
{
    QMutexLocker lock(&s_mutex);
    // The caller gets a copy made under the lock, which later requests or a clear don't change.
    return s_helpRequests;
}

void VToolInvocation::clearHelpRequests()
{
    QMutexLocker lock(&s_mutex);
    s_helpRequests.clear();
}

void VToolInvocation::invokeMailer(const QUrl &mailtoUrl, const QByteArray &startupId)
{
    Q_UNUSED(startupId);
    Mailer mailer;
    {
        QMutexLocker lock(&s_mutex);
        mailer = s_mailer;
    }
    if (mailer) {
        mailer(mailtoUrl);
        return;
    }
    QDesktopServices::openUrl(mailtoUrl);
}

void VToolInvocation::setMailer(const Mailer &mailer)
{
    QMutexLocker lock(&s_mutex);
    s_mailer = mailer;
}

int VToolInvocation::startServiceByDesktopName(const QString &name, const QStringList &urls, QString *error,
                                               QString *serviceName, int *pid, const QByteArray &startupId, bool noWait)
{
    // "viewer" and "viewer.desktop" therefore name the same entry.
    const QString entry = name.endsWith(QLatin1String(".desktop")) ? name : name + QLatin1String(".desktop");
    return startServiceByDesktopPath(entry, urls, error, serviceName, pid, startupId, noWait);
}

int VToolInvocation::vexainitExec(const QString &name, const QStringList &args, QString *error, int *pid,
                                  const QByteArray &startupId)
{
    Q_UNUSED(startupId);
    if (pid)
        *pid = 0;
    bool seamed = false;
    {
        QMutexLocker lock(&s_mutex);
        // Only the presence of a starter is noted here. The lock has to be gone before
        // startDetached below, which takes the same mutex.
        seamed = bool(s_detachedStarter);
    }
    // A name with a path part is no platform program.
    const QString program = name.contains(QLatin1Char('/')) ? QString() : QStandardPaths::findExecutable(name);
    // With a replacement set, the name is passed on as given, so the program need not be
    // installed. Otherwise the start uses the full path found on the PATH.
    if (!seamed && program.isEmpty()) {
        if (error)
            *error = QStringLiteral("Could not find the program \"%1\".").arg(name);
        return 1;
    }
    if (!startDetached(seamed ? name : program, args)) {
        if (error)
            *error = QStringLiteral("Could not start \"%1\".").arg(name);
        return 1;
    }
    if (error)
        error->clear();
    return 0;
}

void VToolInvocation::invokeBrowser(const QString &url, const QByteArray &startupId)
{
    Q_UNUSED(startupId);
    Browser browser;
    {
        // The inner block ends the lock before the browser function runs or the desktop is asked
        // to open the URL.
        QMutexLocker lock(&s_mutex);
        browser = s_browser;
    }
    if (browser) {
        browser(url);
        return;
    }
    QDesktopServices::openUrl(QUrl(url));
}

void VToolInvocation::setBrowser(const Browser &browser)
{
    QMutexLocker lock(&s_mutex);
    s_browser = browser;
}
