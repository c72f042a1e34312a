/*
 * Builds the application from the command line held by VCmdLineArgs, registers a per-process name
 * on the session bus and answers session manager requests. Commit and save requests both end in
 * commitData(), which looks at the flag cleared by disableSessionManagement(). For a restart,
 * canBeRestored() reads the window count from sessionConfig().
 */
#include "vapplication.h"

#include "vcmdlineargs.h"
#include "vcomponentdata.h"
#include "vconfig.h"
#include "vconfiggroup.h"
#include "vglobal.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QSessionManager>

VApplication::VApplication(bool GUIenabled)
    : QApplication(VCmdLineArgs::qtArgc(), VCmdLineArgs::qtArgv(), GUIenabled)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        const QString service = QStringLiteral("org.vexa.%1-%2")
                                    .arg(QString::fromLatin1(VGlobal::mainComponent().componentName()))
                                    .arg(QCoreApplication::applicationPid());
        bus.registerService(service);
    }
    // The restart hint has to be set while the request is still being handled, hence the direct
    // connection.
    connect(this, &QGuiApplication::commitDataRequest, this, &VApplication::commitData, Qt::DirectConnection);
    connect(this, &QGuiApplication::saveStateRequest, this, &VApplication::commitData, Qt::DirectConnection);
}

bool VApplication::sessionSaving() const
{
    return isSavingSession();
}

void VApplication::disableSessionManagement()
{
    m_sessionManagement = false;
}

bool VApplication::isSessionManagementEnabled() const
{
    return m_sessionManagement;
}

void VApplication::commitData(QSessionManager &manager)
{
    if (!m_sessionManagement) {
        manager.setRestartHint(QSessionManager::RestartNever);
    }
}

VApplication::~VApplication()
{
    delete m_sessionConfig;
}

VApplication *VApplication::vApplication()
{
    return qobject_cast<VApplication *>(QCoreApplication::instance());
}

VConfig *VApplication::sessionConfig()
{
    // Created on first use and kept until the destructor; component demo with session id 42 gives
    // the name session/demo_42.
    if (!m_sessionConfig) {
        const QString name = QStringLiteral("session/%1_%2")
                                 .arg(QString::fromLatin1(VGlobal::mainComponent().componentName()), sessionId());
        m_sessionConfig = new VConfig(name, VConfig::SimpleConfig, "appdata");
    }
    return m_sessionConfig;
}

bool VApplication::canBeRestored(int number)
{
    VApplication *app = vApplication();
    if (!app || !app->isSessionRestored()) {
        return false;
    }
    const VConfigGroup group(app->sessionConfig(), QStringLiteral("Number"));
    // With NumberOfWindows at 3, numbers 1 to 3 pass while 0 and 4 fail; without the entry only
    // window 1 passes.
    return number >= 1 && number <= group.readEntry("NumberOfWindows", 1);
}
