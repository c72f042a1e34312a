// The instance service as other processes see it: its interface read by
// introspection from another bus connection, the methods and signals called
// from there, and the discovery of other instances (served from threads of
// this test) with their placeholder names.

#include "apptestsupport.h"
#include "fakeeditor.h"
#include "fakeinstance.h"
#include "messagecapture.h"

#include "orvikapp.h"
#include "orvikdocmanager.h"
#include "orvikmainwindow.h"
#include "orvikrunninginstanceinfo.h"
#include "orviksessionmanager.h"
#include "orvikviewmanager.h"

#include <penna/document.h>
#include <penna/view.h>
#include <vmessagebox.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDialog>
#include <QDomDocument>
#include <QEventLoop>
#include <QFile>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
const QString s_interface = QStringLiteral("org.vexa.Zazod.Application");
const QString s_path = QStringLiteral("/MainApplication");

// Another process's view of the bus: a connection of its own.
QDBusConnection client()
{
    // Qt keeps connections by name, so repeated calls return the same connection, and a signal
    // connected through it stays connected.
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("adaptor-test-client"));
}

// Calls this process's service from the other connection, the event loop
// running meanwhile so that the service can answer.
QDBusMessage callService(const QString &interface, const QString &method, const QVariantList &args = {})
{
    // The destination is the connection's unique bus name, so the tests don't depend on a
    // well-known service name.
    QDBusMessage message = QDBusMessage::createMethodCall(QDBusConnection::sessionBus().baseService(), s_path,
                                                          interface, method);
    message.setArguments(args);
    // A blocking call would stop the very thread that has to answer it. The time-out of two
    // minutes leaves room for a service method that itself waits for something.
    QDBusPendingCallWatcher watcher(client().asyncCall(message, 120000));
    QEventLoop loop;
    QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
    if (!watcher.isFinished()) {
        loop.exec();
    }
    return watcher.reply();
}

// Returns the first value of the reply, or an invalid variant for a method without a result. An
// error becomes a "failed: ..." string, so a failing comparison prints the bus's message.
QVariant call(const QString &method, const QVariantList &args = {})
{
    const QDBusMessage reply = callService(s_interface, method, args);
    return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0)
                                                      : QVariant(QStringLiteral("failed: ") + reply.errorMessage());
}

// The service's activeSession property, read as another process reads it.
QString activeSessionProperty()
{
    // Get wraps the property in a D-Bus variant, so the value is unwrapped from QDBusVariant
    // before it is read as a string.
    return callService(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                       {s_interface, QStringLiteral("activeSession")})
        .arguments()
        .value(0)
        .value<QDBusVariant>()
        .variant()
        .toString();
}

QString tokenOf(Penna::Document *doc)
{
    // The token expected from the service is the document's address as a decimal number. Going
    // through the unsigned pointer-sized type keeps a 32-bit address from turning negative when it
    // is widened.
    return QString::number(qint64(reinterpret_cast<quintptr>(doc)));
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as a failure. The file closes when the function returns, so its bytes
    // are flushed before a caller opens it.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
}

// Receives the service's documentClosed signal on the other connection.
class ClosedListener : public QObject
{
    Q_OBJECT
public Q_SLOTS:
    // The connection is made with SLOT(), so this has to stay a slot taking one QString, the type
    // that a D-Bus "s" arrives as.
    void documentClosed(const QString &token) { tokens << token; }

public:
    QStringList tokens;
};

// The tests share one application object and one temporary folder. cleanup() removes windows and
// documents after each test, so a test that needs a main window calls window() first, and one that
// needs none must make its calls before that.
class OrvikAppAdaptorTest : public QObject
{
    Q_OBJECT
private:
    AppTestSupport::RestoringResponder m_responder;
    QTemporaryDir m_files;

    ZazodMainWindow *window()
    {
        ZazodApp *app = ZazodApp::self();
        return app->mainWindows() ? app->mainWindow(0) : app->newMainWindow();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // openUrlForms() counts debug messages, so this category's debug output is switched on for
        // the whole run.
        QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.13001.debug=true"));
        // Without the object on the bus no call below could succeed. A failure here makes Qt Test
        // skip the test functions.
        QVERIFY(QDBusConnection::sessionBus().objectRegisteredAt(s_path));
    }
    void cleanup()
    {
        // An answer left over means that a dialog the test expected never opened. This is checked
        // before clear() drops the queue.
        QCOMPARE(m_responder.pendingAnswers(), 0);
        m_responder.clear();
        AppTestSupport::deleteAllWindows();
        AppTestSupport::closeAllDocuments();
        AppTestSupport::setSessionName(QString());
    }

