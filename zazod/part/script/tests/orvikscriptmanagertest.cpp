// The script manager's indentation scripts: reading headers, the scan over
// the data folders with its header cache, the lookups of the indenters,
// what indentation scripts answer, and the shipped Python rules.

#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikindentscript.h"
#include "orvikscriptmanager.h"
#include "orvikview.h"
#include "scripttestsupport.h"

#include "messagecapture.h"

#include <vconfig.h>
#include <vconfiggroup.h>

#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QtTest>

using ScriptTest::StderrCapture;
using ScriptTest::writeData;

namespace
{
QByteArray indentScript(const QByteArray &headerLines, const QByteArray &body = QByteArray())
{
    return "/* zazod-script\n" + headerLines + " */\n" + body;
}

// Gives a file a modification time with touch.
bool touch(const QString &path, qint64 seconds)
{
    return VexaTest::runProgram(QStringLiteral("touch"), {QStringLiteral("-d"), QStringLiteral("@%1").arg(seconds), path})
           == 0;
}

QString cachePath()
{
    return QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("orvikscriptingrc"));
}
}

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
    void indenterByPriority_data();
    void indenterByPriority();
    void answers_data();
    void answers();
    void triggerCharactersReadOnce();
    void shippedPython_data();
    void shippedPython();

private:
    ZazodScriptManager *manager() const { return ZazodGlobal::self()->scriptManager(); }
};

void ZazodScriptManagerTest::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.*.debug=true"));
    QVERIFY(manager());
}

void ZazodScriptManagerTest::cleanup()
{
    QDir(ScriptTest::dataDir(QStringLiteral("indentation"))).removeRecursively();
    QFile::remove(cachePath());
}

void ZazodScriptManagerTest::headers_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("pairs");
    QTest::newRow("asterisk lines") << QByteArray("/* zazod-script\n * name: My Style\n * author: A B\n */\n")
                                    << QStringList{"author=A B", "name=My Style"};
    QTest::newRow("an asterisk alone ends it") << QByteArray("/* zazod-script\n * name: x\n *\n * author: y\n")
                                               << QStringList{"name=x"};
    QTest::newRow("a line starting with a colon ends it")
        << QByteArray("// zazod-script\n// name: x\n: author: y\n") << QStringList{"name=x"};
    QTest::newRow("an empty line ends it") << QByteArray("// zazod-script\n// name: x\n\n// author: y\n")
                                           << QStringList{"name=x"};
    QTest::newRow("later colons stay in the value")
        << QByteArray("// zazod-script\n// author: Jo <jo@x>: maintainer\n") << QStringList{"author=Jo <jo@x>: maintainer"};
    QTest::newRow("a repeated key") << QByteArray("// zazod-script\n// name: one\n// name: two\n")
                                    << QStringList{"name=two"};
    QTest::newRow("a code line with a colon") << QByteArray("// zazod-script\n// name: x\nvar o = { a: 1 };\nend\n")
                                              << QStringList{"name=x", "var o = { a=1 };"};
    QTest::newRow("no letter before the colon") << QByteArray("// zazod-script\n// 12: x\n// name: y\n")
                                                << QStringList{"=x", "name=y"};
    QTest::newRow("the marker anywhere in the first line")
        << QByteArray("var x; // zazod-script here\n * name: x\n") << QStringList{"name=x"};
    QTest::newRow("only the header line") << QByteArray("// zazod-script") << QStringList();
}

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
    got.sort();
    QCOMPARE(got, pairs);
}

void ZazodScriptManagerTest::unreadableOrHeaderless()
{
    QTemporaryDir dir;
    const QString headerless = dir.filePath(QStringLiteral("plain.js"));
    QVERIFY(VexaTest::writeFile(headerless, "// name: x\n"));
    VexaTest::MessageCapture messages;
    QHash<QString, QString> pairs;
    QVERIFY(!ZazodScriptManager::parseMetaInformation(headerless, pairs));
    QVERIFY(!ZazodScriptManager::parseMetaInformation(dir.filePath(QStringLiteral("missing.js")), pairs));
    QVERIFY(pairs.isEmpty());
    const QStringList lines = messages.texts(QtDebugMsg);
    QVERIFY(lines.contains(QStringLiteral("Script parse error: No header found in  \"%1\"").arg(headerless)));
    QVERIFY(lines.contains(QStringLiteral("Script parse error: Cannot open file  \"%1\"")
                               .arg(dir.filePath(QStringLiteral("missing.js")))));
}

