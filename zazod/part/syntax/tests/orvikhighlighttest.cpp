// The line highlighter on hand-built contexts: starting state, switches,
// regions, stacks, indentation folding, dynamic contexts and the lifecycle.

#include "hltestbuilder.h"
#include "orvikhlmanager.h"
#include "orviksyntaxmodelistitem.h"

#include <QTest>

#include <memory>

using namespace HlTest;

namespace
{
// A highlighting in use with an empty build, ready for the builder.
struct Fixture {
    // use() comes before the builder because the first use frees whatever was built earlier;
    // contexts added before it would be lost. The item has no identifier, so there is no file to
    // build from and the contexts come from the builder alone.
    Fixture()
    {
        item.name = QStringLiteral("Test");
        item.translatedName = QStringLiteral("Test");
        item.section = QStringLiteral("Sources");
        hl.reset(new ZazodHighlighting(&item));
        hl->use();
        b.reset(new Builder(hl.get()));
    }

    ZazodHighlightingPrivate *d() const { return b->d; }

    // Highlights text after a previous line with the given stack ("" for an
    // empty one, "none" for no previous line at all).
    Line run(const QString &previousStack, const QString &text, bool previousContinues = false,
             QVector<ZazodHighlighting::ContextChange> *changes = nullptr)
    {
        // "none" and "" are different cases: the first passes a null previous line, the second a
        // previous line whose stored stack is empty, which makes context 0's line-end switch
        // apply.
        Line prev = line(QString());
        QVector<short> st;
        if (previousStack != QLatin1String("none")) {
            // Skipping empty parts turns "" into a stack without entries; otherwise it would yield
            // one entry, 0.
            for (const QString &n : previousStack.split(QLatin1Char(','), Qt::SkipEmptyParts))
                st << short(n.toInt());
            prev->setContextStack(st);
            prev->setHlLineContinue(previousContinues);
        }
        Line l = line(text);
        // The next line is empty and the tab width is 0, so folding by indentation stays out of
        // the tests that use this helper.
        Zazod::TextLineData next;
        bool changed = false;
        hl->doHighlight(previousStack == QLatin1String("none") ? nullptr : prev.data(), l.data(), &next, changed, 0,
                        changes);
        return l;
    }

    // The order of these three matters on destruction, which runs backwards: the builder goes
    // first, then the highlighting it was given, and last the item whose address the highlighting
    // received.
    ZazodSyntaxModeListItem item;
    std::unique_ptr<ZazodHighlighting> hl;
    std::unique_ptr<Builder> b;
};

// Returns a fixed column, relative to the offset, or an absolute one.
class FixedRule : public ZazodHlItem
{
public:
    FixedRule(int attribute, int result)
        : ZazodHlItem(attribute, ZazodHlContextModification(), 0, 0)
        , result(result)
    {
    }
    // The arguments are ignored, so the same column comes back at each offset, even when it lies
    // before the offset or past the end of the text.
    int checkHgl(const QString &, int, int) override { return result; }
    int result;
};

// Counts its living objects, so that a test can see when a highlighting frees its rules. The
// destructor overrides the base class's, so deletion through a ZazodHlItem pointer is counted too.
// It returns column 0 and therefore matches nothing.
class CountedRule : public ZazodHlItem
{
public:
    CountedRule()
        : ZazodHlItem(0, ZazodHlContextModification(), 0, 0)
    {
        ++alive;
    }
    ~CountedRule() override { --alive; }
    int checkHgl(const QString &, int, int) override { return 0; }
    static int alive;
};
int CountedRule::alive = 0;

// Writes each change as context number and column, so "0@0 1@2" means context 0 from column 0 and
// context 1 from column 2. The number is the position in d's list, so the contexts must still
// exist; one that is not in the list shows as -1.
QString changesText(const QVector<ZazodHighlighting::ContextChange> &changes, const ZazodHighlightingPrivate *d)
{
    QStringList parts;
    for (const ZazodHighlighting::ContextChange &c : changes)
        parts << QStringLiteral("%1@%2").arg(d->contexts.indexOf(c.context)).arg(c.column);
    return parts.join(QLatin1Char(' '));
}
}

class OrvikHighlightTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void standardDelimiters();
    void noneHighlighting();
    void startingState_data();
    void startingState();
    void emptyLine_data();
    void emptyLine();
    void fallthrough_data();
    void fallthrough();
    void contextAttribute_data();
    void contextAttribute();
    void lookAhead_data();
    void lookAhead();
    void regions_data();
    void regions();
    void stackStorage();
    void indentationFolding_data();
    void indentationFolding();
    void changeList_data();
    void changeList();
    void changeListAtColumnZero_data();
    void changeListAtColumnZero();
    void popUncoversCarriedContext_data();
    void popUncoversCarriedContext();
    void lineContinuation_data();
    void lineContinuation();
    void ruleResults_data();
    void ruleResults();
    void delimiterBeforeRule_data();
    void delimiterBeforeRule();
    void positionTests_data();
    void positionTests();
    void regExprCachePerLine();
    void dynamicContexts();
    void dynamicRules_data();
    void dynamicRules();
    void dynamicWithoutCaptures();
    void dynamicContextLimit();
    void dropDynamicContextsRefused();
    void lifecycle();
    void emptyLineTest_data();
    void emptyLineTest();
    void badInput();
    void endlessSwitching_data();
    void endlessSwitching();
    void longLines();

private:
    // Shared by all tests in this class. Its count of dynamic contexts runs on from test to test,
    // so the tests compare differences and not totals.
    std::unique_ptr<ZazodHlManager> manager;
};

void OrvikHighlightTest::initTestCase()
{
    manager.reset(new ZazodHlManager);
    QCOMPARE(ZazodHlManager::self(), manager.get());
    QCOMPARE(manager->dynamicContextCount(), 0);
}

void OrvikHighlightTest::standardDelimiters()
{
    // Tab and backslash are one character each, which gives 27. Quotes, '#', '@' and the
    // underscore are not among them, so a keyword directly after one of these has no standard
    // delimiter before it.
    QCOMPARE(ZazodHighlighting::stdDeliminator.size(), 27);
    QCOMPARE(ZazodHighlighting::stdDeliminator, QStringLiteral(" \t.():!+,-<=>%&*/;?[]^{|}~\\"));
}

