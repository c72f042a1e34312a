/*
 * Runs tag and filter libraries written in script through the template engine and checks the
 * rendered text or the reported error. A typical test takes scripts installed under a temporary
 * root, builds an engine that looks only there, and compiles and renders a short template with a
 * helper that turns errors into text. The slots ending in _data supply the rows for the slot of
 * the same name. Many tests share one root directory, which has to be filled before they run; the
 * version test builds its own. Some of the later tests go round the engine and call the script
 * library directly, to check exceptions, type conversion, ownership and plugin loading.
 */
#include "context.h"
#include "engine.h"
#include "filter.h"
#include "node.h"
#include "scriptabletags/scriptabletaglibrary.h"
#include "template.h"
#include "token.h"
#include "util.h"

#include "deeplist.h"
#include "messagecapture.h"
#include "testtags.h"

#include <QObject>
#include <QPluginLoader>
#include <QScriptEngine>
#include <QtTest>

using namespace Vorlage;

namespace
{
// Has to be among an engine's default libraries before that engine reads .qs libraries;
// notBuiltInUnlessAsked shows what happens without it.
const QString ScriptableTags = QStringLiteral("vorlage_scriptabletags");

// Copies the script fixture <name>.qs into <root>/vorlage/0.<folder>/.
QString installScript(const QString &root, const QString &name, int folder = 3)
{
    // The folder number is the minor version the engine sees: root /tmp/r, name mylib and folder 3
    // give /tmp/r/vorlage/0.3/mylib.qs.
    const QString dir = QStringLiteral("%1/vorlage/0.%2").arg(root).arg(folder);
    QDir().mkpath(dir);
    const QString target = QStringLiteral("%1/%2.qs").arg(dir, name);
    // QFile::copy does not overwrite, so an earlier copy has to go first. This matters for mylib
    // and badfilterprops, which initTestCase installs and a later test installs again.
    QFile::remove(target);
    // VORLAGE_TEST_SCRIPTS must be a string literal, because it is joined with the file pattern at
    // compile time.
    QFile::copy(QStringLiteral(VORLAGE_TEST_SCRIPTS "/%1.qs").arg(name), target);
    return target;
}

// An engine that looks only under root, with the given default libraries.
Engine *engineWith(const QString &root, const QStringList &libraries, QObject *parent = nullptr)
{
    // Without a parent the engine belongs to the caller; the tests hold it in a QScopedPointer or
    // delete it themselves.
    auto *engine = new Engine(parent);
    engine->setPluginPaths({root});
    // Empties the initial list, so that a tag or filter can come only from the libraries a test
    // names.
    for (const QString &name : engine->defaultLibraries())
        engine->removeDefaultLibrary(name);
    // The order of the list is kept. Callers that use script libraries name ScriptableTags first,
    // ahead of the libraries that depend on it.
    for (const QString &name : libraries)
        engine->addDefaultLibrary(name);
    return engine;
}

// Compiles and renders; a compile or render error comes back as
// "error <code>: <message>".
QString renderWith(Engine *engine, const QString &text, const QVariantHash &values = QVariantHash(),
                   bool autoescape = true)
{
    // Declared before the template so that it covers compiling as well as rendering, until the
    // function returns.
    VexaTest::MessageCapture capture;
    const Template t = engine->newTemplate(text, QStringLiteral("t"));
    // A template that failed to compile is not rendered, so the text returned is that of the
    // compile error.
    if (t->error() != NoError)
        return QStringLiteral("error %1: %2").arg(t->error()).arg(t->errorString());
    Context c(values);
    c.setAutoEscape(autoescape);
    const QString output = t->render(&c);
    // Rendering can set an error too. The output written up to then is dropped: "a{% renderthrows
    // %}" comes back as "error 6: ..." and not as "a". A result without that prefix therefore also
    // shows that no error was recorded.
    if (t->error() != NoError)
        return QStringLiteral("error %1: %2").arg(t->error()).arg(t->errorString());
    return output;
}
}

// Qt Test runs the private slots in the order of their declaration, apart from initTestCase, which
// it runs before the others. A slot with a _data partner runs once per row of it.
class ScriptableTagsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void endToEnd_data();
    void endToEnd();
    void notBuiltInUnlessAsked();
    void versionOrder_data();
    void versionOrder();
    void evaluations();
    void filters_data();
    void filters();
    void nodes_data();
    void nodes();
    void equalsResolvesAfresh();
    void variablesAsScriptValues_data();
    void variablesAsScriptValues();
    void errors_data();
    void errors();
    void errorsDoNotLinger();
    void failingFilters_data();
    void failingFilters();
    void borrowedNodes();
    void deepValues_data();
    void deepValues();
    void nestingDepth_data();
    void nestingDepth();
    void badFilterProperties();
    void missingScripts();
    void templateNeedsEngine();
    void tokenConversion();
    void outlivesItsEngine();
    void plugin();

