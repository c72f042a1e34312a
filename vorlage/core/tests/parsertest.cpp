/*
 * Compiles small templates and checks either the error code and message or the rendered output.
 * Most tests share one engine, which initTestCase builds with the test tags installed in a
 * temporary directory; the tests about library order and about needing no library build engines of
 * their own. The data-driven slots take their rows from the _data function of the same name. The
 * last test compiles block tags nested up to, just past and far past the depth bound.
 */
#include "context.h"
#include "engine.h"
#include "node.h"
#include "template.h"

#include "messagecapture.h"
#include "testtags.h"

#include <QtTest>

using namespace Vorlage;

class ParserTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void errors_data();
    void errors();
    void accepted_data();
    void accepted();
    void noLibraryNeeded();
    void lastOpenedLibraryWins();
    void nodeListFlag();
    void containerTemplate();
    void nestingDepth_data();
    void nestingDepth();

private:
    // Declared before the engine so that it is destroyed after it: the directory with the plugins
    // is removed only once the engine is gone.
    QTemporaryDir m_plugins;
    QScopedPointer<Engine> m_engine;
};

void ParserTest::initTestCase()
{
    QVERIFY(m_plugins.isValid());
    m_engine.reset(TestTags::engineWithTestTags(m_plugins.path()));
}

void ParserTest::errors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty variable") << "a\n{{ }}box" << 1 << "Empty variable before \"box\", line 1, t";
    QTest::newRow("empty variable last") << "{{ }}" << 1 << "Empty variable before \"\", line 0, t";
    // The following token has 25 characters and the message quotes only the first 20.
    QTest::newRow("empty variable, long next token")
        << "{{ }}0123456789012345678901234" << 1 << "Empty variable before \"01234567890123456789\", line 0, t";
    QTest::newRow("empty block tag") << "{%  %}x" << 2 << "Empty block tag before \"x\", line 0, t";
    QTest::newRow("unknown tag") << "\n\n{% nope a %}" << 3 << "Unknown tag: \"nope\", line 2, t";
    // Only the space separates the tag name from its arguments, so the name looked up here is
    // "box", a tab and "x".
    QTest::newRow("tab does not split") << "{% box\tx %}{% endbox %}" << 3 << "Unknown tag: \"box\tx\", line 0, t";
    QTest::newRow("no node") << "{% nullnode %}" << 2 << "Failed to get node from nullnode, line 0, t";
    QTest::newRow("unclosed") << "{% box %}abc" << 4
                              << "Unclosed tag in template t. Expected one of: (endbox), line 0, t";
    // A variable or a block tag ahead of the first tag is an error, while plain text ahead of it
    // is accepted, as the rows of accepted_data show. The message carries no line suffix.
    QTest::newRow("must be first after a variable")
        << "{{ a }}{% first %}" << 6 << "Node appeared twice in template: FirstNode";
    QTest::newRow("must be first after a tag")
        << "{% box %}{% endbox %}{% first %}" << 6 << "Node appeared twice in template: FirstNode";
    QTest::newRow("unknown filter") << "{{ a|nofilter }}" << 5 << "Unknown filter: nofilter, line 0, t";
    QTest::newRow("tag exception wrapped") << "\n{% bad x %}" << 6 << "bad arguments, line 1, t";
    QTest::newRow("unknown tag two blocks deep") << "{% box %}\n{% box %}\n{% nope %}{% endbox %}{% endbox %}" << 3
                                                 << "Unknown tag: \"nope\", line 2, t, line 1, t, line 0, t";
    // Only a bare endbox closes the box. With an argument it is looked up like any other tag, and
    // the second position comes from the box around it.
    QTest::newRow("stop word with argument is a tag")
        << "{% box %}{% endbox now %}{% endbox %}" << 3 << "Unknown tag: \"endbox\", line 0, t, line 0, t";
}

void ParserTest::errors()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    QFETCH(QString, message);

    const Template t = m_engine->newTemplate(text, QStringLiteral("t"));
    // The message is compared before the code, so that a failing row shows the text and not just
    // two numbers.
    QCOMPARE(t->errorString(), message);
    QCOMPARE(int(t->error()), code);
}

