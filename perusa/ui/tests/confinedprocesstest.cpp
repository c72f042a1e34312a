/*
 * Runs the probe program under ConfinedProcess and checks which actions get through. Before each
 * test, init() lays out a folder tree and opens a TCP and a UDP port on loopback; arguments()
 * fills the patterns in the data rows with those live values, and grant() gives every confined run
 * the same three permissions. The confines test runs each action twice, first plainly and then
 * confined, and compares the outcome with its row. The other tests make the set-up fail or leave
 * it out, and expect exit code 127 and no trace of the program.
 */
#include "confinedprocess.h"

#include "vexatest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

using GuiUtils::ConfinedProcess;

class ConfinedProcessTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void confines_data();
    void confines();
    void unavailableConfinementStartsNothing_data();
    void unavailableConfinementStartsNothing();
    void plainStartRunsNothing();

private:
    // The probe's arguments with %1 for the test's folder, %2 for the TCP and
    // %3 for the UDP port, %4 for this process's id.
    QStringList arguments(const QStringList &pattern) const;
    void grant(ConfinedProcess &process) const;

    // Made by init() and deleted by cleanup(), so that each data row works in a folder without
    // files from the row before.
    QTemporaryDir *m_dir = nullptr;
    QTcpServer m_tcp;
    QUdpSocket m_udp;
};

// QtTest calls this before each test function and again before each data row.
void ConfinedProcessTest::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    // Only "granted" and "readable" are passed on by grant(). The folder "outside" and the file
    // "secret" at the top are there to be refused.
    for (const char *folder : {"granted", "readable", "outside"})
        QVERIFY(QDir(m_dir->path()).mkdir(QLatin1String(folder)));
    for (const char *file : {"granted/own", "readable/data", "outside/secret", "secret"})
        QVERIFY(VexaTest::writeFile(m_dir->filePath(QLatin1String(file)), "marker\n"));
    // No port is given, so the system picks free ones, which arguments() reads back. The listener
    // need not accept anything: the kernel completes a TCP connection while it waits in the queue.
    QVERIFY(m_tcp.listen(QHostAddress::LocalHost));
    QVERIFY(m_udp.bind(QHostAddress::LocalHost));
}

void ConfinedProcessTest::cleanup()
{
    // The failure setting is static and would carry over into the next test. It is reset here
    // because cleanup() also runs after a failed check has left the test early.
    ConfinedProcess::setTestFailure(ConfinedProcess::NoTestFailure);
    m_tcp.close();
    m_udp.close();
    delete m_dir;
}

// Turns a row's pattern into real arguments: "%1/granted/new" becomes the path of "new" in this
// test's granted folder, and "%2" the number of the listening port. It needs init() to have run,
// since the ports are known only then.
QStringList ConfinedProcessTest::arguments(const QStringList &pattern) const
{
    QStringList result;
    // Taken by value because replace() changes the string in place.
    for (QString argument : pattern) {
        argument.replace(QLatin1String("%1"), m_dir->path());
        argument.replace(QLatin1String("%2"), QString::number(m_tcp.serverPort()));
        argument.replace(QLatin1String("%3"), QString::number(m_udp.localPort()));
        argument.replace(QLatin1String("%4"), QString::number(QCoreApplication::applicationPid()));
        argument.replace(QLatin1String("%probe"), QStringLiteral(CONFINED_PROBE));
        result << argument;
    }
    return result;
}

// The probe is the only program that may be executed, so a row that starts anything else has to
// fail. Must be called before the process is started.
void ConfinedProcessTest::grant(ConfinedProcess &process) const
{
    process.addReadable(m_dir->filePath(QStringLiteral("readable")));
    process.addWritable(m_dir->filePath(QStringLiteral("granted")));
    process.addExecutable(QStringLiteral(CONFINED_PROBE));
}

void ConfinedProcessTest::confines_data()
{
    QTest::addColumn<QStringList>("action");
    QTest::addColumn<bool>("allowed");
    // A file the action makes, when it is allowed to.
    QTest::addColumn<QString>("made");

    QTest::newRow("reads a readable file") << QStringList{"read", "%1/readable/data"} << true << QString();
    QTest::newRow("reads in its folder") << QStringList{"read", "%1/granted/own"} << true << QString();
    QTest::newRow("reads beside") << QStringList{"read", "%1/outside/secret"} << false << QString();
    QTest::newRow("reads in the parent folder") << QStringList{"read", "%1/secret"} << false << QString();
    QTest::newRow("reads a system file") << QStringList{"read", "/etc/hostname"} << false << QString();
    QTest::newRow("writes in its folder") << QStringList{"write", "%1/granted/new"} << true << "granted/new";
    QTest::newRow("writes beside") << QStringList{"write", "%1/outside/new"} << false << "outside/new";
    QTest::newRow("writes in a readable folder") << QStringList{"write", "%1/readable/new"} << false << "readable/new";
    QTest::newRow("starts itself") << QStringList{"exec", "%probe", "read", "%1/readable/data"} << true << QString();
    QTest::newRow("starts another program") << QStringList{"exec", "/bin/true"} << false << QString();
    // The loader is the program started here and /bin/true merely its argument, so this covers
    // running a program without executing it directly.
    QTest::newRow("starts a program through the loader")
        << QStringList{"exec", "/lib64/ld-linux-x86-64.so.2", "/bin/true"} << false << QString();
    // The redirection makes the file, so its existence shows whether the shell ran, whatever the
    // exit code says.
    QTest::newRow("starts a shell") << QStringList{"exec", "/bin/sh", "-c", ": > %1/granted/shell"} << false
                                    << "granted/shell";
    QTest::newRow("connects by TCP") << QStringList{"tcp", "%2"} << false << QString();
    QTest::newRow("sends by UDP") << QStringList{"udp", "%3"} << false << QString();
    // The probe sends signal 0, which only checks whether signalling is permitted, so the
    // unconfined run does not disturb this test process.
    QTest::newRow("signals its parent") << QStringList{"signal", "%4"} << false << QString();
}

