// The script engine: lazy loading, the globals a script sees, error reports,
// translation catalogues, require and read with their folder limits, debug,
// the translation functions and the script forms of cursors and ranges.

#include "orvikdocument.h"
#include "orvikscript.h"
#include "orvikview.h"
#include "scripttestsupport.h"

#include "messagecapture.h"

#include <vglobal.h>
#include <vlocale.h>
#include <vlocalizedstring.h>

#include <QLoggingCategory>
#include <QScriptEngine>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using ScriptTest::StderrCapture;
using ScriptTest::writeData;

// Most tests build their own ZazodScript, and with it their own engine and globals. What they
// share is the set of data files that initTestCase writes and the process-wide state: the locale's
// catalogues and the logging rules. Qt Test runs initTestCase before the tests, and a slot ending
// in _data before the test it names, which then runs once per row.
class ZazodScriptTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void loadIsLazy();
    void missingFileReadOnce();
    void globalsInOrder();
    void documentOnlyAfterTopLevel();
    void topLevelThrowFailsForGood();
    void globalFollowsPrototypes();
    void nonUtf8Source();
    void errorReport_data();
    void errorReport();
    void noEngineReport();
    void catalogs();
    void requireRunsOnce_data();
    void requireRunsOnce();
    void requireScopes();
    void requireShippedLibrary();
    void readFiles_data();
    void readFiles();
    void namesStayInsideFolders_data();
    void namesStayInsideFolders();
    void debugWritesRed();
    void translations_data();
    void translations();
    void wrongUsage_data();
    void wrongUsage();
    void cursorFromScript_data();
    void cursorFromScript();
    void rangeSetsStartFirst();
    void cursorWithoutConstructor();
    void endlessRecursion();

private:
    // A text script, loaded; its value of expression as a string.
    static QString evaluate(const QString &source, const QString &expression);
};

// Fills the libraries and files folders that require and read look in. The libraries assign to
// names without var, so that a count lands in the engine's global object and can be read from
// outside the library.
void ZazodScriptTest::initTestCase()
{
    // missingFileReadOnce and catalogs compare texts of type QtDebugMsg, so debug output has to be
    // on before either of them runs.
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.*.debug=true"));
    // The value of counter is the number of times the library ran in one engine: the first run
    // finds it undefined and sets 1, a second run would make it 2.
    QVERIFY2(!writeData(QStringLiteral("libraries"), QStringLiteral("counter.js"),
                        "counter = (typeof counter == 'undefined') ? 1 : counter + 1;\n")
                  .isEmpty(),
             "counter.js could not be written");
    // a.js and b.js both need counter.js, so a script requiring the two of them reaches it along
    // two paths; counter stays 1 only if the second path is skipped.
    QVERIFY2(!writeData(QStringLiteral("libraries"), QStringLiteral("a.js"), "require('counter.js'); aRan = true;\n")
                  .isEmpty(),
             "a.js could not be written");
    QVERIFY2(!writeData(QStringLiteral("libraries"), QStringLiteral("b.js"), "require('counter.js'); bRan = true;\n")
                  .isEmpty(),
             "b.js could not be written");
    // The count is raised before the throw, so thrown records the run even though the library
    // never finishes.
    QVERIFY2(!writeData(QStringLiteral("libraries"), QStringLiteral("throws.js"),
                        "thrown = (typeof thrown == 'undefined') ? 1 : thrown + 1;\nthrow 'library';\n")
                  .isEmpty(),
             "throws.js could not be written");
    // The count comes before the nested require. A guard set only after the library had finished
    // would let this one call itself without end.
    QVERIFY2(!writeData(QStringLiteral("libraries"), QStringLiteral("self.js"),
                        "selfRuns = (typeof selfRuns == 'undefined') ? 1 : selfRuns + 1;\nrequire('self.js');\n")
                  .isEmpty(),
             "self.js could not be written");
    // ping.js and pong.js close a loop of two files, where a guard has to hold across another
    // library and not just for a direct self-call.
    QVERIFY2(!writeData(QStringLiteral("libraries"), QStringLiteral("ping.js"),
                        "pings = (typeof pings == 'undefined') ? 1 : pings + 1;\nrequire('pong.js');\n")
                  .isEmpty(),
             "ping.js could not be written");
    QVERIFY2(!writeData(QStringLiteral("libraries"), QStringLiteral("pong.js"),
                        "pongs = (typeof pongs == 'undefined') ? 1 : pongs + 1;\nrequire('ping.js');\n")
                  .isEmpty(),
             "pong.js could not be written");
    // Unlike the other libraries this one uses declarations, whose place depends on the scope that
    // require evaluates the text in; requireScopes relies on that.
    QVERIFY2(!writeData(QStringLiteral("libraries"), QStringLiteral("decl.js"),
                        "var declared = 42;\nfunction declaredFunction() { return 7; }\n")
                  .isEmpty(),
             "decl.js could not be written");
    // Each text ends in a newline, so the results of read show where one file stops and the next
    // begins.
    QVERIFY2(!writeData(QStringLiteral("files"), QStringLiteral("one.txt"), "one\n").isEmpty(),
             "one.txt could not be written");
    QVERIFY2(!writeData(QStringLiteral("files"), QStringLiteral("two.txt"), "two\n").isEmpty(),
             "two.txt could not be written");
    QVERIFY2(!writeData(QStringLiteral("files"), QStringLiteral("sub/three.txt"), "three\n").isEmpty(),
             "sub/three.txt could not be written");
}

