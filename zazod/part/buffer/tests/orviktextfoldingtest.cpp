/*
 * Checks the tree of folding ranges kept over a text buffer: how ranges nest, which of them hide
 * lines, how buffer lines map to visible lines, and how the tree is exported and imported. Most
 * tests build a 100-line buffer with one folding object, add ranges, then compare debugDump(),
 * which shows both the whole tree and the list of folded ranges that take effect. A signal spy
 * counts change signals where it matters that an operation emits once or stays silent. Ids
 * returned by newFoldingRange() are the handles for later calls, and -1 marks a refused range.
 */
#include "orviktextbuffer.h"
#include "orviktextfolding.h"
#include "textbufferfixture.h"

#include "pennatest.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace Zazod;
using Penna::Cursor;
using Penna::Range;

typedef QVector<Range> Ranges;
// Data columns hold values of this type, so it has to be known to Qt's metatype system for
// addColumn() and QFETCH to work.
Q_DECLARE_METATYPE(Ranges)
typedef QVector<qint64> Ids;
Q_DECLARE_METATYPE(Ids)

// A buffer of 100 lines "line 0" ... "line 99" and one folding object on it.
class FoldingFixture
{
public:
    // The buffer is filled before the folding object is created, so that object starts on 100
    // lines and does not see the filling as edits.
    FoldingFixture()
        : buffer(nullptr)
    {
        QStringList lines;
        for (int i = 0; i < 100; ++i)
            lines << QStringLiteral("line %1").arg(i);
        TextBufferFixture::fill(buffer, lines);
        folding.reset(new TextFolding(buffer));
    }
    // Declared before folding, so it is constructed first and destroyed last: the folding object
    // refers to this buffer and must not outlive it.
    TextBuffer buffer;
    std::unique_ptr<TextFolding> folding;
};

class TextFoldingTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void nesting_data();
    void nesting();
    void lineMapping_data();
    void lineMapping();
    void nothingFolded();
    void foldingOverAFoldedInnerRange();
    void unfolding_data();
    void unfolding();
    void unknownIds();
    void rangesStartingOnLine();
    void ensureLineIsVisible();
    void rangesFollowEdits();
    void clearDropsEverything();
    void exportAndImport();
    void importSkipsBadEntries();
    void idsStartAgainAfterOverflow();
};

