// A session over the real editor component, saved and brought back: the
// pane, document and cursor that were active in each window, the vi input
// setting in the views made and restored, and each window's recent files.

#include "apptestmain.h"
#include "orvikapp.h"
#include "orvikdocmanager.h"
#include "orvikmainwindow.h"
#include "orviksessionmanager.h"
#include "orvikviewmanager.h"
#include "orvikviewspace.h"

#include "orvikcmd.h"
#include "orvikview.h"
#include "orvikviewconfig.h"
#include "orvikviewinternal.h"

#include <penna/command.h>
#include <penna/document.h>
#include <penna/view.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vrecentfilesaction.h>
#include <vurl.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRect>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace
{
// Keys typed as the user types them: into the view after a click on it
// (null: wherever the focus is).
void typeInto(Penna::View *view, const QString &keys)
{
    if (view) {
        view->setFocus(Qt::MouseFocusReason);
        view->setCursorPosition(Penna::Cursor(0, 0));
    }
    for (const QChar key : keys) {
        QWidget *target = QApplication::focusWidget();
        if (key == QLatin1Char('\r'))
            QTest::keyClick(target, Qt::Key_Return);
        else
            QTest::keyClicks(target, QString(key));
    }
}
} // namespace

class ZazodSessionRestoreTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void viModeInEveryView();
    void activePaneComesBack();
    void recentFilesOnce();

private:
    ZazodSessionManager *sessions() { return ZazodSessionManager::self(); }
    QString writeFile(const QString &name, const QByteArray &content = "one\ntwo\nthree\nfour\n");
    // Switches to the named session, saving and closing the one before.
    bool switchTo(const QString &name);

    // Not below the temporary folder: temporary files stay out of sessions.
    QTemporaryDir m_files{QDir::homePath() + QStringLiteral("/files-XXXXXX")};
};

QString ZazodSessionRestoreTest::writeFile(const QString &name, const QByteArray &content)
{
    const QString path = m_files.filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size()) {
        return QString();
    }
    return path;
}

bool ZazodSessionRestoreTest::switchTo(const QString &name)
{
    return sessions()->activateSession(sessions()->giveSession(name), true, true, true);
}

void ZazodSessionRestoreTest::init()
{
    if (ZazodApp::self()->mainWindows() == 0) {
        ZazodApp::self()->newMainWindow();
    }
}

void ZazodSessionRestoreTest::cleanup()
{
    ZazodViewConfig::global()->setViInputMode(false);
    ZazodDocManager *manager = ZazodDocManager::self();
    for (Penna::Document *doc : manager->documentList()) {
        doc->setModified(false);
    }
    manager->closeAllDocuments(false);
}

// Every view made or restored takes the vi input setting, and a change of
// the setting reaches every open view: keys typed into a view, the view
// that ":e" in the vi command bar opened included, are that view's vi keys.
void ZazodSessionRestoreTest::viModeInEveryView()
{
    QVERIFY(switchTo(QStringLiteral("vi")));
    ZazodMainWindow *window = ZazodApp::self()->activeMainWindow();
    window->viewManager()->openUrl(VUrl::fromPath(writeFile(QStringLiteral("a.txt"))), QString(), true, false,
                                   ZazodDocumentInfo());
    window->viewManager()->splitViewSpace(nullptr, Qt::Horizontal);
    window->viewManager()->openUrl(VUrl::fromPath(writeFile(QStringLiteral("b.txt"))), QString(), true, false,
                                   ZazodDocumentInfo());
    QVERIFY(switchTo(QStringLiteral("other")));
    QVERIFY(switchTo(QStringLiteral("vi")));
    window = ZazodApp::self()->activeMainWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(window->viewManager()->viewCount(), 2);

    ZazodViewConfig::global()->setViInputMode(true);
    ZazodViewConfig::global()->setViInputModeEmulateCommandBar(true);
    for (Penna::View *view : window->viewManager()->views()) {
        QVERIFY2(qobject_cast<ZazodView *>(view)->viInputMode(), qPrintable(view->document()->url().fileName()));
        // vi's "x" deletes the character under the cursor, in this view.
        typeInto(view, QStringLiteral("x"));
        QCOMPARE(view->document()->line(0), QStringLiteral("ne"));
    }

    // ":e" typed into the vi command bar of the active view.
    Penna::View *active = window->viewManager()->activeView();
    const QString c = writeFile(QStringLiteral("c.txt"));
    typeInto(active, QStringLiteral(":e ") + c + QLatin1Char('\r'));
    auto *opened = qobject_cast<ZazodView *>(window->viewManager()->activeView());
    QVERIFY(opened && opened != active);
    QCOMPARE(opened->document()->url(), VUrl::fromPath(c));
    QVERIFY(opened->viInputMode());
    // What the user types next goes to the view that shows.
    QVERIFY(QApplication::focusWidget());
    QVERIFY2(opened->isAncestorOf(QApplication::focusWidget()), QApplication::focusWidget()->metaObject()->className());
    typeInto(nullptr, QStringLiteral("x"));
    QCOMPARE(opened->document()->line(0), QStringLiteral("ne"));
    QCOMPARE(active->document()->line(0), QStringLiteral("ne"));

    ZazodViewConfig::global()->setViInputMode(false);
    for (Penna::View *view : window->viewManager()->views()) {
        QVERIFY2(!qobject_cast<ZazodView *>(view)->viInputMode(), qPrintable(view->document()->url().fileName()));
    }
    ZazodViewConfig::global()->setViInputModeEmulateCommandBar(false);
}