    void interfaceByIntrospection();
    void openUrlForms();
    void tokenMatchesDocumentClosed();
    void tokenFailures();
    void openInputAndCursor();
    void activateSession();
    void activateBringsTheWindowForward();
    void discoveryNamesPlaceholders();
    void discoverySkipsOnlyItsOwnName();
    void discoveryRefusesTwoInstancesOfOneSession();
    void discoveryDropsAnInstanceThatNeverAnswers();
};

// Flattens the introspection XML into one string per member, "kind name(in)out": openUrl with two
// strings in and a boolean out becomes "method openUrl(ss)b". The list is compared in order, so
// adding, removing or moving a signal or slot of the service means changing it here too.
void OrvikAppAdaptorTest::interfaceByIntrospection()
{
    const QDBusMessage reply = callService(QStringLiteral("org.freedesktop.DBus.Introspectable"),
                                           QStringLiteral("Introspect"));
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    QDomDocument xml;
    QVERIFY(xml.setContent(reply.arguments().value(0).toString()));
    QDomElement iface;
    // The object may export other interfaces too, such as the standard property and introspection
    // ones, so the right one is picked by name.
    for (QDomElement e = xml.documentElement().firstChildElement(QStringLiteral("interface")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("interface"))) {
        if (e.attribute(QStringLiteral("name")) == s_interface) {
            iface = e;
        }
    }
    QVERIFY(!iface.isNull());
    QStringList members;
    QString property;
    for (QDomElement e = iface.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName() == QLatin1String("property")) {
            // A property has a type and an access mode instead of argument elements, so it is kept
            // apart from the members.
            property = QStringLiteral("%1 %2 %3").arg(e.attribute("name"), e.attribute("type"), e.attribute("access"));
            continue;
        }
        QString in;
        QString out;
        for (QDomElement arg = e.firstChildElement(QStringLiteral("arg")); !arg.isNull();
             arg = arg.nextSiblingElement(QStringLiteral("arg"))) {
            // A signal's arguments are what it carries.
            const bool result = e.tagName() == QLatin1String("method")
                                && arg.attribute(QStringLiteral("direction")) == QLatin1String("out");
            (result ? out : in) += arg.attribute("type");
        }
        members << QStringLiteral("%1 %2(%3)%4").arg(e.tagName(), e.attribute("name"), in, out);
    }
    QCOMPARE(members, QStringList() << "signal exiting()" << "signal documentClosed(s)" << "method openUrl(ss)b"
                                    << "method tokenOpenUrl(ss)s" << "method openUrl(ssb)b"
                                    << "method tokenOpenUrl(ssb)s" << "method setCursor(ii)b"
                                    << "method openInput(s)b" << "method activateSession(s)b" << "method activate()");
    QCOMPARE(property, QStringLiteral("activeSession s read"));
}

// The number of "openURL" debug messages tells which overload ran: the form with two arguments
// writes none and the form with three writes one. The count is therefore 0 after the first call, 1
// after the second and 2 after the third.
void OrvikAppAdaptorTest::openUrlForms()
{
    window();
    const QString path = m_files.filePath(QStringLiteral("forms.txt"));
    QVERIFY(writeFile(path, "text\n"));
    const QString url = VUrl::fromPath(path).url();

    VexaTest::MessageCapture capture;
    QCOMPARE(call(QStringLiteral("openUrl"), {url, QString()}), QVariant(true));
    const QStringList debug = capture.texts(QtDebugMsg);
    QVERIFY2(!debug.contains(QStringLiteral("openURL")), qPrintable(debug.join(QLatin1Char('|'))));
    QCOMPARE(call(QStringLiteral("openUrl"), {url, QString(), false}), QVariant(true));
    QCOMPARE(capture.texts(QtDebugMsg).count(QStringLiteral("openURL")), 1);
    const QString token = call(QStringLiteral("tokenOpenUrl"), {url, QStringLiteral("no-such-codec"), false})
                              .toString();
    QCOMPARE(capture.texts(QtDebugMsg).count(QStringLiteral("openURL")), 2);
    // An unknown encoding opens with the default one.
    Penna::Document *doc = ZazodDocManager::self()->findDocument(VUrl::fromPath(path));
    QVERIFY(doc);
    QCOMPARE(token, tokenOf(doc));
    // The URL is already open, so opening it once more finds the same document and returns the
    // same token.
    QCOMPARE(call(QStringLiteral("tokenOpenUrl"), {url, QString()}).toString(), token);
}

