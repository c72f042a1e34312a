// Highlightings built from definition files written for the test: context
// numbering across embedded definitions, switches, include rules, regions,
// attributes, item data and the messages of a build.

#include "orvikhighlight.h"
#include "orvikhighlight_p.h"
#include "orvikhighlighthelpers.h"
#include "orvikhlmanager.h"
#include "orviksyntaxdocument.h"
#include "orviktextline.h"
#include "syntaxtestdata.h"

#include "vdialogresponder.h"
#include "vmessagebox.h"
#include "vscripteddialogresponder.h"

#include <QApplication>
#include <QTest>

#include <functional>
#include <memory>

using namespace SyntaxTest;

// Checks the structure built from syntax definitions by writing small XML files, building from
// them and comparing contexts, rules, attributes and message boxes with worked-out numbers. A test
// writes its files first, then makes a Build, which opens a registry over them, queues the boxes
// it expects on the scripted responder, and calls use(), which builds and lets those boxes appear.
// Results are then read straight from the private data. Expected numbers follow the order of
// contexts and items in the XML, so reordering a definition changes them. The metatype declared
// here lets a context switch travel through a QTest data column.
Q_DECLARE_METATYPE(ZazodHlContextModification)

namespace
{
// Contexts and item data as XML: contexts first, then itemDatas.
QByteArray definition(const QByteArray &name, const QByteArray &contexts, const QByteArray &itemDatas = QByteArray(),
                      const QByteArray &rest = QByteArray())
{
    // `rest` goes after the highlighting element, which is where tests put a general section with
    // comments, keywords or indentation.
    return language("name=\"" + name + "\" section=\"Test\"", "<highlighting><contexts>" + contexts
                                                                  + "</contexts><itemDatas>" + itemDatas
                                                                  + "</itemDatas></highlighting>" + rest);
}

// An item's place in `names` becomes its attribute number: items({"N", "S"}) makes N number 0 and
// S number 1. Tests that compare attributes rely on this order.
QByteArray items(const QList<QByteArray> &names)
{
    QByteArray xml;
    for (const QByteArray &n : names)
        xml += "<itemData name=\"" + n + "\" defStyleNum=\"dsNormal\"/>";
    return xml;
}

// A registry over the files written so far and one of its highlightings.
struct Build {
    // The registry is made here, so every file a test needs must be written before its Build. A
    // file removed afterwards is still known by name, which deletedDefinitionDisables() uses.
    explicit Build(const QString &name)
        : registry(new ZazodHlManager)
    {
        hl = registry->getHl(registry->nameFind(name));
        d = ZazodHighlightingPrivate::get(hl);
    }
    // Gives back each use still counted. The body runs before the members are destroyed, so the
    // highlighting is released while its registry still exists. A test that calls hl->release()
    // itself has to lower `uses` too, or one release too many follows here.
    ~Build()
    {
        while (uses-- > 0)
            hl->release();
    }
    // Takes one use and then runs the event loop, so boxes a build has queued are answered before
    // the test goes on. Expected boxes must therefore be queued on the responder before this call.
    void use()
    {
        hl->use();
        ++uses;
        // The build's boxes wait for the event loop.
        QCoreApplication::processEvents();
    }
    // The number counts through the whole build: contexts of embedded definitions follow those of
    // the highlighting itself.
    ZazodHlContext *context(int n) const { return d->contexts.at(n); }
    ZazodHlItem *rule(int context, int n) const { return d->contexts.at(context)->rules.at(n); }
    // The attribute numbers of a context's rules, in order.
    QString ruleAttributes(int context) const
    {
        // Rules carry no name to compare, so tests give them different attributes and read the
        // order back as text, such as "1 6 2" for three rules.
        QStringList parts;
        for (ZazodHlItem *r : d->contexts.at(context)->rules)
            parts << QString::number(r->attribute);
        return parts.join(QLatin1Char(' '));
    }

    // Owns the registry from which `hl` was fetched; `hl` and `d` are plain pointers and are not
    // deleted here.
    std::unique_ptr<ZazodHlManager> registry;
    ZazodHighlighting *hl = nullptr;
    ZazodHighlightingPrivate *d = nullptr;
    // Uses taken through this Build and not yet released. Code that calls hl->use() or
    // hl->release() directly adjusts it by hand.
    int uses = 0;
};

// Turns a switch into text so that kind, target and pop count are compared together and a failure
// prints all three.
QString modText(const ZazodHlContextModification &m)
{
    return QStringLiteral("%1/%2/%3").arg(m.kind).arg(m.target).arg(m.popCount);
}

// Shorthand for the request kind passed to each expect() call.
const VDialogResponder::RequestKind Box = VDialogResponder::MessageBox;
}

// Every private slot is run by QTest as a test of its own, apart from init(), cleanup() and the
// slots ending in _data, which supply rows to the test of the same name.
class OrvikHlBuildTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest calls init() before and cleanup() after every test function and every data row, so
    // each row starts with fresh files and a fresh responder.
    void init();
    void cleanup();

    void oneDefinitionNumberedFromZero();
    void embeddedDefinitionsInNameOrder();
    void selfReferenceBuildsOnce();
    void unknownEmbeddedDisables();
    void deletedDefinitionDisables();
    void switches_data();
    void switches();
    void unnamedContext();
    void contextSwitchesAsWritten();
    void includeRules_data();
    void includeRules();
    void includeCyclesEnd_data();
    void includeCyclesEnd();
    void regions();
    void tooManyRegions();
    void ruleAttributes_data();
    void ruleAttributes();
    void unknownTagsAndChildRules();
    void keywordRules();
    void itemData();
    void onlyTopLevelIndentation();
    void noContextsDisables();
    void warningsShownOncePerBuild();
    void messagesWaitForFinishedBuild();

private:
    // Holds the scripted answers and records the boxes shown. It is replaced for each test, so
    // counts of requests start from zero.
    std::unique_ptr<VScriptedDialogResponder> responder;
};

void OrvikHlBuildTest::init()
{
    clean();
    responder.reset(new VScriptedDialogResponder);
}

