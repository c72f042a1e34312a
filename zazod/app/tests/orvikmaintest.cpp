// The editor application's entry: the option table, the choice between a
// new and a running instance, the launcher starting a new instance, and the
// hand-off to a running instance served by this test on its own connection.

#include "orvikmain.h"

#include <vcmdlineargs.h>
#include <vcmdlineoptions.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <dlfcn.h>

#include <functional>

namespace
{
const QString s_program = QStringLiteral(VEXA_BUILD_ROOT "/bin/zazod");
const QString s_module = QStringLiteral(VEXA_BUILD_ROOT "/lib/vexainit4_zazod.so");

// Puts the program name in front of the words, since the parser expects a full argument list.
// Callers that leave ok null get the arguments whatever the result was, so only parsesOptions()
// can tell a refused command line from an accepted one.
VCmdLineArgs parsed(const QStringList &words, bool *ok = nullptr)
{
    VCmdLineArgs args;
    QString message;
    const auto result = VCmdLineArgs::parse(QStringList{QStringLiteral("zazod")} + words, zazodCmdLineOptions(), true,
                                            &args, &message);
    if (ok) {
        *ok = result == VCmdLineArgs::Parsed;
    }
    return args;
}
}

// A running instance as the hand-off sees it: records every call.
class FakeInstance : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.vexa.Zazod.Application")
    Q_PROPERTY(QString activeSession READ activeSession)
public:
    QString activeSession() const { return session; }

    // Served on the bus as the activeSession property. A test sets it before the program starts;
    // left empty, no session counts as open.
    QString session;
    QStringList calls;
    // Answers for tokenOpenUrl(), taken from the front, one for each call. Once the list is empty
    // the answer is "ERROR", so a fake without tokens refuses every document.
    QStringList tokens;

public Q_SLOTS:
    bool activateSession(const QString &s)
    {
        calls << QStringLiteral("activateSession(%1)").arg(s);
        return true;
    }
    QString tokenOpenUrl(const QString &url, const QString &encoding, bool isTempFile)
    {
        calls << QStringLiteral("tokenOpenUrl(%1,%2,%3)").arg(url, encoding, isTempFile ? "true" : "false");
        return tokens.isEmpty() ? QStringLiteral("ERROR") : tokens.takeFirst();
    }
    bool openInput(const QString &text)
    {
        // Line breaks are recorded as a backslash and an n, which keeps each call readable on one
        // line in a failed comparison.
        calls << QStringLiteral("openInput(%1)").arg(QString(text).replace(QLatin1Char('\n'), QLatin1String("\\n")));
        return true;
    }
    bool setCursor(int line, int column)
    {
        calls << QStringLiteral("setCursor(%1,%2)").arg(line).arg(column);
        return true;
    }
    void activate() { calls << QStringLiteral("activate()"); }

Q_SIGNALS:
    void exiting();
    void documentClosed(const QString &token);
};

// parsesOptions() and choosesInstance() run the code in this process. The other tests load the
// built module or start the built program from VEXA_BUILD_ROOT, and those that start it also need
// a session bus.
class OrvikMainTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parsesOptions();
    void choosesInstance_data();
    void choosesInstance();
    void moduleExportsVexamain();
    void newInstanceOpensFile();
    void handsOffToRunningInstance_data();
    void handsOffToRunningInstance();
    void blockWaitsForOwnDocuments();

private:
    // errors, when given, receives what the program wrote on standard error.
    int runAgainst(FakeInstance *fake, const QStringList &arguments, const QByteArray &input,
                   const std::function<void(QProcess &)> &whileRunning = {}, QByteArray *errors = nullptr);
};

void OrvikMainTest::parsesOptions()
{
    bool ok = false;
    const VCmdLineArgs args = parsed(
        {"-s", "work", "--encoding", "UTF-8", "-l", "3", "-i", "a.txt", "--tempfile", "b c.txt"}, &ok);
    QVERIFY(ok);
    QCOMPARE(args.getOption("start"), QStringLiteral("work"));
    QCOMPARE(args.getOption("encoding"), QStringLiteral("UTF-8"));
    QCOMPARE(args.getOption("line"), QStringLiteral("3"));
    QVERIFY(args.isSet("stdin"));
    QVERIFY(!args.isSet("block"));
    QVERIFY(VCmdLineArgs::isTempFileSet());
    // Only a.txt and "b c.txt" count as arguments; the options and their values have been taken
    // out.
    QCOMPARE(args.count(), 2);
    QCOMPARE(args.url(1).toLocalFile(), QDir::current().absoluteFilePath(QStringLiteral("b c.txt")));
    // The flag is static, not part of args, so it would stay set for the other tests in this
    // process.
    VCmdLineArgs::setTempFileSet(false);

    // Two ways to be refused: an option missing from the table, and --line without the value it
    // requires.
    parsed({"--no-such-option"}, &ok);
    QVERIFY(!ok);
    parsed({"--line"}, &ok);
    QVERIFY(!ok);
}