void OrvikHighlightTest::noneHighlighting()
{
    // A null item stands for plain text. The display name is "None", while the property bag and
    // the owner maps use the key "none" in lower case.
    ZazodHighlighting none(nullptr);
    QVERIFY(none.noHighlighting());
    QCOMPARE(none.name(), QStringLiteral("None"));
    QCOMPARE(none.nameTranslated(), QStringLiteral("None"));
    QCOMPARE(none.section(), QString());
    QVERIFY(!none.hidden());

    const ZazodHighlightingPrivate *d = ZazodHighlightingPrivate::get(&none);
    QCOMPARE(d->contexts.size(), 1);
    const ZazodHlContext *c = d->contexts.at(0);
    QCOMPARE(c->definitionId, QStringLiteral("None"));
    QCOMPARE(c->attribute, 0);
    // A default-constructed modification means no switch, so the single context leads nowhere at a
    // line end, on an empty line or by falling through.
    QVERIFY(c->lineEndContext == ZazodHlContextModification());
    QVERIFY(c->fallthroughContext == ZazodHlContextModification());
    QVERIFY(c->lineEmptyContext == ZazodHlContextModification());
    QVERIFY2(!c->fallthrough && !c->dynamic && !c->noIndentationBasedFolding && !c->hasLineEmptyContext,
             qPrintable(QStringLiteral("fallthrough %1, dynamic %2, no indentation folding %3, empty-line context %4")
                            .arg(c->fallthrough)
                            .arg(c->dynamic)
                            .arg(c->noIndentationBasedFolding)
                            .arg(c->hasLineEmptyContext)));
    QCOMPARE(d->propertyBags.keys(), QStringList({QStringLiteral("none")}));
    QCOMPARE(d->propertyBags.value(QStringLiteral("none"))->delimiters, ZazodHighlighting::stdDeliminator);
    QCOMPARE(d->propertyBags.value(QStringLiteral("none"))->wordWrapDelimiters, ZazodHighlighting::stdDeliminator);
    QCOMPARE(d->attributeOwners, (QMap<int, QString>{{0, QStringLiteral("none")}}));
    QCOMPARE(d->contextOwners, (QMap<int, QString>{{0, QStringLiteral("none")}}));

    // Highlighting with it only empties the runs and the folding bits.
    for (bool before : {false, true}) {
        // The line starts with a run, a stack and all three flags set, to show what is cleared and
        // what is kept. The indentation folding bit, 0x8, goes; 0x1 and 0x10 of the continuation
        // and modified marks stay. Both values of changed are tried because it must come back as
        // it went in.
        Line l = line(QStringLiteral("int x;"));
        l->addAttribute(Zazod::TextLineData::Attribute(0, 3, 4, 0));
        l->setContextStack(QVector<short>{3, 1});
        l->setHlLineContinue(true);
        l->markAsFoldingStartIndentation();
        l->markAsModified(true);
        bool changed = before;
        none.doHighlight(nullptr, l.data(), nullptr, changed, 4);
        QCOMPARE(l->attributesList().size(), 0);
        QCOMPARE(l->contextStack(), (QVector<short>{3, 1}));
        QCOMPARE(l->flags(), quint32(0x1 | 0x10));
        QCOMPARE(changed, before);
    }

    // Users come and go; the one context stays.
    none.use();
    none.release();
    QCOMPARE(d->contexts.size(), 1);
    none.dropDynamicContexts();
    QCOMPARE(d->contexts.size(), 1);
}

void OrvikHighlightTest::startingState_data()
{
    QTest::addColumn<QString>("previous");
    QTest::addColumn<bool>("continues");
    QTest::addColumn<QString>("runs");
    QTest::addColumn<QString>("stack");

    // Contexts: 0 (attribute 1, line end pushes 2), 1 (attribute 2, line end
    // pops), 2 (attribute 3, stays).
    QTest::newRow("first line: no line-end switch") << "none" << false << "0+2:1" << "";
    // With an empty stack context 0 is in force without being stored, so its push gives "2" and
    // not "0,2".
    QTest::newRow("empty stored stack: context 0's line end") << "" << false << "0+2:3" << "2";
    QTest::newRow("line end pops to a carried context") << "2,1" << false << "0+2:3" << "2";
    QTest::newRow("continued line keeps its context") << "2,1" << true << "0+2:2" << "2,1";
    // Two steps happen before the first character: context 1 pops at its line end, and context 0,
    // uncovered by that, applies its own line end and pushes 2. In "2,1" above the uncovered
    // context 2 stays, so the result there is "2".
    QTest::newRow("uncovered context applies its line end") << "0,1" << false << "0+2:3" << "0,2";
    QTest::newRow("staying context") << "2" << false << "0+2:3" << "2";
    // Only 0 to 2 exist. The unknown 9 remains on the stack as it is, but acts like context 0 and
    // pushes 2, hence "9,2".
    QTest::newRow("unknown number is context 0") << "9" << false << "0+2:3" << "9,2";
    QTest::newRow("negative number is context 0") << "-3" << false << "0+2:3" << "-3,2";
}

void OrvikHighlightTest::startingState()
{
    QFETCH(QString, previous);
    QFETCH(bool, continues);
    QFETCH(QString, runs);
    QFETCH(QString, stack);

    Fixture f;
    // Contexts are numbered from 0 in the order in which they are added; the push(2) here already
    // names the one added last.
    f.b->context(1, push(2));
    f.b->context(2, pop());
    f.b->context(3, stay());
    f.b->finish();
    Line l = f.run(previous, QStringLiteral("ab"), continues);
    QCOMPARE(HlTest::runs(*l), runs);
    QCOMPARE(HlTest::stack(*l), stack);
}

void OrvikHighlightTest::emptyLine_data()
{
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("runs");
    QTest::addColumn<QString>("stack");
    QTest::addColumn<QString>("changes");

    // Context 1 (attribute 2) pops on an empty line; context 2 (attribute 3)
    // pushes 1 at its line end.
    QTest::newRow("empty line pops") << "0,1" << "" << "" << "0" << "";
    QTest::newRow("text stays") << "0,1" << "x" << "0+1:2" << "0,1" << "1@0";
    QTest::newRow("no empty-line switch") << "0" << "" << "" << "0" << "";
    // Context 2 first pushes 1 at its line end, giving "0,2,1". The empty line then pops 1, which
    // uncovers the carried context 2, and that applies its line end again and pushes 1 once more.
    // The result looks as if nothing had happened, but a missing second step would leave "0,2".
    QTest::newRow("empty-line pop uncovers a carried context") << "0,2" << "" << "" << "0,2,1" << "";
    QTest::newRow("line end without empty line") << "0,2" << "x" << "0+1:2" << "0,2,1" << "1@0";
}

void OrvikHighlightTest::emptyLine()
{
    QFETCH(QString, previous);
    QFETCH(QString, text);
    QFETCH(QString, runs);
    QFETCH(QString, stack);
    QFETCH(QString, changes);

    Fixture f;
    f.b->context(1);
    const int inner = f.b->context(2);
    // The flag goes with the switch on the next line. Context 0 has neither, and so an empty line
    // leaves its stack alone.
    f.b->at(inner)->hasLineEmptyContext = true;
    f.b->at(inner)->lineEmptyContext = pop();
    f.b->context(3, push(1));
    f.b->finish();
    QVector<ZazodHighlighting::ContextChange> list;
    Line l = f.run(previous, text, false, &list);
    QCOMPARE(HlTest::runs(*l), runs);
    QCOMPARE(HlTest::stack(*l), stack);
    QCOMPARE(changesText(list, f.d()), changes);
}

void OrvikHighlightTest::fallthrough_data()
{
    QTest::addColumn<bool>("fallthrough");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("runs");
    QTest::addColumn<QString>("stack");

    // After the quote and 'a', nothing in context 1 matches 'b'. The context pops at the same
    // column and 'b' is read again in context 0, whose attribute 0 writes no run.
    QTest::newRow("falls back without consuming") << true << "\"ab" << "0+1:4 1+1:8" << "";
    QTest::newRow("colours with the context") << false << "\"ab" << "0+1:4 1+1:8 2+1:7" << "1";
    QTest::newRow("attribute 0 writes nothing") << false << "xy" << "" << "";
    // Falling through needs a character that no rule takes. Here the text ends right after 'a', so
    // context 1 is still on the stack.
    QTest::newRow("fallthrough at the last column") << true << "\"a" << "0+1:4 1+1:8" << "1";
}

void OrvikHighlightTest::fallthrough()
{
    QFETCH(bool, fallthrough);
    QFETCH(QString, text);
    QFETCH(QString, runs);
    QFETCH(QString, stack);

    Fixture f;
    f.b->context(0);
    f.b->context(7);
    f.b->rule<ZazodHlCharDetect>(0, 4, push(1), 0, 0, QLatin1Char('"'));
    f.b->rule<ZazodHlCharDetect>(1, 8, stay(), 0, 0, QLatin1Char('a'));
    f.b->at(1)->fallthrough = fallthrough;
    f.b->at(1)->fallthroughContext = pop();
    f.b->finish();
    Line l = f.run(QStringLiteral("none"), text);
    QCOMPARE(HlTest::runs(*l), runs);
    QCOMPARE(HlTest::stack(*l), stack);
}