void OrvikAppAdaptorTest::tokenMatchesDocumentClosed()
{
    window();
    ClosedListener listener;
    // The signal reaches the listener through the event loop, so it has to be connected before the
    // document closes and waited for afterwards.
    QVERIFY(client().connect(QDBusConnection::sessionBus().baseService(), s_path, s_interface,
                             QStringLiteral("documentClosed"), &listener, SLOT(documentClosed(QString))));
    const QString path = m_files.filePath(QStringLiteral("closed.txt"));
    QVERIFY(writeFile(path, "closed\n"));
    const QString token = call(QStringLiteral("tokenOpenUrl"), {VUrl::fromPath(path).url(), QString()}).toString();
    // An empty URL gives a new empty document, and its own token.
    const QString emptyToken = call(QStringLiteral("tokenOpenUrl"), {QString(), QString()}).toString();
    QVERIFY(token != QLatin1String("ERROR"));
    // Both documents are open at the same time and a token is an address, so the two tokens can't
    // be equal by chance.
    QVERIFY2(emptyToken != QLatin1String("ERROR") && emptyToken != token,
             qPrintable(emptyToken + QStringLiteral(" after ") + token));

    // One of the two documents is closed, so the listener must end up with exactly that one token;
    // a signal for the empty document would make the lists differ.
    QVERIFY(ZazodDocManager::self()->closeDocument(ZazodDocManager::self()->findDocument(VUrl::fromPath(path))));
    QTRY_COMPARE_WITH_TIMEOUT(listener.tokens, QStringList{token}, 60000);
}

void OrvikAppAdaptorTest::tokenFailures()
{
    // No main window: nothing can be opened.
    QCOMPARE(call(QStringLiteral("tokenOpenUrl"), {QString(), QString()}).toString(), QStringLiteral("ERROR"));
    // The same request in its boolean form: where tokenOpenUrl says "ERROR", openUrl says false.
    QCOMPARE(call(QStringLiteral("openUrl"), {QString(), QString()}), QVariant(false));
    QCOMPARE(call(QStringLiteral("setCursor"), {1, 1}), QVariant(false));
    // A folder: refused with the folder message.
    window();
    // The answer is queued before the call because the message box opens while the service is
    // still handling it.
    m_responder.expect(VDialogResponder::MessageBox, VMessageBox::Ok, QStringLiteral("sorry"));
    QCOMPARE(call(QStringLiteral("tokenOpenUrl"), {VUrl::fromPath(m_files.path()).url(), QString(), false}).toString(),
             QStringLiteral("ERROR"));
    QVERIFY2(m_responder.requests().first().text.contains(QStringLiteral("it is a folder")),
             qPrintable(m_responder.requests().first().text));
}

void OrvikAppAdaptorTest::openInputAndCursor()
{
    window();
    QString text;
    // Builds 888,890 characters: 20,000 lines of 40 characters plus the digits of their numbers.
    // This shows that a large text passes through one bus message unchanged.
    for (int i = 0; i < 20000; ++i) {
        text += QStringLiteral("line %1 of a long piece of standard input\n").arg(i);
    }
    QCOMPARE(call(QStringLiteral("openInput"), {text}), QVariant(true));
    // Exactly one document may hold the text, which rules out input that was opened twice or split
    // over several documents.
    int holding = 0;
    for (Penna::Document *doc : ZazodDocManager::self()->documentList()) {
        holding += doc->text() == text ? 1 : 0;
    }
    QCOMPARE(holding, 1);
    Penna::View *view = window()->viewManager()->activeView();
    QVERIFY(view);
    QCOMPARE(view->document()->text(), text);

    // Line and column pass through unchanged, counted from zero as in Penna::Cursor.
    QCOMPARE(call(QStringLiteral("setCursor"), {3, 5}), QVariant(true));
    QCOMPARE(view->cursorPosition(), Penna::Cursor(3, 5));
    // Negative values are not refused: each is raised to zero, so (-4, -9) lands at (0, 0) and the
    // call still returns true.
    QCOMPARE(call(QStringLiteral("setCursor"), {-4, -9}), QVariant(true));
    QCOMPARE(view->cursorPosition(), Penna::Cursor(0, 0));
}