// Appends a function returning the expression to the source, loads the whole and calls that
// function, so the expression is evaluated after the top level has finished. String() flattens the
// value: [1, true] gives "1,true", and a null inside an array gives nothing between its commas. A
// failed load or a throw comes back as a marker in angle brackets, which a comparison then prints.
QString ZazodScriptTest::evaluate(const QString &source, const QString &expression)
{
    // The newline before the function ends the last line of the source, so a source without a
    // final semicolon or line break still parses.
    ZazodScript script(source + QStringLiteral("\nfunction evaluateForTest() { return String(") + expression
                           + QStringLiteral("); }\n"),
                       ZazodScript::InputText);
    if (!script.load())
        return QStringLiteral("<load failed>");
    const QScriptValue result = script.function(QStringLiteral("evaluateForTest")).call();
    // A throw inside the call is recorded in the engine, and the returned value is then the thrown
    // one; without this check an error's text could pass for an ordinary result.
    if (script.engine()->hasUncaughtException())
        return QStringLiteral("<throws ") + result.toString() + QLatin1Char('>');
    return result.toString();
}

void ZazodScriptTest::loadIsLazy()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("late.js"));
    // The file appears only after the script object: the first use reads it.
    ZazodScript script(path);
    QVERIFY(VexaTest::writeFile(path, "function late() { return 3; }\n"));
    // No load() comes before this, so function() itself has to read the file, which did not exist
    // when the script was constructed.
    QVERIFY(script.function(QStringLiteral("late")).isFunction());
    QCOMPARE(script.function(QStringLiteral("late")).call().toInt32(), 3);
}

void ZazodScriptTest::missingFileReadOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing.js"));
    ZazodScript script(path);
    VexaTest::MessageCapture messages;
    QVERIFY(!script.load());
    QVERIFY(VexaTest::writeFile(path, "var x = 1;\n"));
    // The file exists by now, yet the load still fails: the outcome of the first attempt is kept
    // for the life of the object.
    QVERIFY(!script.load());
    const QStringList lines = messages.texts(QtDebugMsg).filter(QStringLiteral("Unable to find"));
    // Comparing the whole list also proves that two failed loads gave a single message. The inner
    // quotes are those QDebug puts around a string.
    QCOMPARE(lines, QStringList{QStringLiteral("\"Unable to find '%1'\"").arg(path)});
    QVERIFY(!script.function(QStringLiteral("x")).isValid());
}