private:
    // Plugin root shared by the tests and removed together with this object. Tests may add files,
    // as badFilterProperties does with verlib, so a new fixture name must not change what another
    // test finds.
    QTemporaryDir m_root;
};

void ScriptableTagsTest::initTestCase()
{
    QVERIFY(m_root.isValid());
    TestTags::install(m_root.path(), 3, 3);
    // A script library that a test names has to be in this list, or be installed by the test
    // itself as verlib is. A failed check here keeps the other tests from running on an incomplete
    // root.
    for (const char *name :
         {"mylib", "counter", "shared", "filters", "nodes", "syntaxerror", "toplevelthrow", "badfilterprops"})
        QVERIFY(QFile::exists(installScript(m_root.path(), QString::fromLatin1(name))));
}

void ScriptableTagsTest::endToEnd_data()
{
    QTest::addColumn<QStringList>("libraries");
    QTest::addColumn<QString>("text");

    // This row makes mylib a default library, so the template needs no loading tag. The next row
    // leaves mylib out of the defaults and has the template load it with uselib, which must give
    // the same output.
    QTest::newRow("default library") << QStringList{ScriptableTags, "mylib"} << QString();
    QTest::newRow("loaded by a tag") << QStringList{ScriptableTags, "vorlagetesttags"}
                                     << QStringLiteral("{% uselib mylib %}");
}

void ScriptableTagsTest::endToEnd()
{
    QFETCH(QStringList, libraries);
    QFETCH(QString, text);
    QScopedPointer<Engine> engine(engineWith(m_root.path(), libraries));
    // The tag gets its arguments with the quotes still on them. The variable x holds "<i>", which
    // myfilter turns into "<I>"; as a variable is not safe text, autoescaping then gives
    // "&lt;I&gt;".
    QCOMPARE(renderWith(engine.data(), text + QStringLiteral("{% mytag a \"b c\" %}{{ x|myfilter }}"), {{"x", "<i>"}}),
             QStringLiteral("[a,\"b c\"]&lt;I&gt;"));
    // The same text as a literal counts as safe, and myfilter is marked safe (plugin() checks
    // that), so "<I>" comes out unescaped.
    QCOMPARE(renderWith(engine.data(), text + QStringLiteral("{{ \"<i>\"|myfilter }}")), QStringLiteral("<I>"));
}

void ScriptableTagsTest::notBuiltInUnlessAsked()
{
    // mylib is named but ScriptableTags is not, so mylib.qs is not read and its tag stays unknown.
    QScopedPointer<Engine> engine(engineWith(m_root.path(), {"mylib"}));
    // The message is put together from the prefix of renderWith, the tag name in quotes, the line,
    // counted from 0, and the template name t that renderWith passes.
    QCOMPARE(renderWith(engine.data(), QStringLiteral("{% mytag %}")),
             QStringLiteral("error 3: Unknown tag: \"mytag\", line 0, t"));

    // The three initial default libraries do not include it either.
    Engine plain;
    QVERIFY2(!plain.defaultLibraries().contains(ScriptableTags),
             qPrintable(plain.defaultLibraries().join(QLatin1String(", "))));
}

void ScriptableTagsTest::versionOrder_data()
{
    QTest::addColumn<int>("scriptFolder");
    QTest::addColumn<int>("pluginFolder");
    QTest::addColumn<QString>("result");

    // The higher folder number wins, whichever kind of library is in it, and the script wins a
    // tie. The results tell the two apart: the shared library answers "0.3", the script answers
    // "script".
    QTest::newRow("shared library in a newer folder") << 2 << 3 << QStringLiteral("0.3");
    QTest::newRow("same folder: the script") << 3 << 3 << QStringLiteral("script");
    QTest::newRow("script in the newer folder") << 2 << 1 << QStringLiteral("script");
}

void ScriptableTagsTest::versionOrder()
{
    QFETCH(int, scriptFolder);
    QFETCH(int, pluginFolder);
    QFETCH(QString, result);
    // A root of its own for each row, as a verlib left in another version folder by an earlier row
    // would change which one is found.
    QTemporaryDir root;
    installScript(root.path(), QStringLiteral("verlib"), scriptFolder);
    TestTags::install(root.path(), 3, pluginFolder, QStringLiteral("verlib"));
    QScopedPointer<Engine> engine(engineWith(root.path(), {ScriptableTags, "verlib"}));
    // x has no value here; only the text that the chosen version filter returns counts.
    QCOMPARE(renderWith(engine.data(), QStringLiteral("{{ x|version }}")), result);
}

