// The script manager's indentation scripts: reading headers, the scan over
// the data folders with its header cache, the lookups of the indenters,
// what indentation scripts answer, and the shipped Python rules.

#include "orvikdocument.h"
#include "orvikcmd.h"
#include "orvikcommandlinescript.h"
#include "orvikglobal.h"
#include "orvikundomanager.h"
#include "orvikindentscript.h"
#include "orvikscriptmanager.h"
#include "orvikview.h"
#include "scripttestsupport.h"
#include "syntaxtestdata.h"

#include "messagecapture.h"

#include <vconfig.h>
#include <vconfiggroup.h>

#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QtTest>

using ScriptTest::StderrCapture;
using ScriptTest::writeData;
using SyntaxTest::touch;

namespace
{
QByteArray indentScript(const QByteArray &headerLines, const QByteArray &body = QByteArray())
{
    return "/* zazod-script\n" + headerLines + " */\n" + body;
}

// Must name the same file that cacheSkipsUnchangedFiles() opens through VConfig. cleanup() deletes
// it, and cacheUnwritable() puts a folder in its place.
QString cachePath()
{
    return QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("orvikscriptingrc"));
}
}

// QtTest runs the slots in the order declared here, initTestCase() once before them and cleanup()
// after each test function and each data row. A slot ending in _data fills the table for the slot
// of the same name. The script manager is shared by the whole process, so what one test collected
// stays in it until the next collect(); tests that look at its scripts therefore scan first.
class ZazodScriptManagerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void headers_data();
    void headers();
    void unreadableOrHeaderless();
    void scan();
    void cacheSkipsUnchangedFiles();
    void cacheWrittenForEveryFile();
    void cacheUnwritable();
    void indenterByPriority_data();
    void indenterByPriority();
    void answers_data();
    void answers();
    void triggerCharactersReadOnce();
    void shippedPython_data();
    void shippedPython();
    void commandScan();
    void commandExec_data();
    void commandExec();
    void commandHelp_data();
    void commandHelp();
    void commandRangeTakesWholeLines();
    void commandActionInfo();
    void shippedLineCommands_data();
    void shippedLineCommands();

private:
    // The tests look scripts up again through this after every collect() and keep no script
    // pointer from before a scan, since a scan replaces the list.
    ZazodScriptManager *manager() const { return ZazodGlobal::self()->scriptManager(); }
};

void ZazodScriptManagerTest::initTestCase()
{
    // Several tests compare the debug messages of the scan and of the scripts. With their
    // categories switched off, there would be no text to capture.
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.*.debug=true"));
    // A failure here makes QtTest skip all the other tests, so they can use manager() without a
    // null check.
    QVERIFY(manager());
}

// Runs after a failed test as well, so files from a test that stopped halfway don't reach the next
// scan.
void ZazodScriptManagerTest::cleanup()
{
    // Only the test's own data folders go. The shipped scripts are found elsewhere, which is why
    // later scans still list "python".
    QDir(ScriptTest::dataDir(QStringLiteral("indentation"))).removeRecursively();
    QDir(ScriptTest::dataDir(QStringLiteral("commands"))).removeRecursively();
    // Without this, entries with old file times could answer for the next test. QFile::remove()
    // deletes files only, so a folder at this path has to be removed by the test that made it.
    QFile::remove(cachePath());
}

// Each expected pair is written "key=value", and the list is in sorted order because headers()
// sorts what it got.
void ZazodScriptManagerTest::headers_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("pairs");
    QTest::newRow("asterisk lines") << QByteArray("/* zazod-script\n * name: My Style\n * author: A B\n */\n")
                                    << QStringList{"author=A B", "name=My Style"};
    // The author line comes after the lone asterisk and must not show up in the result. The
    // comment is never closed, which doesn't matter to the parser.
    QTest::newRow("an asterisk alone ends it")
        << QByteArray("/* zazod-script\n * name: x\n *\n * author: y\n") << QStringList{"name=x"};
    QTest::newRow("a line starting with a colon ends it")
        << QByteArray("// zazod-script\n// name: x\n: author: y\n") << QStringList{"name=x"};
    QTest::newRow("an empty line ends it")
        << QByteArray("// zazod-script\n// name: x\n\n// author: y\n") << QStringList{"name=x"};
    // Only the first colon splits the line: "author" is the key, and the second colon remains part
    // of "Jo <jo@x>: maintainer".
    QTest::newRow("later colons stay in the value") << QByteArray("// zazod-script\n// author: Jo <jo@x>: maintainer\n")
                                                    << QStringList{"author=Jo <jo@x>: maintainer"};
    // The second value replaces the first, so the last line with a key wins.
    QTest::newRow("a repeated key") << QByteArray("// zazod-script\n// name: one\n// name: two\n")
                                    << QStringList{"name=two"};
    // The parser doesn't know where the comment ends. "var o = { a: 1 };" has a colon, so it is
    // split into the key "var o = { a" and the value "1 };", and "end", which has none, stops the
    // reading. Scripts need an empty line after their header to avoid such pairs.
    QTest::newRow("a code line with a colon") << QByteArray("// zazod-script\n// name: x\nvar o = { a: 1 };\nend\n")
                                              << QStringList{"name=x", "var o = { a=1 };"};
    // What stands before the first letter is dropped from a key. "// 12" has no letter, so the key
    // is empty and the pair prints as "=x". Reading goes on with the next line.
    QTest::newRow("no letter before the colon")
        << QByteArray("// zazod-script\n// 12: x\n// name: y\n") << QStringList{"=x", "name=y"};
    // The first line is only searched for the marker. It gives no pair itself, whatever else it
    // contains.
    QTest::newRow("the marker anywhere in the first line")
        << QByteArray("var x; // zazod-script here\n * name: x\n") << QStringList{"name=x"};
    // A header without pairs is still a header: the parser returns true and leaves the hash empty.
    // The missing line break at the end is fine too.
    QTest::newRow("only the header line") << QByteArray("// zazod-script") << QStringList();
}

