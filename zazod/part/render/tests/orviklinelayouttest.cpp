// Line layouts and their view lines: indexes, columns, x positions, dirty
// state, folding, and the fixed answers of view lines that are not valid.

#include "orviklinelayout.h"
#include "orviktextlayout.h"
#include "renderfixture.h"

#include <messagecapture.h>

#include <QLoggingCategory>
#include <QTest>
#include <QTextLayout>

// Tests that need a document build their own RenderFixture::Setup, so no document or folding state
// passes from one slot to the next. A slot ending in _data fills a table, and the test runner
// calls the slot of the same name once for each row, where QFETCH reads the columns by name.
class ZazodLineLayoutTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void viewLineIndexes_data();
    void viewLineIndexes();
    void endColumns();
    void singleViewLine_data();
    void singleViewLine();
    void viewLineForColumn_data();
    void viewLineForColumn();
    void startX();
    void outsideDocument_data();
    void outsideDocument();
    void dirtyFlags();
    void invisibleBlock();
    void invalidViewLine();
    void staleViewLine();
    void cursorComparison_data();
    void cursorComparison();
    void debugOutput();
};

// "aaaaaaaaa bbbbbbbbb ccccc" wraps at ten columns into lengths 10, 10, 5.
static const QString wrapped = QStringLiteral("aaaaaaaaa bbbbbbbbb ccccc");

// Indexes below zero count from the end: with three view lines -1 gives 3 - 1 = 2 and -3 gives 0,
// while -4 would give -1 and is refused. A view line that is not valid answers 0 for its index,
// the same as the first, so the valid column is needed to tell the two apart.
void ZazodLineLayoutTest::viewLineIndexes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("viewLine");

    QTest::newRow("0") << 0 << true << 0;
    QTest::newRow("2") << 2 << true << 2;
    QTest::newRow("3 is past the end") << 3 << false << 0;
    QTest::newRow("-1 is the last") << -1 << true << 2;
    QTest::newRow("-3 is the first") << -3 << true << 0;
    QTest::newRow("-4 is before the first") << -4 << false << 0;
}

void ZazodLineLayoutTest::viewLineIndexes()
{
    QFETCH(int, index);
    QFETCH(bool, valid);
    QFETCH(int, viewLine);

    RenderFixture::Setup s({wrapped});
    const VSharedPtr<ZazodLineLayout> layout = s.laidOut(0, s.columns(10));
    QCOMPARE(layout->viewLineCount(), 3);
    const ZazodTextLayout t = layout->viewLine(index);
    QCOMPARE(t.isValid(), valid);
    QCOMPARE(t.viewLine(), viewLine);
}

// Walks the three view lines with a running start column. End columns are exclusive: the second
// view line starts at 10, is 10 long and ends at 20, where the third begins. With true as argument
// the last view line answers -1 instead of 25, which marks its end as open.
void ZazodLineLayoutTest::endColumns()
{
    RenderFixture::Setup s({wrapped});
    const VSharedPtr<ZazodLineLayout> layout = s.laidOut(0, s.columns(10));
    const int lengths[] = {10, 10, 5};
    int start = 0;
    for (int i = 0; i < 3; ++i) {
        const ZazodTextLayout t = layout->viewLine(i);
        QCOMPARE(t.startCol(), start);
        QCOMPARE(t.length(), lengths[i]);
        QCOMPARE(t.endCol(), start + lengths[i]);
        QCOMPARE(t.endCol(true), i == 2 ? -1 : start + lengths[i]);
        QCOMPARE(t.end(true), Penna::Cursor(0, i == 2 ? -1 : start + lengths[i]));
        QCOMPARE(t.wrap(), i < 2);
        start += lengths[i];
    }
}

// The line holds five characters, yet column 40 counts as included: its one view line is also the
// last, and the last has no right bound. On the left the bound is column 0, so -1 is outside.
void ZazodLineLayoutTest::singleViewLine_data()
{
    QTest::addColumn<Penna::Cursor>("cursor");
    QTest::addColumn<bool>("included");

    QTest::newRow("start") << Penna::Cursor(1, 0) << true;
    QTest::newRow("middle") << Penna::Cursor(1, 3) << true;
    QTest::newRow("end") << Penna::Cursor(1, 5) << true;
    QTest::newRow("past the end") << Penna::Cursor(1, 40) << true;
    QTest::newRow("negative column") << Penna::Cursor(1, -1) << false;
    QTest::newRow("other line") << Penna::Cursor(0, 2) << false;
}