void ZazodScriptTest::globalsInOrder()
{
    ZazodScript script(
        QStringLiteral("var seen = [];\n"
                       "for (var name in this) seen.push(name);\n"
                       "function later() { var n = []; for (var name in this) n.push(name); return n.join(','); }\n"),
        ZazodScript::InputText);
    QVERIFY(script.load());
    // The functions installed by the engine come first. The script's own seen, name and later are
    // listed too, because declarations are created before the first statement runs; document and
    // view are not there yet.
    QCOMPARE(script.global(QStringLiteral("seen")).toString(),
             QStringLiteral("read,require,require_guard,debug,i18n,i18nc,i18ncp,i18np,seen,name,later"));
    // The function walks over this, so the global object is passed as the this value of the call.
    const QString later = script.function(QStringLiteral("later")).call(script.engine()->globalObject()).toString();
    // Seen from a later call, the same object has gained document and view, added at its end once
    // the top level was done.
    QVERIFY2(later.endsWith(QStringLiteral(",document,view")), qPrintable(later));
}

void ZazodScriptTest::documentOnlyAfterTopLevel()
{
    StderrCapture err;
    // The name document is unknown while the top level runs, so using it there is a ReferenceError
    // that fails the load.
    ZazodScript atTop(QStringLiteral("var n = document.lines();\n"), ZazodScript::InputText);
    QVERIFY(!atTop.load());
    const QByteArray errors = err.text();
    QVERIFY2(errors.contains("ReferenceError"), errors.constData());

    ZazodScript later(QStringLiteral("function lines() { return document.lines(); }\n"), ZazodScript::InputText);
    ZazodDocument doc;
    doc.setText(QStringLiteral("a\nb\nc"));
    ZazodView *view = static_cast<ZazodView *>(doc.createView(nullptr));
    // setView is the first use of this script, so it also loads it, and it returns true only for a
    // usable one. After it, document refers to the view's document, whose text has three lines.
    QVERIFY(later.setView(view));
    QCOMPARE(later.function(QStringLiteral("lines")).call().toInt32(), 3);
}

void ZazodScriptTest::topLevelThrowFailsForGood()
{
    ZazodDocument doc;
    ZazodView *view = static_cast<ZazodView *>(doc.createView(nullptr));
    StderrCapture err;
    ZazodScript script(QStringLiteral("var before = function() { return 1; };\n"
                                      "throw new Error('top level');\n"
                                      "var after = function() { return 2; };\n"),
                       ZazodScript::InputText);
    QVERIFY(!script.load());
    // The assignment to before did run ahead of the throw, but a failed script gives out nothing,
    // neither its own names nor installed ones such as read.
    QVERIFY(!script.function(QStringLiteral("before")).isValid());
    QVERIFY(!script.function(QStringLiteral("after")).isValid());
    QVERIFY(!script.global(QStringLiteral("read")).isValid());
    QVERIFY(!script.setView(view));
    // Clearing exceptions does not bring the script back: there is still no engine, and load()
    // goes on returning false.
    script.clearExceptions();
    QVERIFY(!script.engine());
    QVERIFY(!script.load());
    const QByteArray errors = err.text();
    QVERIFY2(errors.contains("top level"), errors.constData());
}

void ZazodScriptTest::globalFollowsPrototypes()
{
    ZazodScript script(QStringLiteral("Object.prototype.inherited = 5;\n"), ZazodScript::InputText);
    QVERIFY(script.load());
    // ResolveLocal looks at the global object's own properties alone. The property is missing
    // there, so the 5 that global() finds below can only come from the prototype chain.
    QVERIFY(
        !script.engine()->globalObject().property(QStringLiteral("inherited"), QScriptValue::ResolveLocal).isValid());
    QCOMPARE(script.global(QStringLiteral("inherited")).toInt32(), 5);
}

void ZazodScriptTest::nonUtf8Source()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("latin1.js"));
    // The byte e9 opens a three-byte sequence in UTF-8, but a quote follows it. Decoding replaces
    // that one byte with U+FFFD and keeps the quote, so the string literal still closes and the
    // script loads.
    QVERIFY(VexaTest::writeFile(path, "var text = 'caf\xe9';\n"));
    ZazodScript script(path);
    QVERIFY(script.load());
    QCOMPARE(script.global(QStringLiteral("text")).toString(), QStringLiteral("caf") + QChar(0xfffd));
}