void TextFoldingTest::nesting_data()
{
    // Ranges are added in the order given. The ids column holds the expected result for each, with
    // -1 for a refusal, and tree is the dump afterwards.
    QTest::addColumn<Ranges>("ranges");
    QTest::addColumn<Ids>("ids");
    QTest::addColumn<QString>("tree");

    // In a dump a range reads "[start flags children end]". Without flags the two spaces around
    // the empty place remain, hence "[12:0  15:0]" with a double space. Flags show as p for kept
    // when unfolded and f for folded.
    QTest::newRow("inner range nests") << Ranges{{10, 0, 20, 0}, {12, 0, 15, 0}} << Ids{0, 1}
                                       << "[10:0  [12:0  15:0] 20:0]";
    // Nesting does not depend on the order of creation: the range 5 to 25 comes last, with id 2,
    // and still takes the existing range 10 to 20, with its child, inside itself.
    QTest::newRow("outer range becomes the parent") << Ranges{{10, 0, 20, 0}, {12, 0, 15, 0}, {5, 0, 25, 0}}
                                                    << Ids{0, 1, 2} << "[5:0  [10:0  [12:0  15:0] 20:0] 25:0]";
    QTest::newRow("crossing range refused") << Ranges{{10, 0, 20, 0}, {15, 0, 25, 0}} << Ids{0, -1} << "[10:0  20:0]";
    QTest::newRow("crossing from the left refused")
        << Ranges{{10, 0, 20, 0}, {5, 0, 15, 0}} << Ids{0, -1} << "[10:0  20:0]";
    // The crossing check has to work at the level where the range would land: 15 to 25 fits into
    // the outer range 0 to 50 but crosses its child 10 to 20, so it is refused.
    QTest::newRow("crossing inside a parent refused")
        << Ranges{{0, 0, 50, 0}, {10, 0, 20, 0}, {15, 0, 25, 0}} << Ids{0, 1, -1} << "[0:0  [10:0  20:0] 50:0]";
    QTest::newRow("the same range twice: the second is the parent")
        << Ranges{{10, 0, 20, 0}, {10, 0, 20, 0}} << Ids{0, 1} << "[10:0  [10:0  20:0] 20:0]";
    // Sharing only an end point is not crossing. Siblings are sorted by position, not by id: the
    // range 20 to 30 was created first but is dumped second.
    QTest::newRow("touching ranges are siblings")
        << Ranges{{20, 0, 30, 0}, {10, 0, 20, 0}} << Ids{0, 1} << "[10:0  20:0] [20:0  30:0]";
    QTest::newRow("a shared start goes inside the longer range")
        << Ranges{{10, 0, 30, 0}, {10, 0, 20, 0}} << Ids{0, 1} << "[10:0  [10:0  20:0] 30:0]";
    // The new range takes over just the siblings it encloses. 10 to 12 and 14 to 16 become
    // children of 9 to 20, while 30 to 31 stays beside it.
    QTest::newRow("a range around two siblings")
        << Ranges{{10, 0, 12, 0}, {14, 0, 16, 0}, {30, 0, 31, 0}, {9, 0, 20, 0}} << Ids{0, 1, 2, 3}
        << "[9:0  [10:0  12:0] [14:0  16:0] 20:0] [30:0  31:0]";
    QTest::newRow("invalid range refused") << Ranges{Range::invalid()} << Ids{-1} << "";
    QTest::newRow("empty range refused") << Ranges{{4, 2, 4, 2}} << Ids{-1} << "";
    // The last line of the fixture is 99, so an end at (100, 0) lies outside the text.
    QTest::newRow("range past the text refused") << Ranges{{90, 0, 100, 0}} << Ids{-1} << "";
    QTest::newRow("negative column refused") << Ranges{{3, -1, 5, 0}} << Ids{-1} << "";
    // The empty range in the middle is refused without using up a number, so the next accepted
    // range gets 1 and not 2.
    QTest::newRow("refusals use no id") << Ranges{{1, 0, 2, 0}, {4, 2, 4, 2}, {3, 0, 4, 0}} << Ids{0, -1, 1}
                                        << "[1:0  2:0] [3:0  4:0]";
}

void TextFoldingTest::nesting()
{
    QFETCH(Ranges, ranges);
    QFETCH(Ids, ids);
    QFETCH(QString, tree);

    FoldingFixture f;
    QSignalSpy changed(f.folding.get(), &TextFolding::foldingRangesChanged);
    Ids got;
    for (const Range &r : ranges)
        got.append(f.folding->newFoldingRange(r));
    QCOMPARE(got, ids);
    // No range is created folded here, so the folded list after the tree is empty in every row.
    QCOMPARE(f.folding->debugDump(), QStringLiteral("tree %1 - folded ").arg(tree));
    // One signal for each accepted range and none for a refused one.
    QCOMPARE(changed.count(), int(std::count_if(ids.cbegin(), ids.cend(), [](qint64 id) { return id >= 0; })));
    for (int i = 0; i < ranges.size(); ++i) {
        if (ids.at(i) >= 0)
            QCOMPARE(f.folding->foldingRange(ids.at(i)), ranges.at(i));
    }
}

void TextFoldingTest::lineMapping_data()
{
    QTest::addColumn<Ranges>("folded");
    QTest::addColumn<int>("visibleLines");
    // Both mapping columns are flat lists of pairs. The loops read entries i and i + 1, so the
    // number of values must be even.
    QTest::addColumn<QVector<int>>("lineToVisible"); // pairs: line, visible line
    QTest::addColumn<QVector<int>>("visibleToLine"); // pairs: visible line, line

    QTest::newRow("one fold") << Ranges{{10, 0, 20, 0}} << 90
                              << QVector<int>{15, 10, 30, 20, 10, 10, 20, 10, 21, 11, 0, 0}
                              << QVector<int>{20, 30, 10, 10, 11, 21, 0, 0, 89, 99};
    QTest::newRow("two folds") << Ranges{{10, 0, 20, 0}, {30, 5, 35, 0}} << 85
                               << QVector<int>{31, 20, 35, 20, 36, 21, 25, 15} << QVector<int>{20, 30, 21, 36, 15, 25};
    QTest::newRow("fold at the top") << Ranges{{0, 3, 4, 0}} << 96 << QVector<int>{0, 0, 3, 0, 5, 1}
                                     << QVector<int>{1, 5, 0, 0};
}

