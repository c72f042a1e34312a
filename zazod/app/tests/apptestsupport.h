#ifndef APPTESTSUPPORT_H
#define APPTESTSUPPORT_H

// The frame of the window tests: an editor application object started in an
// anonymous session over the fake editor component, with no window left
// open, and helpers that put the application back between cases.

#include "fakeeditor.h"

#include "orvikapp.h"
#include "orvikdocmanager.h"
#include "orvikmainwindow.h"
#include "orvikpluginmanager.h"
#include "orviksessionmanager.h"

#include <vcmdlineargs.h>
#include <vscripteddialogresponder.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace AppTestSupport
{

// Closes every document without questions; one new untitled document remains.
inline void closeAllDocuments()
{
    ZazodDocManager::self()->closeAllDocuments(false);
}

// A new untitled document of the document manager.
inline FakeDocument *newDocument()
{
    return static_cast<FakeDocument *>(ZazodDocManager::self()->createDoc());
}

// Ends a case that had a window of its own: deletes it and closes every document.
inline void finishWindowCase(ZazodMainWindow *&window)
{
    delete window;
    window = nullptr;
    closeAllDocuments();
}

// Makes a session of that name (anonymous when empty) the active one, without
// closing, saving or loading anything.
inline void setSessionName(const QString &name)
{
    ZazodSessionManager *sessions = ZazodSessionManager::self();
    sessions->activateSession(sessions->giveSession(name), false, false, false);
}

// Writes a file (and the folders above it) under dir; its path, empty when it could not be written.
inline QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content = "text\n")
{
    const QString path = dir.filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size()) {
        return QString();
    }
    return path;
}

// A new main window of 900 x 700, shown; the caller waits for it to be exposed.
inline ZazodMainWindow *newShownWindow()
{
    ZazodMainWindow *window = ZazodApp::self()->newMainWindow();
    window->resize(900, 700);
    window->show();
    return window;
}

// A scripted responder that lets the progress window of a document restore
// pass unscripted and unrecorded, as it asks nothing.
class RestoringResponder : public VScriptedDialogResponder
{
public:
    Answer respond(const Request &request) override
    {
        if (request.variant == QLatin1String("VProgressDialog")) {
            return Answer();
        }
        return VScriptedDialogResponder::respond(request);
    }
};

// The plug-in manager's (first) entry of the plug-in with that library
// name, null when there is none.
inline ZazodPluginInfo *pluginEntry(const QString &name)
{
    for (ZazodPluginInfo &info : ZazodPluginManager::self()->pluginList()) {
        if (info.saveName() == name) {
            return &info;
        }
    }
    return nullptr;
}

inline void deleteAllWindows()
{
    ZazodApp *app = ZazodApp::self();
    while (app->mainWindows() > 0) {
        delete app->mainWindow(app->mainWindows() - 1);
    }
}

// The application object over the fake editor, started in an anonymous
// session; its windows go with it.
class Application
{
public:
    Application(int argc, char **argv)
    {
        FakeEditor::install();
        VCmdLineArgs::init(argc, argv);
        m_args.setOption("startanon");
        m_app.reset(new ZazodApp(&m_args));
    }
    ~Application() { deleteAllWindows(); }
    bool started() const { return !m_app->shouldExit(); }

private:
    VCmdLineArgs m_args;
    QScopedPointer<ZazodApp> m_app;
};

inline int run(QObject *test, int argc, char **argv)
{
    // Numbers in the status bar are checked in an English locale.
    qputenv("LC_ALL", "en_US.UTF-8");
    Application app(argc, argv);
    if (!app.started()) {
        return 1;
    }
    deleteAllWindows();
    QTEST_DISABLE_KEYPAD_NAVIGATION
    return QTest::qExec(test, argc, argv);
}

}

#define APP_TEST_MAIN(TestClass)                                                                                       \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        TestClass test;                                                                                                \
        return AppTestSupport::run(&test, argc, argv);                                                                 \
    }

#endif