void OrvikMainTest::choosesInstance_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("running"); // session=service pairs
    QTest::addColumn<QByteArray>("zazodPid");
    QTest::addColumn<QString>("service");
    QTest::addColumn<bool>("sessionAlreadyOpen");

    const QStringList one{"Work=org.vexa.zazod-1234"};
    const QStringList two{"alpha=org.vexa.zazod-1", "Work=org.vexa.zazod-2"};
    // An empty service means a new instance is to be started, which is the choice here although
    // two are running.
    QTest::newRow("no argument, instances running") << QStringList() << two << QByteArray() << QString() << false;
    QTest::newRow("block alone") << QStringList{"-b"} << one << QByteArray() << QString() << false;
    QTest::newRow("startanon alone") << QStringList{"--startanon"} << one << QByteArray() << QString() << false;
    QTest::newRow("use alone") << QStringList{"-u"} << one << QByteArray() << "org.vexa.zazod-1234" << false;
    QTest::newRow("startanon with start")
        << QStringList{"--startanon", "-s", "Work"} << one << QByteArray() << QString() << false;
    // The open session wins over -n: Work is open in the second service, so that one is chosen and
    // the flag tells that the session need not be activated again.
    QTest::newRow("new with an open session")
        << QStringList{"-n", "-s", "Work"} << two << QByteArray() << "org.vexa.zazod-2" << true;
    // A session that is open nowhere still goes to a running instance, with the flag false.
    QTest::newRow("start, session open nowhere")
        << QStringList{"-s", "X"} << one << QByteArray() << "org.vexa.zazod-1234" << false;
    // Upper case sorts before lower case in code-unit order, so "Work" comes before "alpha" and
    // its service ending in 2 is taken, although alpha is listed first.
    QTest::newRow("first in code-unit order")
        << QStringList{"f.txt"} << two << QByteArray() << "org.vexa.zazod-2" << false;
    // The process id is matched against the end of the service name: 1 picks org.vexa.zazod-1,
    // where order alone would have given org.vexa.zazod-2.
    QTest::newRow("pid listed") << QStringList{"-p", "1", "f.txt"} << two << QByteArray() << "org.vexa.zazod-1"
                                << false;
    // An unusable id is no error; the choice falls back to the first session in order.
    QTest::newRow("pid not a number") << QStringList{"-p", "abc", "f.txt"} << two << QByteArray() << "org.vexa.zazod-2"
                                      << false;
    QTest::newRow("pid, none running") << QStringList{"-p", "1", "f.txt"} << QStringList() << QByteArray() << QString()
                                       << false;
    QTest::newRow("ZAZOD_PID listed") << QStringList{"f.txt"} << two << QByteArray("1") << "org.vexa.zazod-1" << false;
    QTest::newRow("ZAZOD_PID is a prefix only")
        << QStringList{"f.txt"} << one << QByteArray("123") << "org.vexa.zazod-1234" << false;
    // An empty variable counts as no wish at all, so the order decides as in the row without it.
    QTest::newRow("ZAZOD_PID empty") << QStringList{"f.txt"} << two << QByteArray("") << "org.vexa.zazod-2" << false;
    QTest::newRow("file, none running") << QStringList{"f.txt"} << QStringList() << QByteArray() << QString() << false;
}

void OrvikMainTest::choosesInstance()
{
    QFETCH(QStringList, words);
    QFETCH(QStringList, running);
    QFETCH(QByteArray, zazodPid);
    QFETCH(QString, service);
    QFETCH(bool, sessionAlreadyOpen);

    // Session names are the keys, and QMap keeps them sorted, so the order of the pairs in a row
    // has no effect on the result. Everything after the first equals sign is the service.
    QMap<QString, QString> map;
    for (const QString &pair : running) {
        map.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    }
    const ZazodStartChoice choice = chooseZazodInstance(parsed(words), map, zazodPid);
    QCOMPARE(choice.service, service);
    QCOMPARE(choice.sessionAlreadyOpen, sessionAlreadyOpen);
}

void OrvikMainTest::moduleExportsVexamain()
{
    // RTLD_NOW resolves all functions at load time, so a symbol the module lacks fails here with
    // the text of dlerror() and not later at a call.
    void *handle = dlopen(s_module.toLocal8Bit().constData(), RTLD_NOW);
    QVERIFY2(handle, dlerror());
    QVERIFY(dlsym(handle, "vexamain"));
}