void ScriptableTagsTest::evaluations()
{
    QScopedPointer<Engine> engine(engineWith(m_root.path(), {ScriptableTags, "counter", "shared"}));
    // Twice while the engine looks the default libraries up, twice while
    // the parser opens them.
    QCOMPARE(renderWith(engine.data(), QStringLiteral("{{ x|count }}")), QStringLiteral("4"));
    // The same engine goes on counting, 4 + 4 = 8: the script's variables outlive a template, and
    // each new template evaluates the file four more times. A change in how often libraries are
    // opened shows up in these numbers.
    QCOMPARE(renderWith(engine.data(), QStringLiteral("{{ x|count }}")), QStringLiteral("8"));
    // A function of one script library is there for the next.
    QCOMPARE(renderWith(engine.data(), QStringLiteral("{{ \"a\"|shared }}")), QStringLiteral("<a>"));
}

void ScriptableTagsTest::filters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("autoescape");
    QTest::addColumn<QString>("output");

    // A string that a filter returns is plain text, so autoescaping turns "<b>" into "&lt;b&gt;"
    // although the input literal was safe. The next row shows the raw result.
    QTest::newRow("string result is not safe") << "{{ \"b\"|plain }}" << true << "&lt;b&gt;";
    QTest::newRow("string result without autoescape") << "{{ \"b\"|plain }}" << false << "<b>";
    // A result stays unescaped if both the filter and its input are safe. The literal "b" is safe;
    // in the next row v holds "&", which is not, so "<&>" becomes "&lt;&amp;&gt;".
    QTest::newRow("safe filter, safe input") << "{{ \"b\"|safeplain }}" << true << "<b>";
    QTest::newRow("safe filter, unsafe input") << "{{ v|safeplain }}" << true << "&lt;&amp;&gt;";
    // A string in isSafe does not make the filter a safe one, so the output is escaped as for
    // plain.
    QTest::newRow("isSafe holding a string") << "{{ \"b\"|stringsafe }}" << true << "&lt;b&gt;";
    // Here the filter returns a safe string itself, so the unsafe input v no longer matters and
    // "<&>" comes out as it is.
    QTest::newRow("safe-string result keeps its mark") << "{{ v|marksafe }}" << true << "<&>";
    QTest::newRow("setSafety(false)") << "{{ \"b\"|unmarked }}" << true << "&lt;b&gt;";
    QTest::newRow("mark_safe of a safe-string object") << "{{ x|remark }}" << false << "same object marked <x>";
    QTest::newRow("mark_safe keeps the text") << "{{ x|rawkept }}" << false << "true true";
    QTest::newRow("mark_safe of a number") << "{{ x|marknumber }}" << false << "null";
    // A number returned by a filter renders as nothing, unlike the array two rows below, which is
    // written as a list.
    QTest::newRow("number result") << "{{ x|number }}" << true << "";
    QTest::newRow("list input") << "{{ list|elements }}" << false << "true object first,variant 5,variant text";
    QTest::newRow("array result") << "{{ x|aslist }}" << false << "[u'a', u'b']";
    // Arguments keep their kind: a quoted constant reaches the script as a safe string, a number
    // as a variant, and an argument left out as an undefined value.
    QTest::newRow("constant argument") << "{{ x|argument:\"a\" }}" << false << "safe string a true";
    QTest::newRow("number argument") << "{{ x|argument:5 }}" << false << "variant 5";
    QTest::newRow("no argument") << "{{ x|argument }}" << false << "variant undefined";
    // Two functions claim the name dup, and the one registered later replaces the earlier.
    QTest::newRow("equal names: the later one") << "{{ x|dup }}" << false << "second";
    // A function without a filterName is registered under the text "undefined", which is why the
    // template calls it by that name.
    QTest::newRow("no filterName") << "{{ x|undefined }}" << false << "nameless";
    // A variable that does not exist reaches the filter as an empty safe string and not as
    // undefined, so string methods work on it.
    QTest::newRow("missing input is the empty text") << "{{ missing|given }}" << false << "safe string ''";
    QTest::newRow("missing input, upper-cased") << "{{ missing|plain }}" << false << "<>";
    QTest::newRow("list input") << "{{ list|given }}" << false << "array 3";
    QTest::newRow("map input is a variant") << "{{ map|given }}" << false << "object QVariant(QVariantMap)";
    QTest::newRow("number input is a variant") << "{{ n|given }}" << false << "object 7";
}

void ScriptableTagsTest::filters()
{
    QFETCH(QString, text);
    QFETCH(bool, autoescape);
    QFETCH(QString, output);
    QScopedPointer<Engine> engine(engineWith(m_root.path(), {ScriptableTags, "filters"}));
    // The list below holds a pointer to this object, so it has to live until rendering is done.
    // The script reads its object name, "first".
    QObject first;
    first.setObjectName(QStringLiteral("first"));
    const QVariantHash values{{"v", "&"},
                              {"list", QVariantList{QVariant::fromValue(&first), 5, QStringLiteral("text")}},
                              {"map", QVariantMap{{"k", 1}}},
                              {"n", 7}};
    QCOMPARE(renderWith(engine.data(), text, values, autoescape), output);
}