void OrvikHlBuildTest::cleanup()
{
    // Boxes still waiting are delivered now, while the responder that answers them exists.
    QCoreApplication::processEvents();
    // An answer left over means an expected box did not appear, so a test that queues an expect()
    // need not check separately that it was used.
    QCOMPARE(responder->pendingAnswers(), 0);
    responder.reset();
    clean();
}

// The base case: contexts and items of a lone definition are numbered from 0 in the order written,
// and names in switches and attributes turn into those numbers.
void OrvikHlBuildTest::oneDefinitionNumberedFromZero()
{
    const QString path = write(QStringLiteral("one.xml"),
                               definition("One",
                                          "<context name=\"A\" attribute=\"N\"><DetectChar char=\"b\" context=\"B\"/>"
                                          "</context><context name=\"B\" attribute=\"S\" lineEndContext=\"#pop\"/>",
                                          items({"N", "S"})));
    Build b(QStringLiteral("One"));
    b.use();
    QCOMPARE(b.d->contexts.size(), 2);
    QCOMPARE(b.d->staticContextCount, 2);
    QCOMPARE(b.context(0)->attribute, 0);
    QCOMPARE(b.context(1)->attribute, 1);
    // The arguments are target and pop count: (1, 0) goes to context 1 without popping, while (-1,
    // 1) in the next check has no target and pops one context.
    QCOMPARE(modText(b.rule(0, 0)->contextSwitch), modText(ZazodHlContextModification(1, 0)));
    QCOMPARE(modText(b.context(1)->lineEndContext), modText(ZazodHlContextModification(-1, 1)));
    QCOMPARE(b.hl->getEmbeddedHighlightingModes(), QStringList());
    // A definition that embeds nothing lists no embedded modes, not even itself.
    QCOMPARE(b.d->embeddedModes, QStringList());
    QCOMPARE(b.hl->hlKeyForContext(1), path);
    // Item names are stored with the definition name in front, which keeps equal item names of
    // different definitions apart.
    QCOMPARE(b.d->itemDataAttributes.at(1)->name(), QStringLiteral("One:S"));

    // The engine runs on it: "b" switches to B, whose attribute colours the rest.
    Zazod::TextLineData line(QStringLiteral("abc"));
    bool changed = false;
    b.hl->doHighlight(nullptr, &line, nullptr, changed);
    // The first context is not on the stack, so only B's number 1 is there. B has #pop as its line
    // end switch, yet the stack kept for the line still holds B.
    QCOMPARE(line.contextStack(), (QVector<short>{1}));
}

// X refers to Z before Y, but the embedded definitions are laid out by name: X takes contexts 0
// and 1, Y takes 2, and Z takes 3 to 5.
void OrvikHlBuildTest::embeddedDefinitionsInNameOrder()
{
    const QString x = write(QStringLiteral("x.xml"),
                            definition("X", "<context name=\"N\"><DetectChar char=\"z\" context=\"##Z\"/>"
                                            "<DetectChar char=\"y\" context=\"##Y\"/></context><context name=\"M\"/>"));
    const QString y = write(QStringLiteral("y.xml"),
                            definition("Y", "<context name=\"N\"><DetectChar char=\"z\" context=\"##Z\"/></context>"));
    const QString z = write(QStringLiteral("z.xml"),
                            definition("Z", "<context name=\"N\"/><context name=\"O\"/><context name=\"P\"/>"));
    Build b(QStringLiteral("X"));
    // Taken after the registry is set up, so the difference below counts only the files parsed by
    // use().
    const quint64 parsed = ZazodSyntaxDocument::parseCount();
    b.use();
    QCOMPARE(b.d->contexts.size(), 2 + 1 + 3);
    QCOMPARE(b.hl->hlKeyForContext(1), x);
    QCOMPARE(b.hl->hlKeyForContext(2), y);
    QCOMPARE(b.hl->hlKeyForContext(3), z);
    QCOMPARE(b.hl->hlKeyForContext(5), z);
    // Each file read once.
    QCOMPARE(ZazodSyntaxDocument::parseCount() - parsed, quint64(3));
    // "##Z" stands for Z's first context, number 3. Y's own reference to Z, checked below as rule
    // (2, 0), leads to the same 3, so Z is built once although two definitions name it.
    QCOMPARE(modText(b.rule(0, 0)->contextSwitch), modText(ZazodHlContextModification(3, 0)));
    QCOMPARE(modText(b.rule(0, 1)->contextSwitch), modText(ZazodHlContextModification(2, 0)));
    QCOMPARE(modText(b.rule(2, 0)->contextSwitch), modText(ZazodHlContextModification(3, 0)));
    QCOMPARE(b.d->embeddedModes, (QStringList{"Y", "Z"}));
}

// A definition that names itself with ## gets a switch to its own first context, number 0, instead
// of a second copy of its contexts.
void OrvikHlBuildTest::selfReferenceBuildsOnce()
{
    write(QStringLiteral("s.xml"),
          definition("Self", "<context name=\"N\"/><context name=\"M\"><DetectChar char=\"s\" context=\"##Self\"/>"
                             "</context>"));
    Build b(QStringLiteral("Self"));
    b.use();
    QCOMPARE(b.d->contexts.size(), 2);
    QCOMPARE(modText(b.rule(1, 0)->contextSwitch), modText(ZazodHlContextModification(0, 0)));
    QCOMPARE(b.d->embeddedModes, QStringList());
}