void OrvikHighlightTest::contextAttribute_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("runs");
    QTest::addColumn<QString>("stack");

    // The opening quote takes the attribute of the context it enters, 6, and not the rule's own 0.
    // The text and the closing quote have 6 as well, so the neighbours join into one run, four
    // long.
    QTest::newRow("string coloured as a whole") << "x\"ab\"y" << "1+4:6" << "";
    QTest::newRow("open string") << "\"ab" << "0+3:6" << "1";
    QTest::newRow("rule with attribute 0") << "#x" << "" << "";
}

void OrvikHighlightTest::contextAttribute()
{
    QFETCH(QString, text);
    QFETCH(QString, runs);
    QFETCH(QString, stack);

    Fixture f;
    f.b->context(0);
    f.b->context(6);
    f.b->rule<ZazodHlCharDetect>(0, 0, push(1), 0, 0, QLatin1Char('"'))->usesContextAttribute = true;
    // Attribute 0 without usesContextAttribute: the rule matches but writes no run, unlike the
    // opening quote above.
    f.b->rule<ZazodHlCharDetect>(0, 0, stay(), 0, 0, QLatin1Char('#'));
    f.b->rule<ZazodHlCharDetect>(1, 6, pop(), 0, 0, QLatin1Char('"'));
    f.b->finish();
    Line l = f.run(QStringLiteral("none"), text);
    QCOMPARE(HlTest::runs(*l), runs);
    QCOMPARE(HlTest::stack(*l), stack);
}

void OrvikHighlightTest::lookAhead_data()
{
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("begin");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("runs");
    QTest::addColumn<QString>("stack");

    // Context 0 (attribute 1): look-ahead "ab" pushing 1, then a look-ahead
    // "c" pushing 0 (dropped at the top of the stack), then "c" as attribute 4.
    // Context 1 (attribute 2): "ab" (attribute 3) pops; look-ahead "d" pops
    // once and pushes 1 (dropped), then "d" as attribute 5.
    QTest::newRow("consumes nothing") << "none" << "xab" << 0 << 0 << "0+1:1 1+2:3" << "";
    // A look-ahead match covers no text, so its own attribute 9 appears only when a region has to
    // be recorded: "0+0:9/1" is a run of length 0 with region 1 after the slash.
    QTest::newRow("begin region: zero-length run") << "none" << "ab" << 1 << 0 << "0+0:9/1 0+2:3" << "";
    QTest::newRow("end region: zero-length run") << "none" << "ab" << 0 << -1 << "0+0:9/-1 0+2:3" << "";
    QTest::newRow("same context on top: dropped") << "none" << "c" << 0 << 0 << "0+1:4" << "";
    QTest::newRow("pop once and push the top: dropped") << "1" << "d" << 0 << 0 << "0+1:5" << "1";
}

void OrvikHighlightTest::lookAhead()
{
    QFETCH(QString, previous);
    QFETCH(QString, text);
    QFETCH(int, begin);
    QFETCH(int, end);
    QFETCH(QString, runs);
    QFETCH(QString, stack);

    Fixture f;
    f.b->context(1);
    f.b->context(2);
    f.b->rule<ZazodHlStringDetect>(0, 9, push(1), begin, end, QStringLiteral("ab"))->lookAhead = true;
    // This rule must stand before the plain 'c' rule to be tried first. Its push of the context
    // already on top is dropped, and the next rule then gets the same column; if the switch were
    // carried out, the look-ahead would match there again and again.
    f.b->rule<ZazodHlCharDetect>(0, 9, push(0), 0, 0, QLatin1Char('c'))->lookAhead = true;
    f.b->rule<ZazodHlCharDetect>(0, 4, stay(), 0, 0, QLatin1Char('c'));
    f.b->rule<ZazodHlStringDetect>(1, 3, pop(), 0, 0, QStringLiteral("ab"));
    f.b->rule<ZazodHlCharDetect>(1, 9, popAndPush(1, 1), 0, 0, QLatin1Char('d'))->lookAhead = true;
    f.b->rule<ZazodHlCharDetect>(1, 5, stay(), 0, 0, QLatin1Char('d'));
    f.b->finish();
    Line l = f.run(previous, text);
    QCOMPARE(HlTest::runs(*l), runs);
    QCOMPARE(HlTest::stack(*l), stack);
}

void OrvikHighlightTest::regions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("runs");
    QTest::addColumn<bool>("opens");

    QTest::newRow("begin alone") << "{" << "0+1:1 1+0:1/1" << true;
    // A begin is stored behind its text as a run of length 0, here at column 1, while an end is
    // stored on the run of the text itself. Begin 1 and end -1 then cancel out and no region stays
    // open.
    QTest::newRow("begin and end") << "{}" << "0+1:1 1+0:1/1 1+1:1/-1" << false;
    QTest::newRow("begin, space, end") << "{ }" << "0+1:1 1+0:1/1 2+1:1/-1" << false;
    QTest::newRow("end without begin") << "}" << "0+1:1/-1" << false;
    // One match may both end and begin a region. The end is recorded first, on the text, and the
    // begin behind it, so the region opened last is still open.
    QTest::newRow("end, then begin") << "}{" << "0+2:1/-1 2+0:1/1" << true;
    QTest::newRow("two begins, one end") << "{{}" << "0+1:1 1+0:1/1 1+1:1 2+0:1/1 2+1:1/-1" << true;
    // Order counts, not the sum: the end at column 0 has no begin before it and cannot close the
    // region that starts at column 2.
    QTest::newRow("end before the begin") << "} {" << "0+1:1/-1 2+1:1 3+0:1/1" << true;
    // The end of region 2 does not close region 1, so the line still opens one.
    QTest::newRow("other region ends") << "{]" << "0+1:1 1+0:1/1 1+1:1/-2" << true;
}

void OrvikHighlightTest::regions()
{
    QFETCH(QString, text);
    QFETCH(QString, runs);
    QFETCH(bool, opens);

    Fixture f;
    f.b->context(0);
    // The two-character rule comes first. Behind the '}' rule it would not get its turn, since '}'
    // alone would already match at that column.
    f.b->rule<ZazodHl2CharDetect>(0, 1, stay(), 1, -1, QLatin1Char('}'), QLatin1Char('{'));
    f.b->rule<ZazodHlCharDetect>(0, 1, stay(), 1, 0, QLatin1Char('{'));
    f.b->rule<ZazodHlCharDetect>(0, 1, stay(), 0, -1, QLatin1Char('}'));
    f.b->rule<ZazodHlCharDetect>(0, 1, stay(), 0, -2, QLatin1Char(']'));
    f.b->finish();
    Line l = f.run(QStringLiteral("none"), text);
    QCOMPARE(HlTest::runs(*l), runs);
    // Bit 0x4 says that a marker region is left open; 0x8 is the bit for folding by indentation,
    // which the helper's tab width of 0 rules out.
    QCOMPARE(bool(l->flags() & 0x4), opens);
    QVERIFY2(!(l->flags() & 0x8), qPrintable(QStringLiteral("flags 0x%1").arg(l->flags(), 0, 16)));
}