void ScriptableTagsTest::nodes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("output");

    // Both nodes are constructed while the template is parsed, before either renders. They read
    // state kept by the script and not by the node, so each writes what the last construction
    // left: "b" twice.
    QTest::newRow("state of the last construction") << "{% echo a %}{% echo b %}" << "bb";
    QTest::newRow("render result is not escaped") << "{% echo <b> %}" << "<b>";
    QTest::newRow("undefined writes nothing") << "x{% nothing %}y" << "xy";
    // The brackets come from the script and stay as they are, while v, holding "<v>", is escaped
    // when the child nodes render with the context.
    QTest::newRow("children rendered through the context are escaped") << "{% wrap %}{{ v }}-{% endwrap %}"
                                                                       << "[&lt;v&gt;-]";
    // The list of children also holds objects that are no nodes. They are passed over without an
    // error, leaving the text a and the echo of b.
    QTest::newRow("non-node objects are skipped") << "{% wrap mixed %}a{% echo b %}{% endwrap %}" << "[ab]";
    QTest::newRow("parent that is no node") << "{% orphan %}a{{ v }}{% endorphan %}b" << "(a&lt;v&gt;)b";
    // The fields of a token as the script sees them. The undefined one fits tokenConversion, where
    // the line number is not handed over.
    QTest::newRow("text token") << "{% token %}text{{ v }}" << "0|text|undefined|true&lt;v&gt;";
    // v is "<v>", so v|upper resolves to "<V>" and equals the quoted constant.
    QTest::newRow("expression with the tag's parser") << "{% same v|upper \"<V>\" %}" << "equal";
    QTest::newRow("missing variable") << "{% show missing %}" << "/false";
    QTest::newRow("context insert") << "{% setvar w 7 %}{{ w }}" << "7";
    QTest::newRow("template made by a script") << "{% inner %}" << "inner &lt;v&gt;";
}

void ScriptableTagsTest::nodes()
{
    QFETCH(QString, text);
    QFETCH(QString, output);
    QScopedPointer<Engine> engine(engineWith(m_root.path(), {ScriptableTags, "nodes"}));
    QCOMPARE(renderWith(engine.data(), text, {{"v", "<v>"}}), output);
}

void ScriptableTagsTest::equalsResolvesAfresh()
{
    QScopedPointer<Engine> engine(engineWith(m_root.path(), {ScriptableTags, "nodes"}));
    // One compiled template is rendered with two contexts. Were the values of the first render
    // kept in the nodes, the second would still say "equal" for 1 and 2.
    const Template t = engine->newTemplate(QStringLiteral("{% same a b %}"), QStringLiteral("t"));
    QCOMPARE(t->error(), NoError);
    Context same(QVariantHash{{"a", 1}, {"b", 1}});
    QCOMPARE(t->render(&same), QStringLiteral("equal"));
    Context different(QVariantHash{{"a", 1}, {"b", 2}});
    QCOMPARE(t->render(&different), QStringLiteral("different"));
}

void ScriptableTagsTest::variablesAsScriptValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("output");

    const QVariant world = QStringLiteral("World");
    const QVariant safeWorld = QVariant::fromValue(markSafe(SafeString(QStringLiteral("World"))));
    QTest::newRow("greeting a string") << "{% greet name %}" << world << "Hello, World!";
    // The safe mark does not show in a script: a safe string reads like a plain one, so both rows
    // expect the same greeting.
    QTest::newRow("greeting a safe string") << "{% greet name %}" << safeWorld << "Hello, World!";
    QTest::newRow("greeting through a filter") << "{% greet name|upper %}" << world << "Hello, WORLD!";
    QTest::newRow("greeting nobody") << "{% greet nobody %}" << world << "Hello, !";
    // The tag reads the value in three ways and writes the kind and text of each, parted by bars.
    // All three must agree for a plain name.
    QTest::newRow("a string") << "{% kind name %}" << world << "string World|string World|string World";
    QTest::newRow("a safe string") << "{% kind name %}" << safeWorld << "string World|string World|string World";
    // Only the first way of reading applies the filter. The other two give the empty text, the
    // same as for the missing variable in the last row.
    QTest::newRow("a filtered string") << "{% kind name|upper %}" << world << "string WORLD|string |string ";
    QTest::newRow("a number") << "{% kind name %}" << QVariant(5) << "number 5|number 5|number 5";
    QTest::newRow("a truth value") << "{% kind name %}" << QVariant(true) << "boolean true|boolean true|boolean true";
    QTest::newRow("a list of strings") << "{% kind name %}" << QVariant(QVariantList{QStringLiteral("a"), safeWorld, 2})
                                       << "array[string a,string World,number 2]|array[string a,string World,number 2]|"
                                          "array[string a,string World,number 2]";
    QTest::newRow("a missing variable") << "{% kind nobody %}" << world << "string |string |string ";
}