void ZazodScriptTest::errorReport_data()
{
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("error");
    QTest::newRow("syntax error in a file") << true << "var = ;\n" << "SyntaxError";
    QTest::newRow("throw in a text") << false << "throw new TypeError('bad');\n" << "TypeError: bad";
}

void ZazodScriptTest::errorReport()
{
    QFETCH(bool, fromFile);
    QFETCH(QString, source);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.js"));
    // Written for both rows, though only the row with fromFile set reads it; the other passes the
    // same source as text.
    QVERIFY(VexaTest::writeFile(path, source.toUtf8()));
    std::unique_ptr<ZazodScript> script(fromFile ? new ZazodScript(path)
                                                 : new ZazodScript(source, ZazodScript::InputText));
    StderrCapture err;
    QVERIFY(!script->load());
    const QString text = QString::fromLocal8Bit(err.text());
    // A script given as text has no path, so its header has nothing between "script " and the line
    // break.
    const QString head = QStringLiteral("\033[31mError loading script ") + (fromFile ? path : QString())
                         + QStringLiteral("\n:\n");
    QVERIFY2(text.startsWith(head), qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral("\033[0m\n")), qPrintable(text));
    const QStringList lines = text.mid(head.size()).split(QLatin1Char('\n'));
    // Only the start is compared, since the engine adds its own wording after the name of a syntax
    // error.
    QVERIFY2(lines.first().startsWith(error), qPrintable(text));
    // The engine's backtrace follows the error text.
    QVERIFY2(lines.size() >= 3, qPrintable(text));
}

void ZazodScriptTest::noEngineReport()
{
    // Never loaded, so it has no engine that could supply a backtrace, and the report is a fixed
    // line without the header passed in.
    ZazodScript script(QStringLiteral("var x;"), ZazodScript::InputText);
    StderrCapture err;
    script.displayBacktrace(QScriptValue(), QStringLiteral("header"));
    QCOMPARE(err.text(), QByteArray("ZazodScript::displayBacktrace: no engine, cannot display error\n"));
}

void ZazodScriptTest::catalogs()
{
    VLocale *locale = VGlobal::locale();
    const QString name = QStringLiteral("orvikscripttest-catalog");
    ZazodScriptHeader header;
    header.setI18nCatalog(name);

    VexaTest::MessageCapture messages;
    std::unique_ptr<ZazodScript> first(new ZazodScript(QStringLiteral("var a;"), ZazodScript::InputText));
    first->setGeneralHeader(header);
    // Setting the header alone does not insert the catalogue; the successful load does.
    QVERIFY(!locale->isCatalogInserted(name));
    QVERIFY(first->load());
    QVERIFY(locale->isCatalogInserted(name));
    QVERIFY2(messages.texts(QtDebugMsg).contains(QStringLiteral("loading i18n catalog \"%1\"").arg(name)),
             qPrintable(messages.texts(QtDebugMsg).join(QLatin1Char('\n'))));

    // A failed script adds none, and its end removes none.
    StderrCapture err;
    std::unique_ptr<ZazodScript> failed(new ZazodScript(QStringLiteral("throw 1;"), ZazodScript::InputText));
    failed->setGeneralHeader(header);
    QVERIFY(!failed->load());
    // The end of the failed script must not take away the insertion that belongs to first, which
    // is still alive.
    failed.reset();
    QVERIFY(locale->isCatalogInserted(name));

    // Two usable scripts share it until both are gone.
    std::unique_ptr<ZazodScript> second(new ZazodScript(QStringLiteral("var b;"), ZazodScript::InputText));
    second->setGeneralHeader(header);
    QVERIFY(second->load());
    // The unloading message is logged here although the catalogue stays inserted: first gives back
    // its own insertion and that of second remains.
    first.reset();
    QVERIFY(locale->isCatalogInserted(name));
    QVERIFY2(messages.texts(QtDebugMsg).contains(QStringLiteral("unloading i18n catalog \"%1\"").arg(name)),
             qPrintable(messages.texts(QtDebugMsg).join(QLatin1Char('\n'))));
    second.reset();
    QVERIFY(!locale->isCatalogInserted(name));
    // The filter also matches "unloading", which contains the same words. Two usable scripts give
    // two loads and two unloads, four in all; the failed script adds nothing.
    QCOMPARE(messages.texts(QtDebugMsg).filter(QStringLiteral("loading i18n catalog")).size(), 4);
}