void TextFoldingTest::lineMapping()
{
    QFETCH(Ranges, folded);
    QFETCH(int, visibleLines);
    QFETCH(QVector<int>, lineToVisible);
    QFETCH(QVector<int>, visibleToLine);

    FoldingFixture f;
    for (const Range &r : folded) {
        const qint64 id = f.folding->newFoldingRange(r, TextFolding::IsFolded);
        QVERIFY2(id >= 0, qPrintable(QStringLiteral("folding [(%1, %2) -> (%3, %4)] returned id %5")
                                         .arg(r.start().line())
                                         .arg(r.start().column())
                                         .arg(r.end().line())
                                         .arg(r.end().column())
                                         .arg(id)));
    }
    QCOMPARE(f.folding->visibleLines(), visibleLines);
    for (int i = 0; i < lineToVisible.size(); i += 2)
        QVERIFY2(f.folding->lineToVisibleLine(lineToVisible.at(i)) == lineToVisible.at(i + 1),
                 qPrintable(QStringLiteral("line %1 shows as %2, expected %3")
                                .arg(lineToVisible.at(i))
                                .arg(f.folding->lineToVisibleLine(lineToVisible.at(i)))
                                .arg(lineToVisible.at(i + 1))));
    for (int i = 0; i < visibleToLine.size(); i += 2)
        QVERIFY2(f.folding->visibleLineToLine(visibleToLine.at(i)) == visibleToLine.at(i + 1),
                 qPrintable(QStringLiteral("visible line %1 is line %2, expected %3")
                                .arg(visibleToLine.at(i))
                                .arg(f.folding->visibleLineToLine(visibleToLine.at(i)))
                                .arg(visibleToLine.at(i + 1))));

    // Hidden exactly after a folded range's start line, up to its end line.
    for (int line = 0; line < 100; ++line) {
        bool hidden = false;
        for (const Range &r : folded)
            hidden = hidden || (r.start().line() < line && line <= r.end().line());
        // Preset to a value that looks like an id, so the check below fails if isLineVisible()
        // leaves it alone: for a visible line it must write a negative value, for a hidden one the
        // id of a range.
        qint64 id = 7;
        QCOMPARE(f.folding->isLineVisible(line, &id), !hidden);
        QCOMPARE(id >= 0, hidden);
    }
}

void TextFoldingTest::nothingFolded()
{
    FoldingFixture f;
    // The range exists but is not folded, so it must hide nothing and the mappings must be the
    // identity. The id preset to 5 has to be reset to -1.
    f.folding->newFoldingRange(Range(10, 0, 20, 0));
    qint64 id = 5;
    QVERIFY(f.folding->isLineVisible(15, &id));
    QCOMPARE(id, qint64(-1));
    QCOMPARE(f.folding->visibleLines(), 100);
    QCOMPARE(f.folding->lineToVisibleLine(42), 42);
    QCOMPARE(f.folding->visibleLineToLine(42), 42);
}

