// The application object in a running process: version text, the window
// list, the instance-service operations with and without windows and views,
// and a shutdown that the close query refuses or allows.

#include "apptestmain.h"
#include "orvikapp.h"
#include "orvikdocmanager.h"
#include "orvikmainwindow.h"
#include "orviksessionmanager.h"
#include "orvikviewmanager.h"

#include <zazod/application.h>

#include <penna/document.h>
#include <penna/view.h>
#include <vcmdlineargs.h>
#include <vconfiggroup.h>
#include <vdialog.h>
#include <vglobal.h>
#include <vmessagebox.h>
#include <vscripteddialogresponder.h>
#include <vurl.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDir>
#include <QtTest>

using Responder = VDialogResponder;

// The tests run in one process and share one application object, its windows and its
// configuration, so what one test leaves behind is there for the next. init() brings documents and
// windows back to a known state.
class ZazodAppTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void version_data();
    void version();
    void windowLookup();
    void withoutWindow();
    void windowWithoutView();
    void openInput();
    void largeInputKeepsTheBusServed();
    void openDocUrlFolder();
    void shutdownRefused();
    void shutdownClosesWindows();

private:
    ZazodApp *app() { return ZazodApp::self(); }
};

// Qt Test calls this before every test function and every data row. The documents are marked
// unmodified first, so closing them leaves no unsaved text to ask about. A window is created only
// if none is left, as after withoutWindow() and shutdownClosesWindows().
void ZazodAppTest::init()
{
    ZazodDocManager *manager = app()->documentManager();
    for (Penna::Document *doc : manager->documentList()) {
        doc->setModified(false);
    }
    manager->closeAllDocuments(false);
    if (app()->mainWindows() == 0) {
        app()->newMainWindow();
    }
}

// The application's major number is the platform's less one: 5.2.7 gives 4.2.7 and 4.14.0 gives
// 3.14.0. The short form drops the release number.
void ZazodAppTest::version_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("release");
    QTest::addColumn<QString>("full");
    QTest::addColumn<QString>("shortForm");
    QTest::newRow("5.2.7") << 5 << 2 << 7 << "4.2.7" << "4.2";
    QTest::newRow("4.14.0") << 4 << 14 << 0 << "3.14.0" << "3.14";
}

void ZazodAppTest::version()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, release);
    QFETCH(QString, full);
    QFETCH(QString, shortForm);
    QCOMPARE(ZazodApp::zazodVersion(major, minor, release, true), full);
    QCOMPARE(ZazodApp::zazodVersion(major, minor, release, false), shortForm);
    // The platform of this build is 4.14.0.
    QCOMPARE(ZazodApp::zazodVersion(true), QStringLiteral("3.14.0"));
    QCOMPARE(ZazodApp::zazodVersion(false), QStringLiteral("3.14"));
}

// Checks that index, ID and the list of the public application object agree while a window is
// added and removed. Indexes outside the list, -1 and the count itself, give null, and a null
// window gives the ID -1.
void ZazodAppTest::windowLookup()
{
    ZazodMainWindow *first = app()->mainWindow(0);
    ZazodMainWindow *second = app()->newMainWindow();
    QCOMPARE(app()->mainWindows(), 2);
    QCOMPARE(app()->mainWindow(1), second);
    QCOMPARE(app()->mainWindowID(second), 1);
    QCOMPARE(app()->mainWindow(-1), static_cast<ZazodMainWindow *>(nullptr));
    QCOMPARE(app()->mainWindow(app()->mainWindows()), static_cast<ZazodMainWindow *>(nullptr));
    QCOMPARE(app()->mainWindowID(nullptr), -1);
    QCOMPARE(app()->application()->mainWindows().size(), 2);
    QCOMPARE(app()->application()->mainWindows().at(1), second->mainWindow());
    // No registered window is the active one: the first stands in.
    if (!qobject_cast<ZazodMainWindow *>(QApplication::activeWindow())) {
        QCOMPARE(app()->activeMainWindow(), first);
    }
    // Deleting a window is enough to take it out of both lists at once; the checks that follow run
    // without a return to the event loop.
    delete second;
    QCOMPARE(app()->mainWindows(), 1);
    QCOMPARE(app()->application()->mainWindows().size(), 1);
    QCOMPARE(app()->mainWindowID(first), 0);
}