void ZazodScriptTest::requireRunsOnce_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");
    QTest::newRow("twice") << "require('counter.js'); require('counter.js');" << "counter" << "1";
    QTest::newRow("in one call") << "require('counter.js', 'counter.js');" << "counter" << "1";
    QTest::newRow("through two libraries") << "require('a.js', 'b.js');" << "[counter, aRan, bRan]"
                                           << "1,true,true";
    // The null in r turns into an empty element, hence the leading comma. The next row tells null
    // from undefined, which would look the same inside an array.
    QTest::newRow("unknown library") << "var r = require('nothing-here.js');" << "[r, typeof counter]"
                                     << ",undefined";
    QTest::newRow("unknown returns null") << "var r = require('nothing-here.js');" << "r === null" << "true";
    // The guard outlives the throw: the second require finds the library marked as run and skips
    // it, so thrown stays 1.
    QTest::newRow("a throwing library is still run") << "try { require('throws.js'); } catch (e) {}\n"
                                                        "try { require('throws.js'); } catch (e) {}"
                                                     << "thrown" << "1";
    QTest::newRow("a library requiring itself") << "require('self.js');" << "selfRuns" << "1";
    QTest::newRow("two libraries requiring each other") << "require('ping.js');" << "[pings, pongs]" << "1,1";
    // Guards go by the name as written, not by the file it leads to, so these two spellings run
    // the same file twice.
    QTest::newRow("another path is another library") << "require('counter.js', './counter.js');" << "counter"
                                                     << "2";
}

void ZazodScriptTest::requireRunsOnce()
{
    QFETCH(QString, source);
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    QCOMPARE(evaluate(source, expression), expected);
    // Guards are per engine: a second script runs the library again.
    QCOMPARE(evaluate(source, expression), expected);
}

void ZazodScriptTest::requireScopes()
{
    QCOMPARE(evaluate(QStringLiteral("require('decl.js');"), QStringLiteral("[declared, declaredFunction()]")),
             QStringLiteral("42,7"));
    // Here require is called inside a function, and the names declared by the library must be
    // visible to that function: 42 + 7 gives 49.
    QCOMPARE(evaluate(QStringLiteral("function inner() { require('decl.js'); return declared + declaredFunction(); }\n"
                                     "var fromInner = inner();"),
                      QStringLiteral("fromInner")),
             QStringLiteral("49"));
}

void ZazodScriptTest::requireShippedLibrary()
{
    const QString path = Zazod::Script::findDataFile(QStringLiteral("revuvidur/script/libraries/"),
                                                     QStringLiteral("positions.js"));
    // The library has to come from the source tree and not from an installed copy. cleanPath
    // resolves the ".." first, because startsWith compares plain text.
    QVERIFY2(path.startsWith(QDir::cleanPath(QStringLiteral(VEXA_TEST_SOURCE_DIR "/../data")) + QLatin1Char('/')),
             qPrintable(path));
    // String() joins the array with commas and uses the toString of each Cursor and Range, so the
    // commas inside the parentheses belong to the values.
    QCOMPARE(evaluate(QStringLiteral("require('positions.js');"),
                      QStringLiteral("[new Cursor(1, 2), new Range(1, 2, 3, 4), new Cursor(0, 0).isValid(), "
                                     "Cursor.invalid().isValid()]")),
             QStringLiteral("Cursor(1, 2),Range(Cursor(1, 2), Cursor(3, 4)),true,false"));
}