// A reference to a definition that no file supplies disables the whole highlighting, not just the
// rule that holds it.
void OrvikHlBuildTest::unknownEmbeddedDisables()
{
    write(QStringLiteral("u.xml"), definition("U", "<context name=\"N\"><DetectChar char=\"q\" context=\"##Nowhere\"/>"
                                                   "</context>"));
    Build b(QStringLiteral("U"));
    // The order of these two matters: the open error comes first and the notice that the
    // highlighting is disabled second.
    responder->expect(Box, VMessageBox::Ok, QStringLiteral("error"));
    responder->expect(Box, VMessageBox::Ok, QStringLiteral("information"));
    b.use();
    QCOMPARE(responder->requests().size(), 2);
    // The text ends after "open " because no file is known for the name, so the path put in is
    // empty.
    QCOMPARE(responder->requests().at(0).text, QStringLiteral("Unable to open "));
    QCOMPARE(responder->requests().at(1).text,
             QStringLiteral("Since there has been an error parsing the highlighting description, this highlighting "
                            "will be disabled"));
    QCOMPARE(responder->requests().at(1).caption, QString());
    QVERIFY(b.hl->noHighlighting());
    // One context remains after the failure, so code that looks up context 0 still finds one.
    QCOMPARE(b.d->contexts.size(), 1);

    // Disabled for good: a new use after the last release builds nothing.
    b.hl->release();
    // The release above was made directly, so the count is lowered here to keep the destructor's
    // releases equal to the uses.
    --b.uses;
    b.use();
    // Still two boxes: the second use did not try the build again. A build that only gave warnings
    // is repeated, as warningsShownOncePerBuild() shows.
    QCOMPARE(responder->requests().size(), 2);
    QCOMPARE(b.d->contexts.size(), 1);
}

void OrvikHlBuildTest::deletedDefinitionDisables()
{
    const QString path = write(QStringLiteral("gone.xml"), definition("Gone", "<context name=\"N\"/>"));
    Build b(QStringLiteral("Gone"));
    // Removed after the registry has listed it, so the name is found and opening the file is what
    // fails. Unlike an unknown name, the error then carries a path.
    QVERIFY(QFile::remove(path));
    responder->expect(Box, VMessageBox::Ok, QStringLiteral("error"));
    responder->expect(Box, VMessageBox::Ok, QStringLiteral("information"));
    b.use();
    QCOMPARE(responder->requests().at(0).text, QStringLiteral("Unable to open %1").arg(path));
    QVERIFY(b.hl->noHighlighting());
    Zazod::TextLineData line(QStringLiteral("text"));
    bool changed = false;
    b.hl->doHighlight(nullptr, &line, nullptr, changed);
    // Highlighting a line with a disabled highlighting is allowed and leaves the line without
    // attributes.
    QCOMPARE(line.attributesList().size(), 0);
}

// Each row gives the text of a context attribute, the switch it becomes and the warning expected,
// where an empty warning means that no box is queued. The %1 is filled with the file's path in
// switches().
void OrvikHlBuildTest::switches_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<ZazodHlContextModification>("expected");
    QTest::addColumn<QString>("warning");

    // S: Normal 0, Foo 1, Bar 2; definition Foo: First 3, Bar 4.
    QTest::newRow("#pop#pop!Foo") << QByteArray("#pop#pop!Foo") << ZazodHlContextModification(1, 2) << "";
    QTest::newRow("#pop") << QByteArray("#pop") << ZazodHlContextModification(-1, 1) << "";
    // A default-constructed modification stands for staying put. It is also what an empty text
    // gives, while an unknown name is expected to target context 0.
    QTest::newRow("#stay") << QByteArray("#stay") << ZazodHlContextModification() << "";
    // The #stay in front has no effect of its own; the #pop after it still counts, giving one pop.
    QTest::newRow("#stay#pop") << QByteArray("#stay#pop") << ZazodHlContextModification(-1, 1) << "";
    QTest::newRow("empty") << QByteArray("") << ZazodHlContextModification() << "";
    QTest::newRow("name") << QByteArray("Bar") << ZazodHlContextModification(2, 0) << "";
    // The expected pop count is 0: with a target in another definition the #pop in front is not
    // kept, so this gives the same switch as "##Foo".
    QTest::newRow("#pop!##Foo") << QByteArray("#pop!##Foo") << ZazodHlContextModification(3, 0) << "";
    QTest::newRow("##Foo") << QByteArray("##Foo") << ZazodHlContextModification(3, 0) << "";
    QTest::newRow("Bar##Foo") << QByteArray("Bar##Foo") << ZazodHlContextModification(0, 0) << "";
    // A plain number is taken as the context number itself and works, but brings a warning. An
    // unknown name in the next row brings the same warning and leads to context 0.
    QTest::newRow("number") << QByteArray("2") << ZazodHlContextModification(2, 0)
                            << "<B>%1</B>:Deprecated syntax. Context 2 not addressed by a symbolic name";
    QTest::newRow("unknown name") << QByteArray("Nothing") << ZazodHlContextModification(0, 0)
                                  << "<B>%1</B>:Deprecated syntax. Context Nothing not addressed by a symbolic name";
    // The entities are read by the XML parser as a&b<, and the warning escapes the name again, so
    // the expected text looks just like what was written in the file.
    QTest::newRow("markup in the name") << QByteArray("a&amp;b&lt;") << ZazodHlContextModification(0, 0)
                                        << "<B>%1</B>:Deprecated syntax. Context a&amp;b&lt; not addressed by a "
                                           "symbolic name";
}

void OrvikHlBuildTest::switches()
{
    QFETCH(QByteArray, text);
    QFETCH(ZazodHlContextModification, expected);
    QFETCH(QString, warning);

    // The file name holds & and < so that the path in the warning has to be escaped as well; the
    // last check compares against path.toHtmlEscaped().
    const QString path = write(QStringLiteral("s&<.xml"),
                               definition("S", "<context name=\"Normal\"><DetectChar char=\"x\" context=\"" + text
                                                   + "\"/></context><context name=\"Foo\"/><context name=\"Bar\"/>"));
    write(QStringLiteral("foo.xml"), definition("Foo", "<context name=\"First\"/><context name=\"Bar\"/>"));
    Build b(QStringLiteral("S"));
    // Queued only for rows with a warning, since cleanup() fails on an answer that no box has
    // used.
    if (!warning.isEmpty())
        responder->expect(Box, VMessageBox::Ok, QStringLiteral("detailedSorry"));
    b.use();
    QCOMPARE(modText(b.rule(0, 0)->contextSwitch), modText(expected));
    if (!warning.isEmpty()) {
        QCOMPARE(responder->requests().size(), 1);
        const VDialogResponder::Request &box = responder->requests().at(0);
        QCOMPARE(box.text, QStringLiteral("There were warning(s) and/or error(s) while parsing the syntax highlighting "
                                          "configuration."));
        QCOMPARE(box.caption, QStringLiteral("Zazod Syntax Highlighting Parser"));
        QCOMPARE(box.details, warning.arg(path.toHtmlEscaped()));
    }
}