// Calls the static parser directly on a temporary file, so neither the data folders nor the cache
// plays a part.
void ZazodScriptManagerTest::headers()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, pairs);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.js"));
    QVERIFY(VexaTest::writeFile(path, content));
    QHash<QString, QString> parsed;
    QVERIFY(ZazodScriptManager::parseMetaInformation(path, parsed));
    QStringList got;
    for (auto it = parsed.constBegin(); it != parsed.constEnd(); ++it)
        got << it.key() + QLatin1Char('=') + it.value();
    // The order of a QHash is not fixed and can differ from run to run, so the list is sorted
    // before it is compared.
    got.sort();
    QCOMPARE(got, pairs);
}

// Both ways to fail must return false, leave the hash alone and say why in a debug message.
void ZazodScriptManagerTest::unreadableOrHeaderless()
{
    QTemporaryDir dir;
    const QString headerless = dir.filePath(QStringLiteral("plain.js"));
    // This line would give a pair below a header. Here it is the first line and has no marker, so
    // it must be ignored.
    QVERIFY(VexaTest::writeFile(headerless, "// name: x\n"));
    VexaTest::MessageCapture messages;
    QHash<QString, QString> pairs;
    QVERIFY(!ZazodScriptManager::parseMetaInformation(headerless, pairs));
    QVERIFY(!ZazodScriptManager::parseMetaInformation(dir.filePath(QStringLiteral("missing.js")), pairs));
    // One hash went through both calls, so this proves that neither failure left a pair behind.
    QVERIFY2(pairs.isEmpty(), qPrintable(QStringList(pairs.keys()).join(QLatin1Char('|'))));
    const QStringList lines = messages.texts(QtDebugMsg);
    // The two spaces are deliberate: the message text ends in one and QDebug puts another between
    // the items it prints. QDebug also adds the quotes around the path.
    QVERIFY2(lines.contains(QStringLiteral("Script parse error: No header found in  \"%1\"").arg(headerless)),
             qPrintable(lines.join(QLatin1Char('\n'))));
    QVERIFY2(lines.contains(QStringLiteral("Script parse error: Cannot open file  \"%1\"")
                                .arg(dir.filePath(QStringLiteral("missing.js")))),
             qPrintable(lines.join(QLatin1Char('\n'))));
}

// Puts one usable script beside four special cases, scans once, then checks which were listed and
// what their headers hold.
void ZazodScriptManagerTest::scan()
{
    const QString folder = QStringLiteral("indentation");
    // Priority 1: above the shipped C-style script, which indents C++ too.
    QVERIFY2(!writeData(folder, QStringLiteral("mystyle.v2.js"),
                        indentScript(" * name: C Style\n * indent-languages: C,C++\n * revision: 7\n * author: A\n"
                                     " * priority: 1\n"))
                  .isEmpty(),
             "mystyle.v2.js could not be written");
    // The header is valid but the code has a syntax error. The script must be listed all the same,
    // because a scan reads only the header; the last check of this test relies on it.
    QVERIFY2(!writeData(folder, QStringLiteral("broken.js"), indentScript(" * name: Broken\n", "var = ;\n")).isEmpty(),
             "broken.js could not be written");
    // The path is kept because the message about the missing name quotes it.
    const QString nameless = writeData(folder, QStringLiteral("nameless.js"), indentScript(" * author: x\n"));
    QVERIFY2(!writeData(folder, QStringLiteral("noheader.js"), "function indent() {}\n").isEmpty(),
             "noheader.js could not be written");
    // The header would do for a script. Only the file ending keeps this one out of the list.
    QVERIFY2(!writeData(folder, QStringLiteral("notes.txt"), indentScript(" * name: Text\n")).isEmpty(),
             "notes.txt could not be written");

    // Has to exist before collect(), since it sees only messages sent during its life.
    VexaTest::MessageCapture messages;
    manager()->collect(true);
    QStringList names;
    // The names listed here are base names, cut at the first dot: "mystyle.v2.js" appears as
    // "mystyle", and that is also the key for indentationScript().
    for (int i = 0; i < manager()->indentationScriptCount(); ++i)
        names << manager()->indentationScriptByIndex(i)->indentHeader()->baseName();
    QVERIFY2(names.contains(QStringLiteral("mystyle")), qPrintable(names.join(QLatin1Char(','))));
    QVERIFY2(names.contains(QStringLiteral("broken")), qPrintable(names.join(QLatin1Char(','))));
    QVERIFY2(names.contains(QStringLiteral("python")), qPrintable(names.join(QLatin1Char(','))));
    QVERIFY2(!names.contains(QStringLiteral("nameless")), qPrintable(names.join(QLatin1Char(','))));
    QVERIFY2(!names.contains(QStringLiteral("noheader")), qPrintable(names.join(QLatin1Char(','))));
    QVERIFY2(!names.contains(QStringLiteral("notes")), qPrintable(names.join(QLatin1Char(','))));
    const QStringList lines = messages.texts(QtDebugMsg);
    const int skipped = lines.indexOf(
        QStringLiteral("Script value error: No name specified in script meta data:  \"%1\"").arg(nameless));
    QVERIFY2(skipped >= 0, qPrintable(lines.join(QLatin1Char('\n'))));
    // The second message must follow the first directly. value() returns an empty string past the
    // end of the list, so a missing message fails the comparison instead of stopping the program.
    QCOMPARE(lines.value(skipped + 1), QStringLiteral("-> skipping indenter"));

    ZazodIndentScript *cstyle = manager()->indentationScript(QStringLiteral("mystyle"));
    QVERIFY(cstyle);
    // Lookup by base name respects case, unlike the lookup by language below, where "c++" finds a
    // script that lists "C++".
    QVERIFY(!manager()->indentationScript(QStringLiteral("MyStyle")));
    QCOMPARE(cstyle->indentHeader()->name(), QStringLiteral("C Style"));
    QCOMPARE(cstyle->indentHeader()->indentLanguages(), (QStringList{"C", "C++"}));
    QCOMPARE(cstyle->generalHeader()->revision(), 7);
    QCOMPARE(cstyle->generalHeader()->author(), QStringLiteral("A"));
    QCOMPARE(cstyle->generalHeader()->scriptType(), IndentationKind);
    QCOMPARE(manager()->indenter(QStringLiteral("c++")), cstyle);
    // Nothing was evaluated: the broken script still scanned.
    QVERIFY(!manager()->indentationScript(QStringLiteral("broken"))->engine());
}

