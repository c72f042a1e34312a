// The application object's start-up from a command line, each case in a
// process of its own: the session choice, the declined chooser, folders among
// the URLs, the encoding, standard input, the cursor options and the missing
// editor component.

#include "vexatest.h"

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// The helper's "key: value" lines, in order.
struct Run {
    int status = -1;
    QList<QPair<QString, QString>> lines;

    QString value(const QString &key) const
    {
        for (const auto &line : lines) {
            if (line.first == key) {
                return line.second;
            }
        }
        return QStringLiteral("<none>");
    }
    QStringList values(const QString &key) const
    {
        QStringList found;
        for (const auto &line : lines) {
            if (line.first == key) {
                found << line.second;
            }
        }
        return found;
    }
    QString dump() const
    {
        QStringList text;
        for (const auto &line : lines) {
            text << line.first + QStringLiteral(": ") + line.second;
        }
        return QStringLiteral("status %1\n").arg(status) + text.join(QLatin1Char('\n'));
    }
};

QString unescaped(const QString &text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\\') && i + 1 < text.size()) {
            ++i;
            out += text.at(i) == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : text.at(i);
        } else {
            out += text.at(i);
        }
    }
    return out;
}

Run runHelper(const QStringList &arguments, const QByteArray &input = QByteArray())
{
    Run run;
    QByteArray output;
    run.status = VexaTest::runProgram(QStringLiteral(ORVIK_APP_HELPER), arguments, input, &output);
    for (const QByteArray &raw : output.split('\n')) {
        const QString line = QString::fromUtf8(raw);
        const int colon = line.indexOf(QLatin1String(": "));
        if (colon > 0) {
            run.lines.append(qMakePair(line.left(colon), unescaped(line.mid(colon + 2))));
        }
    }
    return run;
}
}

class ZazodAppStartupTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void startedApplication();
    void sessionChoice_data();
    void sessionChoice();
    void declinedChooser();
    void folderAmongUrls();
    void encoding_data();
    void encoding();
    void standardInput_data();
    void standardInput();
    void cursorOptions_data();
    void cursorOptions();
    void noEditorComponent();
    void temporaryFilesGoAtQuit_data();
    void temporaryFilesGoAtQuit();
    void sessionManagementRestore_data();
    void sessionManagementRestore();

private:
    QString file(const QString &name, const QByteArray &bytes);
    QTemporaryDir m_dir;
};

void ZazodAppStartupTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

QString ZazodAppStartupTest::file(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    return VexaTest::writeFile(path, bytes) ? path : QString();
}

void ZazodAppStartupTest::startedApplication()
{
    const Run run = runHelper({QStringLiteral("+accept")});
    QVERIFY2(run.status == 0, qPrintable(run.dump()));
    QCOMPARE(run.value("shouldExit"), QStringLiteral("no"));
    QCOMPARE(run.value("registered"), QStringLiteral("yes"));
    QCOMPARE(run.value("ZAZOD_PID matches"), QStringLiteral("yes"));
    QCOMPARE(run.value("quit on last window closed"), QStringLiteral("no"));
    QCOMPARE(run.value("windows"), QStringLiteral("1"));
    QCOMPARE(run.value("documents"), QStringLiteral("1"));
    QCOMPARE(run.value("cursor"), QStringLiteral("0,0"));
    const QStringList debug = run.values("debug");
    QVERIFY2(!debug.filter(QRegExp(QStringLiteral("^Setting ZAZOD_PID: '\\d+'$"))).isEmpty(), qPrintable(run.dump()));
    QVERIFY2(debug.contains(QStringLiteral("ZazodApplication::init finished successful")), qPrintable(run.dump()));
    QCOMPARE(run.values("request"), QStringList());
}

void ZazodAppStartupTest::sessionChoice_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("session");
    QTest::addColumn<bool>("chooser");
    const QString url = QStringLiteral("file:///nowhere/at/all.txt");
    QTest::newRow("startanon") << QStringList{"--startanon", "+accept"} << "" << false;
    QTest::newRow("startanon wins over start") << QStringList{"--start=work", "--startanon", "+accept"} << "" << false;
    QTest::newRow("start") << QStringList{"--start=work", "+accept"} << "work.orviksession" << false;
    QTest::newRow("start, name encoded") << QStringList{"--start=notes 2014.old", "+accept"}
                                         << "notes%202014%2Eold.orviksession" << false;
    QTest::newRow("stdin") << QStringList{"--stdin", "+accept"} << "" << false;
    QTest::newRow("a URL") << QStringList{url, "+accept"} << "" << false;
    QTest::newRow("nothing: the chooser") << QStringList{"+accept"} << "" << true;
}

