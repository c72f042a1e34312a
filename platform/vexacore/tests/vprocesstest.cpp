/*
 * Runs real programs such as printf, sh and cat through VProcess and checks what comes back:
 * arguments, output channels, input, exit reports and time limits. Several tests are table-driven:
 * a slot whose name ends in _data fills rows, and Qt Test calls the slot of the same name once per
 * row, where QFETCH reads the columns. Tests that need a VProcess object build their own, so no
 * state passes between rows. The programs must be on the search path, and the scripts expect a
 * Unix-like system.
 */
#include "vprocess.h"

#include <QtTest>

#include <QSignalSpy>
#include <QTemporaryDir>

#include <signal.h>

namespace
{
const int WaitLimit = 60000; // only a bound against hangs, never a measurement
}

class VProcessTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void argumentsReachTheProgramUnchanged_data();
    void argumentsReachTheProgramUnchanged();
    void channels_data();
    void channels();
    void writeThenCloseInput();
    void finishedReportsTheExit_data();
    void finishedReportsTheExit();
    void execute_data();
    void execute();
    void executeKillsAtTheLimit();
    void buildingTheCommandLine();
};

void VProcessTest::argumentsReachTheProgramUnchanged_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("plain") << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("blanks") << QStringList{QStringLiteral("two words"), QStringLiteral(" lead")};
    // A shell would expand or split these: unquoted, "a;b" would end one command at a and start
    // another called b. They arrive intact only if no shell gets to interpret them.
    QTest::newRow("shell characters") << QStringList{QStringLiteral("$HOME"), QStringLiteral("*"),
                                                     QStringLiteral("a;b"),   QStringLiteral("`id`"),
                                                     QStringLiteral("$(id)"), QStringLiteral("x|y")};
    QTest::newRow("quotes") << QStringList{QStringLiteral("'single'"), QStringLiteral("\"double\""),
                                           QStringLiteral("back\\slash")};
    // An empty argument must keep its place. This row expects "[][after]"; dropping the empty one
    // would give "[after]".
    QTest::newRow("empty argument") << QStringList{QString(), QStringLiteral("after")};
    QTest::newRow("non-ASCII") << QStringList{QStringLiteral("gr\u00fc\u00dfe \u263a")};
}

void VProcessTest::argumentsReachTheProgramUnchanged()
{
    QFETCH(QStringList, arguments);
    VProcess process;
    // printf repeats its format until the arguments run out, so a and b print as "[a][b]". The
    // brackets show where each argument starts and ends, which exposes lost blanks and split
    // words.
    process.setProgram(QStringLiteral("printf"), QStringList{QStringLiteral("[%s]")} + arguments);
    process.start();
    QVERIFY2(process.waitForFinished(WaitLimit), qPrintable(process.errorString()));
    QString expected;
    for (const QString &argument : arguments)
        expected += QLatin1Char('[') + argument + QLatin1Char(']');
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), expected);
}

void VProcessTest::channels_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("errors");
    QTest::newRow("separate") << int(QProcess::SeparateChannels) << QByteArray("out\n") << QByteArray("err\n");
    // The shell runs the two echo commands in turn and both write to the same channel here, so the
    // order is fixed and nothing is left for standard error.
    QTest::newRow("merged") << int(QProcess::MergedChannels) << QByteArray("out\nerr\n") << QByteArray();
}

void VProcessTest::channels()
{
    QFETCH(int, mode);
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, errors);
    VProcess process;
    process.setOutputChannelMode(QProcess::ProcessChannelMode(mode));
    QCOMPARE(int(process.outputChannelMode()), mode);
    process << QStringLiteral("sh") << QStringLiteral("-c") << QStringLiteral("echo out; echo err >&2");
    process.start();
    QVERIFY(process.waitForFinished(WaitLimit));
    QCOMPARE(process.readAllStandardOutput(), output);
    QCOMPARE(process.readAllStandardError(), errors);
}

void VProcessTest::writeThenCloseInput()
{
    VProcess process;
    process.setOutputChannelMode(QProcess::MergedChannels);
    process.setProgram(QStringLiteral("cat"));
    // The spy must be connected before start, or it could miss the signal. QOverload selects the
    // form that carries both exit code and exit status.
    QSignalSpy finished(&process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished));
    QByteArray collected;
    connect(&process, &QProcess::readyRead, this, [&] { collected += process.readAll(); });
    process.start();
    QVERIFY(process.waitForStarted(WaitLimit));
    // This makes 11 + 100000 + 6 = 100017 bytes, more than a pipe usually holds (64 KiB on Linux),
    // so writing and reading have to take turns for cat to get through it.
    const QByteArray input = QByteArray("first line\n") + QByteArray(100000, 'x') + "\nlast\n";
    // write only queues the data, so it reports the full size at once; the event loop inside
    // finished.wait does the actual sending.
    QCOMPARE(process.write(input), qint64(input.size()));
    // The channel closes after the queued data has gone out. cat then sees the end of its input
    // and exits; without this call it would go on waiting until WaitLimit ran out.
    process.closeWriteChannel();
    QVERIFY2(finished.wait(WaitLimit), "cat must end once its input is closed");
    // Picks up whatever the readyRead handler has not yet taken, so the comparison covers the
    // whole output.
    collected += process.readAll();
    QCOMPARE(finished.at(0).at(0).toInt(), 0);
    QCOMPARE(finished.at(0).at(1).value<QProcess::ExitStatus>(), QProcess::NormalExit);
    QCOMPARE(collected, input);
}