// Covers two things that share one box: a context without a name, and a context number used inside
// an embedded definition.
void OrvikHlBuildTest::unnamedContext()
{
    write(QStringLiteral("e.xml"),
          definition("E", "<context name=\"N\"><DetectChar char=\"x\" context=\"2\"/></context>"));
    const QString path = write(QStringLiteral("x.xml"),
                               definition("X", "<context name=\"A\"><DetectChar char=\"e\" context=\"##E\"/></context>"
                                               "<context/><context name=\"C\"/>"));
    Build b(QStringLiteral("X"));
    responder->expect(Box, VMessageBox::Ok, QStringLiteral("detailedSorry"));
    b.use();
    // X has contexts 0 to 2 and E's only context is 3.
    QCOMPARE(b.d->contexts.size(), 4);
    // The number inside the embedded E is the highlighting's own context 2.
    QCOMPARE(modText(b.rule(3, 0)->contextSwitch), modText(ZazodHlContextModification(2, 0)));
    const QString details = responder->requests().at(0).details;
    // Warnings of all the files in a build are collected in one text: the first names X's file and
    // the second e.xml, where the number stands. Passing both paths to a single arg() keeps a
    // percent sign in one path from being read as a placeholder.
    QCOMPARE(details, QStringLiteral("<b>%1</b>: Deprecated syntax. Context 1 has no symbolic name<br />"
                                     "<B>%2</B>:Deprecated syntax. Context 2 not addressed by a symbolic name")
                          .arg(path, syntaxDir() + QStringLiteral("/e.xml")));
}

// The switch attributes of a context do not treat blanks alike: lineEndContext drops a leading
// blank, while fallthroughContext and lineEmptyContext take it as part of the name.
void OrvikHlBuildTest::contextSwitchesAsWritten()
{
    write(QStringLiteral("w.xml"),
          definition("W", "<context name=\"N\" fallthrough=\"true\"/>"
                          "<context name=\"A\" lineEndContext=\" #pop\" fallthrough=\"1\" fallthroughContext=\" #pop\" "
                          "lineEmptyContext=\" #pop\"/>"
                          "<context name=\"B\" lineEmptyContext=\"#pop#pop\" fallthrough=\"true\" "
                          "fallthroughContext=\"#stay\"/>"));
    Build b(QStringLiteral("W"));
    responder->expect(Box, VMessageBox::Ok, QStringLiteral("detailedSorry"));
    b.use();
    // Fallthrough without a fallthroughContext goes to context 0. Context 2 below shows the same
    // result for a fallthroughContext of #stay.
    QCOMPARE(modText(b.context(0)->fallthroughContext), modText(ZazodHlContextModification(0, 0)));
    QVERIFY(b.context(0)->fallthrough);
    // An absent lineEmptyContext is recorded by this flag. Context 1 sets the flag although its
    // text is not recognised as a pop.
    QVERIFY(!b.context(0)->hasLineEmptyContext);
    QCOMPARE(modText(b.context(1)->lineEndContext), modText(ZazodHlContextModification(-1, 1)));
    QCOMPARE(modText(b.context(1)->fallthroughContext), modText(ZazodHlContextModification(0, 0)));
    QVERIFY(b.context(1)->hasLineEmptyContext);
    QCOMPARE(modText(b.context(1)->lineEmptyContext), modText(ZazodHlContextModification(0, 0)));
    // The same attribute without a leading blank does pop: #pop#pop gives no target and two pops.
    QCOMPARE(modText(b.context(2)->lineEmptyContext), modText(ZazodHlContextModification(-1, 2)));
    QCOMPARE(modText(b.context(2)->fallthroughContext), modText(ZazodHlContextModification(0, 0)));
    // Two blanks before #pop read as names: two warnings.
    QCOMPARE(responder->requests().at(0).details.count(QStringLiteral("not addressed by a symbolic name")), 2);
}

// Each row gives the contexts, the number of the context to look at, its expected rule attributes
// in order, its own attribute and whether a warning is due. Y holds rule 5 and includes Z, so
// including Y brings "5 6", while Z brings "6".
void OrvikHlBuildTest::includeRules_data()
{
    QTest::addColumn<QByteArray>("contexts");
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("rules");
    QTest::addColumn<int>("attribute");
    QTest::addColumn<bool>("warns");

    // Rules are told apart by their attribute numbers, items a1..a9 being 1..9.
    const QByteArray others =
        "<context name=\"Y\" attribute=\"a8\"><DetectChar char=\"y\" attribute=\"a5\"/>"
        "<IncludeRules context=\"Z\"/></context>"
        "<context name=\"Z\" attribute=\"a9\"><DetectChar char=\"z\" attribute=\"a6\"/></context>";
    // The order is 1, then Z's 6, then 2, then Y's 5 6: included rules stand where the element
    // stood and are not added at the end. Rules are tried in order, so this decides which one
    // wins.
    QTest::newRow("at the positions of their elements")
        << "<context name=\"X\"><DetectChar char=\"1\" attribute=\"a1\"/><IncludeRules context=\"Z\"/>"
           "<DetectChar char=\"2\" attribute=\"a2\"/><IncludeRules context=\"Y\"/></context>"
               + others
        << 0 << "1 6 2 5 6" << 0 << false;
    // Both includes ask to hand over their attribute. Y comes first, so X ends with Y's 8, neither
    // Z's 9 nor its own 1.
    QTest::newRow("first includeAttrib decides")
        << "<context name=\"X\" attribute=\"a1\"><IncludeRules context=\"Y\" includeAttrib=\"true\"/>"
           "<IncludeRules context=\"Z\" includeAttrib=\"true\"/></context>"
               + others
        << 0 << "5 6 6" << 8 << false;
    QTest::newRow("without includeAttrib the own attribute stays")
        << "<context name=\"X\" attribute=\"a1\"><IncludeRules context=\"Z\"/></context>" + others << 0 << "6" << 1
        << false;
    QTest::newRow("chain of includes") << "<context name=\"X\"><IncludeRules context=\"Y\"/></context>" + others << 0
                                       << "5 6" << 0 << false;
    // Here context 1 is examined: W finds no context called Missing and gets the rules of context
    // 0, so X's rule 1 appears in it.
    QTest::newRow("missing context includes context 0")
        << "<context name=\"X\"><DetectChar char=\"1\" attribute=\"a1\"/></context>"
           "<context name=\"W\"><IncludeRules context=\"Missing\"/></context>"
               + others
        << 1 << "1" << 0 << true;
    // The include of #pop adds nothing and gives no warning, and the rule after it is kept.
    QTest::newRow("single # ignored")
        << "<context name=\"X\"><IncludeRules context=\"#pop\"/><DetectChar char=\"1\" attribute=\"a1\"/></context>"
               + others
        << 0 << "1" << 0 << false;
    QTest::newRow("context of another definition")
        << "<context name=\"X\"><IncludeRules context=\"Q##Other\"/></context>" + others << 0 << "11" << 0 << false;
    // Without a name before ##, the other definition's first context is included: P with item 10,
    // where the row above picks Q with item 11.
    QTest::newRow("whole other definition")
        << "<context name=\"X\"><IncludeRules context=\"##Other\"/></context>" + others << 0 << "10" << 0 << false;
}

