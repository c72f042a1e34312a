/*
 * Checks how templates compile, render, report errors and hold on to what they need, through the
 * public engine and template interface. Qt Test calls initTestCase first; it fills m_plugins with
 * a copy of the test tag library and creates m_engine, which most of the tests then use to make
 * their own templates and contexts. The two tests that delete an engine create one for themselves,
 * so the shared one survives for the others. Where a warning is part of the result, a
 * MessageCapture is opened just before the call that logs it.
 */
#include "context.h"
#include "engine.h"
#include "outputstream.h"
#include "rendercontext.h"
#include "template.h"

#include "deeplist.h"
#include "messagecapture.h"
#include "testtags.h"

#include <QPluginLoader>
#include <QtTest>

using namespace Vorlage;

class TemplateTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void emptyContent();
    void compileErrorKeepsNodes();
    void renderError();
    void renderIntoStream();
    void externalMediaCleared();
    void outlivesItsEngine();
    void engineGoneBeforeCompiling();
    void nestedListDepth_data();
    void nestedListDepth();
    void nodesOfAnotherTemplate();
    void nodesOfNoTemplate();
    void nodeOwnersNeverCycle();

private:
    // Declared before m_engine and therefore destroyed after it: the folder with the plug-in copy
    // is still there while the engine is being deleted.
    QTemporaryDir m_plugins;
    QScopedPointer<Engine> m_engine;
};

void TemplateTest::initTestCase()
{
    // When this check fails, Qt Test runs none of the test functions, so they may rely on m_engine
    // being set.
    QVERIFY(m_plugins.isValid());
    m_engine.reset(TestTags::engineWithTestTags(m_plugins.path()));
}

void TemplateTest::emptyContent()
{
    const Template t = m_engine->newTemplate(QString(), QStringLiteral("empty"));
    QCOMPARE(t->error(), NoError);
    QCOMPARE(t->nodeList().size(), 0);
    Context c;
    QCOMPARE(t->render(&c), QString());
}

void TemplateTest::compileErrorKeepsNodes()
{
    const Template t = m_engine->newTemplate(QStringLiteral("old {{ v }}"), QStringLiteral("keep"));
    QCOMPARE(t->error(), NoError);
    {
        VexaTest::MessageCapture capture;
        t->setContent(QStringLiteral("{% nope %}"));
        QCOMPARE(capture.texts(QtWarningMsg), QStringList{"\"Unknown tag: \"nope\", line 0, keep\""});
    }
    QCOMPARE(t->error(), InvalidBlockTagError);
    Context c(QVariantHash{{"v", 1}});
    // A failed compilation leaves the nodes of the last successful one in place, so "old {{ v }}"
    // with v = 1 still prints "old 1".
    QCOMPARE(t->render(&c), QStringLiteral("old 1"));

    // The error stays after a later successful compilation.
    t->setContent(QStringLiteral("new"));
    QCOMPARE(t->render(&c), QStringLiteral("new"));
    QCOMPARE(t->error(), InvalidBlockTagError);
    QCOMPARE(t->errorString(), QStringLiteral("Unknown tag: \"nope\", line 0, keep"));

    // Empty content changes nothing.
    t->setContent(QString());
    QCOMPARE(t->render(&c), QStringLiteral("new"));

    const Template fresh = m_engine->newTemplate(QStringLiteral("{% nope %}"), QStringLiteral("fresh"));
    QCOMPARE(fresh->error(), InvalidBlockTagError);
    // Here no compilation succeeded before the failure, so there are no earlier nodes and the
    // output is empty.
    QCOMPARE(fresh->render(&c), QString());
}

void TemplateTest::renderError()
{
    const Template t = m_engine->newTemplate(QStringLiteral("before {% box %}in{% fail %}{% endbox %} after"),
                                             QStringLiteral("r"));
    QCOMPARE(t->error(), NoError);
    Context c;
    // The render context keys its data by node address. The address of c serves as a key that no
    // real node can share while c lives; it must never be used as a node.
    const auto *probe = reinterpret_cast<const Node *>(&c);
    c.renderContext()->push();
    // Stored in the level pushed above. If the rendering left a level of its own behind, the later
    // lookup and pop would meet that level instead of this one.
    c.renderContext()->data(probe) = 7;
    QString output;
    {
        VexaTest::MessageCapture capture;
        output = t->render(&c);
        QCOMPARE(capture.texts(QtWarningMsg), QStringList{"\"render failed\""});
    }
    // What was written before the exception is kept: the box had printed its opening bracket and
    // "in", while its closing bracket and " after" were never reached.
    QCOMPARE(output, QStringLiteral("before [in"));
    QCOMPARE(t->error(), TagSyntaxError);
    QCOMPARE(t->errorString(), QStringLiteral("render failed"));
    // The rendering popped what it pushed.
    QCOMPARE(c.renderContext()->data(probe), QVariant(7));
    c.renderContext()->pop();
    // The value lived only in the level pushed by this test, so one pop has to remove it.
    QVERIFY(!c.renderContext()->contains(probe));
}