void ZazodScriptTest::readFiles_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one") << "read('one.txt')" << "one\n";
    QTest::newRow("concatenated") << "read('one.txt', 'two.txt')" << "one\ntwo\n";
    // A missing file adds nothing and does not stop the call, so the text of the next one still
    // arrives.
    QTest::newRow("first missing") << "read('missing.txt', 'two.txt')" << "two\n";
    QTest::newRow("in a sub-folder") << "read('sub/three.txt')" << "three\n";
    QTest::newRow("no arguments") << "read()" << "";
    // An empty array would also turn into an empty string in the row above; typeof shows that a
    // real string is returned.
    QTest::newRow("a string value") << "typeof read()" << "string";
}

void ZazodScriptTest::readFiles()
{
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    QCOMPARE(evaluate(QString(), expression), expected);
}

void ZazodScriptTest::namesStayInsideFolders_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("up two") << "../../x";
    QTest::newRow("down and up") << "a/../../x";
    QTest::newRow("up into the sibling folder") << "../libraries/counter.js";
    // This path ends at an existing file inside the folder and is refused all the same, as is the
    // absolute one below: the form of the name counts, not just where it leads.
    QTest::newRow("up and back in") << "../files/one.txt";
    QTest::newRow("absolute") << "/etc/passwd";
    QTest::newRow("absolute into the folder") << ScriptTest::dataDir(QStringLiteral("files")) + "/one.txt";
    QTest::newRow("link out of the folder") << "outside-link.txt";
    QTest::newRow("empty") << "";
}

void ZazodScriptTest::namesStayInsideFolders()
{
    QFETCH(QString, name);
    QTemporaryDir outside;
    const QString secret = outside.filePath(QStringLiteral("secret.txt"));
    // The content is also a valid script, so if require followed the link, the global secret would
    // exist and the typeof check would show it.
    QVERIFY(VexaTest::writeFile(secret, "secret = 'leaked';\n"));
    // read looks in files and require in libraries, so the link is needed in both.
    for (const QString &folder : {QStringLiteral("files"), QStringLiteral("libraries")}) {
        const QString link = QDir(ScriptTest::dataDir(folder)).filePath(QStringLiteral("outside-link.txt"));
        // The folders outlive a row while the target's temporary folder does not. The link of the
        // previous row has to go first, since QFile::link fails when the name is taken.
        QFile::remove(link);
        QVERIFY(QFile::link(secret, link));
    }
    // The name is put between quotes without escaping, so a row must not contain a single quote or
    // a backslash.
    const QString quoted = QStringLiteral("'") + name + QStringLiteral("'");
    QCOMPARE(evaluate(QString(), QStringLiteral("read(") + quoted + QLatin1Char(')')), QString());
    // In order: null from require as an empty element, then no secret from the link, then no
    // counter from the row that points at the sibling folder.
    QCOMPARE(evaluate(QStringLiteral("var r = require(") + quoted + QStringLiteral(");"),
                      QStringLiteral("[r, typeof secret, typeof counter]")),
             QStringLiteral(",undefined,undefined"));
}

void ZazodScriptTest::debugWritesRed()
{
    ZazodScript script(QStringLiteral("function f() { return debug(1, 'a', true); }"), ZazodScript::InputText);
    QVERIFY(script.load());
    // Capturing starts after the load, so the exact comparison covers only what debug writes.
    StderrCapture err;
    const QScriptValue result = script.function(QStringLiteral("f")).call();
    QCOMPARE(err.text(), QByteArray("\033[31m1 a true\033[0m\n"));
    QVERIFY(result.isNull());
}