void OrvikHlBuildTest::includeRules()
{
    QFETCH(QByteArray, contexts);
    QFETCH(int, context);
    QFETCH(QString, rules);
    QFETCH(int, attribute);
    QFETCH(bool, warns);

    write(QStringLiteral("i.xml"),
          definition("I", contexts, items({"a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9"})));
    // Other's item numbers follow I's ten: p is 10, q 11.
    write(QStringLiteral("o.xml"), definition("Other",
                                              "<context name=\"P\"><DetectChar char=\"p\" attribute=\"p\"/></context>"
                                              "<context name=\"Q\"><DetectChar char=\"q\" attribute=\"q\"/></context>",
                                              items({"p", "q"})));
    Build b(QStringLiteral("I"));
    if (warns)
        responder->expect(Box, VMessageBox::Ok, QStringLiteral("detailedSorry"));
    b.use();
    QCOMPARE(b.ruleAttributes(context), rules);
    QCOMPARE(b.context(context)->attribute, attribute);
    // The name in this warning carries the definition in front, as I:Missing.
    if (warns)
        QVERIFY2(responder->requests().at(0).details.contains(QStringLiteral("Context I:Missing not addressed")),
                 qPrintable(responder->requests().at(0).details));
}

// Shows which rules result when contexts include each other. An include that closes a ring brings
// just the rules written directly in that context, not its includes again, so the lists stay
// finite.
void OrvikHlBuildTest::includeCyclesEnd_data()
{
    QTest::addColumn<QByteArray>("contexts");
    QTest::addColumn<QString>("rulesA");
    QTest::addColumn<QString>("rulesB");

    // Starting from A, B is filled in first: its own 2, then A's direct rule 1, giving "2 1". A
    // then takes its own 1 followed by B's list, giving "1 2 1".
    QTest::newRow("A includes B, B includes A")
        << QByteArray("<context name=\"A\"><DetectChar char=\"a\" attribute=\"a1\"/><IncludeRules context=\"B\"/>"
                      "</context><context name=\"B\"><DetectChar char=\"b\" attribute=\"a2\"/>"
                      "<IncludeRules context=\"A\"/></context>")
        << "1 2 1" << "2 1";
    QTest::newRow("self include through the first include")
        << QByteArray("<context name=\"A\"><DetectChar char=\"a\" attribute=\"a1\"/><IncludeRules context=\"A\"/>"
                      "</context><context name=\"B\"/>")
        << "1 1" << "";
    // The second include of A adds its direct rule 1 only. B's 2, which A also holds, is not
    // repeated, so the result is "2 1 1" and not "2 1 2 1".
    QTest::newRow("self include through a later include")
        << QByteArray("<context name=\"A\"><IncludeRules context=\"B\"/><DetectChar char=\"a\" attribute=\"a1\"/>"
                      "<IncludeRules context=\"A\"/></context><context name=\"B\">"
                      "<DetectChar char=\"b\" attribute=\"a2\"/></context>")
        << "2 1 1" << "2";
    // C closes the ring with A's 1, so B becomes "2 3 1" and A puts its own 1 in front of that.
    QTest::newRow("three in a ring") << QByteArray(
        "<context name=\"A\"><DetectChar char=\"a\" attribute=\"a1\"/><IncludeRules context=\"B\"/>"
        "</context><context name=\"B\"><DetectChar char=\"b\" attribute=\"a2\"/>"
        "<IncludeRules context=\"C\"/></context><context name=\"C\">"
        "<DetectChar char=\"c\" attribute=\"a3\"/><IncludeRules context=\"A\"/></context>")
                                     << "1 2 3 1" << "2 3 1";
}

void OrvikHlBuildTest::includeCyclesEnd()
{
    QFETCH(QByteArray, contexts);
    QFETCH(QString, rulesA);
    QFETCH(QString, rulesB);
    write(QStringLiteral("c.xml"), definition("C", contexts, items({"a0", "a1", "a2", "a3"})));
    Build b(QStringLiteral("C"));
    b.use();
    QCOMPARE(b.ruleAttributes(0), rulesA);
    QCOMPARE(b.ruleAttributes(1), rulesB);
    // Lines still highlight.
    Zazod::TextLineData line(QStringLiteral("abcx"));
    bool changed = false;
    // There is no expected value: the check is that highlighting returns after the ring has been
    // resolved.
    b.hl->doHighlight(nullptr, &line, nullptr, changed);
}