// What a script tag reads from the context: texts for strings and safe
// strings, script numbers and arrays, and the empty text for what is missing.
void ScriptableTagsTest::variablesAsScriptValues()
{
    QFETCH(QString, text);
    QFETCH(QVariant, value);
    QFETCH(QString, output);
    QScopedPointer<Engine> engine(engineWith(m_root.path(), {ScriptableTags, "nodes"}));
    QCOMPARE(renderWith(engine.data(), text, {{"name", value}}, false), output);
}

void ScriptableTagsTest::errors_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    // Needs to be just a part of the error text, so rows can give the name of a script function
    // that appears in it.
    QTest::addColumn<QString>("message");

    // The template has no script tag in these two rows. The error comes from evaluating the
    // library, so naming a broken library is enough to fail the compile.
    QTest::newRow("syntax error") << "syntaxerror" << "x" << 6 << "";
    QTest::newRow("top-level throw") << "toplevelthrow" << "x" << 6 << "thrower()";
    QTest::newRow("factory throws") << "nodes" << "{% throwing %}" << 6 << "ThrowingFactory";
    // The factory ran without throwing but gave back something that is no node. The error
    // therefore has code 2, where a script that throws gives 6.
    QTest::newRow("factory returns no node")
        << "nodes" << "{% notanode %}" << 2 << "Failed to get node from notanode, line 0, t";
    // The tag itself is registered, or the code would be 3 as for an unknown tag. The failure
    // comes when its factory function is called.
    QTest::newRow("no such factory function") << "nodes" << "{% nosuchfunction %}" << 6 << "nosuchfunction";
    QTest::newRow("parse error inside a factory") << "nodes" << "{% unclosed %}" << 6 << "Unclosed";
    QTest::newRow("malformed variable") << "nodes" << "{% badvariable %}" << 6 << "BadVariableFactory";
    QTest::newRow("malformed expression") << "nodes" << "{% badexpression %}" << 6 << "BadExpressionFactory";
    QTest::newRow("filter without a parser") << "nodes" << "{% noparser v|upper %}" << 6 << "NoParserFactory";
    // This tag compiles and fails only on rendering. The "a" written before it is not part of the
    // result, as renderWith returns the error instead.
    QTest::newRow("render function throws") << "nodes" << "a{% renderthrows %}" << 6 << "render";
    // A node belongs to the template it was made for, so a factory may not hand this parser a node
    // of the template named other. The next row checks the reverse, parsing this template's
    // content into such a node.
    QTest::newRow("factory returns a node of another template")
        << "nodes" << "{% steal %}" << 6 << "The factory of tag steal returned a node of template other";
    QTest::newRow("parsing into a node of another template")
        << "nodes" << "{% parseinto %}a{% endparseinto %}" << 6 << "Cannot parse into a node of template other";
}

void ScriptableTagsTest::errors()
{
    QFETCH(QString, library);
    QFETCH(QString, text);
    QFETCH(int, code);
    QFETCH(QString, message);
    QScopedPointer<Engine> engine(engineWith(m_root.path(), {ScriptableTags, library}));
    const QString output = renderWith(engine.data(), text);
    // The colon after the number makes the whole code match, so that 6 is not taken for the start
    // of a longer one.
    QVERIFY2(output.startsWith(QStringLiteral("error %1: ").arg(code)), qPrintable(output));
    QVERIFY2(output.contains(message), qPrintable(output));
}

void ScriptableTagsTest::errorsDoNotLinger()
{
    QScopedPointer<Engine> engine(engineWith(m_root.path(), {ScriptableTags, "nodes", "filters"}));
    // Compiled before the failures below and rendered after them. Both of its faults appear only
    // on rendering, so compiling must succeed.
    const Template failing = engine->newTemplate(QStringLiteral("{% renderthrows %}{{ x|throws }}"),
                                                 QStringLiteral("t"));
    QCOMPARE(failing->error(), NoError);
    // Each failing template is followed by a good one on the same engine. A script exception left
    // pending after the first would spoil the second.
    for (const char *text : {"{% badvariable %}", "{% throwing %}"}) {
        const QString rendered = renderWith(engine.data(), QString::fromLatin1(text));
        QVERIFY2(rendered.startsWith(QStringLiteral("error 6")), qPrintable(rendered));
        // The script engine is usable again right away.
        QCOMPARE(renderWith(engine.data(), QStringLiteral("{% echo ok %}{{ \"a\"|plain }}")),
                 QStringLiteral("ok&lt;a&gt;"));
    }
    Context c;
    VexaTest::MessageCapture capture;
    // Rendered directly, as renderWith would compile a new template, while this one has to fail on
    // nodes made earlier.
    failing->render(&c);
    QCOMPARE(failing->error(), TagSyntaxError);
    QCOMPARE(renderWith(engine.data(), QStringLiteral("{% echo ok %}{{ \"a\"|plain }}")),
             QStringLiteral("ok&lt;a&gt;"));
}