void ZazodAppTest::withoutWindow()
{
    // The list closes up after each deletion, so index 0 is the next window until none is left.
    while (app()->mainWindows() > 0) {
        delete app()->mainWindow(0);
    }
    const QString path = QDir::home().filePath(QStringLiteral("nowindow.txt"));
    // Without a window the operations report failure through null or false instead of creating
    // one.
    QVERIFY(!app()->openDocUrl(VUrl::fromPath(path), QString(), false));
    QVERIFY(!app()->openUrl(VUrl::fromPath(path), QString(), false));
    QVERIFY(!app()->setCursor(1, 1));
    QVERIFY(!app()->openInput(QStringLiteral("text")));
    QCOMPARE(app()->activeMainWindow(), static_cast<ZazodMainWindow *>(nullptr));
    QCOMPARE(app()->application()->activeMainWindow(), static_cast<Zazod::MainWindow *>(nullptr));
}

void ZazodAppTest::windowWithoutView()
{
    ZazodMainWindow *window = app()->mainWindow(0);
    // Closing the views of the active document makes another view active or leaves none, so this
    // repeats until there is no active view.
    while (window->viewManager()->activeView()) {
        window->viewManager()->closeViews(window->viewManager()->activeView()->document());
    }
    // A window without a view still accepts the call and returns true, unlike the case without a
    // window, where setCursor() returns false.
    QVERIFY(app()->setCursor(3, 3));
}

void ZazodAppTest::openInput()
{
    QVERIFY(app()->openInput(QStringLiteral("one\ntwo\n")));
    Penna::View *view = app()->activeMainWindow()->viewManager()->activeView();
    QVERIFY(view);
    QCOMPARE(view->document()->text(), QStringLiteral("one\ntwo\n"));
    // Positions count from 0 here, so (1, 2) arrives unchanged as Cursor(1, 2), unlike the command
    // line options, which count from 1.
    QVERIFY(app()->setCursor(1, 2));
    QCOMPARE(view->cursorPosition(), Penna::Cursor(1, 2));
    // Values below 0 from another process put the cursor at the start.
    QVERIFY(app()->setCursor(-4, -1));
    QCOMPARE(view->cursorPosition(), Penna::Cursor(0, 0));
}

// Standard input handed from another process comes in one message. Past the
// bus library's receive limit (63 MiB) the application's connection used to
// stop reading for good after such a message, so the next call went
// unanswered.
void ZazodAppTest::largeInputKeepsTheBusServed()
{
    // A second, named connection makes the call travel over the bus. It addresses the application
    // by the unique name of the default session connection, which belongs to this same process.
    QDBusConnection client = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("client"));
    QVERIFY(client.isConnected());
    const QString service = QDBusConnection::sessionBus().baseService();

    QString text;
    {
        // Each line has 79 letters and a newline, 80 characters. The loop stops at exactly 65 MiB,
        // 68,157,440 characters or 851,968 lines, and being ASCII they take one byte each in the
        // message, which puts it over the limit of 63 MiB.
        const QString line = QString(79, QLatin1Char('x')) + QLatin1Char('\n');
        text.reserve(66 << 20);
        while (text.size() < (65 << 20)) {
            text += line;
        }
    }
    // The call has to be asynchronous: sender and receiver share this thread, and a blocking call
    // would keep the application from handling the message it waits for. QTRY_VERIFY_WITH_TIMEOUT
    // runs the event loop in the meantime.
    const auto call = [&](const QString &method, const QVariantList &arguments) {
        QDBusMessage message = QDBusMessage::createMethodCall(service, QStringLiteral("/MainApplication"),
                                                              QStringLiteral("org.vexa.Zazod.Application"), method);
        message.setArguments(arguments);
        return client.asyncCall(message, 60000);
    };

    QDBusPendingCall input = call(QStringLiteral("openInput"), {text});
    // Gives up the test's own hold on the string, about 130 MiB in memory at two bytes a
    // character, before the wait.
    text.clear();
    QTRY_VERIFY_WITH_TIMEOUT(input.isFinished(), 60000);
    QVERIFY2(!input.isError(), qPrintable(input.error().message()));
    Penna::View *view = app()->activeMainWindow()->viewManager()->activeView();
    QVERIFY(view);
    // 68,157,440 / 80 + 1 = 851,969: the newline at the end of the text opens one more, empty
    // line.
    QCOMPARE(view->document()->lines(), (65 << 20) / 80 + 1);

    // The call that matters here: it is answered only if the application's connection still reads
    // after the large message.
    QDBusPendingCall next = call(QStringLiteral("setCursor"), {2, 3});
    QTRY_VERIFY_WITH_TIMEOUT(next.isFinished(), 10000);
    QVERIFY2(!next.isError(), qPrintable(next.error().message()));
    QCOMPARE(view->cursorPosition(), Penna::Cursor(2, 3));

    view->document()->setModified(false);
    QDBusConnection::disconnectFromBus(QStringLiteral("client"));
}

