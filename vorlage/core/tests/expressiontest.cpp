/*
 * Checks how variables and filter expressions are parsed, resolved and printed, and how tag text
 * is split into arguments. Some tests build a Variable directly and look at its literal, lookups
 * or resolved value. Others send a template through render(), which puts output and error text
 * into one string, so that a single comparison covers both. They share the engine that
 * initTestCase() makes once, while contexts are local to a test. The splitter is checked against
 * fixed rows and against a regular expression run by Python, and the last tests repeat the work on
 * very long input.
 */
#include "context.h"
#include "engine.h"
#include "exception.h"
#include "filterexpression.h"
#include "metaenumvariable.h"
#include "nulllocalizer.h"
#include "safestring.h"
#include "template.h"
#include "variable.h"

#include "testtags.h"

#include <QtTest>

#include <cstdlib>

using namespace Vorlage;

namespace
{
// Translates by wrapping, so localized output is visible.
class BracketLocalizer : public NullLocalizer
{
public:
    // The argument list is ignored. The added brackets also show whether the result is escaped
    // later, because escaping turns them into entities.
    QString localizeString(const QString &string, const QVariantList &) const override
    {
        return QLatin1Char('<') + string + QLatin1Char('>');
    }
};

// Runs the callback and turns a thrown Exception into its message and code. Without one, the
// result is an empty string and *code is 0, so a caller can recognise success by the empty
// message. An exception of another type is not caught here and goes on to the caller.
QString errorOf(const std::function<void()> &build, int *code)
{
    try {
        build();
    } catch (const Exception &e) {
        *code = e.errorCode();
        return e.what();
    }
    *code = 0;
    return QString();
}

// A factory made to reach smartSplit(). getNode() can return null because the tests here never
// build a node with it.
class SmartSplitter : public AbstractNodeFactory
{
public:
    Node *getNode(const QString &, Parser *) const override { return nullptr; }
};
}

// QtTest calls initTestCase() first and then the other slots in the order of their declaration. A
// slot ending in _data fills the table for the slot of the same name without the suffix, which
// then runs once per row. The two names must therefore change together, or the test loses its
// rows.
class ExpressionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void numberLiterals_data();
    void numberLiterals();
    void variableErrors_data();
    void variableErrors();
    void constantsAndLookups();
    void qtEnumerations_data();
    void qtEnumerations();
    void localized();
    void expressionErrors_data();
    void expressionErrors();
    void filterNames();
    void filterArguments_data();
    void filterArguments();
    void safety_data();
    void safety();
    void printing_data();
    void printing();
    void smartSplit_data();
    void smartSplit();
    void smartSplitAgainstPython();
    void longArgumentsInTags();
    void longFilterChain();

private:
    QString render(const QString &text, Context *c);

    // Declared before the engine and so destroyed after it: the engine is set up with the path of
    // this folder, which must exist as long as the engine does.
    QTemporaryDir m_plugins;
    QScopedPointer<Engine> m_engine;
};

// When a check fails here, QtTest runs none of the test functions, so they do not meet a null
// engine.
void ExpressionTest::initTestCase()
{
    QVERIFY(m_plugins.isValid());
    m_engine.reset(TestTags::engineWithTestTags(m_plugins.path()));
}

QString ExpressionTest::render(const QString &text, Context *c)
{
    const Template t = m_engine->newTemplate(text, QStringLiteral("expr"));
    // A template that does not compile is not rendered. The result is then the prefix and the
    // message alone.
    if (t->error() != NoError)
        return QStringLiteral("error: ") + t->errorString();
    const QString output = t->render(c);
    // The error is read a second time because rendering can set one too. Its text follows the
    // output written up to then, so a test that expects plain output fails with the message in
    // view.
    if (t->error() != NoError)
        return output + QStringLiteral("error: ") + t->errorString();
    return output;
}

void ExpressionTest::numberLiterals_data()
{
    QTest::addColumn<QString>("text");
    // The texts lie on both sides of C's number rules. "010" is octal and gives 8, "0x1F" gives
    // 31, and "1e3" is no integer but the double 1000. "08" is not valid octal, so it falls
    // through to the double 8.
    for (const char *text : {"010", "0x1F", "-5", "+7", "0", "1e3", "2.5", "-0.25", ".5", "1.5e-2", "08", "0x"})
        QTest::newRow(text) << QString::fromLatin1(text);
}

