// The layout cache: serving line layouts, following edits, rebuilding the
// visible rows and counting rows between the start position and a cursor.

#include "orviklayoutcache.h"
#include "renderfixture.h"

#include <messagecapture.h>

#include <QLoggingCategory>
#include <QTest>
#include <QTextLayout>

// Qt Test runs the private slots as tests and takes the rows of a test from the slot of the same
// name ending in _data. Each test builds its own document, so edits do not carry over. Whether a
// layout was kept or made anew is mostly told by comparing shared pointers.
class ZazodLayoutCacheTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linesOutsideDocument();
    void mapEdits_data();
    void mapEdits();
    void wrapAndUnwrap();
    void typingMarksOneLineDirty();
    void acceptDirtyLayouts();
    void rowsPastTheEnd();
    void sameStartKeepsTopViewLine_data();
    void sameStartKeepsTopViewLine();
    void scrollingReusesRows();
    void displayViewLine_data();
    void displayViewLine();
    void viewLineOfCursor_data();
    void viewLineOfCursor();
    void relayoutLinesBackwards();
    void setViewWidth_data();
    void setViewWidth();
    void setViewWidthWithoutWrap_data();
    void setViewWidthWithoutWrap();
    void wrapAndClearEmptyRows();
    void layoutCacheFlag();
    void debugOutput();
    void dropFarthest_data();
    void dropFarthest();
    void scrollingKeepsTheMapBounded();

private:
    static QStringList numberedLines(int count, const QString &text = QString());
};

// Ten columns with the first space, ten with the second and five letters: 25 in all. At a view
// width of ten columns the view lines start at columns 0, 10 and 20, which the expected numbers
// below build on.
static const QString wrapped = QStringLiteral("aaaaaaaaa bbbbbbbbb ccccc");

QStringList ZazodLayoutCacheTest::numberedLines(int count, const QString &text)
{
    QStringList lines;
    // Without a text each line spells its own number, so the text of a layout shows which line it
    // was made for.
    for (int i = 0; i < count; ++i)
        lines.append(text.isEmpty() ? QStringLiteral("line %1").arg(i) : text);
    return lines;
}

void ZazodLayoutCacheTest::linesOutsideDocument()
{
    RenderFixture::Setup s(numberedLines(3));
    ZazodLayoutCache cache(s.renderer.get(), nullptr);
    const VSharedPtr<ZazodLineLayout> first = cache.line(0);
    QVERIFY(first);
    QVERIFY(!cache.line(-1));
    QVERIFY(!cache.line(3));
    QVERIFY(!cache.line(Penna::Cursor(3, 0)));
    QVERIFY(!cache.textLayout(Penna::Cursor(-1, 0)).isValid());
    // Asking again returns the same object, and the cursor form picks by line whatever the column.
    QCOMPARE(cache.line(0), first);
    QCOMPARE(cache.line(Penna::Cursor(0, 4)), first);
}

void ZazodLayoutCacheTest::mapEdits_data()
{
    // The lines from..to are touched by the edit and those after to move by shift; left lists the
    // keys the map holds afterwards.
    QTest::addColumn<QList<int>>("cached");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("shift");
    QTest::addColumn<QList<int>>("left");

    QTest::newRow("wrap at 5") << QList<int>{4, 5, 6, 9} << 5 << 6 << 1 << QList<int>{4, 10};
    QTest::newRow("unwrap of 5") << QList<int>{3, 4, 5, 8} << 4 << 5 << -1 << QList<int>{3, 7};
    QTest::newRow("text change keeps all") << QList<int>{3, 4, 5} << 4 << 4 << 0 << QList<int>{3, 4, 5};
    QTest::newRow("wrap below all") << QList<int>{1, 2} << 7 << 8 << 1 << QList<int>{1, 2};
    QTest::newRow("wrap above all") << QList<int>{7, 8} << 1 << 2 << 1 << QList<int>{8, 9};
}