void ScriptableTagsTest::failingFilters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("output");

    // twice calls a string method, which the number 5 does not have. The script throws an error
    // object, the filter gives a missing value, and the output is "A", nothing, "B", "World".
    QTest::newRow("string method on a number") << "A{{ num|twice }}B{{ name }}"
                                               << "ABWorld";
    QTest::newRow("string method on a list") << "A{{ list|twice }}B{{ name }}"
                                             << "ABWorld";
    QTest::newRow("string method on a map") << "A{{ map|twice }}B{{ name }}"
                                            << "ABWorld";
    QTest::newRow("string method on a string") << "A{{ name|twice }}B"
                                               << "AWorldWorldB";
    QTest::newRow("error object thrown") << "A{{ name|throws }}B{{ name }}"
                                         << "ABWorld";
    // Anything but an error object is kept as the value, so the thrown text itself appears between
    // A and B.
    QTest::newRow("text thrown") << "A{{ name|throwstext }}B"
                                 << "Athrown textB";
    // The failed twice passes a missing value on, which given sees as an empty safe string.
    // Autoescaping is on here, so its two quotes come out as &#39;.
    QTest::newRow("the chain goes on") << "{{ num|twice|given }}"
                                       << "safe string &#39;&#39;";
}

// A filter that throws gives the value it threw (an error object reads as a
// missing value) and the template renders on.
void ScriptableTagsTest::failingFilters()
{
    QFETCH(QString, text);
    QFETCH(QString, output);
    QScopedPointer<Engine> engine(engineWith(m_root.path(), {ScriptableTags, "filters"}));
    const QVariantHash values{
        {"num", 5}, {"list", QVariantList{1, 2}}, {"map", QVariantHash{{"k", 1}}}, {"name", QStringLiteral("World")}};
    // renderWith would return a text starting with "error" if the template had recorded one, so
    // these rows also show that a throwing filter does not set the template's error.
    QCOMPARE(renderWith(engine.data(), text, values), output);
}

// A template made by a script keeps the template whose nodes it was given,
// after the script has let that one go.
void ScriptableTagsTest::borrowedNodes()
{
    QScopedPointer<Engine> engine(engineWith(m_root.path(), {ScriptableTags, "nodes"}));
    VexaTest::MessageCapture capture;
    const Template t = engine->newTemplate(QStringLiteral("{% borrow %}"), QStringLiteral("t"));
    QVERIFY2(t->error() == NoError, qPrintable(t->errorString()));
    // Carries out any pending deleteLater() now. No event loop runs between compiling and
    // rendering here, so a lent template waiting for deletion would otherwise survive by chance
    // and hide a missing reference.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Context c(QVariantHash{{"v", 1}});
    QCOMPARE(t->render(&c), QStringLiteral("lent 1"));
    QCOMPARE(t->error(), NoError);
}

void ScriptableTagsTest::deepValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("depth");
    QTest::addColumn<QString>("output");

    // The limit includes 500: a value nested 500 deep is still converted, one nested 501 deep is
    // refused. If the limit changes, this text and the two rows next to it have to change
    // together.
    const QString tooDeep = QStringLiteral("error 6: A value nested more than 500 deep cannot be handed to a script");
    QTest::newRow("one list") << "{% depth v %}" << 1 << "1 x";
    QTest::newRow("at the bound") << "{% depth v %}" << 500 << "500 x";
    QTest::newRow("one past the bound") << "{% depth v %}" << 501 << tooDeep;
    // Far past the limit, so that a conversion which first went all the way down and checked
    // afterwards would show. The rows below send the same value by the other ways a script can
    // read it, which have to keep the same limit.
    QTest::newRow("100000 deep") << "{% depth v %}" << 100000 << tooDeep;
    QTest::newRow("through an expression, one list") << "{% greet v %}" << 1 << "Hello, x!";
    QTest::newRow("through an expression, 100000 deep") << "{% greet v %}" << 100000 << tooDeep;
    QTest::newRow("through a variable, 100000 deep") << "{% show v %}" << 100000 << tooDeep;
}

// Lists a script reads through the context, an expression or a variable.
void ScriptableTagsTest::deepValues()
{
    QFETCH(QString, text);
    QFETCH(int, depth);
    QFETCH(QString, output);
    // Held in a local object for the whole test, so that it outlives the template and the context
    // that use its value.
    const DeepList deep(depth);
    QScopedPointer<Engine> engine(engineWith(m_root.path(), {ScriptableTags, "nodes"}));
    QCOMPARE(renderWith(engine.data(), text, {{"v", deep.value()}}), output);
}

void ScriptableTagsTest::nestingDepth_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<QString>("inside");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("message");

    const QString unknown = QStringLiteral("Unknown tag: \"nope\", line 0, t");
    QTest::newRow("an error inside one tag") << 1 << "{% nope %}" << true << unknown + ", line 0, t";
    QTest::newRow("an error inside 100 tags")
        << 100 << "{% nope %}" << true << unknown + QStringLiteral(", line 0, t").repeated(100);
    // The script engine stops nested calls at a depth of its own.
    const QString tooDeep = QStringLiteral("RangeError: Maximum call stack size exceeded.");
    QTest::newRow("300 deep") << 300 << "x" << true << tooDeep;
    // Nothing is closed here, yet the call depth runs out before the parser reaches the end of the
    // text, so the error is the RangeError and not one about an unclosed tag.
    QTest::newRow("30000 deep, unclosed") << 30000 << "x" << false << tooDeep;
}

