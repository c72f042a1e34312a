/*
 * Holds the application object: it creates the managers, brings up the first window and then
 * offers itself on the session bus. Startup either restores a saved session or follows the command
 * line, and both paths end with at least one main window requested. The object also keeps the list
 * of main windows, and requests to open a document or move the cursor go to the active one.
 * Shutting down runs through shutdownZazod(), since closing the last window does not end the
 * process.
 */
#include "orvikapp.h"

#include "orvikbusreceivelimit.h"
#include "orvikappdebugarea.h"

#include "orvikappadaptor.h"
#include "orvikappcommands.h"
#include "orvikdocmanager.h"
#include "orvikmainwindow.h"
#include "orvikpluginmanager.h"
#include "orviksessionmanager.h"
#include "orvikviewmanager.h"

#include <zazod/application.h>

#include <penna/document.h>
#include <penna/view.h>
#include <vcmdlineargs.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vdebug.h>
#include <vexaversion.h>
#include <vglobal.h>
#include <vmessagebox.h>
#include <vtipdialog.h>
#include <vurl.h>

#include <QDBusConnection>
#include <QFileInfo>
#include <QTextCodec>
#include <QTextStream>

#include <cstdio>

namespace
{
// Used both to register and to unregister the object, so the two calls cannot drift apart.
const QString objectPath = QStringLiteral("/MainApplication");

// A decimal option value minus one; a value that is no number reads as 0.
int zeroBased(const QString &value)
{
    // "12" gives 11. Text that is no number gives -1, which moveCursor() raises to 0.
    return value.toInt() - 1;
}
}

// The managers must exist before initZazod(), which uses the session, plugin and document managers
// at once. If startup is called off, the constructor still runs to its end and only m_shouldExit
// tells of it.
ZazodApp::ZazodApp(VCmdLineArgs *args)
    : VApplication(true)
    , m_args(args)
{
    // The process therefore lives on without windows until quit() is called, as shutdownZazod()
    // does.
    setQuitOnLastWindowClosed(false);
    m_application = new Zazod::Application(this);
    // Without an editor component this ends the process.
    m_docManager = new ZazodDocManager(this);
    m_pluginManager = new ZazodPluginManager(this);
    m_sessionManager = new ZazodSessionManager(this);
    m_adaptor = new ZazodAppAdaptor(this);
    initZazod();
    // This comes after initZazod(), so m_appCommands is not yet set by this constructor while the
    // first windows are being created.
    if (!ZazodAppCommands::m_instance) {
        ZazodAppCommands::m_instance = new ZazodAppCommands();
    }
    m_appCommands = ZazodAppCommands::m_instance;
}

ZazodApp::~ZazodApp()
{
    // Sent first, while the adaptor still exists and the object is still on the bus. After that
    // the managers go in the reverse order of their creation, the application object last.
    m_adaptor->emitExiting();
    QDBusConnection::sessionBus().unregisterObject(objectPath);
    delete m_adaptor;
    m_adaptor = nullptr;
    delete m_appCommands;
    m_appCommands = nullptr;
    delete m_sessionManager;
    m_sessionManager = nullptr;
    delete m_pluginManager;
    m_pluginManager = nullptr;
    delete m_docManager;
    m_docManager = nullptr;
    delete m_application;
    m_application = nullptr;
}

// Gives null when there is no application object or it is of another class.
ZazodApp *ZazodApp::self()
{
    return qobject_cast<ZazodApp *>(QCoreApplication::instance());
}

QString ZazodApp::zazodVersion(bool fullVersion)
{
    return zazodVersion(int(Vexa::versionMajor()), int(Vexa::versionMinor()), int(Vexa::versionRelease()), fullVersion);
}

// The major number is lowered by one in both forms: 4, 13, 2 gives "3.13.2" in full and "3.13" in
// short.
QString ZazodApp::zazodVersion(int major, int minor, int release, bool fullVersion)
{
    return fullVersion ? QStringLiteral("%1.%2.%3").arg(major - 1).arg(minor).arg(release)
                       : QStringLiteral("%1.%2").arg(major - 1).arg(minor);
}

void ZazodApp::initZazod()
{
    // Placed in the environment before any session or window is set up, so that processes started
    // from here on inherit it.
    const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid());
    vDebug(ZazodAppDebugArea).nospace().noquote() << "Setting ZAZOD_PID: '" << pid << "'";
    qputenv("ZAZOD_PID", pid);

    // A restored session ignores the command line; only startupZazod() reads it.
    if (isSessionRestored()) {
        restoreZazod();
    } else if (!startupZazod()) {
        vDebug(ZazodAppDebugArea).noquote() << "startupZazod returned false";
        // Returning here leaves the object off the bus.
        m_shouldExit = true;
        return;
    }
    // The bus comes last, so no call can arrive under this path before startup has finished.
    zazodLiftBusReceiveLimit(QDBusConnection::sessionBus());
    QDBusConnection::sessionBus().registerObject(objectPath, this);
}