void ZazodLineLayoutTest::singleViewLine()
{
    QFETCH(Penna::Cursor, cursor);
    QFETCH(bool, included);

    RenderFixture::Setup s({QStringLiteral("first"), QStringLiteral("short")});
    const VSharedPtr<ZazodLineLayout> layout = s.laidOut(1, s.columns(40));
    QCOMPARE(layout->viewLineCount(), 1);
    const ZazodTextLayout t = layout->viewLine(0);
    QVERIFY(!t.wrap());
    QCOMPARE(t.startX(), 0);
    QCOMPARE(t.xOffset(), 0);
    QCOMPARE(t.includesCursor(cursor), included);
}

// Column 10 is both the end of the first view line and the start of the second, and it belongs to
// the second. Column 99 is past the 25 characters and falls to the last view line.
void ZazodLineLayoutTest::viewLineForColumn_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("viewLine");

    QTest::newRow("0") << 0 << 0;
    QTest::newRow("9") << 9 << 0;
    QTest::newRow("10 starts the second") << 10 << 1;
    QTest::newRow("19") << 19 << 1;
    QTest::newRow("20 starts the third") << 20 << 2;
    QTest::newRow("25, the end") << 25 << 2;
    QTest::newRow("past the end") << 99 << 2;
}

void ZazodLineLayoutTest::viewLineForColumn()
{
    QFETCH(int, column);
    QFETCH(int, viewLine);

    RenderFixture::Setup s({wrapped});
    const VSharedPtr<ZazodLineLayout> layout = s.laidOut(0, s.columns(10));
    QCOMPARE(layout->viewLineForColumn(column), viewLine);
}

// A view line's startX is the summed width of those before it, as if the wrapped pieces stood side
// by side on one long line.
void ZazodLineLayoutTest::startX()
{
    RenderFixture::Setup s({wrapped});
    const VSharedPtr<ZazodLineLayout> layout = s.laidOut(0, s.columns(10));
    // Each width is cut to whole pixels before it is added: 74.6 and 74.6 give 74 + 74 = 148, not
    // 149.
    const int w0 = int(layout->layout()->lineAt(0).naturalTextWidth());
    const int w1 = int(layout->layout()->lineAt(1).naturalTextWidth());
    QVERIFY2(w0 > 0 && w1 > 0, qPrintable(QStringLiteral("widths %1 and %2").arg(w0).arg(w1)));
    QCOMPARE(layout->viewLine(0).startX(), 0);
    QCOMPARE(layout->viewLine(1).startX(), w0);
    const ZazodTextLayout last = layout->viewLine(2);
    QCOMPARE(last.startX(), w0 + w1);
    QCOMPARE(last.endX(), w0 + w1 + last.width());
    QCOMPARE(layout->width(), std::max(w0, w1));
}

void ZazodLineLayoutTest::outsideDocument_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("outside");

    QTest::newRow("-1") << -1 << true;
    QTest::newRow("0") << 0 << false;
    QTest::newRow("last") << 2 << false;
    QTest::newRow("line count") << 3 << true;
}