void OrvikHighlightTest::stackStorage()
{
    Fixture f;
    f.b->context(0);
    f.b->context(2);
    f.b->rule<ZazodHlCharDetect>(0, 1, push(1), 0, 0, QLatin1Char('('));
    f.b->rule<ZazodHlCharDetect>(1, 1, pop(), 0, 0, QLatin1Char(')'));
    f.b->rule<ZazodHlCharDetect>(1, 1, push(1), 0, 0, QLatin1Char('('));
    f.b->finish();

    // No stack is set, so this previous line counts as one in context 0.
    Line prev = line(QString());
    Line l = line(QStringLiteral("(x"));
    bool changed = false;
    f.hl->doHighlight(prev.data(), l.data(), nullptr, changed);
    QVERIFY2(changed, "a new stack was stored");
    QCOMPARE(HlTest::stack(*l), QStringLiteral("1"));
    // changed is still true from the first call. The second call has to write false itself, not
    // just leave the flag alone.
    f.hl->doHighlight(prev.data(), l.data(), nullptr, changed);
    QVERIFY2(!changed, "the same text after the same stack leaves the stack");

    // {0} shares the one stored default stack, also when the previous line
    // holds an equal stack of its own.
    prev->setContextStack(QVector<short>{0});
    Line zero = line(QStringLiteral("x"));
    f.hl->doHighlight(prev.data(), zero.data(), nullptr, changed);
    QVERIFY(changed);
    // Comparing the data pointers shows whether the vectors share storage, which equal contents
    // would not prove. constData() is used because data() on a non-const vector would detach it
    // and spoil the comparison.
    QCOMPARE(zero->contextStack().constData(), ZazodHighlightingPrivate::onlyDefaulContext().constData());

    // A stack equal to the previous line's shares its storage.
    prev->setContextStack(QVector<short>{0, 1});
    Line same = line(QStringLiteral("x"));
    f.hl->doHighlight(prev.data(), same.data(), nullptr, changed);
    QVERIFY(changed);
    QCOMPARE(same->contextStack().constData(), prev->contextStack().constData());

    // A stack that differs has storage of its own.
    Line deeper = line(QStringLiteral("("));
    f.hl->doHighlight(prev.data(), deeper.data(), nullptr, changed);
    QCOMPARE(HlTest::stack(*deeper), QStringLiteral("0,1,1"));
    QVERIFY(deeper->contextStack().constData() != prev->contextStack().constData());
    QCOMPARE(prev->contextStack(), (QVector<short>{0, 1}));
}

void OrvikHighlightTest::indentationFolding_data()
{
    QTest::addColumn<bool>("foldByIndentation");
    QTest::addColumn<int>("tabWidth");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("next");
    QTest::addColumn<int>("flags");

    QTest::newRow("next line indented more") << true << 4 << "a" << "  b" << 0x8;
    QTest::newRow("same indentation") << true << 4 << "a" << "b" << 0;
    QTest::newRow("next indented less") << true << 4 << "  a" << "b" << 0;
    QTest::newRow("tab width 0") << true << 0 << "a" << "  b" << 0;
    QTest::newRow("highlighting does not fold by indentation") << false << 4 << "a" << "  b" << 0;
    // With tab width 4 the tab reaches column 4, beyond the 'a' at column 2. With width 2, in the
    // next row, it reaches just column 2, which is not more.
    QTest::newRow("tab to the next stop") << true << 4 << "  a" << "\tb" << 0x8;
    QTest::newRow("tab stop no further") << true << 2 << "  a" << "\tb" << 0;
    // The two folding bits exclude each other: an open marker region sets 0x4, and the deeper next
    // line then does not add 0x8.
    QTest::newRow("open marker region wins") << true << 4 << "a{" << "  b" << 0x4;
    QTest::newRow("context on the stack forbids") << true << 4 << "a@" << "  b" << 0;
    // The dashes match the pattern for empty lines, and such a line starts no fold. Two rows
    // below, a next line of that kind is no evidence of deeper indentation either.
    QTest::newRow("line empty by pattern") << true << 4 << "--" << "  b" << 0;
    QTest::newRow("next line empty") << true << 4 << "a" << "" << 0;
    QTest::newRow("next line empty by pattern") << true << 4 << "a" << "  --" << 0;
    QTest::newRow("line without text") << true << 4 << "" << "  b" << 0;
}

void OrvikHighlightTest::indentationFolding()
{
    QFETCH(bool, foldByIndentation);
    QFETCH(int, tabWidth);
    QFETCH(QString, text);
    QFETCH(QString, next);
    QFETCH(int, flags);

    Fixture f;
    f.b->context(0);
    const int noFold = f.b->context(0);
    // This context is entered by '@' and is still on the stack at the line's end, which is enough
    // to forbid the fold.
    f.b->at(noFold)->noIndentationBasedFolding = true;
    f.b->rule<ZazodHlCharDetect>(0, 1, stay(), 1, 0, QLatin1Char('{'));
    f.b->rule<ZazodHlCharDetect>(0, 1, push(noFold), 0, 0, QLatin1Char('@'));
    f.b->foldByIndentation(foldByIndentation);
    f.b->bag(QStringLiteral("def"))->emptyLinePatterns << QRegExp(QStringLiteral("\\s*-+"));
    f.b->finish();

    Line l = line(text);
    Line n = line(next);
    bool changed = false;
    // Sets bit 0x4 before highlighting, so that rows expecting 0 or 0x8 fail if an old folding
    // mark survives.
    l->markAsFoldingStartAttribute();
    f.hl->doHighlight(nullptr, l.data(), n.data(), changed, tabWidth);
    QCOMPARE(int(l->flags() & 0xC), flags);
}

void OrvikHighlightTest::changeList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("changes");

    QTest::newRow("no switch") << "abc" << "0@0";
    // The quote at column 1 is consumed, so context 1 starts at column 2; the closing quote at
    // column 4 makes context 0 start at 5.
    QTest::newRow("into a string and out") << "a\"bc\"d" << "0@0 1@2 0@5";
    QTest::newRow("string at the start") << "\"b" << "0@0 1@1";
    // A look-ahead leaves the column where it is, so two entries name column 0 and the later one
    // is in force for the text.
    QTest::newRow("look-ahead switch at column 0") << "%x" << "0@0 2@0";
    QTest::newRow("empty line") << "" << "";
}

void OrvikHighlightTest::changeList()
{
    QFETCH(QString, text);
    QFETCH(QString, changes);

    Fixture f;
    f.b->context(1);
    f.b->context(2);
    f.b->context(3);
    f.b->rule<ZazodHlCharDetect>(0, 1, push(1), 0, 0, QLatin1Char('"'));
    f.b->rule<ZazodHlCharDetect>(0, 1, push(2), 0, 0, QLatin1Char('%'))->lookAhead = true;
    f.b->rule<ZazodHlCharDetect>(1, 1, pop(), 0, 0, QLatin1Char('"'));
    f.b->finish();
    QVector<ZazodHighlighting::ContextChange> list;
    f.run(QStringLiteral("none"), text, false, &list);
    QCOMPARE(changesText(list, f.d()), changes);
}

void OrvikHighlightTest::changeListAtColumnZero_data()
{
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("changes");

    // Context 1 stays and colours; context 2 falls through to a pop.
    QTest::newRow("two fall-through pops before the first character") << "2,2" << "2@0 2@0 0@0";
    QTest::newRow("a context that does not switch") << "1" << "1@0";
}

void OrvikHighlightTest::changeListAtColumnZero()
{
    QFETCH(QString, previous);
    QFETCH(QString, changes);

    Fixture f;
    f.b->context(1);
    f.b->context(2);
    const int falling = f.b->context(3);
    f.b->at(falling)->fallthrough = true;
    f.b->at(falling)->fallthroughContext = pop();
    f.b->finish();
    QVector<ZazodHighlighting::ContextChange> list;
    f.run(previous, QStringLiteral("y"), false, &list);
    QCOMPARE(changesText(list, f.d()), changes);
}

void OrvikHighlightTest::popUncoversCarriedContext_data()
{
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("runs");
    QTest::addColumn<QString>("stack");

    // Context 1 (attribute 2) switches to 3 (attribute 4) at its line end;
    // context 2 (attribute 3) is left with ")".
    QTest::newRow("carried context gets its line end") << "1,2" << ")x" << "0+1:5 1+1:4" << "3";
    // Context 1 is pushed by '(' on this very line. Uncovering it must not trigger its line end,
    // because its line has not ended yet, so 'x' keeps attribute 2.
    QTest::newRow("context opened on this line does not") << "0" << "([)x" << "2+1:5 3+1:2" << "0,1";
    // The first pop uncovers the lower 2, which stays at its line end; the second uncovers 1,
    // which switches to 3.
    QTest::newRow("two levels down") << "1,2,2" << "))x" << "0+2:5 2+1:4" << "3";
    QTest::newRow("one level down stays carried") << "1,2,2" << ")x" << "0+1:5 1+1:3" << "1,2";
}

