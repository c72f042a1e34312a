/*
 * Keeps the active session and moves the editor from one session to another. Start-up, the dialogs
 * and the menu actions all lead to activateSession(), which asks whether it may go on, saves and
 * closes the old state, and then loads plugins, documents and windows from the new session's
 * configuration. saveActiveSession() writes the same groups that activateSession() reads, so their
 * names and numbering must change together. The session list is no lasting state:
 * updateSessionList() rebuilds it from the sessions folder and reuses only the active session's
 * object.
 */
#include "orviksessionmanager.h"

#include "orvikapp.h"
#include "orvikappdebugarea.h"
#include "orvikdocmanager.h"
#include "orvikmainwindow.h"
#include "orvikpluginmanager.h"
#include "orvikrunninginstanceinfo.h"
#include "orviksessionchooser.h"
#include "orviksessionmanagedialog.h"
#include "orviksessionopendialog.h"

#include <vconfig.h>
#include <vconfiggroup.h>
#include <vdebug.h>
#include <vglobal.h>
#include <vinputdialog.h>
#include <vlocalizedstring.h>
#include <vmessagebox.h>
#include <vstandarddirs.h>

#include <QDBusInterface>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <unistd.h>

namespace
{
const QString generalGroup = QStringLiteral("General");
const QString mainWindowsGroup = QStringLiteral("Open MainWindows");
// The most main windows a session brings back: far more than a screen shows
// side by side, and few enough that building them stays a matter of seconds.
const int MaxWindows = 64;

// Returned by reference so that setChooseSessionOverride() can assign to it. While it is empty,
// chooseSession() goes its normal way.
std::function<bool()> &chooseSessionOverride()
{
    static std::function<bool()> answer;
    return answer;
}

// Asked anew on each save and each activation. When it is off, saving still writes the window
// count and properties but no " Settings" groups, and activation leaves the windows alone.
bool restoreWindowConfiguration()
{
    return VConfigGroup(VGlobal::config(), generalGroup).readEntry("Restore Window Configuration", true);
}

// Forces what sync() wrote to the storage device.
void flushToDisk(const QString &path)
{
    // Opening for reading is enough, because fsync() works on the file and not just on what this
    // descriptor wrote. A file that cannot be opened is passed over silently: the flush is an
    // extra on top of a sync() that has already succeeded.
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        return;
    }
    ::fsync(file.handle());
}
}

// Begins with an anonymous session, so that the methods below can use m_activeSession without
// testing it for null.
ZazodSessionManager::ZazodSessionManager(QObject *parent)
    : QObject(parent)
    , m_sessionsDir(VStandardDirs::locateLocal("data", QStringLiteral("zazod/sessions")))
    , m_activeSession(new ZazodSession(this, QString()))
{
    if (m_sessionsDir.endsWith(QLatin1Char('/'))) {
        m_sessionsDir.chop(1);
    }
    vDebug(ZazodAppDebugArea).nospace().noquote() << "LOCAL SESSION DIR: \"" << m_sessionsDir << '"';
    VStandardDirs::makeDir(m_sessionsDir, 0755);
}

ZazodSessionManager::~ZazodSessionManager() = default;

ZazodSessionManager *ZazodSessionManager::self()
{
    return ZazodApp::self()->sessionManager();
}

// Makes new objects for all but the active session, so pointers from an earlier list do not
// compare equal to those in the new one. Only a comparison with activeSession() holds across a
// rebuild.
void ZazodSessionManager::updateSessionList()
{
    m_sessionList.clear();
    const QStringList names = QDir(m_sessionsDir)
                                  .entryList(QStringList{QStringLiteral("*.orviksession")},
                                             QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QString &name : names) {
        ZazodSession::Ptr session(new ZazodSession(this, name));
        // Matched by name, and the object just made is dropped. The dialogs depend on this to
        // recognise the active session by pointer.
        if (session->sessionName() == m_activeSession->sessionName()) {
            session = m_activeSession;
        }
        m_sessionList.append(session);
    }
    std::sort(m_sessionList.begin(), m_sessionList.end(), orviksessions_compare_sessions_ptr);
}

// Whichever path is named, the whole list is rebuilt.
void ZazodSessionManager::dirty(const QString &)
{
    updateSessionList();
}