namespace
{
// The shown view of the document among the window's views.
Penna::View *viewOf(ZazodMainWindow *window, const QString &fileName)
{
    for (Penna::View *view : window->viewManager()->views()) {
        if (view->document()->url().fileName() == fileName && view->isVisible()) {
            return view;
        }
    }
    return nullptr;
}

// Where the view's pane sits in its window.
QRect paneOf(ZazodMainWindow *window, const QString &fileName)
{
    Penna::View *view = viewOf(window, fileName);
    return view ? QRect(view->mapTo(window, QPoint(0, 0)), view->size()) : QRect();
}
} // namespace

// Two windows, each split side by side with a top and bottom pair on the
// right, four documents: the pane, document and cursor that were active in
// each window are active again after the session comes back.
void ZazodSessionRestoreTest::activePaneComesBack()
{
    QVERIFY(switchTo(QStringLiteral("panes")));
    while (ZazodApp::self()->mainWindows() < 2) {
        ZazodApp::self()->newMainWindow();
    }
    const QStringList files[2] = {{"a.txt", "b.txt", "c.txt"}, {"d.txt", "a.txt", "b.txt"}};
    // Per window: the documents of the left, upper right and lower right
    // panes, as the splits placed them.
    QStringList roles[2];
    QString active[2];
    const Penna::Cursor cursors[2] = {Penna::Cursor(2, 1), Penna::Cursor(1, 2)};
    for (int w = 0; w < 2; ++w) {
        ZazodMainWindow *window = ZazodApp::self()->mainWindow(w);
        window->resize(900, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        ZazodViewManager *manager = window->viewManager();
        const auto open = [&](const QString &name) {
            manager->openUrl(VUrl::fromPath(writeFile(name)), QString(), true, false, ZazodDocumentInfo());
        };
        // A new pane comes left of, or above, the one split.
        open(files[w].at(0));
        manager->splitViewSpace(nullptr, Qt::Horizontal);
        open(files[w].at(1));
        QCoreApplication::processEvents();
        QVERIFY(viewOf(window, files[w].at(0)));
        manager->activateSpace(viewOf(window, files[w].at(0)));
        manager->activateView(viewOf(window, files[w].at(0)));
        manager->splitViewSpace(nullptr, Qt::Vertical);
        open(files[w].at(2));
        QCoreApplication::processEvents();
        QCOMPARE(manager->viewSpaceCount(), 3);
        QStringList byX = files[w];
        std::sort(byX.begin(), byX.end(), [window](const QString &x, const QString &y) {
            return paneOf(window, x).left() < paneOf(window, y).left();
        });
        QStringList right = byX.mid(1);
        std::sort(right.begin(), right.end(), [window](const QString &x, const QString &y) {
            return paneOf(window, x).top() < paneOf(window, y).top();
        });
        roles[w] = QStringList{byX.first()} + right;
        QVERIFY2(paneOf(window, roles[w].at(0)).right() < paneOf(window, roles[w].at(1)).left()
                     && paneOf(window, roles[w].at(1)).bottom() < paneOf(window, roles[w].at(2)).top(),
                 "the splits made no top and bottom pair on the right");
        // Lower right in the first window, upper right in the second.
        active[w] = roles[w].at(w == 0 ? 2 : 1);
        Penna::View *view = viewOf(window, active[w]);
        QVERIFY(view);
        manager->activateSpace(view);
        manager->activateView(view);
        view->setCursorPosition(cursors[w]);
    }

    QVERIFY(switchTo(QStringLiteral("elsewhere")));
    QVERIFY(switchTo(QStringLiteral("panes")));
    QCOMPARE(ZazodApp::self()->mainWindows(), 2);
    for (int w = 0; w < 2; ++w) {
        ZazodMainWindow *window = ZazodApp::self()->mainWindow(w);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCoreApplication::processEvents();
        ZazodViewManager *manager = window->viewManager();
        QCOMPARE(manager->viewSpaceCount(), 3);
        const QRect left = paneOf(window, roles[w].at(0));
        const QRect top = paneOf(window, roles[w].at(1));
        const QRect bottom = paneOf(window, roles[w].at(2));
        QVERIFY2(left.right() < top.left() && top.bottom() < bottom.top(), "the layout did not come back");
        Penna::View *view = manager->activeView();
        QVERIFY(view);
        QCOMPARE(view->document()->url().fileName(), active[w]);
        QCOMPARE(QRect(view->mapTo(window, QPoint(0, 0)), view->size()), w == 0 ? bottom : top);
        QVERIFY(manager->activeViewSpace()->currentView() == view);
        QCOMPARE(view->cursorPosition(), cursors[w]);
        // The window's keyboard focus is in that view.
        QVERIFY(window->focusWidget());
        QVERIFY2(view == window->focusWidget() || view->isAncestorOf(window->focusWidget()),
                 window->focusWidget()->metaObject()->className());
    }
}

namespace
{
// The entries of the window's Open Recent menu as shown, "text=path".
QStringList recentEntries(ZazodMainWindow *window)
{
    QStringList entries;
    for (QAction *action : window->fileOpenRecent()->actions()) {
        entries << action->text() + QLatin1Char('=') + action->toolTip();
    }
    return entries;
}
}

// Open Recent lists the files each window opened or saved, each once, newest
// first, entries of one name with their folders, also after the session
// comes back; a file that could not be opened is not listed.
void ZazodSessionRestoreTest::recentFilesOnce()
{
    QVERIFY(switchTo(QStringLiteral("recent")));
    while (ZazodApp::self()->mainWindows() < 2) {
        ZazodApp::self()->newMainWindow();
    }
    ZazodMainWindow *windows[2] = {ZazodApp::self()->mainWindow(0), ZazodApp::self()->mainWindow(1)};
    for (ZazodMainWindow *window : windows) {
        window->fileOpenRecent()->clear();
    }
    const QString mensura = writeFile(QStringLiteral("mensura/converter.cpp"));
    const QString old = writeFile(QStringLiteral("old/converter.cpp"));
    const QString notes = writeFile(QStringLiteral("notes.txt"));
    const auto open = [](ZazodMainWindow *window, const QString &path) {
        window->viewManager()->openUrl(VUrl::fromPath(path), QString(), true, false, ZazodDocumentInfo());
    };
    open(windows[0], mensura);
    open(windows[0], old);
    open(windows[0], m_files.filePath(QStringLiteral("missing.txt")));
    open(windows[1], notes);
    // Opened again: first, once.
    open(windows[0], mensura);
    const QStringList first{QStringLiteral("mensura/converter.cpp=") + mensura,
                            QStringLiteral("old/converter.cpp=") + old};
    const QStringList second{QStringLiteral("notes.txt=") + notes};
    QCOMPARE(recentEntries(windows[0]), first);
    QCOMPARE(recentEntries(windows[1]), second);

    QVERIFY(switchTo(QStringLiteral("elsewhere")));
    QVERIFY(switchTo(QStringLiteral("recent")));
    QCOMPARE(ZazodApp::self()->mainWindows(), 2);
    QCOMPARE(recentEntries(ZazodApp::self()->mainWindow(0)), first);
    QCOMPARE(recentEntries(ZazodApp::self()->mainWindow(1)), second);
}

static void prepareTestApplication() { }

ORVIK_APP_TEST_MAIN(ZazodSessionRestoreTest)

#include "orviksessionrestoretest.moc"