void ZazodScriptManagerTest::scan()
{
    const QString folder = QStringLiteral("indentation");
    QVERIFY(!writeData(folder, QStringLiteral("cstyle.v2.js"),
                       indentScript(" * name: C Style\n * indent-languages: C,C++\n * revision: 7\n * author: A\n"))
                 .isEmpty());
    QVERIFY(!writeData(folder, QStringLiteral("broken.js"), indentScript(" * name: Broken\n", "var = ;\n")).isEmpty());
    const QString nameless = writeData(folder, QStringLiteral("nameless.js"), indentScript(" * author: x\n"));
    QVERIFY(!writeData(folder, QStringLiteral("noheader.js"), "function indent() {}\n").isEmpty());
    QVERIFY(!writeData(folder, QStringLiteral("notes.txt"), indentScript(" * name: Text\n")).isEmpty());

    VexaTest::MessageCapture messages;
    manager()->collect(true);
    QStringList names;
    for (int i = 0; i < manager()->indentationScriptCount(); ++i)
        names << manager()->indentationScriptByIndex(i)->indentHeader()->baseName();
    QVERIFY2(names.contains(QStringLiteral("cstyle")), qPrintable(names.join(QLatin1Char(','))));
    QVERIFY(names.contains(QStringLiteral("broken")));
    QVERIFY(names.contains(QStringLiteral("python")));
    QVERIFY(!names.contains(QStringLiteral("nameless")));
    QVERIFY(!names.contains(QStringLiteral("noheader")));
    QVERIFY(!names.contains(QStringLiteral("notes")));
    const QStringList lines = messages.texts(QtDebugMsg);
    const int skipped = lines.indexOf(QStringLiteral("Script value error: No name specified in script meta data:  \"%1\"").arg(nameless));
    QVERIFY2(skipped >= 0, qPrintable(lines.join(QLatin1Char('\n'))));
    QCOMPARE(lines.value(skipped + 1), QStringLiteral("-> skipping indenter"));

    ZazodIndentScript *cstyle = manager()->indentationScript(QStringLiteral("cstyle"));
    QVERIFY(cstyle);
    QVERIFY(!manager()->indentationScript(QStringLiteral("CStyle")));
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
    QVERIFY(touch(path, 1600000000));
    manager()->collect(false);
    QCOMPARE(manager()->indentationScript(QStringLiteral("cached"))->indentHeader()->name(), QStringLiteral("First"));

    // Same time, new text: the cache answers and the file is not read.
    QVERIFY(VexaTest::writeFile(path, indentScript(" * name: Second\n")));
    QVERIFY(touch(path, 1600000000));
    manager()->collect(false);
    QCOMPARE(manager()->indentationScript(QStringLiteral("cached"))->indentHeader()->name(), QStringLiteral("First"));

    // A new time makes it read again.
    QVERIFY(touch(path, 1600000100));
    manager()->collect(false);
    QCOMPARE(manager()->indentationScript(QStringLiteral("cached"))->indentHeader()->name(), QStringLiteral("Second"));

    // A cache of another version is read from the files again.
    QVERIFY(VexaTest::writeFile(path, indentScript(" * name: Third\n")));
    QVERIFY(touch(path, 1600000100));
    {
        VConfig cache(QStringLiteral("orvikscriptingrc"), VConfig::NoGlobals);
        VConfigGroup(&cache, "General").writeEntry("zazod-version", QStringLiteral("1.0"));
        cache.sync();
    }
    manager()->collect(false);
    QCOMPARE(manager()->indentationScript(QStringLiteral("cached"))->indentHeader()->name(), QStringLiteral("Third"));

    // A forced scan reads every file.
    QVERIFY(VexaTest::writeFile(path, indentScript(" * name: Fourth\n")));
    QVERIFY(touch(path, 1600000100));
    manager()->collect(true);
    QCOMPARE(manager()->indentationScript(QStringLiteral("cached"))->indentHeader()->name(), QStringLiteral("Fourth"));
}

void ZazodScriptManagerTest::cacheWrittenForEveryFile()
{
    const QString path = writeData(QStringLiteral("indentation"), QStringLiteral("my style é.js"),
                                   indentScript(" * name: Mine\n * priority: high\n"));
    QVERIFY(touch(path, 1600000200));
    manager()->collect(true);
    QCOMPARE(manager()->indentationScript(QStringLiteral("my style é"))->indentHeader()->priority(), 0);

    // Python's configparser reads the cache back.
    QByteArray out;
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
    QCOMPARE(QString::fromUtf8(out.trimmed()), QStringLiteral("3.7 1600000200 Mine high"));
}

void ZazodScriptManagerTest::indenterByPriority_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::newRow("equal") << 2 << 2;
    QTest::newRow("the first higher") << 3 << 1;
    QTest::newRow("the second higher") << 1 << 3;
}

void ZazodScriptManagerTest::indenterByPriority()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QVERIFY(!writeData(QStringLiteral("indentation"), QStringLiteral("alpha.js"),
                       indentScript(" * name: Alpha\n * indent-languages: Lang, Other\n * priority: "
                                    + QByteArray::number(first) + "\n"))
                 .isEmpty());
    QVERIFY(!writeData(QStringLiteral("indentation"), QStringLiteral("beta.js"),
                       indentScript(" * name: Beta\n * indent-languages: lang\n * priority: " + QByteArray::number(second)
                                    + "\n"))
                 .isEmpty());
    manager()->collect(true);
    ZazodIndentScript *alpha = manager()->indentationScript(QStringLiteral("alpha"));
    ZazodIndentScript *beta = manager()->indentationScript(QStringLiteral("beta"));
    QVERIFY(alpha && beta);
    ZazodIndentScript *later = nullptr;
    for (int i = 0; i < manager()->indentationScriptCount(); ++i) {
        ZazodIndentScript *s = manager()->indentationScriptByIndex(i);
        if (s == alpha || s == beta)
            later = s;
    }
    ZazodIndentScript *expected = first == second ? later : (first > second ? alpha : beta);
    QCOMPARE(manager()->indenter(QStringLiteral("LANG")), expected);
    QCOMPARE(manager()->indenter(QStringLiteral("lang")), expected);
    // " Other" keeps its space and so matches no language name.
    QVERIFY(!manager()->indenter(QStringLiteral("Other")));
    QCOMPARE(manager()->indenter(QStringLiteral(" other")), alpha);
    QVERIFY(!manager()->indenter(QStringLiteral("unknown")));
}

