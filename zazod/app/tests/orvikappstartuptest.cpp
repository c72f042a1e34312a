// The application object's start-up from a command line, each case in a
// process of its own: the session choice, the declined chooser, folders among
// the URLs, the encoding, standard input, the cursor options and the missing
// editor component.

#include "vexatest.h"

#include <vurl.h>

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// The helper's "key: value" lines, in order.
struct Run {
    // Stays -1 until runHelper stores the result of runProgram, so a Run that was not filled
    // cannot pass for a successful exit with 0.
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
    // Collects the values of a repeated key in output order, which lets a test check that one
    // message directly follows another. A key that does not occur gives an empty list, and the
    // tests use that to show that no dialog was requested.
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
    // Puts the whole run into one string for the failure message of QVERIFY2, since the helper's
    // output is otherwise lost once the Run goes out of scope.
    QString dump() const
    {
        QStringList text;
        for (const auto &line : lines) {
            text << line.first + QStringLiteral(": ") + line.second;
        }
        return QStringLiteral("status %1\n").arg(status) + text.join(QLatin1Char('\n'));
    }
};

// Undoes the escaping that keeps a value with line breaks on one output line. Backslash and n
// become a newline; a backslash before another character gives that character, so two backslashes
// and an n become one backslash and an n. That needs a single pass from left to right: replacing
// the pairs in separate passes would misread that case. A lone backslash at the end is kept.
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

// Starts the helper program with the arguments, feeds it the input and parses what it prints.
// Splitting at raw newlines comes before unescaping, otherwise a document text of several lines
// would break into pieces without a key.
Run runHelper(const QStringList &arguments, const QByteArray &input = QByteArray())
{
    Run run;
    QByteArray output;
    run.status = VexaTest::runProgram(QStringLiteral(ORVIK_APP_HELPER), arguments, input, &output);
    for (const QByteArray &raw : output.split('\n')) {
        const QString line = QString::fromUtf8(raw);
        // Only the first ": " separates key and value. "debug: Setting ZAZOD_PID: '12'" gives the
        // key "debug" and the value "Setting ZAZOD_PID: '12'". Output without a separator, or with
        // nothing before it, is dropped, and so is the empty piece after the last newline.
        const int colon = line.indexOf(QLatin1String(": "));
        if (colon > 0) {
            run.lines.append(qMakePair(line.left(colon), unescaped(line.mid(colon + 2))));
        }
    }
    return run;
}
}

// Qt Test runs the private slots in the order declared and calls a "_data" slot before its test,
// which then runs once for each row. The tests share only the temporary directory; application
// state lives in the helper process and ends with it. Arguments starting with "+" steer the
// helper, the others are the command line under test.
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
    void badValuesStartAndQuit_data();
    void badValuesStartAndQuit();
    void largeSessionAnswersQuitWhileRestoring();

private:
    QString file(const QString &name, const QByteArray &bytes);
    QTemporaryDir m_dir;
};

// When this check fails, Qt Test does not go on to the test functions, which would otherwise try
// to write their files into a directory that does not exist.
void ZazodAppStartupTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// Writes a file into the shared directory and returns its path, or an empty string if writing
// failed. A name used again refers to the same file, so tests with several rows rewrite their
// files before each run. The directory goes away with the test object.
QString ZazodAppStartupTest::file(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    return VexaTest::writeFile(path, bytes) ? path : QString();
}

// With neither a URL nor a session option the chooser comes up, and "+accept" answers it. What is
// checked afterwards is the state of a normal start: registered, one window, one document, the
// cursor at the start and no dialog request.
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
    // The process id differs from run to run, so the message is matched by pattern, anchored at
    // both ends, and not compared as text.
    QVERIFY2(!debug.filter(QRegExp(QStringLiteral("^Setting ZAZOD_PID: '\\d+'$"))).isEmpty(), qPrintable(run.dump()));
    QVERIFY2(debug.contains(QStringLiteral("ZazodApplication::init finished successful")), qPrintable(run.dump()));
    QCOMPARE(run.values("request"), QStringList());
}