void ExpressionTest::numberLiterals()
{
    QFETCH(QString, text);

    // What C makes of the text, when it reads all of it.
    const QByteArray bytes = text.toLatin1();
    char *end = nullptr;
    // Base 0 lets the prefix choose between octal, decimal and hexadecimal.
    const long asLong = std::strtol(bytes.constData(), &end, 0);
    // This must be worked out before the strtod() call below, which writes to the same end
    // pointer.
    const bool isInt = *end == '\0';
    const double asDouble = std::strtod(bytes.constData(), &end);
    const bool isDouble = *end == '\0';

    int code = 0;
    Variable v;
    const QString error = errorOf([&] { v = Variable(text); }, &code);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The integer reading is tried first. A text such as "0" passes both conversions and has to
    // become an int.
    if (isInt) {
        QCOMPARE(v.literal().userType(), int(QMetaType::Int));
        QCOMPARE(v.literal().toInt(), int(asLong));
    } else if (isDouble) {
        QCOMPARE(v.literal().userType(), int(QMetaType::Double));
        QCOMPARE(v.literal().toDouble(), asDouble);
    } else {
        // "0x" ends up here: both conversions read the 0 and stop at the x, so the text is taken
        // as a name.
        QVERIFY(!v.isConstant());
    }
}

void ExpressionTest::variableErrors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("number with a dot") << "1." << "Variable may not end with a dot: 1.";
    QTest::newRow("lookup with a dot") << "a.b." << "Variable may not end with a dot: a.b.";
    QTest::newRow("underscore") << "_x" << "Variables and attributes may not begin with underscores: _x";
    QTest::newRow("underscore attribute") << "a._b" << "Variables and attributes may not begin with underscores: a._b";
    // The message names "a." without the wrapper, so the inner text is what gets checked and
    // reported.
    QTest::newRow("localized with dot") << "_(a.)" << "Variable may not end with a dot: a.";
}

void ExpressionTest::variableErrors()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    int code = 0;
    // The variable is built just for its exception. If the constructor accepted the text, the
    // empty message would fail this comparison.
    QCOMPARE(errorOf([&] { Variable v(text); }, &code), message);
    QCOMPARE(code, int(TagSyntaxError));
}

void ExpressionTest::constantsAndLookups()
{
    // With the C++ escapes resolved, the text is 'it\'s' including its outer quotes. The literal
    // loses those quotes and the backslash, and it is marked safe, unlike a plain string from the
    // context.
    const Variable quoted(QStringLiteral("'it\\'s'"));
    QVERIFY(quoted.isConstant());
    QCOMPARE(quoted.literal().userType(), qMetaTypeId<SafeString>());
    QCOMPARE(quoted.literal().value<SafeString>().get(), QStringLiteral("it's"));
    QVERIFY(quoted.literal().value<SafeString>().isSafe());

    const Variable dotted(QStringLiteral("a..b"));
    // The empty part between the two dots is kept, so a doubled dot is not folded into one.
    QCOMPARE(dotted.lookups(), QStringList({"a", "", "b"}));
    QVERIFY(!dotted.isConstant());

    // Words C reads as numbers are names here.
    QCOMPARE(Variable(QStringLiteral("nan")).lookups(), QStringList{"nan"});

    Context c(QVariantHash{{"a", QVariantHash{{"b", 5}}}, {"list", QVariantList{1, 2}}});
    QCOMPARE(Variable(QStringLiteral("a.b")).resolve(&c), QVariant(5));
    // List positions count from 0, so 1 picks the second element, which is 2.
    QCOMPARE(Variable(QStringLiteral("list.1")).resolve(&c), QVariant(2));
    // A lookup that fails midway gives an invalid value and no exception, even with a further part
    // still to come.
    QVERIFY(!Variable(QStringLiteral("a.missing.b")).resolve(&c).isValid());
    QVERIFY(!Variable().isValid());
    QVERIFY(Variable(QStringLiteral("a")).isTrue(&c));
}