void OrvikMainTest::newInstanceOpensFile()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("hello.txt"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("hello\n");
    out.close();

    QProcess zazod;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A ZAZOD_PID inherited from the surrounding session could steer the choice of instance, so it
    // is taken out for both starts.
    env.remove(QStringLiteral("ZAZOD_PID"));
    zazod.setProcessEnvironment(env);
    zazod.start(s_program, {file});
    QVERIFY(zazod.waitForStarted());
    // The instance serves "/MainApplication" only once its start-up, with the
    // document in its window, has succeeded.
    const QString service = QStringLiteral("org.vexa.zazod-%1").arg(zazod.processId());
    // An error reply, as long as the service or the object is not there yet, gives an empty
    // string, so the polling below simply tries again.
    auto introspect = [&service]() {
        QDBusMessage call = QDBusMessage::createMethodCall(service, QStringLiteral("/MainApplication"),
                                                           QStringLiteral("org.freedesktop.DBus.Introspectable"),
                                                           QStringLiteral("Introspect"));
        const QDBusMessage reply = QDBusConnection::sessionBus().call(call);
        return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toString() : QString();
    };
    QTRY_VERIFY_WITH_TIMEOUT(introspect().contains(QLatin1String("org.vexa.Zazod.Application")), 60000);
    // The service name was built from the id of the started process, so that process itself has
    // become the instance and must still be alive.
    QCOMPARE(zazod.state(), QProcess::Running);

    // A second start hands its file to the running instance and ends.
    QProcess second;
    second.setProcessEnvironment(env);
    second.start(s_program, {QStringLiteral("-u"), dir.filePath(QStringLiteral("second.txt"))});
    QVERIFY(second.waitForFinished(60000));
    QCOMPARE(second.exitCode(), 0);
    // The second process has ended with 0 while the first goes on, so the request was handed over
    // and did not replace the instance.
    QCOMPARE(zazod.state(), QProcess::Running);
    zazod.kill();
    zazod.waitForFinished();
}

// Serves fake on the session bus, runs the program against it and returns its exit code, or -1 if
// it is still running when the loop has ended. whileRunning is called after the input has been
// sent and closed, and can act as the instance while the program waits.
int OrvikMainTest::runAgainst(FakeInstance *fake, const QStringList &arguments, const QByteArray &input,
                              const std::function<void(QProcess &)> &whileRunning, QByteArray *errors)
{
    // A named connection of its own gives the fake a place on the bus apart from the default
    // connection, and lets a test reach the same connection again by the name "fake".
    QDBusConnection connection = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake"));
    const QString service = QStringLiteral("org.vexa.zazod-99999");
    connection.registerService(service);
    // All three exports are needed: slots receive the hand-off, the property answers for the
    // active session, and documentClosed() reaches the bus only as an exported signal.
    connection.registerObject(QStringLiteral("/MainApplication"), fake,
                              QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties
                                  | QDBusConnection::ExportAllSignals);
    QProcess zazod;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("ZAZOD_PID"));
    zazod.setProcessEnvironment(env);
    zazod.start(s_program, arguments);
    zazod.write(input);
    // Closing the channel gives the program the end of its input; with -i it would otherwise go on
    // waiting for more.
    zazod.closeWriteChannel();
    // The fake lives in this thread, so its slots are run from the event loop. A blocking wait for
    // the process would leave the program's calls unanswered.
    QEventLoop loop;
    connect(&zazod, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    if (whileRunning) {
        whileRunning(zazod);
    }
    // The program may have ended during whileRunning, which can process events itself. Its
    // finished signal would then be past, and a quit() before exec() does not stop a loop started
    // later.
    if (zazod.state() != QProcess::NotRunning) {
        loop.exec();
    }
    if (errors) {
        *errors = zazod.readAllStandardError();
    }
    // Object, service and connection name are given up, because the next run registers the same
    // ones with another fake.
    connection.unregisterObject(QStringLiteral("/MainApplication"));
    connection.unregisterService(service);
    QDBusConnection::disconnectFromBus(QStringLiteral("fake"));
    return zazod.state() == QProcess::NotRunning ? zazod.exitCode() : -1;
}