void ZazodLayoutCacheTest::mapEdits()
{
    QFETCH(QList<int>, cached);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, shift);
    QFETCH(QList<int>, left);

    RenderFixture::Setup s(numberedLines(12));
    ZazodLineLayoutMap map;
    // These references keep the dropped layouts alive after the map lets them go, so that their
    // state can be looked at below.
    QHash<int, VSharedPtr<ZazodLineLayout>> layouts;
    // Inserted out of order: the map keeps them sorted.
    for (int i = cached.size() - 1; i >= 0; --i) {
        const VSharedPtr<ZazodLineLayout> l = s.laidOut(cached.at(i));
        layouts.insert(cached.at(i), l);
        map.insert(cached.at(i), l);
    }
    map.slotEditDone(from, to, shift);

    QCOMPARE(map.size(), left.size());
    for (int line : left)
        QVERIFY2(map.contains(line), qPrintable(QStringLiteral("line %1 should be cached").arg(line)));
    for (int line : cached) {
        const VSharedPtr<ZazodLineLayout> &l = layouts.value(line);
        const bool affected = line >= from && line <= to;
        // A dropped layout is also emptied, with line -1 and no toolkit layout, so that a holder
        // elsewhere can notice. A shifted one gets its new line number and stays clean.
        if (shift != 0 && affected) {
            QCOMPARE(l->line(), -1);
            QVERIFY(!l->layout());
        } else if (shift != 0) {
            QCOMPARE(l->line(), line > to ? line + shift : line);
            QVERIFY(!l->isLayoutDirty());
        } else {
            QCOMPARE(l->isLayoutDirty(), affected);
        }
    }
}

void ZazodLayoutCacheTest::wrapAndUnwrap()
{
    RenderFixture::Setup s(numberedLines(12));
    ZazodLayoutCache cache(s.renderer.get(), nullptr);
    const VSharedPtr<ZazodLineLayout> l4 = cache.line(4);
    const VSharedPtr<ZazodLineLayout> l5 = cache.line(5);
    const VSharedPtr<ZazodLineLayout> l9 = cache.line(9);

    s.doc.editStart();
    QVERIFY(s.doc.editWrapLine(5, 2));
    s.doc.editEnd();
    QCOMPARE(l4->line(), 4);
    QCOMPARE(l5->line(), -1);
    QCOMPARE(l9->line(), 10);
    QCOMPARE(cache.line(10), l9);
    QCOMPARE(cache.line(4), l4);
    const VSharedPtr<ZazodLineLayout> again = cache.line(5);
    QVERIFY2(again != l5, "line 5 kept its old layout");
    QCOMPARE(again->layout()->text(), QStringLiteral("li"));

    s.doc.editStart();
    QVERIFY(s.doc.editUnWrapLine(4));
    s.doc.editEnd();
    QCOMPARE(l4->line(), -1);
    QCOMPARE(again->line(), -1);
    QCOMPARE(l9->line(), 9);
    QCOMPARE(cache.line(9), l9);
    QCOMPARE(cache.line(4)->layout()->text(), QStringLiteral("line 4li"));
}

void ZazodLayoutCacheTest::typingMarksOneLineDirty()
{
    RenderFixture::Setup s(numberedLines(10));
    ZazodLayoutCache cache(s.renderer.get(), nullptr);
    QList<VSharedPtr<ZazodLineLayout>> layouts;
    for (int i = 0; i < 10; ++i)
        layouts.append(cache.line(i));

    s.doc.editStart();
    QVERIFY(s.doc.editInsertText(7, 4, QStringLiteral("X")));
    s.doc.editEnd();
    // The loop covers the untouched lines as well: an edit within a line must not cost the others
    // their layouts.
    for (int i = 0; i < 10; ++i)
        QCOMPARE(layouts.at(i)->isLayoutDirty(), i == 7);

    // Asking for the line lays it out again inside the same object, so holders of the pointer see
    // the new text too.
    const VSharedPtr<ZazodLineLayout> seven = cache.line(7);
    QCOMPARE(seven, layouts.at(7));
    QVERIFY(!seven->isLayoutDirty());
    QVERIFY(!seven->usePlainTextLine());
    QCOMPARE(seven->layout()->text(), QStringLiteral("lineX 7"));

    s.doc.editStart();
    QVERIFY(s.doc.editRemoveText(3, 0, 2));
    s.doc.editEnd();
    for (int i = 0; i < 10; ++i)
        QCOMPARE(layouts.at(i)->isLayoutDirty(), i == 3);
    QCOMPARE(cache.line(3)->layout()->text(), QStringLiteral("ne 3"));
}