// An empty session column stands for the anonymous session. "+accept" is in every row, including
// those that expect no chooser, so a chooser that comes up there is answered and the test reports
// it as a mismatch.
void ZazodAppStartupTest::sessionChoice_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("session");
    QTest::addColumn<bool>("chooser");
    const QString url = QStringLiteral("file:///nowhere/at/all.txt");
    QTest::newRow("startanon") << QStringList{"--startanon", "+accept"} << "" << false;
    QTest::newRow("startanon wins over start") << QStringList{"--start=work", "--startanon", "+accept"} << "" << false;
    QTest::newRow("start") << QStringList{"--start=work", "+accept"} << "work.orviksession" << false;
    // The name is percent-encoded before the extension is added, and the dot is encoded along with
    // the space: "notes 2014.old" becomes "notes%202014%2Eold" and then gets ".orviksession". The
    // only plain dot left is the one before the extension.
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

// Declining is a regular way out: the process still ends with status 0, but the application asks
// to exit, does not register and has no window.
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
    // This has to come before the comparison that uses the index. With the message missing,
    // indexOf gives -1, and declined + 1 would be 0, which a "startupZazod returned false" in
    // first place would match.
    QVERIFY2(declined >= 0, qPrintable(run.dump()));
    QCOMPARE(debug.indexOf(QStringLiteral("startupZazod returned false")), declined + 1);
    QVERIFY2(!debug.contains(QStringLiteral("ZazodApplication::init finished successful")), qPrintable(run.dump()));
}

// The folder stands between two files on purpose: the second file can only open if the refusal of
// the folder does not end the handling of the remaining URLs. The expected message shows the
// folder's URL with a slash at its end.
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
    // The document reports the codec's own name and not the one typed, so the alias "latin1" comes
    // back as "ISO-8859-1". An empty expected value means the encoding that a start without the
    // option would use.
    QTest::newRow("a known codec, by alias") << "--encoding=latin1" << "ISO-8859-1";
    QTest::newRow("another one") << "--encoding=ISO-8859-15" << "ISO-8859-15";
    QTest::newRow("no such codec: the default") << "--encoding=no-such-codec" << "";
}

void ZazodAppStartupTest::encoding()
{
    QFETCH(QString, option);
    QFETCH(QString, expected);
    const QString path = file(QStringLiteral("encoded.txt"), "plain\n");
    // A run without the option supplies the default encoding, which depends on the environment.
    // The row with the unknown codec is compared with this result instead of a fixed name, and it
    // must not raise a dialog either.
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
    // The document gets a newline after the last line even where the input has none, so "x"
    // becomes "x\n". Empty input has no line to end and leaves the document empty.
    QTest::newRow("one letter, no newline") << QStringList() << QByteArray("x") << "x\n";
    QTest::newRow("empty input") << QStringList() << QByteArray() << "";
    // The byte e9 is é in ISO-8859-1; the expected text spells the same letter in UTF-8, as the
    // two bytes c3 a9.
    QTest::newRow("given encoding") << QStringList{"--encoding=ISO-8859-1"} << QByteArray("caf\xe9\n")
                                    << QString::fromUtf8("caf\xc3\xa9\n");
    // The byte ff cannot occur in UTF-8 and turns into the replacement character U+FFFD, while the
    // text around it is kept. The literal is split after ff because a hex escape takes in every
    // hex digit that follows it, and the b would become part of the number.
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
    // One document is expected for empty input too, so the text check that follows has a document
    // to look at in every row.
    QCOMPARE(run.value("documents"), QStringLiteral("1"));
    QCOMPARE(run.value("document 0 text"), text);
}

// The options count from 1 and the reported position from 0: "--line=10" gives 9, "--column=5"
// gives 4, and an option left out gives 0. Zero, negative values and text that is no number all
// end at 0, not at a position below it.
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