// Region names get numbers in order of first use, starting at 2: Brace 2, Comment 3, Unknown 4,
// After 5. A name seen again keeps its number.
void OrvikHlBuildTest::regions()
{
    const QString path = write(
        QStringLiteral("r.xml"),
        definition("R",
                   "<context name=\"N\"><DetectChar char=\"{\" beginRegion=\"Brace\"/><DetectChar char=\"}\" "
                   "endRegion=\"Brace\"/><Detect2Chars char=\"/\" char1=\"*\" beginRegion=\"Comment\"/>"
                   "<Bogus beginRegion=\"Unknown\"/><DetectChar char=\"x\" endRegion=\"After\"/></context>",
                   QByteArray(),
                   "<general><comments><comment name=\"multiLine\" start=\"/*\" end=\"*/\" region=\"Comment\"/>"
                   "</comments></general>"));
    Build b(QStringLiteral("R"));
    b.use();
    // Five elements give four rules, because the unknown tag makes none. The rule for After is
    // therefore at index 3, although its region is number 5.
    QCOMPARE(b.d->contexts.at(0)->rules.size(), 4);
    QCOMPARE(int(b.rule(0, 0)->beginRegion), 2);
    // An end region carries the negated number of its begin region, which is how the two are told
    // apart and still paired.
    QCOMPARE(int(b.rule(0, 1)->endRegion), -2);
    QCOMPARE(int(b.rule(0, 2)->beginRegion), 3);
    // The unknown tag numbered its region: the next one is 5.
    QCOMPARE(int(b.rule(0, 3)->endRegion), -5);
    // The comment's region was written as a name and is replaced by its number as text once the
    // rules have been read; commentRegion() returns the same number as a value.
    QCOMPARE(b.d->propertyBags.value(path)->multiLineRegion, QStringLiteral("3"));
    QCOMPARE(int(b.hl->commentRegion(0)), 3);
}

void OrvikHlBuildTest::tooManyRegions()
{
    // Names r0 to r129 ask for 130 numbers. From 2 to 127 there are 126, so r0 to r125 get one and
    // the last four are left without.
    QByteArray rules;
    for (int i = 0; i < 130; ++i)
        rules += "<DetectChar char=\"x\" beginRegion=\"r" + QByteArray::number(i) + "\"/>";
    const QString path = write(
        QStringLiteral("many.xml"),
        definition("Many", "<context name=\"N\">" + rules + "</context>", QByteArray(),
                   "<general><comments><comment name=\"multiLine\" start=\"a\" end=\"b\" region=\"r129\"/>"
                   "</comments></general>"));
    Build b(QStringLiteral("Many"));
    responder->expect(Box, VMessageBox::Ok, QStringLiteral("detailedSorry"));
    b.use();
    for (int i = 0; i < 130; ++i) {
        // 0 means no region: r125 is 127, and r126 would be 128 and gets 0, so its rule stays but
        // folds nothing.
        const int region = b.rule(0, i)->beginRegion;
        // Region r0 is number 2; 127 is the last number there is.
        QCOMPARE(region, i + 2 <= 127 ? i + 2 : 0);
    }
    const QString details = responder->requests().at(0).details;
    // Four names did not fit, but the message appears once per build.
    QCOMPARE(details.count(QStringLiteral("Too many folding regions")), 1);
    QVERIFY2(details.contains(QStringLiteral("Specified multiline comment region (r129) could not be resolved")),
             qPrintable(details));
    // The multi-line comment names r129, one of those without a number, so its region is emptied
    // rather than left as a name.
    QCOMPARE(b.d->propertyBags.value(path)->multiLineRegion, QString());
}

// Items are First 0, Second 1 and the item called 07, number 2. Blanks around a name are ignored,
// and an unknown name gives 0 without a warning.
void OrvikHlBuildTest::ruleAttributes_data()
{
    QTest::addColumn<QByteArray>("attribute");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("usesContext");
    QTest::addColumn<bool>("warns");

    QTest::newRow("name") << QByteArray("Second") << 1 << false << false;
    QTest::newRow("name with blanks") << QByteArray("  Second ") << 1 << false << false;
    QTest::newRow("number") << QByteArray("1") << 1 << false << true;
    // Read as a number this would be 7; as a name it finds the third item, 2. Only the row with
    // plain "1" is taken as a number and warned about.
    QTest::newRow("07 is looked up as a name") << QByteArray("07") << 2 << false << false;
    QTest::newRow("unknown name") << QByteArray("Nope") << 0 << false << false;
    // A null array means the attribute is left out altogether. Only then does the rule use its
    // context's attribute; the unknown name above also gives 0 but does not set that flag.
    QTest::newRow("none") << QByteArray() << 0 << true << false;
}

void OrvikHlBuildTest::ruleAttributes()
{
    QFETCH(QByteArray, attribute);
    QFETCH(int, expected);
    QFETCH(bool, usesContext);
    QFETCH(bool, warns);

    // isNull() is asked rather than isEmpty(), so that a missing attribute differs from one that
    // is written but empty.
    const QByteArray attr = attribute.isNull() ? QByteArray() : " attribute=\"" + attribute + "\"";
    const QString path = write(
        QStringLiteral("a.xml"),
        definition("A", "<context name=\"N\" attribute=\"07\"><DetectChar char=\"x\"" + attr + "/></context>",
                   items({"First", "Second", "07"})));
    Build b(QStringLiteral("A"));
    if (warns)
        responder->expect(Box, VMessageBox::Ok, QStringLiteral("detailedSorry"));
    b.use();
    QCOMPARE(b.rule(0, 0)->attribute, expected);
    QCOMPARE(b.rule(0, 0)->usesContextAttribute, usesContext);
    // The context's own attribute goes through the same lookup: "07" is found as a name, number 2.
    QCOMPARE(b.context(0)->attribute, 2);
    if (warns)
        QCOMPARE(responder->requests().at(0).details,
                 QStringLiteral("<b>%1</b>: Deprecated syntax. Attribute (1) not addressed by symbolic name<br />")
                     .arg(path));
}