void ZazodLayoutCacheTest::acceptDirtyLayouts()
{
    RenderFixture::Setup s(numberedLines(10));
    ZazodLayoutCache cache(s.renderer.get(), nullptr);
    const VSharedPtr<ZazodLineLayout> two = cache.line(2);
    QTextLayout *before = two->layout();
    s.doc.editStart();
    QVERIFY(s.doc.editInsertText(2, 0, QStringLiteral("new ")));
    s.doc.editEnd();
    QVERIFY(two->isLayoutDirty());

    cache.setAcceptDirtyLayouts(true);
    QCOMPARE(cache.line(2), two);
    QVERIFY(two->isLayoutDirty());
    QCOMPARE(two->layout(), before);
    QCOMPARE(two->layout()->text(), QStringLiteral("line 2"));

    const VSharedPtr<ZazodLineLayout> eight = cache.line(8);
    QVERIFY(eight->usePlainTextLine());
    QVERIFY(eight->isLayoutDirty());
    QVERIFY(eight->isValid());

    cache.setAcceptDirtyLayouts(false);
    QCOMPARE(cache.line(8), eight);
    QVERIFY(!eight->isLayoutDirty());
    QVERIFY(!eight->usePlainTextLine());
    QCOMPARE(cache.line(2)->layout()->text(), QStringLiteral("new line 2"));
    QVERIFY(!two->isLayoutDirty());
}

void ZazodLayoutCacheTest::rowsPastTheEnd()
{
    RenderFixture::Setup s(numberedLines(3), true);
    for (bool wrap : {false, true}) {
        // Wrapping is switched on the view and on the cache alike, and a new cache per pass keeps
        // the two modes apart.
        s.view->setDynWordWrapState(wrap);
        ZazodLayoutCache cache(s.renderer.get(), nullptr);
        cache.setWrap(wrap);
        cache.setViewWidth(s.columns(20));
        cache.updateViewCache(Penna::Cursor(5, 0), 4);
        QCOMPARE(cache.viewCacheLineCount(), 4);
        for (int i = 0; i < 4; ++i)
            QVERIFY(!cache.viewLine(i).isValid());
        QCOMPARE(cache.startPos(), Penna::Cursor(5, 0));

        // From the last line on, rows after it are invalid.
        cache.updateViewCache(Penna::Cursor(2, 0), 4);
        QCOMPARE(cache.viewLine(0).line(), 2);
        QVERIFY(cache.viewLine(0).isDirty());
        QVERIFY(!cache.viewLine(1).isValid());
        // The last row is invalid here, and the end equals what ZazodTextLayout::end gives for
        // such a row: line -1, column 0.
        QCOMPARE(cache.viewCacheEnd(), Penna::Cursor(-1, 0));
    }
}

void ZazodLayoutCacheTest::sameStartKeepsTopViewLine_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("topViewLine");

    QTest::newRow("column 0") << 0 << 0;
    QTest::newRow("start of the second") << 10 << 1;
    QTest::newRow("inside the second") << 15 << 2;
    QTest::newRow("past the end") << 40 << 2;
}