void TemplateTest::renderIntoStream()
{
    const Template t = m_engine->newTemplate(QStringLiteral("<{{ v }}>"), QStringLiteral("s"));
    QString text;
    QTextStream textStream(&text);
    OutputStream stream(&textStream);
    // A plain string carries no safety mark, so "&" comes out as "&amp;", while the angle brackets
    // in the template's own text pass unchanged.
    Context c(QVariantHash{{"v", QStringLiteral("&")}});
    QCOMPARE(t->render(&stream, &c), &stream);
    textStream.flush();
    QCOMPARE(text, QStringLiteral("<&amp;>"));
}

void TemplateTest::externalMediaCleared()
{
    const Template t = m_engine->newTemplate(QStringLiteral("x"), QStringLiteral("m"));
    Context c;
    c.addExternalMedia(QStringLiteral("/a"), QStringLiteral("a"));
    t->render(&c);
    // Rendering empties the list even of media that were added before it began.
    QCOMPARE(c.externalMedia().size(), 0);
}

void TemplateTest::outlivesItsEngine()
{
    // Nodes and filters come from the plug-in; it stays loaded with them.
    QTemporaryDir dir;
    // Without a parent, the engine belongs to this test, which deletes it halfway through.
    Engine *engine = TestTags::engineWithTestTags(dir.path());
    Template t = engine->newTemplate(QStringLiteral("{% box %}{{ v|safeupper }}{% endbox %}"), QStringLiteral("o"));
    QVERIFY2(t->error() == NoError, qPrintable(t->errorString()));
    const QString file = dir.path() + QStringLiteral("/vorlage/0.3/vorlagetesttags.so");
    // A loader made for the same file shares its load state, so a temporary one can ask whether
    // the library is loaded; destroying that loader unloads nothing.
    QVERIFY(QPluginLoader(file).isLoaded());
    delete engine;
    QVERIFY(!t->engine());
    QVERIFY(QPluginLoader(file).isLoaded());

    Context c(QVariantHash{{"v", QStringLiteral("ab")}});
    QCOMPARE(t->render(&c), QStringLiteral("[AB]"));
    // t is the only reference to the template. Releasing it frees the last node and filter from
    // the plug-in, and only then may the library be unloaded.
    t.reset();
    QVERIFY(!QPluginLoader(file).isLoaded());
}

void TemplateTest::engineGoneBeforeCompiling()
{
    Engine *engine = new Engine;
    // Built directly and without content, so that the engine can be deleted before anything is
    // compiled.
    Template t(new TemplateImpl(engine));
    t->setObjectName(QStringLiteral("orphan"));
    delete engine;
    {
        VexaTest::MessageCapture capture;
        t->setContent(QStringLiteral("text {{ v }}"));
        QCOMPARE(capture.texts(QtWarningMsg).size(), 1);
    }
    QCOMPARE(t->error(), TagSyntaxError);
    QCOMPARE(t->errorString(), QStringLiteral("The engine of template orphan no longer exists"));
    Context c;
    // Not even the literal "text " is printed, because the failed compilation produced no nodes.
    QCOMPARE(t->render(&c), QString());
}

// The deepest nesting of lists that a template prints.
static const int ValueDepthBound = 500;

void TemplateTest::nestedListDepth_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("error");

    const QString tooDeep = QStringLiteral("A list nested more than %1 deep cannot be printed").arg(ValueDepthBound);
    // The apostrophes of the printed form u'x' are escaped on output, hence the entities in the
    // expected text.
    QTest::newRow("one list") << 1 << "a[u&#39;x&#39;]b" << QString();
    QTest::newRow("at the bound") << ValueDepthBound
                                  << QStringLiteral("a") + DeepList::printed(ValueDepthBound, "u&#39;x&#39;") + "b"
                                  << QString();
    // Of a list that is too deep nothing is printed, not even the opening brackets; the output
    // ends with the "a" before it.
    QTest::newRow("one past the bound") << ValueDepthBound + 1 << "a" << tooDeep;
    QTest::newRow("100000 deep") << 100000 << "a" << tooDeep;
}