void ZazodLineLayoutTest::outsideDocument()
{
    QFETCH(int, line);
    QFETCH(bool, outside);

    RenderFixture::Setup s({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // The line number alone decides whether the layout is outside the document, so the question is
    // asked before anything is laid out.
    VSharedPtr<ZazodLineLayout> layout(new ZazodLineLayout(*s.renderer));
    layout->setLine(line);
    QCOMPARE(layout->isOutsideDocument(), outside);
    s.renderer->layoutLine(layout);
    // A line outside the document has no text and so no layout.
    QCOMPARE(layout->isValid(), !outside);
}

void ZazodLineLayoutTest::dirtyFlags()
{
    RenderFixture::Setup s({wrapped});
    VSharedPtr<ZazodLineLayout> layout(new ZazodLineLayout(*s.renderer));
    QVERIFY(layout->isLayoutDirty());
    QVERIFY(!layout->isValid());

    layout->setLine(0);
    s.renderer->layoutLine(layout, s.columns(10));
    QVERIFY(layout->isValid());
    QVERIFY(!layout->isLayoutDirty());
    // Laying out clears the flag of the whole layout but leaves its view lines dirty until they
    // are cleared one by one. setDirty returns the value it has set.
    for (int i = 0; i < 3; ++i) {
        QVERIFY(layout->isDirty(i));
        QCOMPARE(layout->setDirty(i, false), false);
        QVERIFY(!layout->viewLine(i).isDirty());
    }
    // viewLine(1) is a temporary, yet the flag reaches the layout: the dirty state lives in the
    // line layout and not in the view line object.
    layout->viewLine(1).setDirty();
    QVERIFY(layout->isDirty(1));
    QVERIFY(!layout->isDirty(2));

    layout->invalidateLayout();
    QVERIFY(!layout->isValid());
    QVERIFY(layout->isLayoutDirty());
    QVERIFY(!layout->layout());
    QCOMPARE(layout->viewLineCount(), 0);
}

void ZazodLineLayoutTest::invisibleBlock()
{
    RenderFixture::Setup s({QStringLiteral("a {"), QStringLiteral("b"), QStringLiteral("}"), QStringLiteral("d")});
    const qint64 id = s.folding.newFoldingRange(Penna::Range(0, 3, 2, 1), Zazod::TextFolding::IsFolded);
    QVERIFY2(id >= 0, qPrintable(QStringLiteral("folding returned id %1").arg(id)));

    QVERIFY(s.laidOut(0)->startsInvisibleBlock());
    QVERIFY(!s.laidOut(3)->startsInvisibleBlock());

    // Without a toolkit layout the answer is always no.
    VSharedPtr<ZazodLineLayout> bare(new ZazodLineLayout(*s.renderer));
    bare->setLine(0);
    QVERIFY(!bare->startsInvisibleBlock());

    QVERIFY(s.folding.unfoldRange(id));
    QVERIFY(!s.laidOut(0)->startsInvisibleBlock());
}

void ZazodLineLayoutTest::invalidViewLine()
{
    const ZazodTextLayout t;
    QVERIFY(!t.isValid());
    QCOMPARE(t.line(), -1);
    QCOMPARE(t.virtualLine(), -1);
    QCOMPARE(t.viewLine(), 0);
    QCOMPARE(t.startCol(), 0);
    QCOMPARE(t.endCol(), 0);
    QCOMPARE(t.endCol(true), 0);
    QCOMPARE(t.start(), Penna::Cursor(-1, 0));
    QCOMPARE(t.end(), Penna::Cursor(-1, 0));
    QCOMPARE(t.length(), 0);
    QVERIFY(t.isEmpty());
    QVERIFY(!t.wrap());
    QCOMPARE(t.width(), 0);
    QCOMPARE(t.startX(), 0);
    QCOMPARE(t.endX(), 0);
    QCOMPARE(t.xOffset(), 0);
    QVERIFY(t.isDirty());
    QVERIFY(!t.isRightToLeft());
    QVERIFY(!t.lineLayout().isValid());
    QVERIFY(!t.zazodLineLayout());
    // The fixed start and end are both (-1, 0), so even a view line that is not valid includes
    // that one cursor. Code that asks includesCursor has to check isValid first if such a cursor
    // can reach it.
    QVERIFY(t.includesCursor(Penna::Cursor(-1, 0)));
    QVERIFY(!t.includesCursor(Penna::Cursor(0, 0)));

    // With no line layout behind it, the view line keeps the dirty flag itself, so clearing it
    // still works.
    ZazodTextLayout copy = ZazodTextLayout::invalid();
    QCOMPARE(copy.setDirty(false), false);
    QVERIFY(!copy.isDirty());
}

void ZazodLineLayoutTest::staleViewLine()
{
    RenderFixture::Setup s({wrapped});
    const VSharedPtr<ZazodLineLayout> layout = s.laidOut(0, s.columns(10));
    // The view line refers to its layout by index and looks things up when asked. That is why this
    // const object changes its answers below once the layout no longer has an index 2.
    const ZazodTextLayout last = layout->viewLine(2);
    QVERIFY(last.isValid());

    // Laid out again on one line, the old third view line is gone.
    s.renderer->layoutLine(layout, -1);
    QCOMPARE(layout->viewLineCount(), 1);
    QVERIFY(!last.isValid());
    QCOMPARE(last.line(), -1);
    QCOMPARE(last.startCol(), 0);
    QCOMPARE(last.width(), 0);
    QVERIFY(!last.lineLayout().isValid());
    QVERIFY(layout->viewLine(0).isValid());

    const ZazodTextLayout first = layout->viewLine(0);
    // Clearing takes the toolkit layout away, so even index 0, which fits any layout with text, is
    // no longer valid.
    layout->clear();
    QVERIFY(!first.isValid());
    QCOMPARE(first.endCol(), 0);
}

// The operators > and >= compare the view line's end with the cursor, < and <= its start. For
// columns 0 to 10 a cursor at 5 lies before the end and after the start, so all four hold; at 10
// the end is equal, so > fails and >= holds. The line number is compared first and outweighs the
// column.
void ZazodLineLayoutTest::cursorComparison_data()
{
    QTest::addColumn<Penna::Cursor>("cursor");
    QTest::addColumn<bool>("greater");
    QTest::addColumn<bool>("greaterOrEqual");
    QTest::addColumn<bool>("less");
    QTest::addColumn<bool>("lessOrEqual");

    // The view line is line 1, columns 0 to 10 (the first of three).
    QTest::newRow("later line, small column") << Penna::Cursor(5, 2) << false << false << true << true;
    QTest::newRow("earlier line, large column") << Penna::Cursor(0, 50) << true << true << false << false;
    QTest::newRow("same line, inside") << Penna::Cursor(1, 5) << true << true << true << true;
    QTest::newRow("same line, at the end") << Penna::Cursor(1, 10) << false << true << true << true;
    QTest::newRow("same line, at the start") << Penna::Cursor(1, 0) << true << true << false << true;
    QTest::newRow("same line, past the end") << Penna::Cursor(1, 12) << false << false << true << true;
}

void ZazodLineLayoutTest::cursorComparison()
{
    QFETCH(Penna::Cursor, cursor);
    QFETCH(bool, greater);
    QFETCH(bool, greaterOrEqual);
    QFETCH(bool, less);
    QFETCH(bool, lessOrEqual);

    RenderFixture::Setup s({QStringLiteral("x"), wrapped});
    const VSharedPtr<ZazodLineLayout> layout = s.laidOut(1, s.columns(10));
    const ZazodTextLayout t = layout->viewLine(0);
    QCOMPARE(t.endCol(), 10);
    QCOMPARE(t > cursor, greater);
    QCOMPARE(t >= cursor, greaterOrEqual);
    QCOMPARE(t < cursor, less);
    QCOMPARE(t <= cursor, lessOrEqual);
}

void ZazodLineLayoutTest::debugOutput()
{
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.13033.debug=true"));
    RenderFixture::Setup s({wrapped});
    const VSharedPtr<ZazodLineLayout> layout = s.laidOut(0, s.columns(10));

    // The capture begins after the line is laid out, so that the two messages counted below are
    // those of the two debugOutput calls.
    VexaTest::MessageCapture capture;
    layout->debugOutput();
    layout->viewLine(1).debugOutput();
    const QStringList texts = capture.texts(QtDebugMsg, QStringLiteral("vexa.area.13033"));
    QCOMPARE(texts.size(), 2);
    const QString &line = texts.at(0);
    QVERIFY2(line.startsWith(QLatin1String("ZazodLineLayout: ")), qPrintable(line));
    // The leading blank keeps a word from matching the tail of a longer one.
    for (const char *word : {" valid true", " line 0", " length 25", " width ", " viewLineCount 3"})
        QVERIFY2(line.contains(QLatin1String(word)), qPrintable(line));
    QVERIFY2(texts.at(1).startsWith(QLatin1String("ZazodTextLayout: true valid true line 0 (0) cols [10 -> 20]")),
             qPrintable(texts.at(1)));
    // Filter rules hold for the whole process, so they are reset for whatever runs next.
    QLoggingCategory::setFilterRules(QString());
}

// The class with Q_OBJECT is declared in a source file, so its moc output has to be included
// below, after the declaration.
QTEST_MAIN(ZazodLineLayoutTest)

#include "orviklinelayouttest.moc"