void ZazodLayoutCacheTest::sameStartKeepsTopViewLine()
{
    QFETCH(int, column);
    QFETCH(int, topViewLine);

    RenderFixture::Setup s({wrapped, wrapped}, true);
    s.view->setDynWordWrapState(true);
    ZazodLayoutCache cache(s.renderer.get(), nullptr);
    cache.setWrap(true);
    cache.setViewWidth(s.columns(10));

    cache.updateViewCache(Penna::Cursor(0, column), 4);
    QCOMPARE(cache.viewLine(0).viewLine(), topViewLine);
    QCOMPARE(cache.viewLine(1).line(), topViewLine == 2 ? 1 : 0);

    // The same start again, with -1 in place of a row count, has to keep the four rows and the top
    // view line found above, not fall back to the first one.
    cache.updateViewCache(Penna::Cursor(0, column), -1, 0);
    QCOMPARE(cache.viewCacheLineCount(), 4);
    QCOMPARE(cache.viewLine(0).line(), 0);
    QCOMPARE(cache.viewLine(0).viewLine(), topViewLine);
}

void ZazodLayoutCacheTest::scrollingReusesRows()
{
    RenderFixture::Setup s(numberedLines(20));
    ZazodLayoutCache cache(s.renderer.get(), nullptr);
    cache.updateViewCache(Penna::Cursor(0, 0), 10);
    QCOMPARE(cache.viewCacheLineCount(), 10);
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(cache.viewLine(i).line(), i);
        // New rows come out dirty, so clearing the flags here lets the checks after scrolling tell
        // reused rows from fresh ones.
        cache.viewLine(i).setDirty(false);
    }

    // Scrolled by two, old rows 2 to 9 become rows 0 to 7 with their cleared flags, and rows 8 and
    // 9 are new and dirty.
    cache.updateViewCache(Penna::Cursor(2, 0), 10, 2);
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(cache.viewLine(i).line(), i + 2);
        QCOMPARE(cache.viewLine(i).isDirty(), i >= 8);
    }

    // Back up by one: only the new top row shows something else.
    for (int i = 0; i < 10; ++i)
        cache.viewLine(i).setDirty(false);
    cache.updateViewCache(Penna::Cursor(1, 0), 10, -1);
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(cache.viewLine(i).line(), i + 1);
        QCOMPARE(cache.viewLine(i).isDirty(), i == 0);
    }

    // Fewer rows cut the vector.
    cache.updateViewCache(Penna::Cursor(1, 0), 3);
    QCOMPARE(cache.viewCacheLineCount(), 3);
    QCOMPARE(cache.viewCacheStart(), Penna::Cursor(1, 0));
    QCOMPARE(cache.viewCacheEnd(), Penna::Cursor(3, 6));
}

void ZazodLayoutCacheTest::displayViewLine_data()
{
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<Penna::Cursor>("cursor");
    QTest::addColumn<bool>("limit");
    QTest::addColumn<int>("expected");

    // Rows start at line 5; without wrap each line is one row, with wrap
    // each line is three rows (10, 10 and 5 columns). Ten rows are shown.
    QTest::newRow("invalid cursor") << false << Penna::Cursor(-1, -1) << true << -1;
    QTest::newRow("start") << false << Penna::Cursor(5, 0) << true << 0;
    QTest::newRow("below") << false << Penna::Cursor(8, 3) << true << 3;
    QTest::newRow("above, limited") << false << Penna::Cursor(3, 0) << true << -1;
    QTest::newRow("above, unlimited") << false << Penna::Cursor(3, 0) << false << -2;
    QTest::newRow("one row past the last") << false << Penna::Cursor(15, 0) << true << 10;
    QTest::newRow("two rows past the last") << false << Penna::Cursor(16, 0) << true << -1;
    QTest::newRow("wrap: start") << true << Penna::Cursor(5, 0) << true << 0;
    QTest::newRow("wrap: second view line") << true << Penna::Cursor(5, 12) << true << 1;
    QTest::newRow("wrap: next line's last view line") << true << Penna::Cursor(6, 25) << true << 5;
    QTest::newRow("wrap: above, limited") << true << Penna::Cursor(4, 0) << true << -1;
    QTest::newRow("wrap: above, unlimited") << true << Penna::Cursor(4, 22) << false << -1;
    QTest::newRow("wrap: one row past the last") << true << Penna::Cursor(8, 10) << true << 10;
    QTest::newRow("wrap: two rows past the last") << true << Penna::Cursor(8, 20) << true << -1;
    QTest::newRow("wrap: far past the document") << true << Penna::Cursor(2000000000, 0) << false << 2000000000 + 25;
}