// True means that the session may be opened here: no other instance has it, or the user answered
// No and wants it here as well. The map holds pointers that need the cleanup call, so each way out
// has to pass through it.
bool ZazodSessionManager::checkOtherInstances(const ZazodSession::Ptr &session)
{
    ZazodRunningInstanceMap instances;
    if (!fillinRunningZazodAppInstances(&instances)) {
        VMessageBox::error(nullptr, i18n("Internal error: there is more than one instance open for a given session."));
        cleanupRunningZazodAppInstanceMap(&instances);
        return false;
    }
    bool activateHere = true;
    // The map is keyed by session name, and value() gives null for a name that no instance has.
    if (ZazodRunningInstanceInfo *other = instances.value(session->sessionName())) {
        const int answer = VMessageBox::questionYesNo(
            nullptr,
            i18n("Session '%1' is already opened in another zazod instance, change there instead of reopening?",
                 session->sessionName()),
            QString(), VStandardGuiItem::yes(), VStandardGuiItem::no(),
            QStringLiteral("orviksessionmanager_switch_instance"));
        if (answer == VMessageBox::Yes) {
            other->dbusInterface->call(QStringLiteral("activate"));
            activateHere = false;
        }
    }
    cleanupRunningZazodAppInstanceMap(&instances);
    return activateHere;
}

bool ZazodSessionManager::activateSession(ZazodSession::Ptr session, bool closeLast, bool saveLast, bool loadNew)
{
    // An anonymous session has no name to look up, and the active one is already open in this very
    // instance. Both refusals come before anything is changed, so a false result leaves the old
    // session as it was.
    if (!session->sessionName().isEmpty() && session != m_activeSession && !checkOtherInstances(session)) {
        return false;
    }

    ZazodApp *app = ZazodApp::self();
    if (closeLast) {
        // The user keeping the documents open keeps the old session too.
        ZazodMainWindow *window = app->activeMainWindow();
        if (window && !window->queryClose_internal()) {
            return false;
        }
    }
    // Has to come before the documents are closed, or the document list would be saved without
    // them.
    if (saveLast) {
        saveActiveSession(false);
    }
    if (closeLast) {
        ZazodDocManager::self()->closeAllDocuments(true);
    }

    // Switched only now, because saveActiveSession() writes to whatever session is active at that
    // moment.
    m_activeSession = session;

    if (loadNew) {
        VConfig *appConfig = VGlobal::config().data();
        // An anonymous session gives the application configuration here. Plugins and windows are
        // then loaded from it, but no document list is restored.
        VConfig *config = session->configRead();
        if (!config) {
            config = appConfig;
        }
        if (config != appConfig) {
            // Read when the session was first used; it may have been saved since.
            config->reparseConfiguration();
        }
        ZazodPluginManager::self()->loadConfig(config);
        if (config != appConfig) {
            ZazodDocManager::self()->restoreDocumentList(config);
        }
        if (restoreWindowConfiguration()) {
            // The fallback covers everything read below: the count as well as the numbered window
            // groups then come from the application configuration.
            if (!config->hasGroup(mainWindowsGroup)) {
                config = appConfig;
            }
            // As many windows as the file describes, and one when it describes
            // none: a count of a million costs nothing.
            const int stored = VConfigGroup(config, mainWindowsGroup).readEntry("Count", 1);
            // A Count of 1000000 in a file that holds only MainWindow0 and "MainWindow1 Settings"
            // gives 2. A Count of 3 without any such group gives 1, and 200 windows that are all
            // described give 64. A Count of 0 or less is kept as it is and skips the block below,
            // which leaves the open windows untouched.
            const int count = stored > 0 ? qBound(1,
                                                  ZazodSession::heldEntries(config, QStringLiteral("MainWindow"),
                                                                            stored, false),
                                                  MaxWindows)
                                         : stored;
            if (count > 0) {
                for (int i = 0; i < count; ++i) {
                    const QString group = QStringLiteral("MainWindow%1").arg(i);
                    // Windows that are already open are reused and only the lacking ones are
                    // built. Going up by index matters: a new window has to end up at position i,
                    // where the restoreWindowConfig() line looks for it.
                    if (ZazodMainWindow *window = app->mainWindow(i)) {
                        window->readProperties(VConfigGroup(config, group));
                    } else {
                        app->newMainWindow(config, group);
                    }
                    app->mainWindow(i)->restoreWindowConfig(VConfigGroup(config, group + QStringLiteral(" Settings")));
                }
                // Surplus windows go from the end, so the indexes just filled stay valid: with 4
                // open and a count of 2, number 3 goes first, then number 2. The loop ends only
                // because a deleted window no longer counts in mainWindows().
                while (app->mainWindows() > count) {
                    delete app->mainWindow(app->mainWindows() - 1);
                }
            }
        }
    }

    emit sessionChanged();
    return true;
}