void ExpressionTest::qtEnumerations_data()
{
    QTest::addColumn<QString>("text");
    // Two values are markers: -2 means that the result must be invalid, and -1 is what a whole
    // enumeration carries in place of the value of a key.
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("enumeration");

    QTest::newRow("key") << "Qt.AlignLeft" << int(Qt::AlignLeft) << "Alignment";
    QTest::newRow("key of another enumeration") << "Qt.Checked" << int(Qt::Checked) << "CheckState";
    QTest::newRow("whole enumeration") << "Qt.AlignmentFlag" << -1 << "Alignment";
    // The name of the enumeration and the name of its flags type lead to the same entry, which
    // calls itself "Alignment".
    QTest::newRow("whole flags type") << "Qt.Alignment" << -1 << "Alignment";
    // The extra lookup turns the enumeration value into a bare number. The empty last column
    // selects that check in the test.
    QTest::newRow("attribute of the key") << "Qt.AlignRight.value" << int(Qt::AlignRight) << "";
    QTest::newRow("unknown") << "Qt.NoSuchName" << -2 << "";
    QTest::newRow("unknown stops the lookup") << "Qt.NoSuchName.value" << -2 << "";
    QTest::newRow("Qt alone") << "Qt" << -2 << "";
}

void ExpressionTest::qtEnumerations()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QFETCH(QString, enumeration);

    Context c;
    const QVariant result = Variable(text).resolve(&c);
    // This check has to come first. The rows marked -2 also have an empty enumeration column, so
    // the next branch would compare their invalid result with the number -2.
    if (value == -2) {
        QVERIFY(!result.isValid());
        return;
    }
    if (enumeration.isEmpty()) {
        QCOMPARE(result, QVariant(value));
        return;
    }
    QCOMPARE(result.userType(), qMetaTypeId<MetaEnumVariable>());
    QCOMPARE(result.value<MetaEnumVariable>().value, value);
    // Different enumerations can share a number, so the value alone would not show that the right
    // one was found.
    QCOMPARE(QString::fromLatin1(result.value<MetaEnumVariable>().enumerator.name()), enumeration);
}

void ExpressionTest::localized()
{
    Context c(QVariantHash{{"word", QStringLiteral("hello")}});
    c.setLocalizer(QSharedPointer<AbstractLocalizer>(new BracketLocalizer));
    const Variable word(QStringLiteral("_(word)"));
    QVERIFY(word.isLocalized());
    QCOMPARE(word.resolve(&c), QVariant(QStringLiteral("<hello>")));
    QCOMPARE(Variable(QStringLiteral("_('text')")).resolve(&c), QVariant(QStringLiteral("<text>")));
    QVERIFY(!Variable(QStringLiteral("_(missing)")).resolve(&c).isValid());
    // The translated text is not marked safe, so its brackets are escaped on output. A missing
    // variable prints nothing at all, not an empty pair of brackets, which leaves the two bars
    // side by side.
    QCOMPARE(render(QStringLiteral("{{ _(word) }}|{{ _(missing) }}|"), &c), QStringLiteral("&lt;hello&gt;||"));
}

void ExpressionTest::expressionErrors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    QTest::newRow("space before bar") << "a |length" << 6 << "Could not parse some characters: \" \"";
    // A colon with nothing after it stays unparsed and is reported as a remainder, with code 6. In
    // the next row a bar follows the colon, and the same gap becomes a missing argument, with code
    // 1.
    QTest::newRow("colon at the end") << "a|append:" << 6 << "Could not parse the remainder, : from a|append:";
    QTest::newRow("colon then bar") << "a|append:|length" << 1 << "Missing argument to filter: append";
    QTest::newRow("argument before any filter") << "a:b" << 6 << "Argument :b comes before any filter in a:b";
    QTest::newRow("unknown filter") << "a|nosuchfilter" << 5 << "Unknown filter: nosuchfilter";
    QTest::newRow("bad variable") << "a|append:_x" << 6
                                  << "Variables and attributes may not begin with underscores: _x";
}

void ExpressionTest::expressionErrors()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    QFETCH(QString, message);

    // Through a template, so that the expression has a parser.
    const Template t = m_engine->newTemplate(QStringLiteral("{{") + text + QStringLiteral("}}"), QStringLiteral("e"));
    QCOMPARE(int(t->error()), code);
    // The suffix holds the line, counted from 0, and the name given to the template.
    QCOMPARE(t->errorString(), message + QStringLiteral(", line 0, e"));
}