void TextFoldingTest::foldingOverAFoldedInnerRange()
{
    FoldingFixture f;
    const qint64 inner = f.folding->newFoldingRange(Range(12, 0, 15, 0),
                                                    TextFolding::IsFolded | TextFolding::KeepWhenUnfolded);
    // Created around a range that is already folded. The outer range itself is unfolded, so the
    // inner one still hides its lines and stays in the folded list.
    const qint64 outer = f.folding->newFoldingRange(Range(10, 0, 20, 0), TextFolding::KeepWhenUnfolded);
    QCOMPARE(f.folding->debugDump(), QStringLiteral("tree [10:0 p [12:0 pf 15:0] 20:0] - folded [12:0 pf 15:0]"));

    QSignalSpy changed(f.folding.get(), &TextFolding::foldingRangesChanged);
    QVERIFY(f.folding->foldRange(outer));
    QCOMPARE(changed.count(), 1);
    // The folded list holds just the outermost folded ranges. The inner range keeps its f in the
    // tree but leaves the list, because its lines are already hidden by the outer one.
    QCOMPARE(f.folding->debugDump(), QStringLiteral("tree [10:0 pf [12:0 pf 15:0] 20:0] - folded [10:0 pf 20:0]"));
    QCOMPARE(f.folding->visibleLines(), 90);

    // Folding the inner range again, or a range inside the folded outer one,
    // changes no folded list and emits nothing.
    QVERIFY(f.folding->foldRange(inner));
    // Creating this range emits a signal, since the tree changes. Folding it afterwards only sets
    // its flag, since it sits inside a folded range and no visible line changes.
    const qint64 hiddenOne = f.folding->newFoldingRange(Range(17, 0, 18, 0));
    QVERIFY(f.folding->foldRange(hiddenOne));
    QCOMPARE(changed.count(), 2); // the new range itself
    QCOMPARE(f.folding->debugDump(),
             QStringLiteral("tree [10:0 pf [12:0 pf 15:0] [17:0 f 18:0] 20:0] - folded [10:0 pf 20:0]"));

    QVERIFY(f.folding->unfoldRange(outer));
    // Unfolding the outer range brings its folded children back into the list. They hide 13 to 15
    // and 18, four lines, so 96 of 100 are visible.
    QCOMPARE(f.folding->debugDump(),
             QStringLiteral("tree [10:0 p [12:0 pf 15:0] [17:0 f 18:0] 20:0] - folded [12:0 pf 15:0] [17:0 f 18:0]"));
    QCOMPARE(f.folding->visibleLines(), 96);
}

void TextFoldingTest::unfolding_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("remove");
    QTest::addColumn<QString>("tree");
    QTest::addColumn<int>("emitted");

    // Unfolding a range that is not folded, with no removal asked, succeeds but changes nothing
    // and emits nothing.
    QTest::newRow("unfolded, kept") << 0 << false << "[10:0  [12:0  15:0] 20:0] [30:0  31:0]" << 0;
    // Without KeepWhenUnfolded a range lives only while it is folded. Unfolding deletes it, and
    // its child takes its place at the top level.
    QTest::newRow("folded without keep: deleted, children move up")
        << int(TextFolding::IsFolded) << false << "[12:0  15:0] [30:0  31:0]" << 1;
    QTest::newRow("folded with keep: stays unfolded") << int(TextFolding::IsFolded | TextFolding::KeepWhenUnfolded)
                                                      << false << "[10:0 p [12:0  15:0] 20:0] [30:0  31:0]" << 1;
    // The remove argument overrides the keep flag, and it also works on a range that is not
    // folded.
    QTest::newRow("remove asked: deleted though kept")
        << int(TextFolding::KeepWhenUnfolded) << true << "[12:0  15:0] [30:0  31:0]" << 1;
    QTest::newRow("remove of an unfolded range") << 0 << true << "[12:0  15:0] [30:0  31:0]" << 1;
}

void TextFoldingTest::unfolding()
{
    QFETCH(int, flags);
    QFETCH(bool, remove);
    QFETCH(QString, tree);
    QFETCH(int, emitted);

    FoldingFixture f;
    const qint64 id = f.folding->newFoldingRange(Range(10, 0, 20, 0), TextFolding::FoldingRangeFlags(flags));
    const qint64 child = f.folding->newFoldingRange(Range(12, 0, 15, 0));
    // An unrelated sibling, there to show that children moving up land in front of it and that it
    // is not disturbed.
    f.folding->newFoldingRange(Range(30, 0, 31, 0));
    QSignalSpy changed(f.folding.get(), &TextFolding::foldingRangesChanged);

    QVERIFY(f.folding->unfoldRange(id, remove));
    QCOMPARE(f.folding->debugDump(), QStringLiteral("tree %1 - folded ").arg(tree));
    QCOMPARE(changed.count(), emitted);
    QCOMPARE(f.folding->foldingRange(child), Range(12, 0, 15, 0));
    const bool gone = !tree.startsWith(QLatin1String("[10:0"));
    QCOMPARE(f.folding->foldingRange(id), gone ? Range::invalid() : Range(10, 0, 20, 0));

    // The lifted child is an ordinary top-level range now.
    QVERIFY(f.folding->foldRange(child));
    // In every row the outer range is not folded by now, so only the child hides lines: 13 to 15,
    // leaving 97.
    QCOMPARE(f.folding->visibleLines(), 97);
}