void OrvikMainTest::handsOffToRunningInstance_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("calls");

    // The arguments are relative names, but the instance must get absolute URLs, since its working
    // directory may be another one.
    const QString a = QUrl::fromLocalFile(QDir::current().absoluteFilePath(QStringLiteral("a.txt"))).toString();
    const QString b = QUrl::fromLocalFile(QDir::current().absoluteFilePath(QStringLiteral("b.txt"))).toString();
    QTest::newRow("full request") << QStringList{"-s", "work", "-e", "UTF-8", "-l",   "3",
                                                 "-c", "5",    "-i", "a.txt", "b.txt"}
                                  << QByteArray("a\nb\n")
                                  << QStringList{"activateSession(work)",
                                                 "tokenOpenUrl(" + a + ",UTF-8,false)",
                                                 "tokenOpenUrl(" + b + ",UTF-8,false)",
                                                 "openInput(a\\nb\\n)",
                                                 "setCursor(2,4)",
                                                 "activate()"};
    QTest::newRow("use alone") << QStringList{"-u"} << QByteArray() << QStringList{"activate()"};
    // The fake reports "Open" as its active session, so no activateSession() is due. Empty input
    // is still handed over, as an empty text without an added line break.
    QTest::newRow("open session, empty input")
        << QStringList{"-s", "Open", "-i"} << QByteArray() << QStringList{"openInput()", "activate()"};
    // A missing line becomes the first one, 0, while column 7 becomes 6.
    QTest::newRow("column alone") << QStringList{"-c", "7"} << QByteArray()
                                  << QStringList{"setCursor(0,6)", "activate()"};
    QTest::newRow("line 0 and x") << QStringList{"-l", "0", "-c", "x"} << QByteArray()
                                  << QStringList{"setCursor(-1,-1)", "activate()"};
    // The byte e9 is an é only in the named encoding; taken as UTF-8 it would be malformed.
    QTest::newRow("latin-1 input") << QStringList{"-e", "ISO-8859-1", "-i"} << QByteArray("caf\xe9\n")
                                   << QStringList{QStringLiteral("openInput(caf\u00e9\\n)"), "activate()"};
    // An unknown encoding does not stop the hand-off. The text lacks a final line break and gets
    // one, unlike "a\nb\n" in the first row, which already ends with it.
    QTest::newRow("unknown codec") << QStringList{"-e", "no-such-codec", "-i"} << QByteArray("x")
                                   << QStringList{"openInput(x\\n)", "activate()"};
}

void OrvikMainTest::handsOffToRunningInstance()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QStringList, calls);

    FakeInstance fake;
    fake.session = QStringLiteral("Open");
    // One token for each of the two files in the longest row, so no open is refused.
    fake.tokens = QStringList{"1", "2"};
    QCOMPARE(runAgainst(&fake, arguments, input), 0);
    QCOMPARE(fake.calls, calls);
}

void OrvikMainTest::blockWaitsForOwnDocuments()
{
    FakeInstance fake;
    // Both opens get the same token, as for one document named twice, so a single
    // documentClosed("7") must end the wait for both.
    fake.tokens = QStringList{"7", "7"};
    QByteArray errors;
    const int status = runAgainst(
        &fake, {"-b", "a.txt", "a.txt"}, QByteArray(),
        [&fake](QProcess &zazod) {
            // Two opens and the final activate() make three calls; after them the program has only
            // the wait left.
            QTRY_COMPARE_WITH_TIMEOUT(fake.calls.size(), 3, 30000);
            QTest::qWait(500);
            // Token 8 was not handed to this program, so closing that document must leave it
            // waiting.
            emit fake.documentClosed(QStringLiteral("8"));
            QTest::qWait(500);
            QCOMPARE(zazod.state(), QProcess::Running);
            emit fake.documentClosed(QStringLiteral("7"));
        },
        &errors);
    QCOMPARE(status, 0);
    // Waiting is quiet: no warning of the toolkit on the terminal.
    QVERIFY2(!errors.contains("QDBus") && !errors.contains("deprecated"), errors.constData());
    QVERIFY2(errors.trimmed().isEmpty(), errors.constData());

    // The running instance leaving the bus ends the wait too.
    FakeInstance leaving;
    leaving.tokens = QStringList{"5"};
    QCOMPARE(runAgainst(&leaving, {"-b", "a.txt"}, QByteArray(),
                        [&leaving](QProcess &zazod) {
                            // One open and activate() this time.
                            QTRY_COMPARE_WITH_TIMEOUT(leaving.calls.size(), 2, 30000);
                            QTest::qWait(500);
                            QCOMPARE(zazod.state(), QProcess::Running);
                            // Connecting under a name already in use returns the existing
                            // connection, so this drops the service that runAgainst() registered.
                            // No documentClosed() is sent, so only the loss of the service can end
                            // the wait.
                            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake"))
                                .unregisterService(QStringLiteral("org.vexa.zazod-99999"));
                        }),
             0);

    // Nothing opened: no wait, and a failure.
    FakeInstance refusing;
    // Without tokens the fake answers "ERROR", which leaves no document to wait for and gives exit
    // code 1.
    QCOMPARE(runAgainst(&refusing, {"-b", "a.txt"}, QByteArray()), 1);
}

QTEST_MAIN(OrvikMainTest)
#include "orvikmaintest.moc"