void ZazodLayoutCacheTest::displayViewLine()
{
    QFETCH(bool, wrap);
    QFETCH(Penna::Cursor, cursor);
    QFETCH(bool, limit);
    QFETCH(int, expected);

    RenderFixture::Setup s(numberedLines(20, wrapped), true);
    s.view->setDynWordWrapState(wrap);
    ZazodLayoutCache cache(s.renderer.get(), nullptr);
    cache.setWrap(wrap);
    cache.setViewWidth(s.columns(10));
    cache.updateViewCache(Penna::Cursor(5, 0), 10);
    QCOMPARE(cache.displayViewLine(cursor, limit), expected);
}

void ZazodLayoutCacheTest::viewLineOfCursor_data()
{
    QTest::addColumn<Penna::Cursor>("cursor");
    QTest::addColumn<int>("viewLine");

    QTest::newRow("column 0") << Penna::Cursor(0, 0) << 0;
    QTest::newRow("first view line") << Penna::Cursor(0, 9) << 0;
    // Column 10 is where the second view line begins, so it belongs there and no longer to the
    // first, which ends with column 9.
    QTest::newRow("second view line") << Penna::Cursor(0, 10) << 1;
    QTest::newRow("very end") << Penna::Cursor(0, 25) << 2;
    QTest::newRow("past the end") << Penna::Cursor(0, 90) << 2;
    QTest::newRow("negative column") << Penna::Cursor(0, -1) << 0;
    QTest::newRow("negative line") << Penna::Cursor(-1, 12) << 0;
    QTest::newRow("line past the end") << Penna::Cursor(4, 12) << 0;
}

void ZazodLayoutCacheTest::viewLineOfCursor()
{
    QFETCH(Penna::Cursor, cursor);
    QFETCH(int, viewLine);

    RenderFixture::Setup s({wrapped}, true);
    s.view->setDynWordWrapState(true);
    ZazodLayoutCache cache(s.renderer.get(), nullptr);
    cache.setWrap(true);
    cache.setViewWidth(s.columns(10));
    QCOMPARE(cache.viewLine(cursor), viewLine);
    if (cursor.line() == 0)
        QCOMPARE(cache.textLayout(cursor).viewLine(), viewLine);
    QCOMPARE(cache.viewLineCount(0), 3);
    QCOMPARE(cache.lastViewLine(0), 2);
}

void ZazodLayoutCacheTest::relayoutLinesBackwards()
{
    RenderFixture::Setup s(numberedLines(10));
    ZazodLayoutCache cache(s.renderer.get(), nullptr);
    QList<VSharedPtr<ZazodLineLayout>> layouts;
    for (int i = 0; i < 10; ++i)
        layouts.append(cache.line(i));

    // The capture has to exist before the call whose warning it is to catch.
    VexaTest::MessageCapture capture;
    cache.relayoutLines(5, 3);
    QCOMPARE(capture.texts(QtWarningMsg, QStringLiteral("vexa.area.13000")),
             QStringList{QStringLiteral("start 5 before end 3")});
    // A reversed span is reported and otherwise ignored: it is not swapped into 3 to 5, so no
    // layout becomes dirty.
    for (const VSharedPtr<ZazodLineLayout> &l : layouts)
        QVERIFY(!l->isLayoutDirty());

    cache.relayoutLines(3, 5);
    // Both ends of the span are included.
    for (int i = 0; i < 10; ++i)
        QCOMPARE(layouts.at(i)->isLayoutDirty(), i >= 3 && i <= 5);
}