void ZazodScriptManagerTest::cacheSkipsUnchangedFiles()
{
    const QString folder = QStringLiteral("indentation");
    const QString path = writeData(folder, QStringLiteral("cached.js"), indentScript(" * name: First\n"));
    // The cache decides by the file's modification time, so the test sets it by hand. With the
    // real time, two writes could fall into the same second or into different ones.
    QVERIFY(touch(path, 1600000000));
    // cleanup() has removed the cache, so this first scan has to read the file even without being
    // forced, and it stores the time and the header for the next steps.
    manager()->collect(false);
    QCOMPARE(manager()->indentationScript(QStringLiteral("cached"))->indentHeader()->name(), QStringLiteral("First"));

    // Same time, new text: the cache answers and the file is not read.
    QVERIFY(VexaTest::writeFile(path, indentScript(" * name: Second\n")));
    // Writing the file changed its time. It must be set back before the scan, or the new time
    // alone would cause a fresh read.
    QVERIFY(touch(path, 1600000000));
    manager()->collect(false);
    QCOMPARE(manager()->indentationScript(QStringLiteral("cached"))->indentHeader()->name(), QStringLiteral("First"));

    // A new time makes it read again.
    QVERIFY(touch(path, 1600000100));
    manager()->collect(false);
    QCOMPARE(manager()->indentationScript(QStringLiteral("cached"))->indentHeader()->name(), QStringLiteral("Second"));

    // A cache of another version is read from the files again.
    QVERIFY(VexaTest::writeFile(path, indentScript(" * name: Third\n")));
    // The time equals the one in the cache, so only the changed version below can make the scan
    // read the file.
    QVERIFY(touch(path, 1600000100));
    {
        // The braces end this object before the next scan, and sync() has put the changed version
        // on disk by then. A change held only in memory might not be seen by collect().
        VConfig cache(QStringLiteral("orvikscriptingrc"), VConfig::NoGlobals);
        VConfigGroup(&cache, "General").writeEntry("zazod-version", QStringLiteral("1.0"));
        cache.sync();
    }
    manager()->collect(false);
    QCOMPARE(manager()->indentationScript(QStringLiteral("cached"))->indentHeader()->name(), QStringLiteral("Third"));

    // A forced scan reads every file.
    QVERIFY(VexaTest::writeFile(path, indentScript(" * name: Fourth\n")));
    // Again the time already in the cache. An unforced scan would still answer "Third", as the
    // second step of this test shows for "First".
    QVERIFY(touch(path, 1600000100));
    manager()->collect(true);
    QCOMPARE(manager()->indentationScript(QStringLiteral("cached"))->indentHeader()->name(), QStringLiteral("Fourth"));
}

void ZazodScriptManagerTest::cacheWrittenForEveryFile()
{
    // The path becomes part of a group name in the cache, so a space and a letter outside ASCII
    // test how it is written. "high" is no number, so the header object reports priority 0 while
    // the cache keeps the text as it was.
    const QString path = writeData(QStringLiteral("indentation"), QStringLiteral("my style é.js"),
                                   indentScript(" * name: Mine\n * priority: high\n"));
    QVERIFY(touch(path, 1600000200));
    manager()->collect(true);
    QCOMPARE(manager()->indentationScript(QStringLiteral("my style é"))->indentHeader()->priority(), 0);

    // Python's configparser reads the cache back.
    QByteArray out;
    // A second, independent reader shows that the cache is a well-formed INI file. Interpolation
    // is off so that a percent sign stays plain text, strict=False accepts repeated entries, and
    // optionxform = str keeps the case of the keys. With -c, sys.argv[1] is the cache path and
    // sys.argv[2] the script path. A missing group or key raises an error and gives a nonzero
    // status.
    const int status = VexaTest::runProgram(
        QStringLiteral("python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import configparser, sys\n"
                        "c = configparser.ConfigParser(interpolation=None, strict=False)\n"
                        "c.optionxform = str\n"
                        "c.read(sys.argv[1], encoding='utf-8')\n"
                        "g = c['Cache ' + sys.argv[2]]\n"
                        "print(c['General']['zazod-version'], g['last-modified'], g['name'], g['priority'])\n"),
         cachePath(), path},
        QByteArray(), &out);
    QCOMPARE(status, 0);
    // In order: the version under General, the time set above in seconds, the name, and the
    // unconverted priority text.
    QCOMPARE(QString::fromUtf8(out.trimmed()), QStringLiteral("3.7 1600000200 Mine high"));
}