void TemplateTest::nestedListDepth()
{
    QFETCH(int, depth);
    QFETCH(QString, output);
    QFETCH(QString, error);

    const DeepList deep(depth);
    const Template t = m_engine->newTemplate(QStringLiteral("a{{ v }}b"), QStringLiteral("l"));
    Context c(QVariantHash{{"v", deep.value()}});
    VexaTest::MessageCapture capture;
    QCOMPARE(t->render(&c), output);
    QCOMPARE(t->errorString(), error);
    QCOMPARE(int(t->error()), error.isEmpty() ? 0 : 6);
}

// Nodes that a template takes from another keep the other template alive.
void TemplateTest::nodesOfAnotherTemplate()
{
    Template lender = m_engine->newTemplate(QStringLiteral("lent {% box %}{{ v }}{% endbox %}"), QStringLiteral("a"));
    const Template borrower = m_engine->newTemplate(QStringLiteral("own"), QStringLiteral("b"));
    // QPointer becomes null when its object is deleted and does not keep it alive, so these two
    // only observe the lender's lifetime.
    const QPointer<TemplateImpl> lenderObject = lender.data();
    const QPointer<Node> lentNode = lender->nodeList().last();
    borrower->setNodeList(lender->nodeList());
    QCOMPARE(borrower->error(), NoError);

    lender.reset();
    QVERIFY(lenderObject);
    QVERIFY(lentNode);
    Context c(QVariantHash{{"v", 1}});
    QCOMPARE(borrower->render(&c), QStringLiteral("lent [1]"));

    // Given its own nodes again, it no longer holds the other one.
    const Template again = m_engine->newTemplate(QStringLiteral("mine"), QStringLiteral("c"));
    // The nodes come from a third template, so borrower now keeps that one alive and lets go of
    // lender, whose last reference this was.
    borrower->setNodeList(again->nodeList());
    QVERIFY(!lenderObject);
    QCOMPARE(borrower->render(&c), QStringLiteral("mine"));
}

// A node of no template becomes the template's own, and goes with it.
void TemplateTest::nodesOfNoTemplate()
{
    QPointer<Node> node = new TextNode(QStringLiteral("loose"));
    Template t = m_engine->newTemplate(QStringLiteral("x"), QStringLiteral("n"));
    t->setNodeList(NodeList(QList<Node *>{node.data()}));
    // Being the node's parent is what makes the template delete it.
    QCOMPARE(node->parent(), t.data());
    Context c;
    QCOMPARE(t->render(&c), QStringLiteral("loose"));
    t.reset();
    QVERIFY(!node);
}

// Two templates that would keep each other alive would never be released:
// the second list is refused and the node list stays as it was.
void TemplateTest::nodeOwnersNeverCycle()
{
    const Template first = m_engine->newTemplate(QStringLiteral("1"), QStringLiteral("first"));
    const Template second = m_engine->newTemplate(QStringLiteral("2"), QStringLiteral("second"));
    const Template third = m_engine->newTemplate(QStringLiteral("3"), QStringLiteral("third"));
    // Copied before first receives more nodes, so that it holds just the node printing "1".
    const NodeList own = first->nodeList();
    first->setNodeList(NodeList(own + second->nodeList()));
    second->setNodeList(NodeList(second->nodeList() + third->nodeList()));
    QCOMPARE(second->error(), NoError);

    VexaTest::MessageCapture capture;
    // first already keeps second alive and second keeps third, so this list would close the circle
    // through three templates, not just two.
    third->setNodeList(NodeList(third->nodeList() + own));
    QCOMPARE(third->error(), TagSyntaxError);
    QCOMPARE(third->errorString(),
             QStringLiteral("Template third cannot use the nodes of template first, which already keeps it alive"));
    Context c;
    QCOMPARE(third->render(&c), QStringLiteral("3"));
    // first holds the nodes second had when the list was made. The list given to second later does
    // not reach it, otherwise this would print "123".
    QCOMPARE(first->render(&c), QStringLiteral("12"));
}

// Supplies a main() with a QCoreApplication and no GUI. The moc include below is needed because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TemplateTest)

#include "templatetest.moc"