void ExpressionTest::filterNames()
{
    Context c(QVariantHash{{"a", QStringLiteral("x")}});
    // Filters run from left to right: x becomes x1 and then x12.
    QCOMPARE(render(QStringLiteral("{{ a|append:'1'|append:'2' }}"), &c), QStringLiteral("x12"));
    // A later argument for the same filter replaces the earlier one.
    QCOMPARE(render(QStringLiteral("{{ a|append:'1':'2' }}"), &c), QStringLiteral("x2"));
    // Nothing before the bar is no syntax error: the filter runs and sees an invalid input.
    QCOMPARE(render(QStringLiteral("{{ |describe }}"), &c), QStringLiteral("invalid/invalid"));
    // This message has no line or template name, unlike the compile errors in expressionErrors().
    QCOMPARE(render(QStringLiteral("{{ a|append }}"), &c), QStringLiteral("error: append needs an argument"));
}

void ExpressionTest::filterArguments_data()
{
    QTest::addColumn<QString>("expression");
    // The state of the input comes before the slash and that of the argument after it.
    QTest::addColumn<QString>("described");

    QTest::newRow("constant string") << "x|describe:'c'" << "unsafe/safe";
    QTest::newRow("context string") << "x|describe:text" << "unsafe/unsafe";
    QTest::newRow("context safe string") << "x|describe:safe" << "unsafe/safe";
    QTest::newRow("map string") << "x|describe:map.s" << "unsafe/unsafe";
    // The row above reports a filled string from the same map as unsafe. An empty one is reported
    // by its type name instead.
    QTest::newRow("empty map string") << "x|describe:map.empty" << "unsafe/QString";
    QTest::newRow("number") << "x|describe:5" << "unsafe/int";
    // An unknown name does not stop the filter, which receives an invalid argument, just as it
    // does when no argument is written.
    QTest::newRow("missing") << "x|describe:nothing" << "unsafe/invalid";
    QTest::newRow("safe input") << "safe|describe" << "safe/invalid";
}

void ExpressionTest::filterArguments()
{
    QFETCH(QString, expression);
    QFETCH(QString, described);

    Context c(QVariantHash{{"x", QStringLiteral("in")},
                           {"text", QStringLiteral("t")},
                           {"safe", QVariant::fromValue(SafeString(QStringLiteral("s"), true))},
                           {"map", QVariantHash{{"s", QStringLiteral("m")}, {"empty", QString()}}}});
    QCOMPARE(render(QStringLiteral("{{ ") + expression + QStringLiteral(" }}"), &c), described);
}

void ExpressionTest::safety_data()
{
    QTest::addColumn<bool>("inputSafe");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("autoescape");
    QTest::addColumn<QString>("output");

    // The value under test is the same text in lower case, so the capital A proves that the filter
    // ran, and the brackets show whether escaping took place.
    const QString raw = QStringLiteral("<A>");
    const QString escaped = QStringLiteral("&lt;A&gt;");
    // Eight cases for both settings make 16 rows. The suffix keeps their names apart in the test
    // report.
    for (bool autoescape : {true, false}) {
        const QString when = autoescape ? QStringLiteral(", autoescape") : QStringLiteral(", no autoescape");
        auto row = [&](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(QLatin1String(name) + when));
        };
        // With autoescape on, a plain QString result stays raw just when the input and the filter
        // are both safe. In the other three combinations it is escaped.
        row("safe input, safe filter, QString") << true << "safeupper" << autoescape << raw;
        row("unsafe input, safe filter, QString") << false << "safeupper" << autoescape << (autoescape ? escaped : raw);
        row("safe input, unsafe filter, QString")
            << true << "unsafeupper" << autoescape << (autoescape ? escaped : raw);
        row("unsafe input, unsafe filter, QString")
            << false << "unsafeupper" << autoescape << (autoescape ? escaped : raw);
        // A filter that returns its own SafeString decides for itself, so the state of the input
        // makes no difference.
        row("safe input, own SafeString") << true << "ownsafe" << autoescape << raw;
        row("unsafe input, own SafeString") << false << "ownsafe" << autoescape << raw;
        // The input has three characters. A number needs no escaping, so the four "length" rows
        // expect the same text.
        row("safe input, non-string") << true << "length" << autoescape << "3";
        row("unsafe input, non-string") << false << "length" << autoescape << "3";
    }
}

