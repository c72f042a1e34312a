#ifndef APPTESTSUPPORT_H
#define APPTESTSUPPORT_H

// The frame of the window tests: an editor application object started in an
// anonymous session over the fake editor component, with no window left
// open, and helpers that put the application back between cases.

#include "fakeeditor.h"

#include "orvikapp.h"
#include "orvikdocmanager.h"
#include "orvikmainwindow.h"
#include "orviksessionmanager.h"

#include <vcmdlineargs.h>

#include <QtTest>

namespace AppTestSupport
{

// Closes every document without questions; one new untitled document remains.
inline void closeAllDocuments()
{
    ZazodDocManager::self()->closeAllDocuments(false);
}

// Makes a session of that name (anonymous when empty) the active one, without
// closing, saving or loading anything.
inline void setSessionName(const QString &name)
{
    ZazodSessionManager *sessions = ZazodSessionManager::self();
    sessions->activateSession(sessions->giveSession(name), false, false, false);
}

inline void deleteAllWindows()
{
    ZazodApp *app = ZazodApp::self();
    while (app->mainWindows() > 0) {
        delete app->mainWindow(app->mainWindows() - 1);
    }
}

inline int run(QObject *test, int argc, char **argv)
{
    // Numbers in the status bar are checked in an English locale.
    qputenv("LC_ALL", "en_US.UTF-8");
    FakeEditor::install();
    VCmdLineArgs::init(argc, argv);
    VCmdLineArgs args;
    args.setOption("startanon");
    ZazodApp app(&args);
    if (app.shouldExit()) {
        return 1;
    }
    deleteAllWindows();
    QTEST_DISABLE_KEYPAD_NAVIGATION
    const int result = QTest::qExec(test, argc, argv);
    deleteAllWindows();
    return result;
}

}

#define APP_TEST_MAIN(TestClass)                                                                                  \
    int main(int argc, char **argv)                                                                              \
    {                                                                                                            \
        TestClass test;                                                                                          \
        return AppTestSupport::run(&test, argc, argv);                                                           \
    }

#endif