void OrvikHighlightTest::popUncoversCarriedContext()
{
    QFETCH(QString, previous);
    QFETCH(QString, text);
    QFETCH(QString, runs);
    QFETCH(QString, stack);

    Fixture f;
    f.b->context(0);
    f.b->context(2, popAndPush(1, 3));
    f.b->context(3);
    f.b->context(4);
    f.b->rule<ZazodHlCharDetect>(0, 0, push(1), 0, 0, QLatin1Char('('));
    f.b->rule<ZazodHlCharDetect>(1, 0, push(2), 0, 0, QLatin1Char('['));
    f.b->rule<ZazodHlCharDetect>(2, 5, pop(), 0, 0, QLatin1Char(')'));
    f.b->finish();
    // The previous line is marked as continued, so the context on top keeps its place at the
    // start. What the rows show then comes from contexts uncovered within the line.
    Line l = f.run(previous, text, true);
    QCOMPARE(HlTest::runs(*l), runs);
    QCOMPARE(HlTest::stack(*l), stack);
}

void OrvikHighlightTest::lineContinuation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("continues");

    QTest::newRow("backslash at the end") << "ab\\" << true;
    QTest::newRow("backslash inside") << "a\\b" << false;
    QTest::newRow("no backslash") << "ab" << false;
    // The backslash is followed by a space that the context colours, so it is not the last thing
    // on the line and the line does not continue.
    QTest::newRow("last character coloured by the context") << "a\\ " << false;
}

void OrvikHighlightTest::lineContinuation()
{
    QFETCH(QString, text);
    QFETCH(bool, continues);

    Fixture f;
    f.b->context(1);
    // Even with QChar(0) as its character the rule matches a backslash, as the first row shows.
    f.b->rule<ZazodHlLineContinue>(0, 2, stay(), 0, 0, QChar(0));
    f.b->finish();
    Line l = line(text);
    // The line starts with the opposite of the expected value, so leaving the flag untouched fails
    // in each row.
    l->setHlLineContinue(!continues);
    bool changed = false;
    f.hl->doHighlight(nullptr, l.data(), nullptr, changed);
    QCOMPARE(l->hlLineContinue(), continues);
}

void OrvikHighlightTest::ruleResults_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("runs");

    // Column 100 is cut to the text's length of 3, so the run ends with the line.
    QTest::newRow("beyond the text: clamped") << 100 << "0+3:4";
    // A result must lie beyond the offset to count as a match. Column 0 fails that at offset 0 and
    // at each later one, so the context colours the whole text.
    QTest::newRow("at the offset: no match") << 0 << "0+3:1";
    QTest::newRow("negative: no match") << -5 << "0+3:1";
}

void OrvikHighlightTest::ruleResults()
{
    QFETCH(int, result);
    QFETCH(QString, runs);

    Fixture f;
    f.b->context(1);
    f.b->rule<FixedRule>(0, 4, result);
    f.b->finish();
    Line l = f.run(QStringLiteral("none"), QStringLiteral("abc"));
    QCOMPARE(HlTest::runs(*l), runs);
}

void OrvikHighlightTest::delimiterBeforeRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("runs");

    // An Int (standard delimiters before it) and a keyword "on" whose
    // definition counts "x" as a delimiter but not "(".
    QTest::newRow("number at line start") << "12" << "0+2:3";
    QTest::newRow("number after a letter") << "a1" << "";
    // '(' is a standard delimiter but not one of the definition's " x". The number is still found,
    // so this rule goes by the standard set whatever the definition says.
    QTest::newRow("number after a standard delimiter") << "(1" << "1+1:3";
    QTest::newRow("keyword after own delimiter") << "xon" << "1+2:4";
    QTest::newRow("keyword after a standard delimiter only") << "(on" << "";
}

void OrvikHighlightTest::delimiterBeforeRule()
{
    QFETCH(QString, text);
    QFETCH(QString, runs);

    Fixture f;
    f.b->context(0);
    f.b->rule<ZazodHlInt>(0, 3, stay(), 0, 0);
    // The keyword gets its delimiters directly, and the property bag below is given the same
    // string; the two belong together.
    f.b->rule<ZazodHlKeyword>(0, 4, stay(), 0, 0, false, QStringLiteral(" x"))->addList({QStringLiteral("on")});
    f.b->bag(QStringLiteral("def"))->delimiters = QStringLiteral(" x");
    f.b->finish();
    Line l = f.run(QStringLiteral("none"), text);
    QCOMPARE(HlTest::runs(*l), runs);
}

void OrvikHighlightTest::positionTests_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("runs");

    // "#" only at or before the first non-space column; "@" only at column 2.
    QTest::newRow("first non-space") << "  #" << "2+1:3";
    // The first non-space column is 1, where the 'a' is, so the '#' at column 2 comes too late.
    QTest::newRow("after the first non-space") << " a#" << "";
    QTest::newRow("at its column") << "a @" << "2+1:4";
    QTest::newRow("elsewhere") << "@" << "";
}

void OrvikHighlightTest::positionTests()
{
    QFETCH(QString, text);
    QFETCH(QString, runs);

    Fixture f;
    f.b->context(0);
    // Both position tests are set on the rule after it is made, through the pointer that the
    // builder returns.
    f.b->rule<ZazodHlCharDetect>(0, 3, stay(), 0, 0, QLatin1Char('#'))->firstNonSpace = true;
    f.b->rule<ZazodHlCharDetect>(0, 4, stay(), 0, 0, QLatin1Char('@'))->column = 2;
    f.b->finish();
    Line l = f.run(QStringLiteral("none"), text);
    QCOMPARE(HlTest::runs(*l), runs);
}

void OrvikHighlightTest::regExprCachePerLine()
{
    Fixture f;
    f.b->context(0);
    auto *rule = f.b->rule<ZazodHlRegExpr>(0, 2, stay(), 0, 0, QStringLiteral("x+"), false, false);
    f.b->finish();

    // The counter is not reset between tests, so the differences are what is checked.
    quint64 before = ZazodHlRegExpr::searchCount();
    Line l = f.run(QStringLiteral("none"), QStringLiteral("abcdefghxx"));
    QCOMPARE(HlTest::runs(*l), QStringLiteral("8+2:2"));
    // The search from column 0 finds the match at 8 and remembers it. Columns 1 to 7 are answered
    // from that result, and so is the match itself, which makes one search for the whole line.
    QCOMPARE(ZazodHlRegExpr::searchCount() - before, quint64(1));
    // A result kept beyond the line would give columns of the old text for the next one.
    QVERIFY2(!rule->cacheValid && !rule->cacheRegistered, "the cache is cleared at the end of the line");

    // The next line is searched afresh.
    before = ZazodHlRegExpr::searchCount();
    l = f.run(QStringLiteral("none"), QStringLiteral("xab"));
    QCOMPARE(HlTest::runs(*l), QStringLiteral("0+1:2"));
    // The first search finds 'x' at column 0, the second starts at column 1 and finds nothing;
    // that answer is remembered too, so column 2 needs no third search.
    QCOMPARE(ZazodHlRegExpr::searchCount() - before, quint64(2));
    QVERIFY(!rule->cacheValid);
}