void ZazodScriptManagerTest::cacheUnwritable()
{
    // A folder where the cache file belongs: it can be neither read nor
    // written (whoever runs the test, root included).
    QVERIFY(QDir().mkpath(cachePath()));
    QVERIFY2(!writeData(QStringLiteral("indentation"), QStringLiteral("plain.js"), indentScript(" * name: Plain\n"))
                  .isEmpty(),
             "plain.js could not be written");
    // One forced and one unforced scan. The second would like to use the cache, finds none, and
    // must read the files again rather than list nothing.
    manager()->collect(true);
    manager()->collect(false);
    QVERIFY(manager()->indentationScript(QStringLiteral("plain")));
    QVERIFY(manager()->indentationScript(QStringLiteral("python")));
    // The scans must not have replaced or deleted the folder.
    QVERIFY(QFileInfo(cachePath()).isDir());
    // cleanup() can't do this, since it removes only a file at this path. Left in place, the
    // folder would keep the later tests without a cache.
    QVERIFY(QDir(cachePath()).removeRecursively());
}

void ZazodScriptManagerTest::indenterByPriority_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::newRow("equal") << 2 << 2;
    QTest::newRow("the first higher") << 3 << 1;
    QTest::newRow("the second higher") << 1 << 3;
}

// Two scripts claim the same language, one as "Lang" and one as "lang". The higher priority wins:
// 3 against 1 gives alpha, 1 against 3 gives beta.
void ZazodScriptManagerTest::indenterByPriority()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QVERIFY2(!writeData(QStringLiteral("indentation"), QStringLiteral("alpha.js"),
                        indentScript(" * name: Alpha\n * indent-languages: Lang, Other\n * priority: "
                                     + QByteArray::number(first) + "\n"))
                  .isEmpty(),
             "alpha.js could not be written");
    QVERIFY2(!writeData(QStringLiteral("indentation"), QStringLiteral("beta.js"),
                        indentScript(" * name: Beta\n * indent-languages: lang\n * priority: "
                                     + QByteArray::number(second) + "\n"))
                  .isEmpty(),
             "beta.js could not be written");
    manager()->collect(true);
    ZazodIndentScript *alpha = manager()->indentationScript(QStringLiteral("alpha"));
    ZazodIndentScript *beta = manager()->indentationScript(QStringLiteral("beta"));
    QVERIFY(alpha && beta);
    // With equal priorities, the script later in the manager's list wins. The loop finds out which
    // one that is, so the test doesn't depend on the order in which the folder is read.
    ZazodIndentScript *later = nullptr;
    for (int i = 0; i < manager()->indentationScriptCount(); ++i) {
        ZazodIndentScript *s = manager()->indentationScriptByIndex(i);
        if (s == alpha || s == beta)
            later = s;
    }
    ZazodIndentScript *expected = first == second ? later : (first > second ? alpha : beta);
    // Asked in upper and in lower case, the answer must be the same script, although neither
    // script writes the name in capitals.
    QCOMPARE(manager()->indenter(QStringLiteral("LANG")), expected);
    QCOMPARE(manager()->indenter(QStringLiteral("lang")), expected);
    // " Other" keeps its space and so matches no language name.
    QVERIFY(!manager()->indenter(QStringLiteral("Other")));
    QCOMPARE(manager()->indenter(QStringLiteral(" other")), alpha);
    QVERIFY(!manager()->indenter(QStringLiteral("unknown")));
}