// The new view width as a factor of ten columns: negative ones divide.
static void addWidthFactors()
{
    QTest::addColumn<int>("factor");

    // From ten columns, 2 leads to twice the width, -2 to half of it and 1 to the same width
    // again.
    QTest::newRow("grows") << 2;
    QTest::newRow("shrinks") << -2;
    QTest::newRow("stays") << 1;
}

void ZazodLayoutCacheTest::setViewWidth_data()
{
    addWidthFactors();
}

void ZazodLayoutCacheTest::setViewWidth()
{
    QFETCH(int, factor);

    RenderFixture::Setup s(numberedLines(5, wrapped), true);
    s.view->setDynWordWrapState(true);
    ZazodLayoutCache cache(s.renderer.get(), nullptr);
    cache.setWrap(true);
    cache.setViewWidth(s.columns(10));
    cache.updateViewCache(Penna::Cursor(0, 0), 4);
    const VSharedPtr<ZazodLineLayout> before = cache.line(0);

    const int width = factor > 0 ? s.columns(10) * factor : s.columns(10) / -factor;
    cache.setViewWidth(width);
    QCOMPARE(cache.viewWidth(), width);
    // The start position is forgotten while the four rows remain in place, so the rows have to be
    // updated again for the new width.
    QCOMPARE(cache.startPos(), Penna::Cursor(-1, -1));
    QCOMPARE(cache.viewCacheLineCount(), 4);
    const VSharedPtr<ZazodLineLayout> after = cache.line(0);
    // This holds for the unchanged width too: setting it lays the line out anew. The reference in
    // before keeps the old object alive, so its address cannot be used again for the new one.
    QVERIFY2(after != before, "line 0 kept its old layout");
}

void ZazodLayoutCacheTest::setViewWidthWithoutWrap_data()
{
    addWidthFactors();
}

// Without wrap lines are laid out at no width limit: a new view width keeps
// their layouts, and what the cache answers is what a fresh cache answers.
void ZazodLayoutCacheTest::setViewWidthWithoutWrap()
{
    QFETCH(int, factor);

    RenderFixture::Setup s(numberedLines(6, wrapped), true);
    ZazodLayoutCache cache(s.renderer.get(), nullptr);
    cache.setViewWidth(s.columns(10));
    cache.updateViewCache(Penna::Cursor(0, 0), 4);
    const VSharedPtr<ZazodLineLayout> before = cache.line(1);

    const int width = factor > 0 ? s.columns(10) * factor : s.columns(10) / -factor;
    cache.setViewWidth(width);
    QCOMPARE(cache.viewWidth(), width);
    QCOMPARE(cache.startPos(), Penna::Cursor(-1, -1));
    QVERIFY2(cache.line(1) == before, "line 1 was laid out again for a width it does not depend on");
    cache.updateViewCache(Penna::Cursor(1, 0), 5);

    // A second cache that has known no other width serves as the reference, so the kept layouts
    // are checked against real answers and not against fixed numbers.
    ZazodLayoutCache fresh(s.renderer.get(), nullptr);
    fresh.setViewWidth(width);
    fresh.updateViewCache(Penna::Cursor(1, 0), 5);
    QCOMPARE(cache.viewCacheLineCount(), fresh.viewCacheLineCount());
    QCOMPARE(cache.viewCacheStart(), fresh.viewCacheStart());
    QCOMPARE(cache.viewCacheEnd(), fresh.viewCacheEnd());
    for (int row = 0; row < fresh.viewCacheLineCount(); ++row) {
        const ZazodTextLayout &kept = cache.viewLine(row);
        const ZazodTextLayout &made = fresh.viewLine(row);
        QCOMPARE(kept.line(), made.line());
        QCOMPARE(kept.isValid(), made.isValid());
        // An invalid row has line -1, for which the cache returns a null layout; the comparisons
        // below would dereference it.
        if (!made.isValid())
            continue;
        QCOMPARE(kept.startCol(), made.startCol());
        QCOMPARE(kept.endCol(), made.endCol());
        QCOMPARE(kept.width(), made.width());
        QCOMPARE(cache.line(made.line())->width(), fresh.line(made.line())->width());
        QCOMPARE(cache.viewLineCount(made.line()), fresh.viewLineCount(made.line()));
    }
}