void OrvikAppAdaptorTest::activateSession()
{
    QCOMPARE(call(QStringLiteral("activateSession"), {QStringLiteral("work")}), QVariant(true));
    // The switch is checked from both sides, in the session manager of this process and then
    // through the property on the bus.
    QCOMPARE(ZazodSessionManager::self()->activeSession()->sessionName(), QStringLiteral("work"));
    QCOMPARE(activeSessionProperty(), QStringLiteral("work"));
    // The active session's name again: still a switch, still true.
    QCOMPARE(call(QStringLiteral("activateSession"), {QStringLiteral("work")}), QVariant(true));

    // The user keeps a modified document open: no switch, and the caller hears it.
    window();
    // The cast relies on the documents of these tests coming from FakeEditor, whose document
    // classes all derive from FakeDocument.
    auto *doc = static_cast<FakeDocument *>(ZazodDocManager::self()->createDoc());
    doc->setModified(true);
    // Rejecting the dialog stands for the user cancelling the switch. The service must then return
    // false and leave "work" active.
    m_responder.expect(VDialogResponder::Dialog, QDialog::Rejected);
    QCOMPARE(call(QStringLiteral("activateSession"), {QStringLiteral("elsewhere")}), QVariant(false));
    QCOMPARE(ZazodSessionManager::self()->activeSession()->sessionName(), QStringLiteral("work"));
    // With the document unmodified again, the next switch has nothing to ask about; no further
    // answer is queued for a dialog.
    doc->setModified(false);

    // Empty: a new anonymous session, read back as an empty name.
    QCOMPARE(call(QStringLiteral("activateSession"), {QString()}), QVariant(true));
    QCOMPARE(activeSessionProperty(), QString());
}

void OrvikAppAdaptorTest::activateBringsTheWindowForward()
{
    // Without a window nothing happens, and the call still returns.
    QCOMPARE(callService(s_interface, QStringLiteral("activate")).type(), QDBusMessage::ReplyMessage);
    ZazodMainWindow *w = window();
    // The window is hidden first, so that its being visible afterwards can only come from the
    // call.
    w->hide();
    QCOMPARE(callService(s_interface, QStringLiteral("activate")).type(), QDBusMessage::ReplyMessage);
    QVERIFY(w->isVisible());
}

void OrvikAppAdaptorTest::discoveryNamesPlaceholders()
{
    // The counter is static and keeps growing through the process, so the test compares its
    // increase and not its value.
    const int first = ZazodRunningInstanceInfo::dummy_session;
    FakeInstance anonymousA(QStringLiteral("org.vexa.zazod-920001"), QString());
    FakeInstance anonymousB(QStringLiteral("org.vexa.zazod-920002"), QString());
    FakeInstance named(QStringLiteral("org.vexa.zazod-920003"), QStringLiteral("work"));
    // A bus name of the prefix whose rest is no number, with nothing behind it.
    QDBusConnection bare = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("bare"));
    // The name exists on the bus but no object is registered behind it, so reading the property
    // there fails. Discovery must pass over it and still succeed.
    QVERIFY(bare.registerService(QStringLiteral("org.vexa.zazod-none")));

    ZazodRunningInstanceMap map;
    QVERIFY(fillinRunningZazodAppInstances(&map));
    QStringList keys = map.keys();
    // Four names match the prefix and three are kept: the two anonymous instances and "work".
    QCOMPARE(keys.size(), 3);
    QVERIFY2(map.contains(QStringLiteral("work")), qPrintable(keys.join(QLatin1Char('|'))));
    QCOMPARE(map.value(QStringLiteral("work"))->serviceName, QStringLiteral("org.vexa.zazod-920003"));
    QVERIFY(map.value(QStringLiteral("work"))->valid);
    // Two anonymous sessions and one that did not answer: three numbers taken.
    QCOMPARE(ZazodRunningInstanceInfo::dummy_session, first + 3);
    // The number in a placeholder depends on the counter and on the order of discovery, so the
    // keys are counted by their prefix.
    int placeholders = 0;
    for (const QString &key : keys) {
        placeholders += key.startsWith(QLatin1String("___DEFAULT_CONSTRUCTED_SESSION__")) ? 1 : 0;
    }
    QCOMPARE(placeholders, 2);
    // The proxy has no interface name, yet reaches the method.
    QCOMPARE(map.value(QStringLiteral("work"))->dbusInterface->interface(), QString());
    // This call blocks the test's thread, which works because the fake answers from its own
    // thread. The activation is already counted when the reply arrives.
    map.value(QStringLiteral("work"))->dbusInterface->call(QStringLiteral("activate"));
    QCOMPARE(named.activations(), 1);
    cleanupRunningZazodAppInstanceMap(&map);
    QVERIFY2(map.isEmpty(), qPrintable(QStringList(map.keys()).join(QLatin1Char('|'))));
    // The name is given up here because later tests compare the exact keys and the counter, and a
    // leftover name would take another number.
    bare.unregisterService(QStringLiteral("org.vexa.zazod-none"));
    QDBusConnection::disconnectFromBus(QStringLiteral("bare"));
}