// The error column holds the start of what is expected on stderr; empty means that nothing may be
// printed. -2 in both numbers is also the answer whenever the script fails.
void ZazodScriptManagerTest::answers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("indentation");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QByteArray>("error");
    // A plain number sets only the indentation, and the alignment is then -2.
    QTest::newRow("a number") << QByteArray("function indent() { return 4; }") << 4 << -2 << QByteArray();
    QTest::newRow("a pair") << QByteArray("function indent() { return [4, 6]; }") << 4 << 6 << QByteArray();
    // The missing second element is undefined in the script and converts to 0, not to the -2 of a
    // plain number.
    QTest::newRow("one element") << QByteArray("function indent() { return [4]; }") << 4 << 0 << QByteArray();
    QTest::newRow("keep") << QByteArray("function indent() { return -1; }") << -1 << -2 << QByteArray();
    QTest::newRow("leave") << QByteArray("function indent() { return -2; }") << -2 << -2 << QByteArray();
    // Text that is no number converts to 0 by the JavaScript rules. That is an answer like any
    // other, so nothing is reported.
    QTest::newRow("no number") << QByteArray("function indent() { return 'abc'; }") << 0 << -2 << QByteArray();
    QTest::newRow("the arguments") << QByteArray("function indent(l, w, c) { return [l * 100 + w, c.charCodeAt(0)]; }")
                                   << 504 << 10 << QByteArray();
    // The escape sequence at the start switches a terminal to red.
    QTest::newRow("a throw") << QByteArray("function indent() { throw new Error('no'); }") << -2 << -2
                             << QByteArray("\033[31mError calling indent():\nError: no\n");
    // "indent" exists but is no function. This case gives -2 for both without printing anything.
    QTest::newRow("no indent function") << QByteArray("var indent = 3;") << -2 << -2 << QByteArray();
    // The call itself succeeds. The exception comes later, when the returned object is turned into
    // a number, and is therefore reported as a bad return type.
    QTest::newRow("a throwing conversion")
        << QByteArray("function indent() { return { valueOf: function() { throw 'v'; } }; }") << -2 << -2
        << QByteArray("\033[31mBad return type (must be integer):\n");
    QTest::newRow("a broken script") << QByteArray("function indent( {") << -2 << -2
                                     << QByteArray("\033[31mError loading script ");
}

// Builds the script object directly with an empty header, so neither the scan nor the header
// parser is involved and the file needs no header.
void ZazodScriptManagerTest::answers()
{
    QFETCH(QByteArray, body);
    QFETCH(int, indentation);
    QFETCH(int, alignment);
    QFETCH(QByteArray, error);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("answer.js"));
    QVERIFY(VexaTest::writeFile(path, body));
    ZazodDocument doc;
    doc.setText(QStringLiteral("a\nb\nc\nd\ne\nf"));
    ZazodView *view = static_cast<ZazodView *>(doc.createView(nullptr));
    ZazodIndentScript script(path, ZazodIndentScriptHeader());
    // Starting the capture after the constructor is early enough, because the file is loaded by
    // the first call that needs it. That is how the error of the broken script is caught.
    StderrCapture err;
    const QPair<int, int> answer = script.indent(view, Penna::Cursor(5, 0), QLatin1Char('\n'), 4);
    const QByteArray text = err.text();
    QCOMPARE(answer, qMakePair(indentation, alignment));
    if (error.isEmpty())
        QCOMPARE(text, QByteArray());
    else
        QVERIFY2(text.startsWith(error), text.constData());
}

void ZazodScriptManagerTest::triggerCharactersReadOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("trigger.js"));
    // indent() overwrites the variable with 'x'. If triggerCharacters() read it afresh each time,
    // the second check would see that value.
    QVERIFY(VexaTest::writeFile(
        path, "triggerCharacters = '{}';\nfunction indent() { triggerCharacters = 'x'; return -2; }\n"));
    ZazodDocument doc;
    ZazodView *view = static_cast<ZazodView *>(doc.createView(nullptr));
    ZazodIndentScript script(path, ZazodIndentScriptHeader());
    QCOMPARE(script.triggerCharacters(), QStringLiteral("{}"));
    script.indent(view, Penna::Cursor(0, 0), QChar(), 4);
    QCOMPARE(script.triggerCharacters(), QStringLiteral("{}"));

    // A file that can't be loaded gives an empty string.
    ZazodIndentScript none(dir.filePath(QStringLiteral("missing.js")), ZazodIndentScriptHeader());
    QCOMPARE(none.triggerCharacters(), QString());
}

// The texts end with a line break, so the line to indent is the empty one after it. The width is 4
// throughout, and -1 is the answer where no rule applies.
void ZazodScriptManagerTest::shippedPython_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    // The last line is the one being indented.
    QTest::newRow("after a colon") << "def f(x):\n" << 4;
    // The line above is indented by 4 and ends in a colon, so 4 + 4 = 8.
    QTest::newRow("after a colon, indented") << "class A:\n    def f(self):\n" << 8;
    QTest::newRow("a colon before a comment") << "if x:  # note\n" << 4;
    QTest::newRow("a colon in a comment") << "x = 1  # note:\n" << -1;
    QTest::newRow("a colon in a string") << "s = 'a:'\n" << -1;
    // return ends the block: the line stood at 4, the next goes to 4 - 4 = 0. The same holds for
    // pass and raise in the next two rows.
    QTest::newRow("after return") << "def f():\n    return 1\n" << 0;
    QTest::newRow("after pass") << "if a:\n    if b:\n        pass\n" << 4;
    QTest::newRow("after raise") << "    raise ValueError()\n" << 0;
    // The keyword must be a whole word, so "returned" doesn't end a block.
    QTest::newRow("a word starting like return") << "    returned = 1\n" << -1;
    QTest::newRow("plain") << "    x = 1\n" << -1;
    QTest::newRow("the first line") << "" << -1;
    // The line directly above is empty, so the answer comes from the def line before it.
    QTest::newRow("above an empty line") << "def f():\n\n" << 4;
    // Aligned with the first character after the bracket. In "x = f(a," the bracket is at column 5
    // and the a at column 6.
    QTest::newRow("inside an open bracket") << "x = f(a,\n" << 6;
    // Nothing follows the bracket to align with, so one width is added to the line's own
    // indentation: 4 + 4 = 8.
    QTest::newRow("after a bracket that ends its line") << "    x = [\n" << 8;
    // The line above starts at column 6, but only because it continues the bracket. The answer is
    // the indentation of the line that opened it, 0.
    QTest::newRow("after the closing bracket") << "x = f(a,\n      b)\n" << 0;
}