void ExpressionTest::safety()
{
    QFETCH(bool, inputSafe);
    QFETCH(QString, filter);
    QFETCH(bool, autoescape);
    QFETCH(QString, output);

    Context c;
    // Both branches insert the same characters, so a difference in the output can come from the
    // safe mark alone.
    c.insert(QStringLiteral("v"), inputSafe ? QVariant::fromValue(SafeString(QStringLiteral("<a>"), true))
                                            : QVariant(QStringLiteral("<a>")));
    c.setAutoEscape(autoescape);
    QCOMPARE(render(QStringLiteral("{{ v|") + filter + QStringLiteral(" }}"), &c), output);
}

void ExpressionTest::printing_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("output");

    // The enumeration is Qt::CheckState, where 2 is the value of Checked. The row below expects
    // the number and not the name of the key.
    const QMetaEnum alignment = QMetaEnum::fromType<Qt::CheckState>();
    QTest::newRow("invalid") << QVariant() << "";
    QTest::newRow("empty string") << QVariant(QString()) << "";
    // A list is printed in the style of Python, with a u before the string, and the finished text
    // is then escaped, including the quotes that the printing added.
    QTest::newRow("list") << QVariant(QVariantList{"a<", 1}) << "[u&#39;a&lt;&#39;, 1]";
    QTest::newRow("enumeration value 2") << QVariant::fromValue(MetaEnumVariable(alignment, 2)) << "2";
    // The value -1 stands for the enumeration as a whole, which prints as nothing.
    QTest::newRow("whole enumeration") << QVariant::fromValue(MetaEnumVariable(alignment, -1)) << "";
    QTest::newRow("unsafe text") << QVariant(QStringLiteral("a&b")) << "a&amp;b";
    QTest::newRow("safe text") << QVariant::fromValue(SafeString(QStringLiteral("a&b"), true)) << "a&b";
    QTest::newRow("number") << QVariant(2.5) << "2.5";
}

void ExpressionTest::printing()
{
    QFETCH(QVariant, value);
    QFETCH(QString, output);
    Context c;
    c.insert(QStringLiteral("v"), value);
    QCOMPARE(render(QStringLiteral("{{ v }}"), &c), output);
}

void ExpressionTest::smartSplit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("arguments");

    // Quotes and backslashes stay in the arguments: splitting finds the borders and does not
    // unescape.
    QTest::newRow("quotes kept") << R"(name "a b \"c\"" 'd')" << QStringList{"name", R"("a b \"c\"")", "'d'"};
    // A quoted part may sit inside a word. Its blank does not split, so the filter and its
    // argument stay together.
    QTest::newRow("filter with quoted argument") << R"(x|f:"a b" y)" << QStringList{R"(x|f:"a b")", "y"};
    // Without a closing quote, the opening one counts as an ordinary character, and the blanks
    // after it split again.
    QTest::newRow("unterminated quote") << R"(a "unterminated b c)" << QStringList{"a", "\"unterminated", "b", "c"};
    QTest::newRow("white space dropped") << "  a \t b\n" << QStringList{"a", "b"};
    QTest::newRow("empty") << "" << QStringList();
    // A backslash protects the next character unless that is a line feed. The string opened before
    // b therefore cannot close, and the text is split at the line feed as at other white space.
    QTest::newRow("backslash before a line feed closes no string")
        << "a \"b\\\nc\" d" << QStringList{"a", "\"b\\", "c\"", "d"};
    QTest::newRow("quote closed after an unclosed one") << R"(a"b 'c' d)" << QStringList{R"(a"b)", "'c'", "d"};
    // The text ends in a backslash with nothing left to protect, so the quote stays unclosed and
    // the word is taken as it is.
    QTest::newRow("escape at the end") << R"(x "a\)" << QStringList{"x", R"("a\)"};

    const QString longText(30000, QLatin1Char('a'));
    QTest::newRow("quoted argument of 30000 characters")
        << QStringLiteral("x \"%1\" y").arg(longText) << QStringList{"x", QStringLiteral("\"%1\"").arg(longText), "y"};
    QString escapes;
    // Each turn adds a backslash and a quote, so the argument has 60000 characters between its
    // outer quotes.
    for (int i = 0; i < 30000; ++i)
        escapes += QStringLiteral("\\\"");
    QTest::newRow("30000 escaped quotes in a quoted argument")
        << QStringLiteral("x \"%1\" y").arg(escapes) << QStringList{"x", QStringLiteral("\"%1\"").arg(escapes), "y"};
    // Each escaped quote would start a scan to the end of the text.
    QString unclosed = QStringLiteral("'");
    QStringList unclosedArguments;
    // The text begins '\' \' \' and goes on like that. Each turn adds one expected argument, and
    // the first also carries the opening quote.
    for (int i = 0; i < 30000; ++i) {
        unclosed += QStringLiteral("\\' ");
        unclosedArguments << (i == 0 ? QStringLiteral("'\\'") : QStringLiteral("\\'"));
    }
    QTest::newRow("30000 escaped quotes, none closed") << unclosed << unclosedArguments;
}