// Takes the session first, then the plugins and the documents, and the windows after them, all but
// the session itself read from the same configuration.
void ZazodApp::restoreZazod()
{
    VConfig *config = sessionConfig();
    const QString lastSession = config->group(QStringLiteral("General")).readEntry("Last Session", QString());
    m_sessionManager->activateSession(ZazodSession::Ptr(new ZazodSession(m_sessionManager, lastSession)), false, false,
                                      false);
    m_pluginManager->loadConfig(config);
    m_docManager->restoreDocumentList(config);
    // Window numbers start at 1 and the loop stops at the first one refused. The number is also
    // the name of the configuration group for that window.
    for (int n = 1; VApplication::canBeRestored(n); ++n) {
        newMainWindow(config, QString::number(n));
    }
    // Covers a saved session without any window, where the loop ends at once.
    if (mainWindows() == 0) {
        newMainWindow();
    }
}

// Returns true when the url was refused and the user told. Only local paths can be examined, so a
// remote url passes, as does a local path that does not exist.
bool ZazodApp::rejectFolder(const VUrl &url, QWidget *parent)
{
    if (!url.isLocalFile() || !QFileInfo(url.toLocalFile(VUrl::AddTrailingSlash)).isDir()) {
        return false;
    }
    VMessageBox::sorry(parent,
                       QStringLiteral("The file '%1' could not be opened: it is not a normal file, it is a folder.")
                           .arg(url.url(VUrl::AddTrailingSlash)));
    return true;
}

// Does nothing when there is no window or no active view.
void ZazodApp::moveCursor(int line, int column)
{
    ZazodMainWindow *window = activeMainWindow();
    Penna::View *view = window ? window->viewManager()->activeView() : nullptr;
    if (view) {
        // Bad values from the command line or the bus must not put the cursor before the text.
        view->setCursorPosition(Penna::Cursor(qMax(line, 0), qMax(column, 0)));
    }
}

// The options are tried in a fixed order: "startanon" wins over "start", and both over "stdin" or
// file arguments. The session chooser appears only when none of these is given, and its refusal is
// the only way to return false.
bool ZazodApp::startupZazod()
{
    if (m_args->isSet("startanon")) {
        m_sessionManager->activateSession(m_sessionManager->giveSession(QString()), false, false, true);
    } else if (m_args->isSet("start")) {
        m_sessionManager->activateSession(m_sessionManager->giveSession(m_args->getOption("start")), false, false,
                                          true);
    } else if (m_args->isSet("stdin") || m_args->count() > 0) {
        m_sessionManager->activateSession(ZazodSession::Ptr(new ZazodSession(m_sessionManager, QString())), false,
                                          false, true);
    } else if (!m_sessionManager->chooseSession()) {
        vDebug(ZazodAppDebugArea).noquote() << "chooseSession returned false, exiting";
        return false;
    }

    // Activating a session may already have opened windows. The code below uses activeMainWindow()
    // without a null check, so there has to be one from here on.
    if (mainWindows() == 0) {
        newMainWindow();
    }

    // An unknown encoding name leaves the codec null, which then counts as no encoding given.
    QTextCodec *codec = nullptr;
    if (m_args->isSet("encoding")) {
        codec = QTextCodec::codecForName(m_args->getOption("encoding").toUtf8());
    }
    const QString encoding = codec ? QString::fromLatin1(codec->name()) : QString();
    const bool tempFile = VCmdLineArgs::isTempFileSet();

    // Has to be switched back after openUrls(), or later failures to open a file would stay silent
    // as well.
    m_docManager->setSuppressOpeningErrorDialogs(true);
    QList<VUrl> urls;
    for (int i = 0; i < m_args->count(); ++i) {
        const VUrl url = m_args->url(i);
        // A folder is reported and skipped; the other arguments are still opened.
        if (!rejectFolder(url, activeMainWindow())) {
            urls.append(url);
        }
    }
    Penna::Document *doc = activeMainWindow()->viewManager()->openUrls(urls, encoding, tempFile, ZazodDocumentInfo());
    m_docManager->setSuppressOpeningErrorDialogs(false);

    if (m_args->isSet("stdin")) {
        QTextStream input(stdin, QIODevice::ReadOnly);
        // The codec must be set before the first line is read.
        if (codec) {
            input.setCodec(codec);
        }
        // Each line read ends with one line feed; the end of the input adds nothing.
        QString text;
        // The test is for null, not empty: a blank line is empty but not null and must not end the
        // loop. Input "a", blank line, "b" gives three lines, each with its line feed.
        for (QString line = input.readLine(); !line.isNull(); line = input.readLine()) {
            text += line;
            text += QLatin1Char('\n');
        }
        openInput(text);
    } else if (doc) {
        activeMainWindow()->viewManager()->activateView(doc);
    }

    // If nothing was opened or activated, the document manager's document 0 is shown.
    ZazodViewManager *viewManager = activeMainWindow()->viewManager();
    if (!viewManager->activeView()) {
        viewManager->activateView(m_docManager->document(0));
    }

    if (m_args->isSet("line") || m_args->isSet("column")) {
        const int line = m_args->isSet("line") ? zeroBased(m_args->getOption("line")) : 0;
        const int column = m_args->isSet("column") ? zeroBased(m_args->getOption("column")) : 0;
        moveCursor(line, column);
    }

    VTipDialog::showTip(activeMainWindow(), QString(), false);
    activeMainWindow()->setAutoSaveSettings(QStringLiteral("MainWindow"), true);
    vDebug(ZazodAppDebugArea).noquote() << "ZazodApplication::init finished successful";
    return true;
}