// False without a message means that the session has no configuration to write to; the failed
// writes further down are reported to the user here. A caller need not report them again.
bool ZazodSessionManager::saveActiveSession(bool rememberAsLast)
{
    VConfig *config = m_activeSession->configWrite();
    if (!config) {
        return false;
    }
    ZazodApp *app = ZazodApp::self();
    ZazodPluginManager::self()->writeConfig(config);
    ZazodDocManager::self()->saveDocumentList(config);
    // Written together with the numbered groups below, since activateSession() uses the count to
    // know how far to read.
    VConfigGroup(config, mainWindowsGroup).writeEntry("Count", app->mainWindows());

    const bool saveWindows = restoreWindowConfiguration();
    for (int i = 0; i < app->mainWindows(); ++i) {
        VConfigGroup properties(config, QStringLiteral("MainWindow%1").arg(i));
        app->mainWindow(i)->saveProperties(properties);
        if (saveWindows) {
            app->mainWindow(i)->saveWindowConfig(VConfigGroup(config, QStringLiteral("MainWindow%1 Settings").arg(i)));
        }
    }

    // A session that could not be written is no saved session: say so, and
    // let the caller know.
    if (!config->sync()) {
        VMessageBox::error(
            nullptr, i18n("The session could not be saved: the file \"%1\" cannot be written.", config->filePath()),
            i18n("Saving Session Failed"));
        return false;
    }
    flushToDisk(config->filePath());

    // Reached only after the session itself was written, so a failed save is not remembered as the
    // last one. What is stored is the relative file name, which chooseSession() hands back to the
    // ZazodSession constructor; it is empty for an anonymous session.
    if (rememberAsLast) {
        VConfig *appConfig = VGlobal::config().data();
        VConfigGroup(appConfig, generalGroup).writeEntry("Last Session", m_activeSession->sessionFileRelative());
        if (!appConfig->sync()) {
            VMessageBox::error(
                nullptr,
                i18n("The session could not be remembered: the file \"%1\" cannot be written.", appConfig->filePath()),
                i18n("Saving Session Failed"));
            return false;
        }
    }
    return true;
}

// The result is never null. An empty name gives a new anonymous session, a known name gives the
// listed object (the active one itself if it has that name), and any other name gives a new
// session, returned even when its file could not be created.
ZazodSession::Ptr ZazodSessionManager::giveSession(const QString &name)
{
    if (name.isEmpty()) {
        return ZazodSession::Ptr(new ZazodSession(this, QString()));
    }
    updateSessionList();
    for (const ZazodSession::Ptr &session : qAsConst(m_sessionList)) {
        if (session->sessionName() == name) {
            return session;
        }
    }
    ZazodSession::Ptr session(new ZazodSession(this, QString()));
    QString error;
    if (!session->create(name, false, &error) && !error.isEmpty()) {
        vWarning(ZazodAppDebugArea).noquote() << "session file not created:" << error;
    }
    return session;
}