// The files go only when the option is given and they did not change while open. The last row
// combines the option with a change on disk and expects the files to stay.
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
        // ReadWrite keeps the content, where WriteOnly alone would empty the file. The file has to
        // be open for setFileTime. Moving the modification time back a minute makes a change
        // during the run show as a different time, even on a file system with coarse time stamps.
        QFile handle(path);
        QVERIFY(handle.open(QIODevice::ReadWrite));
        QVERIFY(handle.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        paths << path;
    }
    const Run run = runHelper(options + paths);
    QVERIFY2(run.status == 0, qPrintable(run.dump()));
    // Checked before the files, because a file that was not opened would also still exist and make
    // the rows that expect survival pass for the wrong reason.
    QCOMPARE(run.value("documents"), QString::number(files));
    for (const QString &path : qAsConst(paths)) {
        // Both sides are booleans, so this reads: the file exists exactly when it was not to be
        // deleted.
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

// The second row leaves out the [Number] group altogether; the restore then has to fall back to
// one window.
void ZazodAppStartupTest::sessionManagementRestore_data()
{
    QTest::addColumn<QString>("windowsGroup");
    QTest::addColumn<QString>("windows");
    QTest::newRow("two windows saved") << "[Number]\nNumberOfWindows=2\n" << "2";
    QTest::newRow("no window count: one") << "" << "1";
}

// Writes a saved state with a session name, a window count and two documents, and starts the
// helper from it. "+decline" acts as a tripwire: if the chooser came up, it would be refused and
// the checks for "shouldExit" and "registered" would fail.
void ZazodAppStartupTest::sessionManagementRestore()
{
    QFETCH(QString, windowsGroup);
    QFETCH(QString, windows);
    const QString a = file(QStringLiteral("restore-a.txt"), "restored a\n");
    const QString b = file(QStringLiteral("restore-b.txt"), "restored b\n");
    // The arg() call applies to the last literal only, so the window group is inserted unchanged.
    // Passing both paths in one call replaces the two markers in a single pass, and a percent sign
    // in the first path cannot be taken for the second marker.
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

namespace
{
// One start in a home of its own: the user's settings, the session "s" it
// starts into (the last session) and one document of that session.
struct Home {
    // The directory is removed when the Home goes out of scope, so files are to be read back while
    // it is alive. QTemporaryDir cannot be copied, hence a Home is passed by reference.
    QTemporaryDir dir;
    QString config() const { return dir.filePath(QStringLiteral("config")); }
    QString data() const { return dir.filePath(QStringLiteral("data")); }
    QString settingsPath() const { return config() + QStringLiteral("/zazodrc"); }
    QString sessionPath() const { return data() + QStringLiteral("/zazod/sessions/s.orviksession"); }
    QString documentPath() const { return dir.filePath(QStringLiteral("kept.txt")); }
};

// Runs the helper in that home: it starts, then chooses File > Quit.
Run runInHome(const Home &home, const QStringList &arguments)
{
    // The variables are set in this process for the length of the run, to reach the helper through
    // its environment, and are then written again with the values read here. Without them the
    // helper would use the settings and sessions of whoever runs the test.
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    const QByteArray data = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.config()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.data()));
    const Run run = runHelper(arguments);
    qputenv("XDG_CONFIG_HOME", config);
    qputenv("XDG_DATA_HOME", data);
    return run;
}

// The entries of a group of an INI file, read as text.
QMap<QString, QString> groupOf(const QString &path, const QString &group)
{
    QMap<QString, QString> entries;
    const QStringList lines = QString::fromUtf8(VexaTest::readFile(path)).split(QLatin1Char('\n'));
    bool inGroup = false;
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1Char('['))) {
            // The whole line has to match, so "Document 1" does not pick up "[Document 10]". Every
            // other header ends the group.
            inGroup = line == QLatin1Char('[') + group + QLatin1Char(']');
        } else if (inGroup && line.contains(QLatin1Char('='))) {
            entries.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
        }
    }
    return entries;
}
}