void OrvikHighlightTest::dynamicContexts()
{
    Fixture f;
    f.b->context(0);
    const int templ = f.b->context(2);
    f.b->at(templ)->dynamic = true;
    f.b->rule<ZazodHlRegExpr>(0, 1, push(templ), 0, 0, QStringLiteral("<<(\\w+)"), false, false);
    f.b->rule<ZazodHlStringDetect>(templ, 3, pop(), 0, 0, QStringLiteral("%1"))->dynamic = true;
    f.b->finish();
    const int count = manager->dynamicContextCount();

    // The word after "<<" fills the "%1" of a copy of template 1. "EOF" gets copy number 2, and
    // the second "<<EOF" reuses it; "END" needs another copy, number 3. Two new contexts are thus
    // made for three openers.
    QVector<Line> lines = highlightAll(f.hl.get(), {"<<EOF", "x EOF", "<<EOF", "END EOF", "<<END", "EOF END"});
    QCOMPARE(HlTest::stack(*lines.at(0)), QStringLiteral("2"));
    QCOMPARE(HlTest::runs(*lines.at(1)), QStringLiteral("0+2:2 2+3:3"));
    QCOMPARE(HlTest::stack(*lines.at(1)), QString());
    QCOMPARE(HlTest::stack(*lines.at(2)), QStringLiteral("2"));
    QCOMPARE(HlTest::runs(*lines.at(3)), QStringLiteral("0+4:2 4+3:3"));
    QCOMPARE(HlTest::stack(*lines.at(4)), QStringLiteral("3"));
    // Copy 3 looks for "END", so the "EOF" at the start of this line is ordinary text in attribute
    // 2.
    QCOMPARE(HlTest::runs(*lines.at(5)), QStringLiteral("0+4:2 4+3:3"));
    QCOMPARE(manager->dynamicContextCount() - count, 2);
    QCOMPARE(f.d()->contexts.size(), 4);
    QVERIFY(f.d()->contexts.at(2)->isDynamicCopy);

    // Only the copies go: contexts 0 and 1 remain and numbering resumes at 2. Stacks stored in
    // lines from before the drop may still hold the old numbers.
    f.hl->dropDynamicContexts();
    QCOMPARE(f.d()->contexts.size(), 2);
    QCOMPARE(f.d()->nextContext, 2);
    // A dropped number names context 0.
    QCOMPARE(f.hl->attribute(3), 0);
    lines = highlightAll(f.hl.get(), {"<<END"});
    QCOMPARE(HlTest::stack(*lines.at(0)), QStringLiteral("2"));
    // "END" is copied anew under number 2, and the manager's count goes up to 3: it counts copies
    // made and does not fall when they are dropped.
    QCOMPARE(manager->dynamicContextCount() - count, 3);
}

void OrvikHighlightTest::dynamicRules_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("runs");

    QTest::newRow("string from capture") << "StringDetect" << "%1" << "=EOF" << "aEOF" << "0+1:2 1+3:3";
    // The capture "a+b" is matched character by character, so the match starts at column 4. Taken
    // as a pattern it would already match "aab" at the start, which the next row rules out with a
    // text of its own.
    QTest::newRow("regexp: capture is literal") << "RegExpr" << "%1" << "=a+b" << "aab a+b" << "0+4:2 4+3:3";
    QTest::newRow("regexp: not as a pattern") << "RegExpr" << "%1" << "=a+b" << "aab" << "0+3:2";
    // For a single character the digit is the number of the capture. The opener provides no fifth
    // one, so the digit itself is looked for; in the next row capture 1 is "q", and the '1' in the
    // text is then not matched.
    QTest::newRow("char with missing capture") << "DetectChar" << "5" << "=x" << "x5" << "0+1:2 1+1:3";
    QTest::newRow("char from capture") << "DetectChar" << "1" << "=q" << "1q" << "0+1:2 1+1:3";
}

void OrvikHighlightTest::dynamicRules()
{
    QFETCH(QString, kind);
    QFETCH(QString, pattern);
    QFETCH(QString, opener);
    QFETCH(QString, text);
    QFETCH(QString, runs);

    Fixture f;
    f.b->context(0);
    const int templ = f.b->context(2);
    f.b->at(templ)->dynamic = true;
    f.b->rule<ZazodHlRegExpr>(0, 1, push(templ), 0, 0, QStringLiteral("=(\\S+)"), false, false);
    ZazodHlItem *rule = nullptr;
    if (kind == QLatin1String("StringDetect"))
        rule = f.b->rule<ZazodHlStringDetect>(templ, 3, pop(), 0, 0, pattern);
    else if (kind == QLatin1String("RegExpr"))
        rule = f.b->rule<ZazodHlRegExpr>(templ, 3, pop(), 0, 0, pattern, false, false);
    else
        rule = f.b->rule<ZazodHlCharDetect>(templ, 3, pop(), 0, 0, pattern.at(0));
    // Without this flag the placeholder would be matched as it is written. It is set before
    // finish(), while the template is still being put together.
    rule->dynamic = true;
    f.b->finish();

    const QVector<Line> lines = highlightAll(f.hl.get(), {opener, text});
    QCOMPARE(HlTest::runs(*lines.at(1)), runs);
}

void OrvikHighlightTest::dynamicWithoutCaptures()
{
    Fixture f;
    f.b->context(0);
    const int templ = f.b->context(2);
    f.b->at(templ)->dynamic = true;
    // A character rule has no captures, so there is nothing to fill in: template 1 itself goes on
    // the stack, no copy is made, and "%1" is searched for as plain text.
    f.b->rule<ZazodHlCharDetect>(0, 1, push(templ), 0, 0, QLatin1Char('<'));
    f.b->rule<ZazodHlStringDetect>(templ, 3, pop(), 0, 0, QStringLiteral("%1"))->dynamic = true;
    f.b->finish();
    const int count = manager->dynamicContextCount();

    const QVector<Line> lines = highlightAll(f.hl.get(), {"<", "a%1"});
    QCOMPARE(HlTest::stack(*lines.at(0)), QStringLiteral("1"));
    QCOMPARE(HlTest::runs(*lines.at(1)), QStringLiteral("0+1:2 1+2:3"));
    QCOMPARE(manager->dynamicContextCount(), count);
    QCOMPARE(f.d()->contexts.size(), 2);
}

void OrvikHighlightTest::dynamicContextLimit()
{
    Fixture f;
    f.b->context(0);
    const int templ = f.b->context(2);
    f.b->at(templ)->dynamic = true;
    f.b->rule<ZazodHlRegExpr>(0, 1, push(templ), 0, 0, QStringLiteral("=(\\S+)"), false, false);
    f.b->rule<ZazodHlStringDetect>(templ, 3, pop(), 0, 0, QStringLiteral("%1"))->dynamic = true;
    // Fills numbers 0 to 32765. Stacks store numbers as short, whose highest value is 32767, so
    // exactly two copies still fit.
    while (f.d()->contexts.size() < 32766)
        f.b->context(0);
    f.b->finish();

    // Numbers 32766 and 32767 are still free; the third text finds none.
    const QVector<Line> lines = highlightAll(f.hl.get(), {"=a", "a", "=b", "b", "=c", "x%1c"});
    QCOMPARE(HlTest::stack(*lines.at(0)), QStringLiteral("32766"));
    QCOMPARE(HlTest::stack(*lines.at(2)), QStringLiteral("32767"));
    // With no number left the push falls back to the template, number 1, instead of overflowing.
    // Lines go on being highlighted, but the closing word is not recognised.
    QCOMPARE(HlTest::stack(*lines.at(4)), QStringLiteral("1"));
    QCOMPARE(f.d()->contexts.size(), 32768);
    // The template itself goes on, placeholders unfilled.
    QCOMPARE(HlTest::runs(*lines.at(5)), QStringLiteral("0+1:2 1+2:3"));
    QCOMPARE(HlTest::stack(*lines.at(5)), QString());
}