void ParserTest::accepted_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("output");

    QTest::newRow("box") << "a{% box %}b{{ v }}{% endbox %}c" << "a[b1]c";
    QTest::newRow("nested boxes") << "{% box %}{% box %}x{% endbox %}{% endbox %}" << "[[x]]";
    QTest::newRow("must be first after text") << "  \n{% first %}{{ v }}" << "  \nFIRST1";
    QTest::newRow("must be first at the start") << "{% first %}" << "FIRST";
    // Arguments split at spaces outside quotes, which gives a, "b c" and d|f:'e f'. The output
    // joins them with a bar; the bar between d and f is part of the third argument.
    QTest::newRow("arguments") << R"({% words a "b c" d|f:'e f' %})" << R"(a|"b c"|d|f:'e f')";
}

void ParserTest::accepted()
{
    QFETCH(QString, text);
    QFETCH(QString, output);

    const Template t = m_engine->newTemplate(text, QStringLiteral("t"));
    QVERIFY2(t->error() == NoError, qPrintable(t->errorString()));
    Context c(QVariantHash{{"v", 1}});
    QCOMPARE(t->render(&c), output);
}

void ParserTest::noLibraryNeeded()
{
    Engine engine;
    // With no plugin path and no default library added, text, a dotted lookup and a quoted literal
    // must still compile and render.
    engine.setPluginPaths({});
    const Template t = engine.newTemplate(QStringLiteral("a {{ b.c }} {{ 'd' }}"), QStringLiteral("plain"));
    QVERIFY2(t->error() == NoError, qPrintable(t->errorString()));
    Context c(QVariantHash{{"b", QVariantHash{{"c", 2}}}});
    QCOMPARE(t->render(&c), QStringLiteral("a 2 d"));
}

void ParserTest::lastOpenedLibraryWins()
{
    QTemporaryDir dir;
    TestTags::install(dir.path(), 1, 1, QStringLiteral("alphatags"));
    TestTags::install(dir.path(), 2, 2, QStringLiteral("betatags"));

    // Both orders are tried, so that neither the file name nor the version can decide: with
    // betatags first and alphatags last the result is 0.1, although 0.2 is the higher version.
    for (const QStringList &order : {QStringList{"alphatags", "betatags"}, QStringList{"betatags", "alphatags"}}) {
        Engine engine;
        engine.setPluginPaths({dir.path()});
        for (const QString &name : order)
            engine.addDefaultLibrary(name);
        const Template t = engine.newTemplate(QStringLiteral("{{ x|version }}"), QStringLiteral("v"));
        QVERIFY2(t->error() == NoError, qPrintable(t->errorString()));
        Context c;
        QCOMPARE(t->render(&c),
                 order.last() == QLatin1String("betatags") ? QStringLiteral("0.2") : QStringLiteral("0.1"));
    }
}

void ParserTest::nodeListFlag()
{
    // The nodes are children of this object, which deletes them at the end of the test. The lists
    // only refer to them.
    QObject owner;
    TextNode *text = new TextNode(QStringLiteral("t"), &owner);
    VariableNode *variable = new VariableNode(FilterExpression(), &owner);

    NodeList list;
    list.append(text);
    QVERIFY(!list.containsNonText());
    list.append(variable);
    QVERIFY(list.containsNonText());
    list.removeLast();
    // The flag stays set after the variable is removed, even though only text is left. It says
    // that a non-text node was once added, not that one is present.
    QVERIFY(list.containsNonText());

    QVERIFY(!NodeList(QList<Node *>{text, text}).containsNonText());
    QVERIFY(NodeList(QList<Node *>{text, variable}).containsNonText());
    NodeList appended;
    appended.append(QList<Node *>{text, variable});
    QVERIFY(appended.containsNonText());
    const NodeList copy(appended);
    QVERIFY(copy.containsNonText());
}