void ZazodAppStartupTest::badValuesStartAndQuit_data()
{
    QTest::addColumn<QByteArray>("settings"); // more of the user's zazodrc
    QTest::addColumn<QByteArray>("count"); // "Count" of the session's one document
    QTest::addColumn<QByteArray>("session"); // more of the session file
    QTest::addColumn<bool>("restored"); // whether the document comes back

    // Every number with its neighbours: negative, zero, one past the range,
    // the largest 32- and 64-bit numbers, no number. The offscreen screen is
    // 800 x 600.
    const QList<QByteArray> numbers{"-1", "0", "801", "2147483647", "9223372036854775807", "wide"};
    for (const QByteArray &n : numbers) {
        // The keys carry the screen size in their names, "Width 800" and "Height 600", so they are
        // read only on a screen of that size. The test checks the reported screen for this reason.
        QTest::newRow("settings: size " + n) << "[MainWindow]\nWidth 800=" + n + "\nHeight 600=" + n + "\n"
                                             << QByteArray("1") << QByteArray() << true;
        QTest::newRow("session: window size " + n)
            << QByteArray() << QByteArray("1") << "[MainWindow0]\nWidth 800=" + n + "\nHeight 600=" + n + "\n"
            << true;
        QTest::newRow("session: window settings size " + n)
            << QByteArray() << QByteArray("1") << "[MainWindow0 Settings]\nWidth 800=" + n + "\nHeight 600=" + n + "\n"
            << true;
        QTest::newRow("session: window state " + n)
            << QByteArray() << QByteArray("1") << "[MainWindow0 Settings]\nWindowState=" + n + "\n"
            << true;
        QTest::newRow("session: view space keys " + n)
            << QByteArray() << QByteArray("1")
            << "[MainWindow0]\nActive ViewSpace=" + n
                   + "\n[MainWindow0-Splitter 0]\nChildren=MainWindow0-ViewSpace "
                     "0\nSizes="
                   + n + "," + n + "\nOrientation=" + n + "\n[MainWindow0-ViewSpace 0]\nCount=" + n + "\n"
            << true;
    }
    const QList<QByteArray> counts{"-1", "0", "2", "100000", "2147483647", "9223372036854775807", "many"};
    for (const QByteArray &n : counts) {
        // QByteArray::toInt gives 0 for text and for numbers beyond 32 bits, so "many" and
        // 9223372036854775807 count as unreadable, like -1 and 0, and the document does not come
        // back. 2, 100000 and 2147483647 are read, although the file holds one document.
        const bool read = n.toInt() > 0;
        QTest::newRow("session: document count " + n) << QByteArray() << n << QByteArray() << read;
        QTest::newRow("session: window count " + n)
            << QByteArray() << QByteArray("1") << "[Open MainWindows]\nCount=" + n + "\n"
            << true;
    }
    // Builds a chain in which splitter n holds view space n and splitter n + 1, so reading it back
    // goes 10,000 levels deep. The last one, 9999, names splitter 10000, for which there is no
    // group.
    QByteArray nested = "[MainWindow0]\nActive ViewSpace=0\n";
    for (int n = 0; n < 10000; ++n) {
        nested += "[MainWindow0-Splitter " + QByteArray::number(n) + "]\nChildren=MainWindow0-ViewSpace "
                  + QByteArray::number(n) + ",MainWindow0-Splitter " + QByteArray::number(n + 1) + "\n"
                  + "[MainWindow0-ViewSpace " + QByteArray::number(n) + "]\nCount=1\n";
    }
    QTest::newRow("session: 10,000 nested split views") << QByteArray() << QByteArray("1") << nested << true;
}