// Unknown tags are skipped both among the rules of a context and among child rules, and child
// rules go one level deep.
void OrvikHlBuildTest::unknownTagsAndChildRules()
{
    write(QStringLiteral("t.xml"),
          definition("T",
                     "<context name=\"N\"><Unknown char=\"x\"/><Int attribute=\"a1\"><DetectChar char=\"L\" "
                     "attribute=\"a2\"><DetectChar char=\"U\"/></DetectChar><Nothing/><Float attribute=\"a3\"/>"
                     "</Int></context>",
                     items({"a0", "a1", "a2", "a3"})));
    Build b(QStringLiteral("T"));
    b.use();
    QCOMPARE(b.d->contexts.at(0)->rules.size(), 1);
    ZazodHlItem *integer = b.rule(0, 0);
    QVERIFY(dynamic_cast<ZazodHlInt *>(integer));
    // Of the three elements inside Int, the unknown one is left out, so Float moves up to index 1.
    QCOMPARE(integer->children.size(), 2);
    QCOMPARE(integer->children.at(0)->attribute, 2);
    // The DetectChar for U sits two levels down and is dropped. The ownership count at the end is
    // 3, so no rule was made for it: Int, the DetectChar for L and Float.
    QCOMPARE(integer->children.at(0)->children.size(), 0);
    QCOMPARE(integer->children.at(1)->attribute, 3);
    // Every rule made is owned by the highlighting, child rules included.
    QCOMPARE(b.d->allRules.size(), 3);
}

// Each definition applies its own keyword settings and its own list, even though both lists are
// called w and K is embedded in L. L's context is number 0 and K's is 1.
void OrvikHlBuildTest::keywordRules()
{
    // definition() has no parameter for keyword lists, so the list is put in front of the opening
    // contexts tag by replacing text.
    write(QStringLiteral("k.xml"),
          definition("K",
                     "<context name=\"N\"><keyword String=\"w\" attribute=\"a1\"/>"
                     "<keyword String=\"w\" insensitive=\"TRUE\" attribute=\"a2\"/></context>",
                     items({"a0", "a1", "a2"}),
                     "<general><keywords casesensitive=\"true\" weakDeliminator=\"-\"/></general>")
              .replace("<contexts>", "<list name=\"w\"><item>if</item><item>for-each</item></list><contexts>"));
    write(QStringLiteral("l.xml"),
          definition("L",
                     "<context name=\"N\"><keyword String=\"w\" attribute=\"a1\"/>"
                     "<DetectChar char=\"k\" context=\"##K\"/></context>",
                     items({"a0", "a1"}), "<general><keywords casesensitive=\"false\"/></general>")
              .replace("<contexts>", "<list name=\"w\"><item>If</item></list><contexts>"));
    Build b(QStringLiteral("L"));
    b.use();
    // Without insensitive a rule is insensitive exactly when its definition's
    // keywords are not case-sensitive: L's are not, K's are.
    auto *lWords = dynamic_cast<ZazodHlKeyword *>(b.rule(0, 0));
    // checkHgl() returns the offset just after the match, or 0 for no match: the two-letter word
    // at offset 0 gives 2. The arguments after the text are the start offset and the length to
    // look at.
    QVERIFY(lWords);
    QCOMPARE(lWords->checkHgl(QStringLiteral("IF x"), 0, 4), 2);
    QCOMPARE(lWords->checkHgl(QStringLiteral("if x"), 0, 4), 2);
    auto *kWords = dynamic_cast<ZazodHlKeyword *>(b.rule(1, 0));
    QVERIFY(kWords);
    QCOMPARE(kWords->checkHgl(QStringLiteral("IF x"), 0, 4), 0);
    QCOMPARE(kWords->checkHgl(QStringLiteral("if x"), 0, 4), 2);
    // "-" is a weak delimiter of K, so it does not end a word there.
    QCOMPARE(kWords->checkHgl(QStringLiteral("for-each x"), 0, 10), 8);
    // In L the "-" still ends a word, so "If" is matched on its own and ends at 2, while K reads
    // "for-each" as one word ending at 8.
    QCOMPARE(lWords->checkHgl(QStringLiteral("If-x"), 0, 4), 2);
    auto *kInsensitive = dynamic_cast<ZazodHlKeyword *>(b.rule(1, 1));
    QVERIFY(kInsensitive);
    // An insensitive attribute on the rule overrides the definition's case-sensitive keywords, and
    // its value may be in capitals.
    QCOMPARE(kInsensitive->checkHgl(QStringLiteral("IF x"), 0, 4), 2);
}

// Covers a minimal item, one with every attribute set, and one with values that cannot be used.
void OrvikHlBuildTest::itemData()
{
    write(QStringLiteral("d.xml"),
          definition("D", "<context name=\"N\"/>",
                     "<itemData name=\" Plain \" defStyleNum=\"dsKeyword\"/>"
                     "<itemData name=\"Full\" defStyleNum=\"dsError\" color=\"#102030\" selColor=\"red\" bold=\"1\" "
                     "italic=\"true\" underline=\"false\" strikeOut=\"TRUE\" backgroundColor=\"#ffffff\" "
                     "selBackgroundColor=\"blue\" spellChecking=\"false\" fontFamily=\"Mono\"/>"
                     "<itemData name=\"Bad\" defStyleNum=\"DsKeyword\" color=\"nocolour\" bold=\"\"/>"));
    QApplication::setPalette(QPalette(Qt::white));
    Build b(QStringLiteral("D"));
    b.use();
    const QList<ZazodExtendedAttribute::Ptr> &list = b.d->itemDataAttributes;
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.at(0)->name(), QStringLiteral("D:Plain"));
    // Style names become index numbers: dsKeyword is 1 and dsError is 13. Names are
    // case-sensitive, so "DsKeyword" in the third item falls back to 0.
    QCOMPARE(list.at(0)->defaultStyleIndex(), 1);
    QVERIFY(list.at(0)->performSpellchecking());
    // hasProperty() tells a value that was not set from one set to the default, which foreground()
    // or fontBold() alone could not show.
    QVERIFY(!list.at(0)->hasProperty(QTextFormat::ForegroundBrush));
    QVERIFY(!list.at(0)->hasProperty(QTextFormat::FontWeight));

    const ZazodExtendedAttribute &full = *list.at(1);
    QCOMPARE(full.defaultStyleIndex(), 13);
    QCOMPARE(full.foreground().color(), QColor(0x10, 0x20, 0x30));
    QCOMPARE(full.selectedForeground().color(), QColor(Qt::red));
    // The file writes truth as 1, true and TRUE for bold, italic and strikeOut, and all three are
    // accepted.
    QVERIFY(full.fontBold());
    QVERIFY(full.fontItalic());
    QCOMPARE(full.underlineStyle(), QTextCharFormat::NoUnderline);
    QVERIFY(full.fontStrikeOut());
    QCOMPARE(full.background().color(), QColor(Qt::white));
    QCOMPARE(full.selectedBackground().color(), QColor(Qt::blue));
    QVERIFY(!full.performSpellchecking());
    QCOMPARE(full.fontFamily(), QStringLiteral("Mono"));

    const ZazodExtendedAttribute &bad = *list.at(2);
    QCOMPARE(bad.defaultStyleIndex(), 0);
    // A colour name that is not recognised and an empty bold leave their properties unset instead
    // of setting black or normal weight.
    QVERIFY(!bad.hasProperty(QTextFormat::ForegroundBrush));
    QVERIFY(!bad.hasProperty(QTextFormat::FontWeight));
}