void ZazodScriptManagerTest::answers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("indentation");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QByteArray>("error");
    QTest::newRow("a number") << QByteArray("function indent() { return 4; }") << 4 << -2 << QByteArray();
    QTest::newRow("a pair") << QByteArray("function indent() { return [4, 6]; }") << 4 << 6 << QByteArray();
    QTest::newRow("one element") << QByteArray("function indent() { return [4]; }") << 4 << 0 << QByteArray();
    QTest::newRow("keep") << QByteArray("function indent() { return -1; }") << -1 << -2 << QByteArray();
    QTest::newRow("leave") << QByteArray("function indent() { return -2; }") << -2 << -2 << QByteArray();
    QTest::newRow("no number") << QByteArray("function indent() { return 'abc'; }") << 0 << -2 << QByteArray();
    QTest::newRow("the arguments") << QByteArray("function indent(l, w, c) { return [l * 100 + w, c.charCodeAt(0)]; }")
                                   << 504 << 10 << QByteArray();
    QTest::newRow("a throw") << QByteArray("function indent() { throw new Error('no'); }") << -2 << -2
                             << QByteArray("\033[31mError calling indent():\nError: no\n");
    QTest::newRow("no indent function") << QByteArray("var indent = 3;") << -2 << -2 << QByteArray();
    QTest::newRow("a throwing conversion") << QByteArray("function indent() { return { valueOf: function() { throw 'v'; } }; }")
                                           << -2 << -2 << QByteArray("\033[31mBad return type (must be integer):\n");
    QTest::newRow("a broken script") << QByteArray("function indent( {") << -2 << -2
                                     << QByteArray("\033[31mError loading script ");
}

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
    QVERIFY(VexaTest::writeFile(path, "triggerCharacters = '{}';\nfunction indent() { triggerCharacters = 'x'; return -2; }\n"));
    ZazodDocument doc;
    ZazodView *view = static_cast<ZazodView *>(doc.createView(nullptr));
    ZazodIndentScript script(path, ZazodIndentScriptHeader());
    QCOMPARE(script.triggerCharacters(), QStringLiteral("{}"));
    script.indent(view, Penna::Cursor(0, 0), QChar(), 4);
    QCOMPARE(script.triggerCharacters(), QStringLiteral("{}"));

    ZazodIndentScript none(dir.filePath(QStringLiteral("missing.js")), ZazodIndentScriptHeader());
    QCOMPARE(none.triggerCharacters(), QString());
}

void ZazodScriptManagerTest::shippedPython_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    // The last line is the one being indented.
    QTest::newRow("after a colon") << "def f(x):\n" << 4;
    QTest::newRow("after a colon, indented") << "class A:\n    def f(self):\n" << 8;
    QTest::newRow("a colon before a comment") << "if x:  # note\n" << 4;
    QTest::newRow("a colon in a comment") << "x = 1  # note:\n" << -1;
    QTest::newRow("a colon in a string") << "s = 'a:'\n" << -1;
    QTest::newRow("after return") << "def f():\n    return 1\n" << 0;
    QTest::newRow("after pass") << "if a:\n    if b:\n        pass\n" << 4;
    QTest::newRow("after raise") << "    raise ValueError()\n" << 0;
    QTest::newRow("a word starting like return") << "    returned = 1\n" << -1;
    QTest::newRow("plain") << "    x = 1\n" << -1;
    QTest::newRow("the first line") << "" << -1;
    QTest::newRow("above an empty line") << "def f():\n\n" << 4;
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
    QVERIFY(python->indentHeader()->requiredStyle().isEmpty());
    QCOMPARE(python->triggerCharacters(), QString());

    ZazodDocument doc;
    QVERIFY(doc.setHighlightingMode(QStringLiteral("Python")));
    doc.setText(text);
    ZazodView *view = static_cast<ZazodView *>(doc.createView(nullptr));
    doc.setActiveView(view);
    StderrCapture err;
    const QPair<int, int> answer = python->indent(view, Penna::Cursor(doc.lines() - 1, 0), QLatin1Char('\n'), 4);
    QCOMPARE(err.text(), QByteArray());
    QCOMPARE(answer.first, expected);
}

QTEST_MAIN(ZazodScriptManagerTest)
#include "orvikscriptmanagertest.moc"