void ZazodAppStartupTest::sessionChoice()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, session);
    QFETCH(bool, chooser);
    const Run run = runHelper(arguments);
    QVERIFY2(run.status == 0, qPrintable(run.dump()));
    QCOMPARE(run.value("session"), session);
    QCOMPARE(run.value("chooser") == QLatin1String("asked"), chooser);
    QCOMPARE(run.value("shouldExit"), QStringLiteral("no"));
}

void ZazodAppStartupTest::declinedChooser()
{
    const Run run = runHelper({QStringLiteral("+decline")});
    QVERIFY2(run.status == 0, qPrintable(run.dump()));
    QCOMPARE(run.value("chooser"), QStringLiteral("asked"));
    QCOMPARE(run.value("shouldExit"), QStringLiteral("yes"));
    QCOMPARE(run.value("registered"), QStringLiteral("no"));
    QCOMPARE(run.value("windows"), QStringLiteral("0"));
    const QStringList debug = run.values("debug");
    const int declined = debug.indexOf(QStringLiteral("chooseSession returned false, exiting"));
    QVERIFY2(declined >= 0, qPrintable(run.dump()));
    QCOMPARE(debug.indexOf(QStringLiteral("startupZazod returned false")), declined + 1);
    QVERIFY2(!debug.contains(QStringLiteral("ZazodApplication::init finished successful")), qPrintable(run.dump()));
}

void ZazodAppStartupTest::folderAmongUrls()
{
    const QString one = file(QStringLiteral("one.txt"), "one\n");
    const QString two = file(QStringLiteral("two.txt"), "two\n");
    const QString folder = m_dir.filePath(QStringLiteral("folder"));
    QVERIFY(QDir().mkpath(folder));
    const Run run = runHelper({one, folder, two});
    QVERIFY2(run.status == 0, qPrintable(run.dump()));
    QCOMPARE(
        run.values("request"),
        QStringList() << QStringLiteral("message box|sorry||The file 'file://%1/' could not be opened: it is not a "
                                        "normal file, it is a folder.")
                             .arg(folder));
    QCOMPARE(run.value("documents"), QStringLiteral("2"));
    QCOMPARE(run.value("document 0 text"), QStringLiteral("one\n"));
    QCOMPARE(run.value("document 1 text"), QStringLiteral("two\n"));
    // The last document opened is the one shown.
    QCOMPARE(run.value("active document"), QStringLiteral("1"));
}

void ZazodAppStartupTest::encoding_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a known codec, by alias") << "--encoding=latin1" << "ISO-8859-1";
    QTest::newRow("another one") << "--encoding=ISO-8859-15" << "ISO-8859-15";
    QTest::newRow("no such codec: the default") << "--encoding=no-such-codec" << "";
}

void ZazodAppStartupTest::encoding()
{
    QFETCH(QString, option);
    QFETCH(QString, expected);
    const QString path = file(QStringLiteral("encoded.txt"), "plain\n");
    const Run plain = runHelper({path});
    const Run run = runHelper({option, path});
    QVERIFY2(run.status == 0, qPrintable(run.dump()));
    QCOMPARE(run.value("document 0 encoding"), expected.isEmpty() ? plain.value("document 0 encoding") : expected);
    QCOMPARE(run.value("document 0 text"), QStringLiteral("plain\n"));
    QCOMPARE(run.values("request"), QStringList());
}

void ZazodAppStartupTest::standardInput_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("text");
    QTest::newRow("lines") << QStringList() << QByteArray("a\nb\n") << "a\nb\n";
    QTest::newRow("one letter, no newline") << QStringList() << QByteArray("x") << "x\n";
    QTest::newRow("empty input") << QStringList() << QByteArray() << "";
    QTest::newRow("given encoding") << QStringList{"--encoding=ISO-8859-1"} << QByteArray("caf\xe9\n")
                                    << QString::fromUtf8("caf\xc3\xa9\n");
    QTest::newRow("not valid in the encoding") << QStringList{"--encoding=UTF-8"}
                                               << QByteArray("a\xff"
                                                             "b\n")
                                               << QString(QStringLiteral("a") + QChar(0xfffd) + "b\n");
}

void ZazodAppStartupTest::standardInput()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, input);
    QFETCH(QString, text);
    const Run run = runHelper(QStringList{"--stdin"} + options, input);
    QVERIFY2(run.status == 0, qPrintable(run.dump()));
    QCOMPARE(run.value("documents"), QStringLiteral("1"));
    QCOMPARE(run.value("document 0 text"), text);
}

void ZazodAppStartupTest::cursorOptions_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("cursor");
    QTest::newRow("line alone") << QStringList{"--line=10"} << "9,0";
    QTest::newRow("column alone") << QStringList{"--column=5"} << "0,4";
    QTest::newRow("both") << QStringList{"--line=3", "--column=3"} << "2,2";
    QTest::newRow("line no number: clamped") << QStringList{"--line=abc"} << "0,0";
    QTest::newRow("line 0: clamped") << QStringList{"--line=0", "--column=3"} << "0,2";
    QTest::newRow("negative values: clamped") << QStringList{"--line=-3", "--column=-2"} << "0,0";
}