void OrvikAppAdaptorTest::discoverySkipsOnlyItsOwnName()
{
    // Discovery must leave out the name made from this process's id. With the id 4321 the other
    // name ends in 43217, so comparing just the beginning of the names would wrongly skip that one
    // as well.
    const QString own = QStringLiteral("org.vexa.zazod-%1").arg(QCoreApplication::applicationPid());
    QVERIFY(QDBusConnection::sessionBus().registerService(own));
    FakeInstance longer(own + QLatin1Char('7'), QStringLiteral("longer"));
    ZazodRunningInstanceMap map;
    QVERIFY(fillinRunningZazodAppInstances(&map));
    QCOMPARE(map.keys(), QStringList{"longer"});
    cleanupRunningZazodAppInstanceMap(&map);
    QDBusConnection::sessionBus().unregisterService(own);
}

void OrvikAppAdaptorTest::discoveryRefusesTwoInstancesOfOneSession()
{
    FakeInstance one(QStringLiteral("org.vexa.zazod-930001"), QStringLiteral("same"));
    FakeInstance two(QStringLiteral("org.vexa.zazod-930002"), QStringLiteral("same"));
    ZazodRunningInstanceMap map;
    // Sessions are the keys of the map, so a second instance of the same session can't be entered
    // and discovery returns false. Either fake may be found first, as both report "same".
    QVERIFY(!fillinRunningZazodAppInstances(&map));
    // What was found until then stays for the caller to release.
    QCOMPARE(map.size(), 1);
    cleanupRunningZazodAppInstanceMap(&map);
}

void OrvikAppAdaptorTest::discoveryDropsAnInstanceThatNeverAnswers()
{
    // It owns its name and its object, but answers the property long after
    // the bus's call time-out.
    FakeInstance silent(QStringLiteral("org.vexa.zazod-940001"), QStringLiteral("silent"), 300000);
    // The silent instance would wait five minutes, far beyond the usual D-Bus time-out of about 25
    // seconds. This one shows that discovery still finds the others. When the test ends, the
    // silent fake's destructor wakes the waiting read, so the test doesn't last the full delay.
    FakeInstance answering(QStringLiteral("org.vexa.zazod-940002"), QStringLiteral("answering"));
    const int first = ZazodRunningInstanceInfo::dummy_session;
    ZazodRunningInstanceMap map;
    // An instance that doesn't answer is left out of the map, but discovery as a whole still
    // returns true.
    QVERIFY(fillinRunningZazodAppInstances(&map));
    QCOMPARE(map.keys(), QStringList{"answering"});
    // The silent instance used up one placeholder number although it was dropped; "answering" has
    // a name and took none.
    QCOMPARE(ZazodRunningInstanceInfo::dummy_session, first + 1);
    cleanupRunningZazodAppInstanceMap(&map);
}

APP_TEST_MAIN(OrvikAppAdaptorTest)

#include "orvikappadaptortest.moc"