void ZazodScriptManagerTest::shippedPython()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    manager()->collect(true);
    ZazodIndentScript *python = manager()->indentationScript(QStringLiteral("python"));
    QVERIFY(python);
    QCOMPARE(python->indentHeader()->name(), QStringLiteral("Python"));
    QCOMPARE(manager()->indenter(QStringLiteral("python")), python);
    QVERIFY2(python->indentHeader()->requiredStyle().isEmpty(), qPrintable(python->indentHeader()->requiredStyle()));
    // The colon of else, elif, except and finally moves the line back.
    QCOMPARE(python->triggerCharacters(), QStringLiteral(":"));

    ZazodDocument doc;
    QVERIFY(doc.setHighlightingMode(QStringLiteral("Python")));
    doc.setText(text);
    ZazodView *view = static_cast<ZazodView *>(doc.createView(nullptr));
    doc.setActiveView(view);
    StderrCapture err;
    const QPair<int, int> answer = python->indent(view, Penna::Cursor(doc.lines() - 1, 0), QLatin1Char('\n'), 4);
    // A failing script also returns numbers, so stderr is checked first: a script error then shows
    // its text rather than just a wrong indentation.
    QCOMPARE(err.text(), QByteArray());
    QCOMPARE(answer.first, expected);
}

namespace
{
// Shared by the command tests. The empty entry between "fail" and "open" must be dropped. The
// blank line ends the header, so the colons in the code are not read as pairs. "got" keeps the
// arguments of the last greet() call and 'never' before it. open() leaves its edit transaction
// open on purpose. help() returns a text, an empty text, a number or an exception, and action() a
// full object, an exception or an empty object, depending on the command.
const QByteArray toolsScript = "// zazod-script\n"
                               "// functions: greet, fail,, open\n"
                               "\n"
                               "var got = 'never';\n"
                               "function greet() { got = Array.prototype.slice.call(arguments).join('|'); }\n"
                               "function fail() { throw new Error('failing'); }\n"
                               "function open() { document.editBegin(); document.insertText(0, 0, 'x'); }\n"
                               "function help(cmd) {\n"
                               "    if (cmd == 'greet') return 'Greets.';\n"
                               "    if (cmd == 'fail') return '';\n"
                               "    if (cmd == 'open') return 3;\n"
                               "    throw new Error('no help');\n"
                               "}\n"
                               "function action(cmd) {\n"
                               "    if (cmd == 'greet') return { text: 'Greet', category: 'Edit', interactive: true, "
                               "shortcut: 'Ctrl+G', icon: 'go' };\n"
                               "    if (cmd == 'fail') throw new Error('no action');\n"
                               "    return {};\n"
                               "}\n";
}

// The scan lists command scripts and also registers their commands by name, so both the list and
// the registry are checked.
void ZazodScriptManagerTest::commandScan()
{
    const QString path = writeData(QStringLiteral("commands"), QStringLiteral("tools.js"), toolsScript);
    // Nothing is left once empty entries are dropped, so the script must be skipped with a
    // message, like an indenter without a name.
    const QString empty = writeData(QStringLiteral("commands"), QStringLiteral("empty.js"),
                                    "// zazod-script\n// functions: , ,\n");
    // The manager itself already holds this command.
    const QString clash = writeData(QStringLiteral("commands"), QStringLiteral("clash.js"),
                                    "// zazod-script\n// functions: reload-scripts\n");
    VexaTest::MessageCapture messages;
    manager()->collect(true);
    ZazodCommandLineScript *tools = nullptr;
    ZazodCommandLineScript *clashing = nullptr;
    for (ZazodCommandLineScript *script : manager()->commandLineScripts()) {
        if (script->url() == path)
            tools = script;
        if (script->url() == clash)
            clashing = script;
        QVERIFY2(script->url() != empty, "the script without commands is listed");
    }
    QVERIFY(tools);
    QCOMPARE(tools->cmds(), (QStringList{"greet", "fail", "open"}));
    QCOMPARE(tools->generalHeader()->scriptType(), CommandLineKind);
    ZazodCmd *registry = ZazodGlobal::self()->cmdManager();
    // QCOMPARE needs both sides to have the same type, hence the cast to the type the registry
    // returns.
    QCOMPARE(registry->queryCommand(QStringLiteral("greet")), static_cast<Penna::Command *>(tools));
    // A name another command holds stays with it; the script is still listed.
    QVERIFY(clashing);
    QCOMPARE(registry->queryCommand(QStringLiteral("reload-scripts")), static_cast<Penna::Command *>(manager()));
    // Ranges are accepted for any name, including one the script doesn't have.
    QVERIFY(tools->supportsRange(QStringLiteral("greet")) && tools->supportsRange(QStringLiteral("anything")));
    const QStringList lines = messages.texts(QtDebugMsg);
    const int skipped = lines.indexOf(
        QStringLiteral("Script value error: No functions specified in script meta data:  \"%1\"").arg(empty));
    QVERIFY2(skipped >= 0, qPrintable(lines.join(QLatin1Char('\n'))));
    QCOMPARE(lines.value(skipped + 1), QStringLiteral("-> skipping script"));

    // A reload unregisters the old scripts.
    QFile::remove(path);
    // The file is gone, so its command must be gone from the registry as well.
    manager()->collect(true);
    QVERIFY(!registry->queryCommand(QStringLiteral("greet")));
}