void ParserTest::containerTemplate()
{
    const Template t = m_engine->newTemplate(QStringLiteral("{% box %}{{ v }}{% endbox %}"), QStringLiteral("c"));
    QVERIFY2(t->error() == NoError, qPrintable(t->errorString()));
    // findChildren searches recursively, so it finds the variable although its direct parent is
    // not the template. containerTemplate must give the template at both levels.
    const QList<VariableNode *> nested = t->findChildren<VariableNode *>();
    QCOMPARE(nested.size(), 1);
    QVERIFY(nested.first()->parent() != t.data());
    QCOMPARE(nested.first()->containerTemplate(), t.data());
    QCOMPARE(t->nodeList().first()->containerTemplate(), t.data());
}

// The deepest nesting of block tags that compiles.
static const int TagDepthBound = 500;

static QString repeated(const QString &piece, int times)
{
    QString text;
    text.reserve(piece.size() * times);
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

void ParserTest::nestingDepth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    // The output when it compiles, else the start of the message.
    QTest::addColumn<QString>("expected");

    const QString open = QStringLiteral("{% box %}");
    const QString close = QStringLiteral("{% endbox %}");
    // The position appears twice because the enclosing tags add theirs too. More of them follow in
    // the real message, so this is only its beginning.
    const QString tooDeep = QStringLiteral("Tags nested more than %1 deep in template t, line 0, t, line 0, t")
                                .arg(TagDepthBound);
    // An unclosed text leaves out all the closing tags, not just one. For depth 2, "x" and closed,
    // it is two opening tags, x and two closing tags.
    auto nested = [&](int depth, const QString &inside, bool closed) {
        return repeated(open, depth) + inside + (closed ? repeated(close, depth) : QString());
    };

    QTest::newRow("no tag") << QStringLiteral("x") << 0 << QStringLiteral("x");
    QTest::newRow("one tag") << nested(1, "x", true) << 0 << QStringLiteral("[x]");
    QTest::newRow("at the bound") << nested(TagDepthBound, "x", true) << 0
                                  << repeated(QStringLiteral("["), TagDepthBound) + QStringLiteral("x")
                                         + repeated(QStringLiteral("]"), TagDepthBound);
    QTest::newRow("at the bound, unclosed")
        << nested(TagDepthBound, "x", false) << 4 << QStringLiteral("Unclosed tag in template t.");
    // At exactly 500 levels the parser still reaches the innermost tag, so the unknown tag is
    // reported and not the depth.
    QTest::newRow("at the bound, error inside") << nested(TagDepthBound, "{% nope %}", true) << 3
                                                << QStringLiteral("Unknown tag: \"nope\", line 0, t, line 0, t");
    QTest::newRow("one past the bound") << nested(TagDepthBound + 1, "x", true) << 6 << tooDeep;
    QTest::newRow("one past the bound, unclosed") << nested(TagDepthBound + 1, "x", false) << 6 << tooDeep;
    // Far past the bound the error must be the same as at 501 levels, whether the tags are closed,
    // left open or hold an unknown tag. The depth is therefore reported before the parser gets to
    // whatever is inside.
    QTest::newRow("30000 deep") << nested(30000, "x", true) << 6 << tooDeep;
    QTest::newRow("30000 deep, unclosed") << nested(30000, "x", false) << 6 << tooDeep;
    QTest::newRow("30000 deep, error inside") << nested(30000, "{% nope %}", true) << 6 << tooDeep;
    QTest::newRow("30000 deep, nothing inside") << nested(30000, "", false) << 6 << tooDeep;
}

void ParserTest::nestingDepth()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    QFETCH(QString, expected);

    VexaTest::MessageCapture capture;
    const Template t = m_engine->newTemplate(text, QStringLiteral("t"));
    QCOMPARE(int(t->error()), code);
    if (code != 0) {
        // Only the beginning is compared and printed, since a message from hundreds of levels
        // repeats the position many times.
        QVERIFY2(t->errorString().startsWith(expected), qPrintable(t->errorString().left(300)));
        return;
    }
    Context c;
    QCOMPARE(t->render(&c), expected);
    // Checked again because rendering came after the first check, and it must not leave an error
    // on the template.
    QCOMPARE(t->error(), NoError);
}

QTEST_GUILESS_MAIN(ParserTest)

#include "parsertest.moc"