void TextFoldingTest::unknownIds()
{
    FoldingFixture f;
    const qint64 id = f.folding->newFoldingRange(Range(1, 0, 2, 0));
    // Ids are given out in ascending order and only one range exists, so id + 1 has not been
    // handed out yet.
    QVERIFY(!f.folding->foldRange(id + 1));
    QVERIFY(!f.folding->unfoldRange(-1));
    QCOMPARE(f.folding->foldingRange(42), Range::invalid());
    QVERIFY(f.folding->unfoldRange(id, true));
    QVERIFY2(!f.folding->unfoldRange(id, true), "a removed range is unknown");
    QVERIFY(!f.folding->foldRange(id));
}

void TextFoldingTest::rangesStartingOnLine()
{
    FoldingFixture f;
    const qint64 a = f.folding->newFoldingRange(Range(5, 0, 30, 0));
    const qint64 b = f.folding->newFoldingRange(Range(10, 0, 20, 0), TextFolding::IsFolded);
    const qint64 c = f.folding->newFoldingRange(Range(10, 4, 12, 0), TextFolding::KeepWhenUnfolded);
    const qint64 d = f.folding->newFoldingRange(Range(12, 0, 14, 0));
    f.folding->newFoldingRange(Range(40, 0, 41, 0));

    typedef QVector<QPair<qint64, TextFolding::FoldingRangeFlags>> List;
    QCOMPARE(f.folding->foldingRangesStartingOnLine(10),
             List({{b, TextFolding::IsFolded}, {c, TextFolding::KeepWhenUnfolded}}));
    QCOMPARE(f.folding->foldingRangesStartingOnLine(12), List({{d, TextFolding::FoldingRangeFlags()}}));
    QCOMPARE(f.folding->foldingRangesStartingOnLine(5), List({{a, TextFolding::FoldingRangeFlags()}}));
    QCOMPARE(f.folding->foldingRangesStartingOnLine(11).size(), 0);
    QCOMPARE(f.folding->foldingRangesStartingOnLine(99).size(), 0);
}

void TextFoldingTest::ensureLineIsVisible()
{
    FoldingFixture f;
    const qint64 inner = f.folding->newFoldingRange(Range(12, 0, 15, 0),
                                                    TextFolding::IsFolded | TextFolding::KeepWhenUnfolded);
    f.folding->newFoldingRange(Range(10, 0, 20, 0), TextFolding::IsFolded);
    f.folding->newFoldingRange(Range(50, 0, 60, 0), TextFolding::IsFolded);
    f.folding->ensureLineIsVisible(13);
    QVERIFY(f.folding->isLineVisible(13));
    QCOMPARE(f.folding->debugDump(), QStringLiteral("tree [12:0 p 15:0] [50:0 f 60:0] - folded [50:0 f 60:0]"));
    QCOMPARE(f.folding->foldingRange(inner), Range(12, 0, 15, 0));
}

void TextFoldingTest::rangesFollowEdits()
{
    FoldingFixture f;
    const qint64 id = f.folding->newFoldingRange(Range(10, 2, 20, 0), TextFolding::IsFolded);
    f.buffer.wrapLine(Cursor(0, 0));
    f.buffer.insertText(Cursor(11, 2), QStringLiteral("xx"));
    QCOMPARE(f.folding->foldingRange(id), Range(11, 4, 21, 0));
    QCOMPARE(f.folding->lineToVisibleLine(30), 20);
}

void TextFoldingTest::clearDropsEverything()
{
    FoldingFixture f;
    f.folding->newFoldingRange(Range(1, 0, 3, 0));
    f.folding->newFoldingRange(Range(5, 0, 9, 0), TextFolding::IsFolded);
    QSignalSpy changed(f.folding.get(), &TextFolding::foldingRangesChanged);
    f.buffer.clear();
    // Two ranges are dropped at once, but listeners get a single signal.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(f.folding->debugDump(), QStringLiteral("tree  - folded "));
    // A cleared buffer still has one empty line.
    QCOMPARE(f.folding->visibleLines(), 1);

    TextBufferFixture::fill(f.buffer, TextBufferFixture::numberedLines(10));
    QCOMPARE(f.folding->newFoldingRange(Range(2, 0, 4, 0)), qint64(0));

    // Clearing an empty tree emits nothing.
    f.folding->unfoldRange(0, true);
    changed.clear();
    f.folding->clear();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(f.folding->newFoldingRange(Range(2, 0, 4, 0)), qint64(0));
}