// "got" is the script's variable of that name after the call; "never" means that greet() did not
// run. A %1 in the message stands for the script path, known only in commandExec().
void ZazodScriptManagerTest::commandExec_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("withView");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("got");
    QTest::newRow("no arguments") << "greet" << true << true << "" << "";
    QTest::newRow("words") << "greet a b" << true << true << "" << "a|b";
    // Single quotes, double quotes and a backslash before a space each keep a space inside one
    // argument: three arguments, not six.
    QTest::newRow("quoted words") << "greet 'a b' \"c d\" e\\ f" << true << true << "" << "a b|c d|e f";
    // The open quote is noticed before the script is called, so nothing runs.
    QTest::newRow("bad quoting") << "greet 'a b" << true << false
                                 << "Bad quoting in call: greet 'a b. Please escape single quotes with a backslash."
                                 << "never";
    QTest::newRow("no view") << "greet a" << false << false << "Could not access view" << "never";
    QTest::newRow("a throw") << "fail" << true << false << "Error calling fail:\nError: failing" << "never";
    // The command is looked up in the script's code and not in its header. "fail" in the row above
    // runs although the header in commandExec() names only "greet".
    QTest::newRow("no such function") << "missing" << true << false << "Function 'missing' not found in script: %1"
                                      << "never";
}

void ZazodScriptManagerTest::commandExec()
{
    QFETCH(QString, line);
    QFETCH(bool, withView);
    QFETCH(bool, result);
    QFETCH(QString, message);
    QFETCH(QString, got);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tools.js"));
    QVERIFY(VexaTest::writeFile(path, toolsScript));
    ZazodCommandLineScriptHeader header;
    header.setFunctions({QStringLiteral("greet")});
    ZazodCommandLineScript script(path, header);
    ZazodDocument doc;
    ZazodView *view = static_cast<ZazodView *>(doc.createView(nullptr));
    QString msg;
    QCOMPARE(script.exec(withView ? view : nullptr, line, msg), result);
    if (message.contains(QLatin1String("%1")))
        message = message.arg(path);
    QVERIFY2(message.isEmpty() ? msg.isEmpty() : msg.startsWith(message), qPrintable(msg));
    // A call refused early may not have loaded the script, and then there is no engine to ask.
    // This is accepted only where "never" is expected; the other rows must have run.
    if (got != QLatin1String("never") || script.engine())
        QCOMPARE(script.global(QStringLiteral("got")).toString(), got);

    // The script stays usable after a failed call.
    QVERIFY(script.exec(view, QStringLiteral("greet z"), msg));
    QCOMPARE(script.global(QStringLiteral("got")).toString(), QStringLiteral("z"));

    // A transaction left open is closed again.
    QVERIFY(script.exec(view, QStringLiteral("open"), msg));
    QVERIFY(!doc.isEditRunning());
    QCOMPARE(doc.line(0), QStringLiteral("x"));
}

// Only a text that isn't empty counts as help. An exception is the one failure here that fills the
// message.
void ZazodScriptManagerTest::commandHelp_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("message");
    QTest::newRow("a text") << "greet" << true << "Greets.";
    QTest::newRow("an empty text") << "fail" << false << "";
    QTest::newRow("a number") << "open" << false << "";
    QTest::newRow("a throw") << "other" << false << "Error calling 'help other':\nError: no help";
}

void ZazodScriptManagerTest::commandHelp()
{
    QFETCH(QString, command);
    QFETCH(bool, result);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tools.js"));
    QVERIFY(VexaTest::writeFile(path, toolsScript));
    ZazodCommandLineScript script(path, ZazodCommandLineScriptHeader());
    ZazodDocument doc;
    ZazodView *view = static_cast<ZazodView *>(doc.createView(nullptr));
    VexaTest::MessageCapture messages;
    QString msg;
    QCOMPARE(script.help(view, command, msg), result);
    QVERIFY2(message.isEmpty() ? msg.isEmpty() : msg.startsWith(message), qPrintable(msg));
    const bool reported = messages.texts(QtDebugMsg)
                              .contains(QStringLiteral("\"No help specified for command '%1' in script %2\"")
                                            .arg(command, path));
    // Only the number leads to this debug message. An empty text fails silently, and an exception
    // is reported through msg instead.
    QCOMPARE(reported, command == QLatin1String("open"));

    // A script that does not load fails without a message.
    ZazodCommandLineScript gone(dir.filePath(QStringLiteral("gone.js")), ZazodCommandLineScriptHeader());
    // The first help() call may have left text here, which would spoil the check for an empty
    // message.
    msg.clear();
    QVERIFY(!gone.help(view, command, msg));
    QVERIFY(!gone.exec(view, QStringLiteral("greet"), msg));
    QVERIFY2(msg.isEmpty(), qPrintable(msg));
}