// A null configuration means the global one, and an empty group means "MainWindow0". The window is
// not put in m_mainWindows here; that happens through addMainWindow().
ZazodMainWindow *ZazodApp::newMainWindow(VConfig *sconfig, const QString &sgroup)
{
    VConfig *config = sconfig ? sconfig : VGlobal::config().data();
    const QString group = sgroup.isEmpty() ? QStringLiteral("MainWindow0") : sgroup;
    ZazodMainWindow *window = new ZazodMainWindow(config, group);
    window->show();
    return window;
}

int ZazodApp::mainWindows() const
{
    return m_mainWindows.size();
}

ZazodMainWindow *ZazodApp::mainWindow(int n) const
{
    return n >= 0 && n < m_mainWindows.size() ? m_mainWindows.at(n) : nullptr;
}

// Gives the window's place in the list, or -1 if it is not there. The places shift when an earlier
// window is removed.
int ZazodApp::mainWindowID(ZazodMainWindow *window) const
{
    return m_mainWindows.indexOf(window);
}

// The active window may be a dialog or none at all. The cast then gives null, which is not in the
// list, and the first main window is used. The result is null only when there are no main windows.
ZazodMainWindow *ZazodApp::activeMainWindow() const
{
    if (m_mainWindows.isEmpty()) {
        return nullptr;
    }
    const int n = m_mainWindows.indexOf(qobject_cast<ZazodMainWindow *>(activeWindow()));
    return n >= 0 ? m_mainWindows.at(n) : m_mainWindows.first();
}

// The two lists are filled together and keep the same order, so an index means the same window in
// both.
void ZazodApp::addMainWindow(ZazodMainWindow *window)
{
    m_mainWindows.append(window);
    m_mainWindowsInterfaces.append(window->mainWindow());
}

// Asks the window for its interface, so the window must still be usable when this is called.
void ZazodApp::removeMainWindow(ZazodMainWindow *window)
{
    m_mainWindowsInterfaces.removeAll(window->mainWindow());
    m_mainWindows.removeAll(window);
}

// If the window refuses to close, nothing is saved or deleted. Otherwise the session is saved
// while all windows still exist.
void ZazodApp::shutdownZazod(ZazodMainWindow *window)
{
    if (!window->queryClose_internal()) {
        return;
    }
    m_sessionManager->saveActiveSession(true);
    // The loop takes nothing off the list itself. It relies on each window leaving m_mainWindows
    // while it is being deleted.
    while (!m_mainWindows.isEmpty()) {
        delete m_mainWindows.first();
    }
    quit();
}

// Returns null without a window, for a folder, or when the view manager returns no document. An
// encoding that is unknown is passed on as empty.
Penna::Document *ZazodApp::openDocUrl(const VUrl &url, const QString &encoding, bool isTempFile)
{
    ZazodMainWindow *window = activeMainWindow();
    if (!window) {
        return nullptr;
    }
    QTextCodec *codec = encoding.isEmpty() ? nullptr : QTextCodec::codecForName(encoding.toLatin1());
    if (rejectFolder(url, window)) {
        return nullptr;
    }
    m_docManager->setSuppressOpeningErrorDialogs(true);
    Penna::Document *doc = window->viewManager()->openUrl(url, codec ? QString::fromLatin1(codec->name()) : QString(),
                                                          true, isTempFile, ZazodDocumentInfo());
    m_docManager->setSuppressOpeningErrorDialogs(false);
    return doc;
}

bool ZazodApp::openUrl(const VUrl &url, const QString &encoding, bool isTempFile)
{
    return openDocUrl(url, encoding, isTempFile) != nullptr;
}

// Returns true as soon as there is a main window, even if no view is active and the cursor does
// not move.
bool ZazodApp::setCursor(int line, int column)
{
    if (!activeMainWindow()) {
        return false;
    }
    moveCursor(line, column);
    return true;
}

bool ZazodApp::openInput(const QString &text)
{
    ZazodMainWindow *window = activeMainWindow();
    if (!window) {
        return false;
    }
    ZazodViewManager *viewManager = window->viewManager();
    // The empty url asks for a document without a file. The text then goes to whichever view is
    // active afterwards, so the order of these steps matters.
    viewManager->openUrl(VUrl(), QString(), true, false, ZazodDocumentInfo());
    Penna::View *view = viewManager->activeView();
    return view ? view->document()->setText(text) : false;
}

void ZazodApp::emitDocumentClosed(const QString &token)
{
    m_adaptor->emitDocumentClosed(token);
}