void ZazodAppStartupTest::badValuesStartAndQuit()
{
    QFETCH(QByteArray, settings);
    QFETCH(QByteArray, count);
    QFETCH(QByteArray, session);
    QFETCH(bool, restored);

    Home home;
    QVERIFY(home.dir.isValid());
    const QByteArray text = "kept as it is\n";
    QVERIFY(VexaTest::writeFile(home.documentPath(), text));
    // The URL is built once and used both in the session file and in the later comparison, so the
    // two agree on how the path is written.
    const QByteArray url = VUrl::fromPath(home.documentPath()).url().toUtf8();
    // "Startup Session=last" leads straight into session "s" without a chooser. The row's settings
    // follow the [General] entries, so they have to begin with a group header of their own.
    QVERIFY(VexaTest::writeFile(home.settingsPath(),
                                "[General]\nStartup Session=last\nLast Session=s.orviksession\n" + settings));
    // The session's own window groups count only where it lists its windows.
    const QByteArray windows = session.contains("[Open MainWindows]") ? QByteArray() : "[Open MainWindows]\nCount=1\n";
    QVERIFY(VexaTest::writeFile(home.sessionPath(), "[Open Documents]\nCount=" + count + "\n[Document 0]\nURL=" + url
                                                        + "\n" + windows + session));

    const Run run = runInHome(home, {QStringLiteral("+quit")});
    QVERIFY2(run.status == 0, qPrintable(run.dump()));
    QCOMPARE(run.value("screen"), QStringLiteral("800x600"));
    QCOMPARE(run.value("window shown"), QStringLiteral("yes"));
    QCOMPARE(run.value("quit answered"), QStringLiteral("yes"));
    const QStringList size = run.value("window size").split(QLatin1Char('x'));
    QCOMPARE(size.size(), 2);
    QVERIFY2(size.at(0).toInt() > 0 && size.at(0).toInt() <= 800 && size.at(1).toInt() > 0 && size.at(1).toInt() <= 600,
             qPrintable(run.dump()));

    // The document is as it was; the session saved at the quit keeps it.
    QCOMPARE(VexaTest::readFile(home.documentPath()), text);
    // The count is 1 in every row. Counts above the real number do not add documents, and where
    // the count was unreadable one document without a URL is open instead, which is why the next
    // check then expects an empty URL.
    QCOMPARE(groupOf(home.sessionPath(), QStringLiteral("Open Documents")).value(QStringLiteral("Count")),
             QStringLiteral("1"));
    QCOMPARE(groupOf(home.sessionPath(), QStringLiteral("Document 0")).value(QStringLiteral("URL")),
             restored ? QString::fromUtf8(url) : QString());
    // The window size the settings keep for the next start is no larger than
    // the screen, whatever size was stored before.
    if ((settings + session).contains("Width 800")) {
        const QMap<QString, QString> window = groupOf(home.settingsPath(), QStringLiteral("MainWindow"));
        // An entry that is absent reads as 0 and is within the limit; the check is aimed at an
        // oversized value being carried over, such as 2147483647.
        QVERIFY2(window.value(QStringLiteral("Width 800")).toInt() <= 800, qPrintable(run.dump()));
        QVERIFY2(window.value(QStringLiteral("Height 600")).toInt() <= 600, qPrintable(run.dump()));
    }
}

// Quits while documents are still waiting to be restored, which must neither block the quit nor
// cut the saved session down to the part already opened.
void ZazodAppStartupTest::largeSessionAnswersQuitWhileRestoring()
{
    Home home;
    QVERIFY(home.dir.isValid());
    // The number has to be large enough for the restore to be unfinished when the quit comes; the
    // check of "still to restore at quit" fails if it is not.
    const int documents = 1000;
    QByteArray session = "[Open Documents]\nCount=" + QByteArray::number(documents) + "\n";
    for (int i = 0; i < documents; ++i) {
        // Untitled documents, each with a mark of its own that the session keeps.
        session += "[Document " + QByteArray::number(i) + "]\nURL=\nMarker=" + QByteArray::number(i) + "\n";
    }
    QVERIFY(VexaTest::writeFile(home.settingsPath(), "[General]\nStartup Session=last\nLast Session=s.orviksession\n"));
    QVERIFY(VexaTest::writeFile(home.sessionPath(), session));

    const Run run = runInHome(home, {QStringLiteral("+quit")});
    QVERIFY2(run.status == 0, qPrintable(run.dump()));
    QCOMPARE(run.value("window shown"), QStringLiteral("yes"));
    QVERIFY2(run.value("still to restore at quit").toInt() > 0, qPrintable(run.dump()));
    QCOMPARE(run.value("quit answered"), QStringLiteral("yes"));

    // Quitting saved the session whole: what was restored and what was still to come.
    QCOMPARE(groupOf(home.sessionPath(), QStringLiteral("Open Documents")).value(QStringLiteral("Count")),
             QString::number(documents));
    // The last group, "Document 999" with Marker 999, stands for the end of the list. Finding its
    // marker shows that the group's content was kept, not only the count.
    const QString last = QStringLiteral("Document %1").arg(documents - 1);
    QCOMPARE(groupOf(home.sessionPath(), last).value(QStringLiteral("Marker")), QString::number(documents - 1));
}

// The test itself needs no GUI application, since the windows belong to the helper process.
QTEST_GUILESS_MAIN(ZazodAppStartupTest)

#include "orvikappstartuptest.moc"
