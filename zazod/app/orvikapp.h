#ifndef ORVIK_APP_H
#define ORVIK_APP_H

// The editor application object, one per process: owns the document, plug-in
// and session managers, the plug-in facade, the instance service adaptor and
// the editor commands; keeps the list of main windows; runs the start-up from
// the command line or the restore after a session-management restart.

#include <vapplication.h>

#include <QList>

class VCmdLineArgs;
class VConfig;
class VUrl;
class ZazodAppAdaptor;
class ZazodAppCommands;
class ZazodDocManager;
class ZazodMainWindow;
class ZazodPluginManager;
class ZazodSessionManager;

namespace Penna
{
class Document;
}

namespace Zazod
{
class Application;
class MainWindow;
}

class ZazodApp : public VApplication
{
    Q_OBJECT
public:
    explicit ZazodApp(VCmdLineArgs *args);
    ~ZazodApp() override;

    static ZazodApp *self();
    // "major-1.minor.release" of the platform (full), or "major-1.minor".
    static QString zazodVersion(bool fullVersion = true);
    // The same rule on given numbers.
    static QString zazodVersion(int major, int minor, int release, bool fullVersion);

    // Set when start-up failed: the caller exits without an event loop.
    bool shouldExit() const { return m_shouldExit; }

    Zazod::Application *application() const { return m_application; }
    ZazodDocManager *documentManager() const { return m_docManager; }
    ZazodPluginManager *pluginManager() const { return m_pluginManager; }
    ZazodSessionManager *sessionManager() const { return m_sessionManager; }

    // Creates and shows a main window; null config: the application's, empty group: "MainWindow0".
    ZazodMainWindow *newMainWindow(VConfig *sconfig = nullptr, const QString &sgroup = QString());
    int mainWindows() const;
    ZazodMainWindow *mainWindow(int n) const;
    int mainWindowID(ZazodMainWindow *window) const;
    ZazodMainWindow *activeMainWindow() const;
    // The plug-in facades of the registered windows, in the same order.
    const QList<Zazod::MainWindow *> &mainWindowFacades() const { return m_mainWindowsInterfaces; }

    // Called by a main window's constructor and destructor.
    void addMainWindow(ZazodMainWindow *window);
    void removeMainWindow(ZazodMainWindow *window);

    void shutdownZazod(ZazodMainWindow *window);

    // What the instance service offers other processes.
    Penna::Document *openDocUrl(const VUrl &url, const QString &encoding, bool isTempFile);
    bool openUrl(const VUrl &url, const QString &encoding, bool isTempFile);
    bool setCursor(int line, int column);
    bool openInput(const QString &text);

    // The instance service's documentClosed(token) signal.
    void emitDocumentClosed(const QString &token);

private:
    void initZazod();
    void restoreZazod();
    bool startupZazod();
    // Shows the "it is a folder" message and returns true when url names a local folder.
    bool rejectFolder(const VUrl &url, QWidget *parent);
    // Moves the active view's cursor, clamping negative values to 0.
    void moveCursor(int line, int column);

    bool m_shouldExit = false;
    VCmdLineArgs *m_args;
    Zazod::Application *m_application = nullptr;
    ZazodDocManager *m_docManager = nullptr;
    ZazodPluginManager *m_pluginManager = nullptr;
    ZazodSessionManager *m_sessionManager = nullptr;
    ZazodAppAdaptor *m_adaptor = nullptr;
    QList<ZazodMainWindow *> m_mainWindows;
    QList<Zazod::MainWindow *> m_mainWindowsInterfaces;
    ZazodAppCommands *m_appCommands = nullptr;
};

#endif