void ExpressionTest::smartSplit()
{
    QFETCH(QString, text);
    QFETCH(QStringList, arguments);
    QCOMPARE(SmartSplitter().smartSplit(text), arguments);
}

void ExpressionTest::smartSplitAgainstPython()
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        QSKIP("python3 is not installed");

    // The fixed seed gives the same cases in every run, so a failure can be repeated.
    QRandomGenerator random(68);
    // The blank is listed twice to make it more frequent. A char takes one byte and the list has
    // no closing zero, so sizeof is the number of characters.
    const char alphabet[] = {'a', 'b', ' ', ' ', '\t', '"', '\'', '\\', '|', ':', 'x'};
    QJsonArray cases;
    for (int i = 0; i < 3000; ++i) {
        QString text;
        // The upper bound is excluded, so a text has 0 to 23 characters.
        const int length = random.bounded(0, 24);
        for (int j = 0; j < length; ++j)
            text += QLatin1Char(alphabet[random.bounded(int(sizeof alphabet))]);
        // Each case is a pair of the text and the arguments found here. The script splits the text
        // again and compares.
        cases.append(QJsonArray{text, QJsonArray::fromStringList(SmartSplitter().smartSplit(text))});
    }

    QProcess process;
    // The script collects the cases in which its own matches differ, prints up to three of them
    // and exits with 1 if there are any.
    process.start(
        python,
        {QStringLiteral("-c"),
         QStringLiteral("import json, re, sys\n"
                        "p = "
                        "re.compile(r'''((?:[^\\s\\'\\\"]*(?:(?:\"(?:[^\"\\\\]|\\\\.)*\"|'(?:[^'\\\\]|\\\\.)*')[^\\s'"
                        "\"]*)+)|\\S+)''')\n"
                        "bad = [c for c in json.load(sys.stdin) if [m.group(0) for m in p.finditer(c[0])] != c[1]]\n"
                        "print(json.dumps(bad[:3]))\n"
                        "sys.exit(1 if bad else 0)\n")});
    QVERIFY(process.waitForStarted());
    process.write(QJsonDocument(cases).toJson(QJsonDocument::Compact));
    // The script reads its input to the end before it starts. With the channel left open it would
    // wait until the time limit below.
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(60000));
    // On failure the message shows the differing cases, or the error text if the script itself
    // broke down.
    QVERIFY2(process.exitCode() == 0, (process.readAllStandardOutput() + process.readAllStandardError()).constData());
}

// What a tag receives, whatever the length of a quoted argument.
void ExpressionTest::longArgumentsInTags()
{
    const QString longText(30000, QLatin1Char('a'));
    Context c;
    // The quoted part and the bars around it stay in one argument. Just the blank before z
    // separates, and it shows up as the last bar in the output.
    QCOMPARE(render(QStringLiteral("{% words x|\"%1\"|y z %}").arg(longText), &c),
             QStringLiteral("x|\"%1\"|y|z").arg(longText));
}

// Compiling takes one search per part of an expression, each as long as
// the part: a chain of a million filters compiles and renders.
void ExpressionTest::longFilterChain()
{
    const int filters = 1000000;
    QString text = QStringLiteral("{{ v");
    // A filter call takes 10 characters, and the start and end take 7 together, so the 10 spare
    // ones are enough and the text never has to grow while it is built.
    text.reserve(filters * 10 + 10);
    for (int i = 0; i < filters; ++i)
        text += QStringLiteral("|safeupper");
    text += QStringLiteral(" }}");
    Context c(QVariantHash{{"v", QStringLiteral("ab")}});
    // The first filter already gives AB and the others leave it unchanged, so the expected text
    // does not depend on the length of the chain.
    QCOMPARE(render(text, &c), QStringLiteral("AB"));
}

// This main creates a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(ExpressionTest)

#include "expressiontest.moc"