void ZazodAppStartupTest::cursorOptions()
{
    QFETCH(QStringList, options);
    QFETCH(QString, cursor);
    QByteArray input;
    for (int i = 0; i < 20; ++i) {
        input += "abcdefghij\n";
    }
    const Run run = runHelper(QStringList{"--stdin"} + options, input);
    QVERIFY2(run.status == 0, qPrintable(run.dump()));
    QCOMPARE(run.value("cursor"), cursor);
}

void ZazodAppStartupTest::temporaryFilesGoAtQuit_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("files");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("one file") << QStringList{"+tempfile"} << 1 << true;
    QTest::newRow("three files") << QStringList{"+tempfile"} << 3 << true;
    QTest::newRow("without the option") << QStringList() << 2 << false;
    QTest::newRow("changed on disk while open") << QStringList{"+tempfile", "+touch"} << 2 << false;
}

void ZazodAppStartupTest::temporaryFilesGoAtQuit()
{
    QFETCH(QStringList, options);
    QFETCH(int, files);
    QFETCH(bool, deleted);
    // The documents are still open when the application quits.
    QStringList paths;
    for (int i = 0; i < files; ++i) {
        const QString path = file(QStringLiteral("quit%1.txt").arg(i), "temporary\n");
        QFile handle(path);
        QVERIFY(handle.open(QIODevice::ReadWrite));
        QVERIFY(handle.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        paths << path;
    }
    const Run run = runHelper(options + paths);
    QVERIFY2(run.status == 0, qPrintable(run.dump()));
    QCOMPARE(run.value("documents"), QString::number(files));
    for (const QString &path : qAsConst(paths)) {
        QVERIFY2(QFile::exists(path) != deleted, qPrintable(path + QLatin1Char('\n') + run.dump()));
    }
}

void ZazodAppStartupTest::noEditorComponent()
{
    const Run run = runHelper({QStringLiteral("+no-editor"), QStringLiteral("+accept")});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.values("request"), QStringList() << QStringLiteral("message box|error||A Vexa text-editor component "
                                                                    "could not be found.\nPlease check your Vexa "
                                                                    "installation."));
    QCOMPARE(run.value("shouldExit"), QStringLiteral("<none>"));
}

void ZazodAppStartupTest::sessionManagementRestore_data()
{
    QTest::addColumn<QString>("windowsGroup");
    QTest::addColumn<QString>("windows");
    QTest::newRow("two windows saved") << "[Number]\nNumberOfWindows=2\n" << "2";
    QTest::newRow("no window count: one") << "" << "1";
}

void ZazodAppStartupTest::sessionManagementRestore()
{
    QFETCH(QString, windowsGroup);
    QFETCH(QString, windows);
    const QString a = file(QStringLiteral("restore-a.txt"), "restored a\n");
    const QString b = file(QStringLiteral("restore-b.txt"), "restored b\n");
    const QString saved = file(QStringLiteral("saved-state"),
                               (QStringLiteral("[General]\nLast Session=work.orviksession\n\n") + windowsGroup
                                + QStringLiteral("\n[Open Documents]\nCount=2\n\n[Document 0]\nURL=file://%1\n\n"
                                                 "[Document 1]\nURL=file://%2\n")
                                      .arg(a, b))
                                   .toUtf8());
    // No session choice: the URLs of the command line are not even looked at.
    const Run run = runHelper({QStringLiteral("+restore=") + saved, QStringLiteral("+decline")});
    QVERIFY2(run.status == 0, qPrintable(run.dump()));
    QCOMPARE(run.value("restored"), QStringLiteral("yes"));
    QCOMPARE(run.value("chooser"), QStringLiteral("<none>"));
    QCOMPARE(run.value("shouldExit"), QStringLiteral("no"));
    QCOMPARE(run.value("registered"), QStringLiteral("yes"));
    QCOMPARE(run.value("session"), QStringLiteral("work.orviksession"));
    QCOMPARE(run.value("windows"), windows);
    QCOMPARE(run.value("documents"), QStringLiteral("2"));
    QCOMPARE(run.value("document 0 text"), QStringLiteral("restored a\n"));
    QCOMPARE(run.value("document 1 text"), QStringLiteral("restored b\n"));
    QCOMPARE(run.values("request"), QStringList()
                                        << QStringLiteral("dialog|VProgressDialog|Starting Up|Reopening files "
                                                          "from the last session..."));
}

QTEST_GUILESS_MAIN(ZazodAppStartupTest)

#include "orvikappstartuptest.moc"