void ZazodAppTest::openDocUrlFolder()
{
    const QString folder = QDir::home().filePath(QStringLiteral("a-folder"));
    QVERIFY(QDir().mkpath(folder));
    VScriptedDialogResponder responder;
    // The answer has to be queued before the call, because the message box opens inside
    // openDocUrl() and would otherwise wait for a user.
    responder.expect(Responder::MessageBox, VMessageBox::Ok, QStringLiteral("sorry"));
    QVERIFY(!app()->openDocUrl(VUrl::fromPath(folder), QString(), false));
    // Zero left over shows that the box was really asked for, which also makes it valid to take
    // the first request below.
    QCOMPARE(responder.pendingAnswers(), 0);
    QCOMPARE(responder.requests().first().text,
             QStringLiteral("The file 'file://%1/' could not be opened: it is not a normal file, it is a folder.")
                 .arg(folder));
    QCOMPARE(responder.requests().first().caption, QString());

    // A file opens into the active window with the codec's own name.
    const QString path = QDir::home().filePath(QStringLiteral("latin.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x\n");
    // Closing writes the buffered bytes out, so the application finds the content when it opens
    // the file.
    file.close();
    Penna::Document *doc = app()->openDocUrl(VUrl::fromPath(path), QStringLiteral("latin1"), false);
    QVERIFY(doc);
    QCOMPARE(doc->encoding(), QStringLiteral("ISO-8859-1"));
    QCOMPARE(app()->activeMainWindow()->viewManager()->activeView()->document(), doc);
}

void ZazodAppTest::shutdownRefused()
{
    ZazodMainWindow *window = app()->activeMainWindow();
    app()->documentManager()->document(0)->setText(QStringLiteral("unsaved"));
    const int windows = app()->mainWindows();
    // A marker in the configuration: a refused shutdown must not store a last session, so the
    // value has to be unchanged afterwards.
    VConfigGroup(VGlobal::config(), QStringLiteral("General")).writeEntry("Last Session", "untouched");

    VScriptedDialogResponder responder;
    // The changed text makes the close query ask about saving; Cancel refuses the whole shutdown,
    // and the same windows remain.
    responder.expect(Responder::Dialog, VDialog::Cancel, QStringLiteral("ZazodSaveModifiedDialog"));
    app()->shutdownZazod(window);
    QCOMPARE(responder.pendingAnswers(), 0);
    QCOMPARE(app()->mainWindows(), windows);
    QCOMPARE(app()->mainWindow(0), window);
    QCOMPARE(VConfigGroup(VGlobal::config(), QStringLiteral("General")).readEntry("Last Session", QString()),
             QStringLiteral("untouched"));
}

// A shutdown started from the second window closes both. The documents are unmodified after
// init(), so no answer is queued. The default "x" in the last check tells a missing entry from one
// stored empty.
void ZazodAppTest::shutdownClosesWindows()
{
    app()->newMainWindow();
    QCOMPARE(app()->mainWindows(), 2);
    app()->shutdownZazod(app()->mainWindow(1));
    QCOMPARE(app()->mainWindows(), 0);
    QCOMPARE(app()->application()->mainWindows().size(), 0);
    // The active (anonymous) session was remembered as the last one.
    QCOMPARE(VConfigGroup(VGlobal::config(), QStringLiteral("General")).readEntry("Last Session", "x"), QString());
}

static void prepareTestApplication() { }

ORVIK_APP_TEST_MAIN(ZazodAppTest)

#include "orvikapptest.moc"