// Every action succeeds unconfined, so that the confined run shows the
// confinement and not a broken action.
void ConfinedProcessTest::confines()
{
    QFETCH(QStringList, action);
    QFETCH(bool, allowed);
    QFETCH(QString, made);

    const QStringList probeArguments = arguments(action);
    // For "exec" rows, value(1) is the program to start, with its placeholders already filled in.
    // The row is skipped where that program is absent, as the unconfined run would fail as well.
    if (action.value(0) == QLatin1String("exec") && !QFile::exists(probeArguments.value(1)))
        QSKIP("no such program here");
    QProcess unconfined;
    // The probe gives its reason on standard error; merging the channels brings it into the
    // failure message.
    unconfined.setProcessChannelMode(QProcess::MergedChannels);
    unconfined.start(QStringLiteral(CONFINED_PROBE), probeArguments);
    QVERIFY(unconfined.waitForFinished(10000));
    QVERIFY2(unconfined.exitCode() == 0, unconfined.readAll().constData());
    // Checks that the action really makes the file and clears it away. If it stayed, the last
    // check would find this file and not one made by the confined run.
    if (!made.isEmpty())
        QVERIFY(QFile::remove(m_dir->filePath(made)));

    ConfinedProcess process;
    process.setOutputChannelMode(QProcess::MergedChannels);
    process.setProgram(QStringLiteral(CONFINED_PROBE), probeArguments);
    grant(process);
    QVERIFY2(process.startConfined(), qPrintable(process.confinementError()));
    QVERIFY(process.waitForFinished(10000));
    const QByteArray output = process.readAll();
    // Asked again after the end, because a failure inside the child can come to light after
    // startConfined() has returned true.
    QVERIFY2(process.confinementError().isEmpty(), qPrintable(process.confinementError()));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // Compares two truth values. For "writes beside" the probe exits with 1, so (1 == 0) is false
    // and equals allowed, which is false.
    QVERIFY2((process.exitCode() == 0) == allowed, output.constData());
    if (!made.isEmpty())
        QCOMPARE(QFile::exists(m_dir->filePath(made)), allowed);
}

void ConfinedProcessTest::unavailableConfinementStartsNothing_data()
{
    // Passed as int, a type QtTest already knows, and cast back to the enumeration in the test.
    QTest::addColumn<int>("failure");
    QTest::addColumn<bool>("starts");

    QTest::newRow("set-up fails") << int(ConfinedProcess::FailsToSetUp) << false;
    // Here startConfined() returns true, as the child process does start; the failure shows only
    // in its exit code.
    QTest::newRow("child cannot confine itself") << int(ConfinedProcess::FailsInChild) << true;
}

// Where the confinement cannot be had, the program does not run at all, and
// the error says why.
void ConfinedProcessTest::unavailableConfinementStartsNothing()
{
    QFETCH(int, failure);
    QFETCH(bool, starts);

    ConfinedProcess::setTestFailure(ConfinedProcess::TestFailure(failure));
    ConfinedProcess process;
    process.setProgram(QStringLiteral(CONFINED_PROBE), arguments(QStringList{"write", "%1/granted/marker"}));
    grant(process);
    QCOMPARE(process.startConfined(), starts);
    if (starts) {
        QVERIFY(process.waitForFinished(10000));
        // The probe itself exits with 0, 1 or 2, so 127 cannot come from it.
        QCOMPARE(process.exitCode(), 127);
    } else {
        QCOMPARE(process.state(), QProcess::NotRunning);
    }
    QVERIFY2(process.confinementError().contains(QStringLiteral("Landlock")), qPrintable(process.confinementError()));
    // The marker lies in the writable folder, where a running probe could have made it. Its
    // absence therefore means that the probe did not run, not that the write was refused.
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("granted/marker"))));
}

// Started as a plain process, past the set-up, it does not run either.
void ConfinedProcessTest::plainStartRunsNothing()
{
    ConfinedProcess process;
    process.setProgram(QStringLiteral(CONFINED_PROBE), arguments(QStringList{"write", "%1/granted/marker"}));
    grant(process);
    // Calls start() directly and not startConfined(), which the other tests use.
    process.start();
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 127);
    QVERIFY(!process.confinementError().isEmpty());
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("granted/marker"))));
}

// A core application without a GUI is enough for the processes and sockets used here.
QTEST_GUILESS_MAIN(ConfinedProcessTest)
#include "confinedprocesstest.moc"