void ZazodLayoutCacheTest::wrapAndClearEmptyRows()
{
    RenderFixture::Setup s(numberedLines(5));
    ZazodLayoutCache cache(s.renderer.get(), nullptr);
    cache.updateViewCache(Penna::Cursor(0, 0), 3);
    VSharedPtr<ZazodLineLayout> before = cache.line(0);
    // Changing the wrap mode empties the rows as well, where a new view width leaves them in
    // number.
    cache.setWrap(true);
    QVERIFY(cache.wrap());
    QCOMPARE(cache.viewCacheLineCount(), 0);
    QCOMPARE(cache.startPos(), Penna::Cursor(-1, -1));
    QVERIFY2(cache.line(0) != before, "line 0 kept its layout across the wrap change");

    cache.updateViewCache(Penna::Cursor(0, 0), 3);
    // Taken anew, since the layout held so far was already replaced by the wrap change and would
    // differ even if clear did nothing.
    before = cache.line(0);
    cache.clear();
    QCOMPARE(cache.viewCacheLineCount(), 0);
    QCOMPARE(cache.viewCacheStart(), Penna::Cursor());
    QVERIFY2(cache.line(0) != before, "line 0 kept its layout across the clear");
}

void ZazodLayoutCacheTest::layoutCacheFlag()
{
    RenderFixture::Setup s(numberedLines(5));
    ZazodLayoutCache cache(s.renderer.get(), nullptr);
    QVERIFY(!ZazodLayoutCache::isLayoutCacheEnabled());
    QVERIFY(!cache.line(4)->layout()->cacheEnabled());

    cache.updateViewCache(Penna::Cursor(0, 0), 3);
    // The flag is off again after the update, while the layouts made for the three rows keep
    // caching switched on.
    QVERIFY(!ZazodLayoutCache::isLayoutCacheEnabled());
    for (int i = 0; i < 3; ++i)
        QVERIFY(cache.viewLine(i).zazodLineLayout()->layout()->cacheEnabled());
}

void ZazodLayoutCacheTest::debugOutput()
{
    // The debug output of this category has to be enabled, or the capture below would find no
    // messages.
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.13033.debug=true"));
    RenderFixture::Setup s(numberedLines(2));
    ZazodLayoutCache cache(s.renderer.get(), nullptr);
    cache.updateViewCache(Penna::Cursor(0, 0), 3);
    QCOMPARE(cache.textLayout(1u, -1).line(), 1);

    VexaTest::MessageCapture capture;
    cache.viewCacheDebugOutput();
    const QStringList texts = capture.texts(QtDebugMsg, QStringLiteral("vexa.area.13033"));
    // The rules are set again ahead of the checks, because a failing QCOMPARE leaves the function
    // at once.
    QLoggingCategory::setFilterRules(QString());
    // One heading and one message per row. The document has two lines, so the third row is the
    // invalid one.
    QCOMPARE(texts.size(), 4);
    QCOMPARE(texts.at(0), QStringLiteral("Printing values for 3 lines:"));
    QVERIFY2(texts.at(1).startsWith(QLatin1String("ZazodTextLayout: true valid true line 0 (0) cols [0 -> 6]")),
             qPrintable(texts.at(1)));
    QVERIFY2(texts.at(2).contains(QLatin1String(" line 1 (1) ")), qPrintable(texts.at(2)));
    QCOMPARE(texts.at(3), QStringLiteral("Line Invalid."));
}