void VProcessTest::finishedReportsTheExit_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("exitStatus");
    QTest::newRow("success") << "exit 0" << 0 << int(QProcess::NormalExit);
    QTest::newRow("failure code") << "exit 3" << 3 << int(QProcess::NormalExit);
    // $$ is the shell's own process id, so sh kills itself with a signal it cannot catch. The -1
    // is never compared, because an exit code has no meaning after a crash.
    QTest::newRow("crash") << "kill -KILL $$" << -1 << int(QProcess::CrashExit);
}

void VProcessTest::finishedReportsTheExit()
{
    QFETCH(QString, script);
    QFETCH(int, exitCode);
    QFETCH(int, exitStatus);
    VProcess process;
    process.setProgram(QStringLiteral("sh"), {QStringLiteral("-c"), script});
    QSignalSpy finished(&process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished));
    process.start();
    QVERIFY(finished.wait(WaitLimit));
    QCOMPARE(finished.at(0).at(1).value<QProcess::ExitStatus>(), QProcess::ExitStatus(exitStatus));
    if (exitStatus == QProcess::NormalExit)
        QCOMPARE(finished.at(0).at(0).toInt(), exitCode);
}

void VProcessTest::execute_data()
{
    QTest::addColumn<QStringList>("argv");
    QTest::addColumn<int>("expected");
    QTest::newRow("true") << QStringList{QStringLiteral("true")} << 0;
    QTest::newRow("false") << QStringList{QStringLiteral("false")} << 1;
    QTest::newRow("exit code") << QStringList{QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("exit 7")}
                               << 7;
    // cat returns only when its standard input ends, so this row would hang if execute left it an
    // input that stays open.
    QTest::newRow("reads its input") << QStringList{QStringLiteral("cat")} << 0;
    // A program that cannot be started gives -2, while one that starts and then crashes gives -1,
    // as in the "crash" row.
    QTest::newRow("not found") << QStringList{QStringLiteral("vexa-no-such-program")} << -2;
    QTest::newRow("crash") << QStringList{QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("kill -KILL $$")}
                           << -1;
    QTest::newRow("no program") << QStringList() << -2;
}

void VProcessTest::execute()
{
    QFETCH(QStringList, argv);
    QFETCH(int, expected);
    QCOMPARE(VProcess::execute(argv), expected);
    // The static calls and the member call must agree on the result. An empty list has no first
    // element, so the form with a separate program name is left out for it.
    if (!argv.isEmpty())
        QCOMPARE(VProcess::execute(argv.first(), argv.mid(1), -1), expected);
    VProcess process;
    process.setProgram(argv);
    QCOMPARE(process.execute(), expected);
}

// The shell writes its process id to a file, then exec replaces it with sleep under the same id.
// The file therefore names the very process that has to be killed; without exec, sleep could be a
// child of the shell and live on.
void VProcessTest::executeKillsAtTheLimit()
{
    QTemporaryDir dir;
    const QString pidFile = dir.filePath(QStringLiteral("pid"));
    // Would end by itself with 0 after a long sleep.
    const int result = VProcess::execute(
        {QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("echo $$ > '%1'; exec sleep 120").arg(pidFile)},
        300);
    QCOMPARE(result, -1);
    QFile file(pidFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const int pid = file.readAll().trimmed().toInt();
    // toInt gives 0 for unreadable text, and kill with 0 would address the test's own process
    // group instead of the program.
    QVERIFY2(pid > 0, qPrintable(QString::number(pid)));
    // Signal 0 delivers nothing and only asks whether the process exists. A killed child that
    // nobody has waited for still counts as existing, so execute must also have collected it.
    QVERIFY2(::kill(pid, 0) != 0, "the program must not outlive the time limit");
}

void VProcessTest::buildingTheCommandLine()
{
    VProcess process;
    QCOMPARE(process.commandLine(), QStringList());
    // The first item becomes the program and later ones are appended as arguments, singly or as a
    // list. "a b" stays one argument, so there are three in the end.
    process << QStringLiteral("diff") << QStringList{QStringLiteral("-u"), QStringLiteral("-")}
            << QStringLiteral("a b");
    QCOMPARE(process.program(), QStringLiteral("diff"));
    QCOMPARE(process.arguments(), (QStringList{QStringLiteral("-u"), QStringLiteral("-"), QStringLiteral("a b")}));
    QCOMPARE(process.commandLine(),
             (QStringList{QStringLiteral("diff"), QStringLiteral("-u"), QStringLiteral("-"), QStringLiteral("a b")}));
    process.clearProgram();
    QCOMPARE(process.commandLine(), QStringList());
}

QTEST_GUILESS_MAIN(VProcessTest)
#include "vprocesstest.moc"