// Indentation and folding settings come from the definition the highlighting is named after; those
// of an embedded definition are ignored.
void OrvikHlBuildTest::onlyTopLevelIndentation()
{
    write(QStringLiteral("top.xml"),
          definition("Top", "<context name=\"N\"><DetectChar char=\"e\" context=\"##Emb\"/></context>", QByteArray(),
                     "<general><indentation mode=\"cstyle\"/></general>"));
    write(QStringLiteral("emb.xml"),
          definition("Emb", "<context name=\"N\"/>", QByteArray(),
                     "<general><indentation mode=\"python\"/><folding indentationsensitive=\"1\"/></general>"));
    Build b(QStringLiteral("Top"));
    b.use();
    QCOMPARE(b.hl->indentation(), QStringLiteral("cstyle"));
    QVERIFY(!b.hl->foldingIndentationSensitive());

    // Emb built on its own does report its settings, so the check above fails to see them because
    // Emb was embedded there, not because they were unread. Both Builds are alive together, each
    // with its own registry.
    Build e(QStringLiteral("Emb"));
    e.use();
    QCOMPARE(e.hl->indentation(), QStringLiteral("python"));
    QVERIFY(e.hl->foldingIndentationSensitive());
}

// A definition without contexts is disabled without any box, unlike one that cannot be opened, and
// it too keeps a single context.
void OrvikHlBuildTest::noContextsDisables()
{
    write(QStringLiteral("n.xml"), language("name=\"NoCtx\"", "<highlighting><itemDatas/></highlighting>"));
    Build b(QStringLiteral("NoCtx"));
    b.use();
    QVERIFY(b.hl->noHighlighting());
    QCOMPARE(b.d->contexts.size(), 1);
    QCOMPARE(responder->requests().size(), 0);
}

void OrvikHlBuildTest::warningsShownOncePerBuild()
{
    write(QStringLiteral("w.xml"), definition("W", "<context/>"));
    Build b(QStringLiteral("W"));
    // Each round releases the last use, after which the next use builds again and warns again. The
    // warning appears once in each box, so messages of the first build are not carried into the
    // second.
    for (int build = 0; build < 2; ++build) {
        responder->expect(Box, VMessageBox::Ok, QStringLiteral("detailedSorry"));
        b.use();
        b.hl->release();
        --b.uses;
    }
    QCOMPARE(responder->requests().size(), 2);
    for (const VDialogResponder::Request &r : responder->requests())
        QCOMPARE(r.details.count(QStringLiteral("has no symbolic name")), 1);
}

namespace
{
// Answers a box by running code first, as a user's event loop might.
class ActingResponder : public VDialogResponder
{
public:
    explicit ActingResponder(std::function<void()> act)
        : act(std::move(act))
        , previous(VDialogResponder::current())
    {
        VDialogResponder::install(this);
    }
    ~ActingResponder() override { VDialogResponder::install(previous); }
    Answer respond(const Request &request) override
    {
        // Recorded before act() runs, so a box opened from within act() would be listed after this
        // one.
        requests << request;
        act();
        Answer answer;
        answer.result = VMessageBox::Ok;
        return answer;
    }
    std::function<void()> act;
    // The responder that was current at construction, not owned here.
    VDialogResponder *previous;
    QList<Request> requests;
};
}

// A box runs the event loop, so repaints and new uses can arrive while it is open. Boxes must
// therefore wait until the contexts are complete.
void OrvikHlBuildTest::messagesWaitForFinishedBuild()
{
    // The attribute "1" is a number, not a name, and so supplies the warning that opens the box.
    write(QStringLiteral("m.xml"),
          definition("M",
                     "<context name=\"N\"><DetectChar char=\"a\" attribute=\"1\" context=\"B\"/></context>"
                     "<context name=\"B\" attribute=\"a1\"/>",
                     items({"a0", "a1"})));
    Build b(QStringLiteral("M"));
    QString seen;
    {
        // While the box is up, a repaint highlights a line and a second
        // document starts to use the same highlighting.
        ActingResponder acting([&] {
            Zazod::TextLineData line(QStringLiteral("xay"));
            bool changed = false;
            b.hl->doHighlight(nullptr, &line, nullptr, changed);
            b.use();
            seen = QStringLiteral("%1 contexts, stack %2").arg(b.d->contexts.size()).arg(line.contextStack().size());
        });
        // Calls hl->use() directly, because Build::use() would run the event loop at once and the
        // box would already be open at the next check. The count is raised by hand to match.
        b.hl->use();
        ++b.uses;
        QVERIFY2(acting.requests.isEmpty(), "no box may open inside the build");
        // The contexts are complete while the box is still waiting for the event loop.
        QCOMPARE(b.d->contexts.size(), 2);
        QCoreApplication::processEvents();
        // The box opened by this loop made act() call b.use(), which runs the loop again. One
        // request in all shows that this second use neither rebuilt nor opened another box.
        QCOMPARE(acting.requests.size(), 1);
    }
    // Recorded while the box was up: both contexts were there, and the "a" in "xay" had put B on
    // the stack.
    QCOMPARE(seen, QStringLiteral("2 contexts, stack 1"));
    QCOMPARE(b.d->contexts.size(), 2);
}

// Makes main() with an application object, which the event loop calls and the palette need. The
// class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(OrvikHlBuildTest)
#include "orvikhlbuildtest.moc"