void OrvikHighlightTest::dropDynamicContextsRefused()
{
    // Not in use: nothing is dropped.
    ZazodSyntaxModeListItem item;
    item.name = QStringLiteral("Idle");
    ZazodHighlighting idle(&item);
    Builder b(&idle);
    b.context(0);
    const int templ = b.context(2);
    b.at(templ)->dynamic = true;
    b.finish();
    QCOMPARE(idle.makeDynamicContext(b.at(templ), {QStringLiteral("x")}), 2);
    // The two lists differ after their first entry only, and the same copy comes back, so the
    // later entry does not lead to a new context here.
    QCOMPARE(idle.makeDynamicContext(b.at(templ), {QStringLiteral("x"), QStringLiteral("other")}), 2);
    idle.dropDynamicContexts();
    // Two built contexts and one copy. Without a use() before it the drop leaves all three in
    // place.
    QCOMPARE(b.d->contexts.size(), 3);
}

void OrvikHighlightTest::lifecycle()
{
    ZazodSyntaxModeListItem item;
    item.name = QStringLiteral("Life");
    item.translatedName = QStringLiteral("Leben");
    item.section = QStringLiteral("Other");
    item.hidden = true;
    item.identifier = QStringLiteral("/data/life.xml");
    item.version = QStringLiteral("2");
    item.style = QStringLiteral("C");
    item.author = QStringLiteral("Someone");
    item.license = QStringLiteral("LGPL");
    item.mimetype = QStringLiteral("text/x-life");
    item.priority = QStringLiteral("5");
    ZazodHighlighting hl(&item);
    QVERIFY(!hl.noHighlighting());
    QCOMPARE(hl.name(), item.name);
    QCOMPARE(hl.nameTranslated(), item.translatedName);
    QCOMPARE(hl.section(), item.section);
    QVERIFY(hl.hidden());
    QCOMPARE(hl.getIdentifier(), item.identifier);
    QCOMPARE(hl.version(), item.version);
    QCOMPARE(hl.style(), item.style);
    QCOMPARE(hl.author(), item.author);
    QCOMPARE(hl.license(), item.license);

    // A header without a file has nothing to build from: the builder below
    // stands for the build.
    ZazodSyntaxModeListItem bare = item;
    // Without an identifier use() has no file to load, so the sizes checked below come from the
    // builder's work alone.
    bare.identifier.clear();
    ZazodHighlighting life(&bare);

    // A build made while nobody used the highlighting is freed by the first use.
    Builder b(&life);
    b.context(1);
    b.rule<CountedRule>(0);
    b.finish();
    // Both lists are filled by hand, so that there is something to see disappear when the build is
    // freed.
    b.d->itemDataAttributes << ZazodExtendedAttribute::Ptr(new ZazodExtendedAttribute);
    b.d->attributeArrays[QStringLiteral("Normal")] << VSharedPtr<Penna::Attribute>(new Penna::Attribute);
    QCOMPARE(CountedRule::alive, 1);
    life.use();
    QCOMPARE(CountedRule::alive, 0);
    QCOMPARE(b.d->contexts.size(), 0);
    QVERIFY2(b.d->attributeArrays.isEmpty(),
             qPrintable(QStringList(b.d->attributeArrays.keys()).join(QLatin1Char('|'))));
    QCOMPARE(b.d->itemDataAttributes.size(), 0);
    QCOMPARE(b.d->refCount, 1);

    // The build is made again, this time after use(), so it belongs to a highlighting with one
    // user and survives further calls of use().
    b.context(1);
    const int templ = b.context(2);
    b.at(templ)->dynamic = true;
    b.rule<CountedRule>(0);
    b.finish();
    b.d->itemDataAttributes << ZazodExtendedAttribute::Ptr(new ZazodExtendedAttribute);
    b.d->attributeArrays[QStringLiteral("Normal")] << VSharedPtr<Penna::Attribute>(new Penna::Attribute);
    // The copy is made from template 1, which has no rules; the counted rule belongs to context 0,
    // so its number stays at 1.
    QCOMPARE(life.makeDynamicContext(b.at(templ), {QStringLiteral("x")}), 2);
    // The count goes from 1 to 2 and back to 1. A release() that is not the last one must free
    // nothing.
    life.use();
    life.release();
    QCOMPARE(CountedRule::alive, 1);
    QCOMPARE(b.d->contexts.size(), 3);

    // The last user frees contexts and rules; settings and owners stay.
    life.release();
    QCOMPARE(CountedRule::alive, 0);
    QCOMPARE(b.d->contexts.size(), 0);
    QCOMPARE(b.d->allRules.size(), 0);
    QVERIFY2(b.d->attributeArrays.isEmpty(),
             qPrintable(QStringList(b.d->attributeArrays.keys()).join(QLatin1Char('|'))));
    QCOMPARE(b.d->itemDataAttributes.size(), 0);
    QVERIFY2(b.d->dynamicContextCache.isEmpty(), "no cached number may name a freed context");
    // Numbering has to start at 0 again, or the contexts of a later build would not match their
    // places in the list.
    QCOMPARE(b.d->nextContext, 0);
    QVERIFY2(b.d->propertyBags.contains(QStringLiteral("def")),
             qPrintable(b.d->propertyBags.keys().join(QLatin1Char('|'))));
    QCOMPARE(life.hlKeyForAttrib(0), QStringLiteral("def"));
    QCOMPARE(life.hlKeyForContext(0), QStringLiteral("def"));
    QCOMPARE(b.d->refCount, 0);

    // Nothing built: a line is left without runs, no crash.
    Line l = line(QStringLiteral("text"));
    // The run is a leftover from an earlier highlighting. It must be removed even though there are
    // no contexts to colour the line with.
    l->addAttribute(Zazod::TextLineData::Attribute(0, 4, 1, 0));
    bool changed = false;
    life.doHighlight(nullptr, l.data(), nullptr, changed);
    QCOMPARE(l->attributesList().size(), 0);
    QCOMPARE(life.attribute(0), 0);

    // Releasing more often than used keeps the count at 0.
    life.release();
    QCOMPARE(b.d->refCount, 0);
}

void OrvikHighlightTest::emptyLineTest_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<int>>("run");
    QTest::addColumn<bool>("empty");

    // Attributes 0-9 belong to "def" (blank lines), 10-19 to "emb" (comment
    // lines), 20 and up to "bare" (no patterns).
    const QVector<int> noRun;
    QTest::newRow("no text") << "" << noRun << true;
    QTest::newRow("blank, attribute 0") << "   " << noRun << true;
    // A line without runs has attribute 0 at its start, which belongs to "def", and "// x" is not
    // blank.
    QTest::newRow("comment, attribute 0") << "// x" << noRun << false;
    // Each three numbers are offset, length and attribute of one run. Attribute 10 at column 0
    // makes "emb" responsible, whose second pattern matches the comment.
    QTest::newRow("comment in embedded definition") << "// x" << QVector<int>{0, 4, 10} << true;
    // The run does not cover column 0, so the line is judged by attribute 0 and thus by "def".
    QTest::newRow("run starts after column 0") << "// x" << QVector<int>{1, 3, 10} << false;
    // The run of length 0 has attribute 3 and would lead to "def". Passing over it, the run with
    // attribute 11 decides, and 11 still lies in the range of "emb".
    QTest::newRow("zero-length run skipped") << "// x" << QVector<int>{0, 0, 3, 0, 4, 11} << true;
    QTest::newRow("pattern must cover the whole text") << "x //" << QVector<int>{0, 4, 10} << false;
    QTest::newRow("definition without patterns") << "   " << QVector<int>{0, 3, 20} << false;
}