// Script tags nest through the script engine, and so do the errors that
// leave them: each tag on the way out adds its line, not a backtrace.
void ScriptableTagsTest::nestingDepth()
{
    QFETCH(int, depth);
    QFETCH(QString, inside);
    QFETCH(bool, closed);
    QFETCH(QString, message);
    // Depth 2 with "x" inside gives {% wrap %}{% wrap %}x{% endwrap %}{% endwrap %}, or just the
    // first half and the x if closed is false.
    QString text = QStringLiteral("{% wrap %}").repeated(depth) + inside;
    if (closed)
        text += QStringLiteral("{% endwrap %}").repeated(depth);
    QScopedPointer<Engine> engine(engineWith(m_root.path(), {ScriptableTags, "nodes"}));
    VexaTest::MessageCapture capture;
    // Compiled here and not through renderWith, because the error text is compared as a whole,
    // without a prefix.
    const Template t = engine->newTemplate(text, QStringLiteral("t"));
    QCOMPARE(t->error(), TagSyntaxError);
    const QString error = t->errorString();
    if (message.startsWith(QLatin1String("RangeError"))) {
        // Only the start is fixed, as a backtrace follows it. If every tag on the way out added
        // its own, 100 nested calls would leave 100 + 99 + ... + 1 = 5050 entries, far more than
        // the depth allowed below.
        QVERIFY2(error.startsWith(message), qPrintable(error.left(300)));
        // One backtrace of the nested factory calls, not one per tag.
        QVERIFY2(error.count(QLatin1String("WrapFactory(")) <= depth, qPrintable(QString::number(error.size())));
    } else {
        QCOMPARE(error, message);
    }
}

void ScriptableTagsTest::badFilterProperties()
{
    ScriptableTagLibrary library;
    QHash<QString, Filter *> filters;
    try {
        filters = library.filters(installScript(m_root.path(), QStringLiteral("badfilterprops")));
        // QFAIL returns from the test and does not throw, so the handler below cannot take it for
        // the expected exception.
        QFAIL("no exception");
    } catch (const Exception &e) {
        QCOMPARE(e.errorCode(), TagSyntaxError);
    }
    QVERIFY2(filters.isEmpty(), qPrintable(QStringList(filters.keys()).join(QLatin1String(", "))));
    // The engine is left clean: the next file runs. The filters are the
    // caller's.
    const QHash<QString, Filter *> loaded = library.filters(installScript(m_root.path(), QStringLiteral("verlib")));
    // The names are copied and the filters deleted before the comparison, because a failing
    // QCOMPARE returns at once and would leak them.
    const QStringList names = loaded.keys();
    qDeleteAll(loaded);
    QCOMPARE(names, QStringList{"version"});
}

void ScriptableTagsTest::missingScripts()
{
    ScriptableTagLibrary library;
    QTemporaryDir dir;
    // A directory whose name ends in .qs: a check that the path exists would accept it, though
    // there is no script to read. Both paths must give empty results and no exception.
    const QString folder = dir.path() + QStringLiteral("/folder.qs");
    QVERIFY(QDir().mkpath(folder));
    for (const QString &path : {dir.path() + QStringLiteral("/missing.qs"), folder}) {
        const QStringList factories = library.nodeFactories(path).keys();
        QVERIFY2(factories.isEmpty(), qPrintable(factories.join(QLatin1String(", "))));
        const QStringList filters = library.filters(path).keys();
        QVERIFY2(filters.isEmpty(), qPrintable(filters.join(QLatin1String(", "))));
    }
}