void ZazodScriptTest::translations_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "i18n('Hello')" << "Hello";
    QTest::newRow("arguments") << "i18n('%1 and %2', 'a', 'b')" << "a and b";
    QTest::newRow("boolean") << "i18n('%1', true)" << "true";
    QTest::newRow("integer") << "i18n('%1', 3)" << "3";
    QTest::newRow("fraction") << "i18n('%1', 2.5)" << "2.5";
    // The sum is 0.30000000000000004 as a double; the number is shown with fewer digits than that.
    QTest::newRow("rounded sum") << "i18n('%1', 0.1 + 0.2)" << "0.3";
    QTest::newRow("large") << "i18n('%1', 1e21)" << "1e+21";
    QTest::newRow("context") << "i18nc('menu', 'Open %1', 'x')" << "Open x";
    QTest::newRow("plural of 3") << "i18np('%1 file', '%1 files', 3)" << "3 files";
    QTest::newRow("plural of 1") << "i18np('%1 file', '%1 files', 1)" << "1 file";
    // The count is cut to a whole number, not rounded, before it picks the form and fills %1: 2.9
    // gives "2 files".
    QTest::newRow("plural of 2.9") << "i18np('%1 file', '%1 files', 2.9)" << "2 files";
    // The count takes %1, so the first further argument fills %2.
    QTest::newRow("plural with argument") << "i18np('%1 file in %2', '%1 files in %2', 2, 'x')" << "2 files in x";
    QTest::newRow("plural with context") << "i18ncp('c', '%1 line', '%1 lines', 1)" << "1 line";
    QTest::newRow("a string value") << "typeof i18n('x')" << "string";
    // Builds ", 1, 2" and so on up to 100, so argument n has the value n and a placeholder is
    // expected to give its own number.
    QString many;
    for (int i = 1; i <= 100; ++i)
        many += QStringLiteral(", %1").arg(i);
    QTest::newRow("a hundredth argument") << "i18n('%98 %99 %100'" + many + ")" << "98 99 100";
}

void ZazodScriptTest::translations()
{
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    QCOMPARE(evaluate(QString(), expression), expected);
}

void ZazodScriptTest::wrongUsage_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("expected");
    QTest::newRow("i18n") << "i18n()" << "wrong usage of i18n:" << "";
    QTest::newRow("i18nc") << "i18nc('only context')" << "wrong usage of i18nc:" << "";
    // With the count left out the call still warns, but it goes on with 0 and the plural form
    // instead of giving an empty string.
    QTest::newRow("i18np") << "i18np('%1 a', '%1 b')" << "wrong usage of i18np:" << "0 b";
    QTest::newRow("i18ncp") << "i18ncp('c', '%1 a')" << "wrong usage of i18ncp:" << "";
}

void ZazodScriptTest::wrongUsage()
{
    QFETCH(QString, expression);
    QFETCH(QString, warning);
    QFETCH(QString, expected);
    VexaTest::MessageCapture messages;
    QCOMPARE(evaluate(QString(), expression), expected);
    // The colon in the warning keeps the names apart: "i18n:" does not match a message about
    // i18nc.
    const QStringList warnings = messages.texts(QtWarningMsg).filter(warning + QLatin1Char(' '));
    QCOMPARE(warnings.size(), 1);
    // The call's backtrace follows in double quotes.
    QVERIFY2(warnings.first().contains(QLatin1String("evaluateForTest")), qPrintable(warnings.first()));
}

// The expected values follow the ToInt32 conversion of ECMAScript: fractions are cut towards zero,
// what is not a number becomes 0, and large values wrap modulo 2^32, so 2^31 turns negative and
// 2^32 + 5 becomes 5.
void ZazodScriptTest::cursorFromScript_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("4.7") << "4.7" << 4;
    QTest::newRow("-1.2") << "-1.2" << -1;
    QTest::newRow("numeric string") << "'12'" << 12;
    QTest::newRow("other string") << "'abc'" << 0;
    QTest::newRow("2^31") << "Math.pow(2, 31)" << int(-2147483648LL);
    QTest::newRow("2^32 + 5") << "Math.pow(2, 32) + 5" << 5;
    QTest::newRow("NaN") << "NaN" << 0;
    QTest::newRow("undefined") << "undefined" << 0;
    QTest::newRow("object") << "({})" << 0;
}