void OrvikHighlightTest::emptyLineTest()
{
    QFETCH(QString, text);
    QFETCH(QVector<int>, run);
    QFETCH(bool, empty);

    Fixture f;
    f.b->context(0);
    // Each call gives the first attribute and the first context of a definition; its range runs up
    // to where the next one begins.
    f.b->owners(0, 0, QStringLiteral("def"));
    f.b->owners(10, 1, QStringLiteral("emb"));
    f.b->owners(20, 2, QStringLiteral("bare"));
    f.b->bag(QStringLiteral("def"))->emptyLinePatterns << QRegExp(QStringLiteral("\\s*"));
    f.b->bag(QStringLiteral("emb"))->emptyLinePatterns << QRegExp(QStringLiteral("\\s*\\*\\s*"))
                                                       << QRegExp(QStringLiteral("//.*"));
    f.b->finish();
    Line l = line(text);
    // The condition i + 2 < size stops the loop before an incomplete group of three, and an empty
    // list adds no run.
    for (int i = 0; i + 2 < run.size(); i += 3)
        l->addAttribute(Zazod::TextLineData::Attribute(run.at(i), run.at(i + 1), short(run.at(i + 2)), 0));
    QCOMPARE(f.hl->isEmptyLine(l.data()), empty);
}

void OrvikHighlightTest::badInput()
{
    Fixture f;
    f.b->context(5);
    f.b->context(6);
    f.b->rule<ZazodHlRegExpr>(0, 2, stay(), 0, 0, QStringLiteral("(["), false, false);
    f.b->finish();

    // A number outside the list is read as context 0, so it gives attribute 5. That holds for -1,
    // for the first free number 2 and for 40000, which does not even fit into a short.
    QCOMPARE(f.hl->attribute(-1), 5);
    QCOMPARE(f.hl->attribute(1), 6);
    QCOMPARE(f.hl->attribute(2), 5);
    QCOMPARE(f.hl->attribute(40000), 5);

    // No line: nothing happens.
    bool changed = true;
    f.hl->doHighlight(nullptr, nullptr, nullptr, changed, 4);
    QVERIFY(changed);

    // An invalid expression never matches.
    Line l = f.run(QStringLiteral("none"), QStringLiteral("(["));
    QCOMPARE(HlTest::runs(*l), QStringLiteral("0+2:5"));
}

void OrvikHighlightTest::endlessSwitching_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("runs");
    QTest::addColumn<QString>("stack");

    QTest::newRow("look-ahead without switch") << "lookahead-stay" << "none" << "ab" << "0+2:1" << "";
    QTest::newRow("look-ahead pop on empty stack") << "lookahead-pop" << "none" << "ab" << "0+2:1" << "";
    QTest::newRow("fallthrough without switch") << "fallthrough-stay" << "none" << "ab" << "0+2:1" << "";
    QTest::newRow("fallthrough pop on empty stack") << "fallthrough-pop" << "none" << "ab" << "0+2:1" << "";
    // At each character three pushes are made before the switching is cut off and the context on
    // top colours it: 1, 0, 1 for the first 'a', then 0, 1, 0 and again 1, 0, 1. That gives the
    // nine stack entries and the attributes 2, 1, 2.
    QTest::newRow("two contexts pushing each other") << "pingpong" << "none" << "aaa" << "0+1:2 1+1:1 2+1:2"
                                                     << "1,0,1,0,1,0,1,0,1";
    QTest::newRow("pop with no count") << "pop-nothing" << "1" << "ab" << "0+2:2" << "1";
    // A plain limit on switches per column would stop these pops too early. Each of them shortens
    // the stack, so they end by themselves; all ten are carried out and context 0 colours the 'x'.
    QTest::newRow("ten pops at one position are progress")
        << "fallthrough-pop-ctx1" << "0,1,1,1,1,1,1,1,1,1,1" << "x" << "0+1:1" << "0";
}

void OrvikHighlightTest::endlessSwitching()
{
    QFETCH(QString, setup);
    QFETCH(QString, previous);
    QFETCH(QString, text);
    QFETCH(QString, runs);
    QFETCH(QString, stack);

    Fixture f;
    f.b->context(1);
    f.b->context(2);
    // Each branch changes just what its row needs. There is no branch for an unknown name, so a
    // misspelt one would run with two plain contexts.
    if (setup == QLatin1String("lookahead-stay")) {
        f.b->rule<ZazodHlCharDetect>(0, 3, stay(), 0, 0, QLatin1Char('a'))->lookAhead = true;
    } else if (setup == QLatin1String("lookahead-pop")) {
        f.b->rule<ZazodHlCharDetect>(0, 3, pop(), 0, 0, QLatin1Char('a'))->lookAhead = true;
    } else if (setup == QLatin1String("fallthrough-stay")) {
        f.b->at(0)->fallthrough = true;
    } else if (setup == QLatin1String("fallthrough-pop")) {
        f.b->at(0)->fallthrough = true;
        f.b->at(0)->fallthroughContext = pop();
    } else if (setup == QLatin1String("pingpong")) {
        f.b->rule<ZazodHlCharDetect>(0, 3, push(1), 0, 0, QLatin1Char('a'))->lookAhead = true;
        f.b->rule<ZazodHlCharDetect>(1, 3, push(0), 0, 0, QLatin1Char('a'))->lookAhead = true;
    } else if (setup == QLatin1String("pop-nothing")) {
        // A pop of zero levels, used both as the line end of context 1 and in the look-ahead rule
        // below. It changes nothing in either place, so it must not count as progress.
        f.b->at(1)->lineEndContext = ZazodHlContextModification(ZazodHlContextModification::Pop, -1, 0);
        f.b->rule<ZazodHlCharDetect>(1, 3, f.b->at(1)->lineEndContext, 0, 0, QLatin1Char('a'))->lookAhead = true;
    } else if (setup == QLatin1String("fallthrough-pop-ctx1")) {
        f.b->at(1)->fallthrough = true;
        f.b->at(1)->fallthroughContext = pop();
    }
    f.b->finish();
    Line l = f.run(previous, text);
    QCOMPARE(HlTest::runs(*l), runs);
    QCOMPARE(HlTest::stack(*l), stack);
}

void OrvikHighlightTest::longLines()
{
    Fixture f;
    f.b->context(0);
    f.b->context(7);
    f.b->rule<ZazodHlCharDetect>(0, 1, stay(), 1, 0, QLatin1Char('{'));
    f.b->rule<ZazodHlCharDetect>(0, 3, push(1), 0, 0, QLatin1Char('"'));
    f.b->rule<ZazodHlKeyword>(0, 4, stay(), 0, 0, false, ZazodHighlighting::stdDeliminator)
        ->addList({QStringLiteral("int"), QStringLiteral("return")});
    f.b->rule<ZazodHlRegExpr>(0, 5, stay(), 0, 0, QStringLiteral("[0-9]+"), false, false);
    f.b->rule<ZazodHlCharDetect>(1, 3, pop(), 0, 0, QLatin1Char('"'));
    f.b->finish();

    QString big;
    // Each piece has 24 characters, so the text ends at 1000008. It mixes all the rules above
    // except the brace, so strings are opened and closed throughout the line.
    while (big.size() < 1000000)
        big += QStringLiteral("int x = 42; return \"s\"; ");
    Line l = f.run(QStringLiteral("none"), big);
    QVERIFY(!l->attributesList().isEmpty());
    // This refers into the runs of the present line, so it is used before l is replaced below.
    const Zazod::TextLineData::Attribute &last = l->attributesList().last();
    QVERIFY2(last.offset + last.length <= big.size(), "runs stay inside the line");

    const QString braces(100000, QLatin1Char('{'));
    l = f.run(QStringLiteral("none"), braces);
    // Each brace leaves two runs, its own character and the begin of length 0 behind it, hence
    // twice 100000. The empty runs stand between the characters and keep them from being joined.
    QCOMPARE(l->attributesList().size(), 200000);
    QVERIFY2(l->flags() & 0x4, qPrintable(QStringLiteral("flags 0x%1").arg(l->flags(), 0, 16)));
}

QTEST_GUILESS_MAIN(OrvikHighlightTest)
#include "orvikhighlighttest.moc"