void ScriptableTagsTest::templateNeedsEngine()
{
    QTemporaryDir dir;
    QFile script(dir.path() + QStringLiteral("/tpl.qs"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The filter calls Template with null in place of the engine and turns the result into text,
    // so "undefined" below means that no template was made and nothing was thrown.
    script.write("function Check(input) { return String(Template(\"a\", \"b\", null)); }\n"
                 "Check.filterName = \"check\";\nLibrary.addFilter(\"Check\");\n");
    // Writes out what QFile has buffered; the library opens the file by name and would otherwise
    // find it empty or cut short.
    script.close();

    ScriptableTagLibrary library;
    const QHash<QString, Filter *> filters = library.filters(script.fileName());
    QCOMPARE(filters.keys(), QStringList{"check"});
    QCOMPARE(getSafeString(filters.value("check")->doFilter(QVariant())).get(), QStringLiteral("undefined"));
    qDeleteAll(filters);
}

void ScriptableTagsTest::tokenConversion()
{
    ScriptableTagLibrary library;
    // Conversions are registered per script engine, so the token has to go through the library's
    // own engine and not a new one.
    QScriptEngine *engine = library.scriptEngine();
    Token token;
    token.tokenType = BlockToken;
    // Not 0, so that a lost line number can be told from one carried over: 7 goes in, the script
    // value has no such property, and the token read back has 0.
    token.linenumber = 7;
    token.content = QStringLiteral("box a");
    const QScriptValue value = engine->toScriptValue(token);
    QCOMPARE(value.property("tokenType").toInt32(), int(BlockToken));
    QCOMPARE(value.property("content").toString(), token.content);
    QVERIFY(!value.property("linenumber").isValid());

    const Token back = qscriptvalue_cast<Token>(value);
    QCOMPARE(back.tokenType, int(BlockToken));
    QCOMPARE(back.content, token.content);
    QCOMPARE(back.linenumber, 0);

    // Qt finds the types in slot and property signatures by their written names, so these
    // spellings, with and without the namespace, must lead to the same ids as the C++ types.
    QCOMPARE(QMetaType::type("Token"), qMetaTypeId<Token>());
    QCOMPARE(QMetaType::type("Vorlage::Node*"), qMetaTypeId<Node *>());
    QCOMPARE(QMetaType::type("Engine*"), qMetaTypeId<Engine *>());
    for (const char *global :
         {"Node", "Variable", "FilterExpression", "Template", "Library", "AbstractNodeFactory", "mark_safe"})
        QVERIFY2(engine->globalObject().property(global).isValid(), global);
}

void ScriptableTagsTest::outlivesItsEngine()
{
    // A plain pointer, as the engine has to be deleted in the middle of the test while the
    // template is still held.
    auto *engine = engineWith(m_root.path(), {ScriptableTags, "nodes"});
    Template t = engine->newTemplate(QStringLiteral("a{% echo b %}{{ x|upper }}"), QStringLiteral("t"));
    QCOMPARE(t->error(), NoError);
    delete engine;

    VexaTest::MessageCapture capture;
    Context c(QVariantHash{{"x", "y"}});
    // The text node needs no engine and writes "a". The script tag after it finds the engine gone
    // and ends the rendering with an error, so the value of x does not appear either.
    QCOMPARE(t->render(&c), QStringLiteral("a"));
    QCOMPARE(t->error(), TagSyntaxError);
    QVERIFY2(t->errorString().contains(QStringLiteral("no longer exists")), qPrintable(t->errorString()));

    // Lets go of the template while the test still runs: destroying nodes made by a script must
    // work after their engine is gone.
    t.reset();
}

void ScriptableTagsTest::plugin()
{
    QPluginLoader loader(QStringLiteral(VORLAGE_SCRIPTABLETAGS_PLUGIN));
    QObject *root = loader.instance();
    QVERIFY2(root, qPrintable(loader.errorString()));
    QCOMPARE(root->qt_metacast("Vorlage::ScriptableTagLibrary"),
             static_cast<void *>(qobject_cast<ScriptableTagLibrary *>(root)));
    auto *library = qobject_cast<ScriptableTagLibrary *>(root);
    QVERIFY(library);
    // The interface is a base class of its own and may lie at another address than the QObject, so
    // the address is taken by a cast before it is compared as a plain pointer.
    void *interface = static_cast<TagLibraryInterface *>(library);
    QCOMPARE(root->qt_metacast("TagLibraryInterface"), interface);
    // The interface has to be found by its identifier as well as by its class name, since
    // qobject_cast to an interface asks for the identifier.
    QCOMPARE(root->qt_metacast("org.vexa.vorlage.TagLibraryInterface/1.0"), interface);
    QVERIFY(!root->qt_metacast("Something"));

    QCOMPARE(loader.instance(), root);
    // QPluginLoader creates a new root object on the next instance() call once the old one is
    // deleted. After this line root, library and interface must not be used.
    delete root;
    QObject *again = loader.instance();
    QVERIFY(again);
    QVERIFY(qobject_cast<ScriptableTagLibrary *>(again));

    // Reads a script through the second instance, to show that it is fully set up and does not
    // lean on the deleted one.
    const QHash<QString, Filter *> filters = qobject_cast<TagLibraryInterface *>(again)->filters(
        installScript(m_root.path(), QStringLiteral("mylib")));
    QCOMPARE(filters.keys(), QStringList{"myfilter"});
    QVERIFY(filters.value("myfilter")->isSafe());
    // The filters belong to the caller and are deleted before the library that made them, the same
    // order as in the other tests that call the library directly.
    qDeleteAll(filters);
    delete again;
}

// Supplies main(). The include after it is needed because a class with Q_OBJECT is defined in a
// source file, so its generated code has to be compiled in here.
QTEST_MAIN(ScriptableTagsTest)

#include "scriptabletagstest.moc"