void ZazodLayoutCacheTest::dropFarthest_data()
{
    QTest::addColumn<QList<int>>("cached");
    QTest::addColumn<QList<int>>("held");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("keep");
    QTest::addColumn<QList<int>>("left");

    QTest::newRow("farthest go first, above and below")
        << QList<int>{0, 1, 2, 5, 6, 9, 10} << QList<int>{} << 5 << 6 << 3 << QList<int>{5, 6, 9};
    QTest::newRow("held ones stay, however far")
        << QList<int>{0, 1, 2, 3, 4} << QList<int>{0} << 4 << 4 << 2 << QList<int>{0, 4};
    // Held layouts outrank the bound: three remain although keep is 1.
    QTest::newRow("all held: more than keep are left")
        << QList<int>{0, 1, 8} << QList<int>{0, 1, 8} << 4 << 4 << 1 << QList<int>{0, 1, 8};
    QTest::newRow("within keep nothing goes") << QList<int>{0, 9} << QList<int>{} << 4 << 4 << 2 << QList<int>{0, 9};
}

void ZazodLayoutCacheTest::dropFarthest()
{
    QFETCH(QList<int>, cached);
    QFETCH(QList<int>, held);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, keep);
    QFETCH(QList<int>, left);

    RenderFixture::Setup s(numberedLines(12));
    ZazodLineLayoutMap map;
    QHash<int, VSharedPtr<ZazodLineLayout>> holders;
    for (int line : cached) {
        const VSharedPtr<ZazodLineLayout> l = s.laidOut(line);
        map.insert(line, l);
        // l ends with each pass of the loop, so a layout not copied into holders is left without a
        // reference from this test.
        if (held.contains(line))
            holders.insert(line, l);
    }
    map.dropFarthest(first, last, keep);

    QCOMPARE(map.size(), left.size());
    for (int line : left)
        QVERIFY2(map.contains(line), qPrintable(QStringLiteral("line %1 should be cached").arg(line)));
    for (int line : held)
        QVERIFY(holders.value(line)->isValid());
}

// Walking every line of a long document leaves a bounded map; a view line
// held far from the rows keeps its layout, which the cache still serves and
// still keeps up with edits.
void ZazodLayoutCacheTest::scrollingKeepsTheMapBounded()
{
    const int lines = 6000;
    RenderFixture::Setup s(numberedLines(lines));
    ZazodLayoutCache cache(s.renderer.get(), nullptr);
    cache.updateViewCache(Penna::Cursor(0, 0), 10);
    const ZazodTextLayout held = cache.line(4000)->viewLine(0);
    const VSharedPtr<ZazodLineLayout> top = cache.viewLine(0).zazodLineLayout();

    for (int start = 0; start < lines; start += 10)
        cache.updateViewCache(Penna::Cursor(start, 0), 10);
    cache.updateViewCache(Penna::Cursor(0, 0), 10);
    // Marked so that a layout made anew can be told from the one kept.
    cache.line(3000)->setDirty(0, false);
    // Asking for every line pushes far more layouts through the map than the ten rows need, so
    // distant ones that nobody holds have to go.
    for (int line = 0; line < lines; ++line)
        QVERIFY(cache.line(line));

    QVERIFY(held.isValid());
    QCOMPARE(held.line(), 4000);
    QCOMPARE(held.lineLayout().textLength(), 9);
    QCOMPARE(cache.line(4000), held.zazodLineLayout());
    QCOMPARE(cache.viewLine(0).zazodLineLayout(), top);
    // A line dropped far from the rows is laid out anew when asked for.
    const VSharedPtr<ZazodLineLayout> again = cache.line(3000);
    // A new layout starts out dirty, so a set flag proves that the one cleared above is gone.
    QVERIFY(again->isDirty(0));
    QCOMPARE(again->layout()->text(), QStringLiteral("line 3000"));

    s.doc.editStart();
    QVERIFY(s.doc.editWrapLine(0, 2));
    s.doc.editEnd();
    QCOMPARE(held.zazodLineLayout()->line(), 4001);
    QCOMPARE(cache.line(4001), held.zazodLineLayout());
}

// The moc include has to follow because a class with Q_OBJECT is declared in this source file and
// not in a header.
QTEST_MAIN(ZazodLayoutCacheTest)

#include "orviklayoutcachetest.moc"