bool ZazodSessionManager::chooseSession()
{
    if (chooseSessionOverride()) {
        return chooseSessionOverride()();
    }
    VConfigGroup general(VGlobal::config(), generalGroup);
    const QString lastSession = general.readEntry("Last Session", QString());
    const QString startup = general.readEntry("Startup Session", QStringLiteral("manual"));

    // At start-up there is no earlier session to close or save, hence the two false arguments here
    // and below. An empty "Last Session" makes this an anonymous session.
    if (startup == QLatin1String("last")) {
        activateSession(ZazodSession::Ptr(new ZazodSession(this, lastSession)), false, false, true);
        return true;
    }
    if (startup == QLatin1String("new")) {
        activateSession(ZazodSession::Ptr(new ZazodSession(this, QString())), false, false, true);
        return true;
    }
    updateSessionList();
    // With nothing stored there is nothing to choose from, so the dialog is skipped.
    if (m_sessionList.isEmpty()) {
        activateSession(ZazodSession::Ptr(new ZazodSession(this, QString())), false, false, true);
        return true;
    }

    ZazodSessionChooser *chooser = new ZazodSessionChooser(nullptr, lastSession);
    bool success = true;
    bool retry = true;
    int result = ZazodSessionChooser::resultNone;
    // Runs the same dialog again only when Open or the template entry was used without a current
    // row. The breaks below leave the switch, not this loop, which is why the retry flag is
    // needed.
    while (retry) {
        retry = false;
        result = chooser->exec();
        switch (result) {
        case ZazodSessionChooser::resultQuit:
            success = false;
            break;
        case ZazodSessionChooser::resultOpen: {
            const ZazodSession::Ptr session = chooser->selectedSession();
            if (!session) {
                VMessageBox::error(chooser, i18n("No session selected to open."), i18n("No Session Selected"));
                retry = true;
                break;
            }
            // Becomes false when the user prefers the instance that already has the session, and
            // chooseSession() then returns false as it does for Quit.
            success = activateSession(session, false, false, true);
            break;
        }
        case ZazodSessionChooser::resultCopy: {
            const ZazodSession::Ptr session = chooser->selectedSession();
            if (!session) {
                VMessageBox::error(chooser, i18n("No session selected to copy."), i18n("No Session Selected"));
                retry = true;
                break;
            }
            // Its documents and windows are open; from now on it is saved as an anonymous session.
            activateSession(session, false, false, true);
            // Must follow the activation: the session needs its file until the documents and
            // windows have been read from it.
            session->makeAnonymous();
            // activateSession() sent this signal while the session still had its name, so the
            // change to an anonymous one needs another.
            emit sessionChanged();
            break;
        }
        default:
            // New Session, and the dialog closed without one of its buttons.
            activateSession(ZazodSession::Ptr(new ZazodSession(this, QString())), false, false, true);
            break;
        }
    }

    // Only Open and New can become the start-up rule. Using a session as template leaves the entry
    // as it was, and Quit does not get here because success is false.
    if (success && chooser->reopenLastSession()) {
        if (result == ZazodSessionChooser::resultNew) {
            general.writeEntry("Startup Session", QStringLiteral("new"));
        } else if (result == ZazodSessionChooser::resultOpen) {
            general.writeEntry("Startup Session", QStringLiteral("last"));
        }
        general.sync();
    }
    delete chooser;
    return success;
}

// An empty function brings the normal choice back.
void ZazodSessionManager::setChooseSessionOverride(const std::function<bool()> &answer)
{
    chooseSessionOverride() = answer;
}

// Asks until a file was created or the user cancels, and offers the last entry again each time. If
// "work" is taken, create() fails without an error text, and the next question says so with "work"
// still filled in.
bool ZazodSessionManager::newSessionName()
{
    QString name;
    bool alreadyExists = false;
    for (;;) {
        bool ok = false;
        const QString label = alreadyExists ? i18n("There is already an existing session with your chosen name.\n"
                                                   "Please choose a different one\nSession name:")
                                            : i18n("Session name:");
        name = VInputDialog::getText(i18n("Specify New Name for Current Session"), label, name, &ok, nullptr);
        if (!ok) {
            return false;
        }
        if (name.isEmpty()) {
            VMessageBox::sorry(nullptr, i18n("To save a session, you must specify a name."),
                               i18n("Missing Session Name"));
            continue;
        }
        QString error;
        // Forced, because the active session may already have a name, which create() would
        // otherwise refuse.
        if (m_activeSession->create(name, true, &error)) {
            return true;
        }
        // Only a file that is there is a taken name; anything else is told as it is.
        alreadyExists = error.isEmpty();
        if (!alreadyExists) {
            VMessageBox::error(nullptr, i18n("The session file could not be created: %1", error),
                               i18n("Saving Session Failed"));
        }
    }
}

void ZazodSessionManager::sessionNew()
{
    activateSession(ZazodSession::Ptr(new ZazodSession(this, QString())), true, true, true);
}

void ZazodSessionManager::sessionOpen()
{
    ZazodSessionOpenDialog *dialog = new ZazodSessionOpenDialog(nullptr);
    const int result = dialog->exec();
    if (result != ZazodSessionOpenDialog::resultCancel) {
        // A dialog accepted without a session changes nothing.
        if (const ZazodSession::Ptr session = dialog->selectedSession()) {
            activateSession(session, true, true, true);
        }
    }
    delete dialog;
}

void ZazodSessionManager::sessionSave()
{
    // Only a session with nowhere to be written needs a name; a failed write
    // has been reported already.
    if (m_activeSession->configWrite()) {
        saveActiveSession(false);
        return;
    }
    sessionSaveAs();
}

void ZazodSessionManager::sessionSaveAs()
{
    newSessionName();
    // create() only made an empty file under the new name; this fills it with the current state.
    saveActiveSession(false);
    emit sessionChanged();
}

// The result of exec() is not needed, as the dialog has carried out its actions by the time it
// returns.
void ZazodSessionManager::sessionManage()
{
    ZazodSessionManageDialog *dialog = new ZazodSessionManageDialog(nullptr);
    dialog->exec();
    delete dialog;
}