void ZazodScriptManagerTest::commandRangeTakesWholeLines()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sel.js"));
    // "got" is assigned without var, which makes it a global variable that the test can read
    // afterwards.
    QVERIFY(VexaTest::writeFile(path, "function sel() { got = view.selectedText(); }\n"));
    ZazodCommandLineScript script(path, ZazodCommandLineScriptHeader());
    ZazodDocument doc;
    doc.setText(QStringLiteral("one\ntwo\nthree"));
    ZazodView *view = static_cast<ZazodView *>(doc.createView(nullptr));
    QString msg;
    QVERIFY(script.exec(view, QStringLiteral("sel"), msg, Penna::Range(0, 0, 1, 0)));
    QCOMPARE(script.global(QStringLiteral("got")).toString(), QStringLiteral("one\ntwo"));
    QVERIFY(script.exec(view, QStringLiteral("sel"), msg, Penna::Range(1, 0, 9, 0)));
    QCOMPARE(script.global(QStringLiteral("got")).toString(), QStringLiteral("two\nthree"));
}

void ZazodScriptManagerTest::commandActionInfo()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tools.js"));
    QVERIFY(VexaTest::writeFile(path, toolsScript));
    ZazodCommandLineScript script(path, ZazodCommandLineScriptHeader());
    const ScriptActionInfo greet = script.actionInfo(QStringLiteral("greet"));
    QVERIFY(greet.isValid());
    QCOMPARE(greet.command, QStringLiteral("greet"));
    QCOMPARE(greet.text, QStringLiteral("Greet"));
    QCOMPARE(greet.category, QStringLiteral("Edit"));
    QCOMPARE(greet.icon, QStringLiteral("go"));
    QCOMPARE(greet.shortcut, QStringLiteral("Ctrl+G"));
    QVERIFY(greet.interactive);
    // action() returns an empty object for this command, which doesn't make a valid action.
    QVERIFY(!script.actionInfo(QStringLiteral("open")).isValid());
    StderrCapture err;
    QVERIFY(!script.actionInfo(QStringLiteral("fail")).isValid());
    const QByteArray errors = err.text();
    QVERIFY2(errors.startsWith("\033[31mError calling action(fail):\nError: no action\n"), errors.constData());

    QVERIFY(VexaTest::writeFile(dir.filePath(QStringLiteral("bare.js")), "var x;\n"));
    ZazodCommandLineScript bare(dir.filePath(QStringLiteral("bare.js")), ZazodCommandLineScriptHeader());
    // A script without an action() function is reported as a debug message, unlike the exception
    // above, which goes to stderr.
    VexaTest::MessageCapture messages;
    QVERIFY(!bare.actionInfo(QStringLiteral("x")).isValid());
    QVERIFY2(messages.texts(QtDebugMsg)
                 .contains(QStringLiteral("\"Function 'action' not found in script: %1\"")
                               .arg(dir.filePath(QStringLiteral("bare.js")))),
             qPrintable(messages.texts(QtDebugMsg).join(QLatin1Char('\n'))));
}

// The selection is written as start line, start column, end line, end column; an empty string
// means that nothing is selected and the whole text is used.
void ZazodScriptManagerTest::shippedLineCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("after");
    // The order follows the character codes: B is 66, _ is 95, a is 97 and b is 98.
    QTest::newRow("sort all") << "sort-lines" << "b\nB\na\n_" << "" << "B\n_\na\nb";
    QTest::newRow("sort the selected lines") << "sort-lines" << "z\nc\nb\na" << "1,0,3,0" << "z\nb\nc\na";
    // Spaces and tabs go at the end of a line only; the two spaces before "b" stay.
    QTest::newRow("trim all") << "trim-lines" << "a \t\n  b\t\nc" << "" << "a\n  b\nc";
    QTest::newRow("trim the selected lines") << "trim-lines" << "a \nb \nc " << "1,0,1,2" << "a \nb\nc ";
}

void ZazodScriptManagerTest::shippedLineCommands()
{
    QFETCH(QString, command);
    QFETCH(QString, text);
    QFETCH(QString, selection);
    QFETCH(QString, after);
    manager()->collect(true);
    ZazodCmd *registry = ZazodGlobal::self()->cmdManager();
    // The registry holds commands of other kinds too. The cast gives null for them, and the next
    // check fails cleanly.
    auto *lines = dynamic_cast<ZazodCommandLineScript *>(registry->queryCommand(command));
    QVERIFY(lines);
    QCOMPARE(lines->cmds(), (QStringList{"sort-lines", "trim-lines"}));
    QCOMPARE(lines->actionInfo(command).category, QStringLiteral("Lines"));
    QVERIFY(!lines->actionInfo(command).interactive);
    QString msg;

    ZazodDocument doc;
    doc.setText(text);
    // Setting the text must not count as an undo step, or the count of 1 checked below would say
    // nothing about the command.
    doc.undoManager()->clearUndo();
    ZazodView *view = static_cast<ZazodView *>(doc.createView(nullptr));
    if (!selection.isEmpty()) {
        const QStringList n = selection.split(QLatin1Char(','));
        view->setSelection(Penna::Range(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt()));
    }
    QVERIFY2(lines->exec(view, command, msg), qPrintable(msg));
    QCOMPARE(doc.text(), after);
    // However many lines the command changed, a single undo must take all of it back.
    QCOMPARE(doc.undoCount(), 1);
    QVERIFY(lines->help(view, command, msg));
    QVERIFY2(!msg.isEmpty(), "the command has no help text");
}

// Supplies main(). The moc file is included below because a class with Q_OBJECT is declared in
// this source file and not in a header.
QTEST_MAIN(ZazodScriptManagerTest)
#include "orvikscriptmanagertest.moc"