void TextFoldingTest::exportAndImport()
{
    FoldingFixture f;
    f.folding->newFoldingRange(Range(5, 1, 25, 0), TextFolding::KeepWhenUnfolded);
    f.folding->newFoldingRange(Range(10, 0, 20, 3), TextFolding::IsFolded | TextFolding::KeepWhenUnfolded);
    f.folding->newFoldingRange(Range(12, 0, 15, 0), TextFolding::IsFolded);
    f.folding->newFoldingRange(Range(30, 0, 31, 0));

    const QVariantList exported = f.folding->exportFoldingRanges();
    QCOMPARE(exported.size(), 4);
    // Parents are exported before their children, so the first entry is the outer range starting
    // at (5, 1) and the second is the range nested in it.
    const QVariantMap first = exported.first().toMap();
    QCOMPARE(first.value(QStringLiteral("startLine")).toInt(), 5);
    QCOMPARE(first.value(QStringLiteral("startColumn")).toInt(), 1);
    QCOMPARE(first.value(QStringLiteral("endLine")).toInt(), 25);
    QCOMPARE(first.value(QStringLiteral("endColumn")).toInt(), 0);
    // The numeric flags are part of the exported data: 1 stands for keep alone, 3 for keep and
    // folded together.
    QCOMPARE(first.value(QStringLiteral("flags")).toInt(), 1);
    QCOMPARE(exported.at(1).toMap().value(QStringLiteral("flags")).toInt(), 3);

    // A second folding object on the same buffer. It must end up with the same tree and folded
    // list, and exporting it again must give the same data.
    TextFolding other(f.buffer);
    other.importFoldingRanges(exported);
    QCOMPARE(other.debugDump(), f.folding->debugDump());
    QCOMPARE(other.debugDump(),
             QStringLiteral("tree [5:1 p [10:0 pf [12:0 f 15:0] 20:3] 25:0] [30:0  31:0] - folded [10:0 pf 20:3]"));
    QCOMPARE(other.exportFoldingRanges(), exported);
}

void TextFoldingTest::importSkipsBadEntries()
{
    FoldingFixture f;
    QVariantMap good;
    good.insert(QStringLiteral("startLine"), 2);
    good.insert(QStringLiteral("endLine"), 4);
    // Contains bits beyond the two flags; the dump shows that just p and f are left. The columns
    // are absent too and count as 0.
    good.insert(QStringLiteral("flags"), 0xff);
    QVariantMap missingEnd;
    missingEnd.insert(QStringLiteral("startLine"), 0);
    missingEnd.insert(QStringLiteral("startColumn"), 0);
    QVariantMap outside;
    outside.insert(QStringLiteral("startLine"), 50);
    outside.insert(QStringLiteral("endLine"), 500);
    QVariantMap crossing;
    crossing.insert(QStringLiteral("startLine"), 3);
    crossing.insert(QStringLiteral("endLine"), 8);

    // Bad entries are skipped one by one and do not stop the import. The order matters for
    // crossing: 3 to 8 is refused because good, 2 to 4, is already in the tree.
    f.folding->importFoldingRanges({QStringLiteral("not a map"), missingEnd, good, outside, crossing, 17});
    QCOMPARE(f.folding->debugDump(), QStringLiteral("tree [2:0 pf 4:0] - folded [2:0 pf 4:0]"));
}

void TextFoldingTest::idsStartAgainAfterOverflow()
{
    FoldingFixture f;
    const qint64 first = f.folding->newFoldingRange(Range(1, 0, 2, 0));
    const qint64 second = f.folding->newFoldingRange(Range(3, 0, 4, 0));
    QCOMPARE(first, qint64(0));
    QCOMPARE(second, qint64(1));
    QVERIFY(f.folding->unfoldRange(first, true));
    // Removing range 0 does not free its id. Numbering goes on after the last one given out, so
    // this range gets 2 and an old id cannot suddenly refer to a new range.
    QCOMPARE(f.folding->newFoldingRange(Range(5, 0, 6, 0)), qint64(2));
}

QTEST_GUILESS_MAIN(TextFoldingTest)
#include "orviktextfoldingtest.moc"