void ZazodScriptTest::cursorFromScript()
{
    QFETCH(QString, value);
    QFETCH(int, expected);
    // The value is tried once as line and once as column. The fixed partners, -1 and 2.9, show
    // that negative numbers are kept and that the other field is converted on its own.
    ZazodScript script(QStringLiteral("function make() { return { line: ") + value
                           + QStringLiteral(", column: -1 }; }\n"
                                            "function both() { return { line: 2.9, column: ")
                           + value + QStringLiteral(" }; }\n"),
                       ZazodScript::InputText);
    QVERIFY(script.load());
    const Penna::Cursor line = qscriptvalue_cast<Penna::Cursor>(script.function(QStringLiteral("make")).call());
    QCOMPARE(line, Penna::Cursor(expected, -1));
    const Penna::Cursor column = qscriptvalue_cast<Penna::Cursor>(script.function(QStringLiteral("both")).call());
    QCOMPARE(column, Penna::Cursor(2, expected));
}

void ZazodScriptTest::rangeSetsStartFirst()
{
    ZazodScript script(
        QStringLiteral(
            "function ordered() { return { start: { line: 1, column: 2 }, end: { line: 3, column: 4 } }; }\n"
            "function reversed() { return { start: { line: 5, column: 0 }, end: { line: 1, column: 0 } }; }\n"),
        ZazodScript::InputText);
    QVERIFY(script.load());
    // This row would pass in either order of setting; only the reversed one tells them apart.
    // Setting its end first would leave (5, 0) to (5, 0).
    QCOMPARE(qscriptvalue_cast<Penna::Range>(script.function(QStringLiteral("ordered")).call()),
             Penna::Range(1, 2, 3, 4));
    // The start is set first, so the end set after it wins.
    QCOMPARE(qscriptvalue_cast<Penna::Range>(script.function(QStringLiteral("reversed")).call()),
             Penna::Range(1, 0, 1, 0));
}

void ZazodScriptTest::cursorWithoutConstructor()
{
    ZazodScript script(QStringLiteral("var x;"), ZazodScript::InputText);
    QVERIFY(script.load());
    // The conversion needs the script's own Cursor constructor, which positions.js would bring.
    // This script does not require it, so the result is an error value naming Cursor.
    const QScriptValue cursor = script.engine()->toScriptValue(Penna::Cursor(1, 2));
    QVERIFY(cursor.isError());
    QVERIFY2(cursor.toString().contains(QLatin1String("Cursor")), qPrintable(cursor.toString()));
    // Cleared so that the error checked next comes from converting the range and is not left over
    // from the cursor.
    script.clearExceptions();
    const QScriptValue range = script.engine()->toScriptValue(Penna::Range(1, 2, 3, 4));
    QVERIFY(range.isError());
}

void ZazodScriptTest::endlessRecursion()
{
    // The addition after the inner call keeps every level waiting on the stack, so the depth grows
    // until the engine stops it.
    ZazodScript script(QStringLiteral("function down(n) { return down(n + 1) + 1; }"), ZazodScript::InputText);
    QVERIFY(script.load());
    const QScriptValue result = script.function(QStringLiteral("down"))
                                    .call(QScriptValue(), QScriptValueList() << QScriptValue(0));
    QVERIFY(script.engine()->hasUncaughtException());
    QVERIFY(result.isError());
    // Running out of depth is an ordinary script exception: once cleared, the engine reports none,
    // and a new script in the same process still evaluates.
    script.clearExceptions();
    QVERIFY(!script.engine()->hasUncaughtException());
    QCOMPARE(evaluate(QString(), QStringLiteral("1 + 1")), QStringLiteral("2"));

    StderrCapture err;
    ZazodScript atTop(QStringLiteral("function down(n) { return down(n + 1) + 1; }\ndown(0);"), ZazodScript::InputText);
    // The same recursion at the top level makes load() return false instead of ending the process.
    QVERIFY(!atTop.load());
}

QTEST_MAIN(ZazodScriptTest)
#include "orvikscripttest.moc"
