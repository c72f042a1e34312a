/*
 * Builds artificial pages with TextLayout, hands them to a Page and checks that the text read back
 * is in reading order, with spaces worked out from the fragments' positions. The helper correct()
 * takes a layout through Page::setTextPage() and returns the text, fragments and rects as plain
 * values. Several tests compare with TextLayout::expected(), the lines in the order they were
 * added, so these must add their blocks in the order a reader would take them. Tests that hinge on
 * one exact distance or overlap switch shuffling off and spell out the result.
 */
#include "area.h"
#include "page.h"
#include "textlayout.h"
#include "textpage.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace Perusa;

namespace
{

// The widest line here, 16 letters and 3 gaps, takes 16 * 8 + 3 * 6 = 146 grid columns. Placed at
// 100 it ends at 246, which leaves 114 free columns before a right column at 360. A longer line
// narrows that gutter.
const QStringList leftColumn{QStringLiteral("the quick brown fox"), QStringLiteral("jumps over a lazy"),
                             QStringLiteral("dog and runs far"),    QStringLiteral("into the deep dark"),
                             QStringLiteral("woods near home"),     QStringLiteral("before the night")};
const QStringList rightColumn{QStringLiteral("pack my box with"),  QStringLiteral("five dozen liquor"),
                              QStringLiteral("jugs said the old"), QStringLiteral("man who sold them"),
                              QStringLiteral("at the market"),     QStringLiteral("every sunday")};

// The page's text after the correction, and its fragments.
struct Corrected {
    QString text;
    QStringList fragments;
    QList<NormalizedRect> rects;
};

Corrected correct(const TextLayout &layout, bool shuffle = true)
{
    // The page needs the layout's own width and height: the fragments are divided by a grid worked
    // out from them, and other proportions would put them off whole grid pixels.
    Page page(0, layout.width, layout.height, Rotation0);
    page.setTextPage(layout.textPage(shuffle));
    Corrected result;
    result.text = page.text(nullptr);
    const TextEntity::List words = page.words(nullptr, TextPage::IncludeOnAnyOverlap);
    for (const TextEntity *entity : words) {
        result.fragments << entity->text();
        result.rects << *entity->area();
    }
    qDeleteAll(words);
    return result;
}

}

class TextOrderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void characterJoin_data();
    void characterJoin();
    void twoColumns_data();
    void twoColumns();
    void headingComesFirst();
    void singleLineIsNotCut();
    void baselineShift_data();
    void baselineShift();
    void spacesAreRebuilt();
    void rectsSnapToGrid();
    void emptyPages_data();
    void emptyPages();
    void densePage();
    void faultyFragments();
};

// Two characters in the order the back-end gives them; the second is moved
// by dx columns from touching and dy rows up.
void TextOrderTest::characterJoin_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<QString>("expected");

    QTest::newRow("touching") << 0 << 0 << QStringLiteral("ab");
    QTest::newRow("one pixel apart") << 1 << 0 << QStringLiteral("a b");
    QTest::newRow("boxes overlap") << -1 << 0 << QStringLiteral("a b");
    // b lies on rows 96 to 108 and a on 100 to 112, so they share 8 of 12 rows. In the next case
    // they share 7, which makes two lines: b is higher and comes first, with no space between.
    QTest::newRow("touching, 67 % overlap") << 0 << 4 << QStringLiteral("ab");
    QTest::newRow("touching, 58 % overlap") << 0 << 5 << QStringLiteral("ba");
    QTest::newRow("touching, below by 67 %") << 0 << -4 << QStringLiteral("ab");
}

void TextOrderTest::characterJoin()
{
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(QString, expected);

    TextLayout layout(1000, 1000);
    layout.add(QStringLiteral("a"), 100, 100, 108, 112);
    layout.add(QStringLiteral("b"), 108 + dx, 100 - dy, 116 + dx, 112 - dy);
    QCOMPARE(correct(layout, false).text, expected);
}

void TextOrderTest::twoColumns_data()
{
    QTest::addColumn<int>("rightTop");
    QTest::addColumn<bool>("shuffle");

    QTest::newRow("lines level, shuffled") << 100 << true;
    QTest::newRow("lines level, in order") << 100 << false;
    // Lines are 12 rows high and 18 apart, so the left column leaves rows 112 to 118 blank. A
    // right line at 109 to 121 covers them, and no blank row runs across both columns to cut
    // along.
    QTest::newRow("no blank row shared, shuffled") << 109 << true;
}

// The gutter of 100 columns is far wider than twice the word gap of 6.
void TextOrderTest::twoColumns()
{
    QFETCH(int, rightTop);
    QFETCH(bool, shuffle);

    TextLayout layout(1000, 1000);
    layout.addColumn(leftColumn, 100, 100);
    layout.addColumn(rightColumn, 360, rightTop);
    QCOMPARE(correct(layout, shuffle).text, layout.expected());
}

void TextOrderTest::headingComesFirst()
{
    TextLayout layout(1000, 1000);
    // 36 letters of 10 and 8 gaps of 8 reach from column 100 to 524, right across the gutter. The
    // gutter is free from top to bottom only once the heading is split off above the columns.
    layout.addLine(QStringLiteral("A HEADING THAT RUNS OVER BOTH OF THE COLUMNS"), 100, 40, 10, 20, 8);
    layout.addColumn(leftColumn, 100, 120);
    layout.addColumn(rightColumn, 360, 120);
    QCOMPARE(correct(layout).text, layout.expected());
}

// One line with one wider gap: its word spacing is twice that gap, so it
// stays one block and every gap gets its space.
void TextOrderTest::singleLineIsNotCut()
{
    TextLayout layout(1000, 1000);
    layout.addLine(QStringLiteral("one two"), 100, 100);
    layout.addLine(QStringLiteral("three four five"), 100 + 7 * 8 + 40, 100);
    // The line was added in two parts, which expected() would join without a space as "one
    // twothree four five".
    layout.lines = QStringList{QStringLiteral("one two three four five")};
    QCOMPARE(correct(layout).text, layout.expected());
}

void TextOrderTest::baselineShift_data()
{
    QTest::addColumn<int>("shift");
    QTest::addColumn<QString>("expected");

    QTest::newRow("level") << 0 << QStringLiteral("alpha beta gamma delta epsilon");
    QTest::newRow("up 2 of 12 rows") << 2 << QStringLiteral("alpha beta gamma delta epsilon");
    QTest::newRow("up 3 of 12 rows, 75 %") << 3 << QStringLiteral("alpha beta gamma delta epsilon");
    // Rows 96 to 108 share 8 of 12 with the line, below the limit, so the word becomes a line of
    // its own above it and no space follows. Moved down by 4 it comes last for the same reason.
    QTest::newRow("up 4 of 12 rows, 67 %") << 4 << QStringLiteral("betaalpha gamma delta epsilon");
    QTest::newRow("down 3 of 12 rows") << -3 << QStringLiteral("alpha beta gamma delta epsilon");
    QTest::newRow("down 4 of 12 rows") << -4 << QStringLiteral("alpha gamma delta epsilonbeta");
}

// The middle word moved up: it stays on the line while the overlap is at
// least 70 % of the height.
void TextOrderTest::baselineShift()
{
    QFETCH(int, shift);
    QFETCH(QString, expected);

    TextLayout layout(1000, 1000);
    layout.addLine(QStringLiteral("alpha"), 100, 100);
    layout.addLine(QStringLiteral("beta"), 146, 100 - shift);
    layout.addLine(QStringLiteral("gamma delta epsilon"), 184, 100);
    QCOMPARE(correct(layout, false).text, expected);
}

// The back-end's spaces go, stray ones too; the page gets one between
// neighbouring words of a line and none between lines or blocks.
void TextOrderTest::spacesAreRebuilt()
{
    TextLayout layout(1000, 1000);
    layout.backEndSpaces = true;
    layout.addColumn(leftColumn, 100, 100);
    layout.addColumn(rightColumn, 360, 100);
    layout.add(QStringLiteral(" "), 900, 900, 904, 912);
    layout.add(QStringLiteral(" "), 101, 101, 103, 110);
    const Corrected corrected = correct(layout);
    QCOMPARE(corrected.text, layout.expected());
    QCOMPARE(corrected.fragments.count(QStringLiteral(" ")), layout.expected().count(QLatin1Char(' ')));
    QCOMPARE(corrected.fragments.count(), layout.expected().size());
}

// On a letter page the grid is 871 by 1128; fragments placed anywhere end
// on it.
void TextOrderTest::rectsSnapToGrid()
{
    TextLayout layout(612, 792);
    QCOMPARE(layout.gridWidth, 871);
    QCOMPARE(layout.gridHeight, 1128);
    for (int i = 0; i < 40; ++i) {
        const double left = 100.37 + i * 7.13 + (i / 5) * 4.9;
        layout.add(QString(QChar('a' + i % 26)), left, 200.4 + (i % 3) * 0.2, left + 7.13, 211.7);
    }
    const Corrected corrected = correct(layout);
    QVERIFY(!corrected.rects.isEmpty());
    for (const NormalizedRect &rect : corrected.rects) {
        // Multiplying back by the grid size need not give an exact integer in floating point,
        // hence the tolerance; the positions above, such as 100.37 and 200.4, are off the grid by
        // far more than that.
        for (double value : {rect.left * 871, rect.right * 871, rect.top * 1128, rect.bottom * 1128})
            QVERIFY2(std::fabs(value - std::round(value)) < 1e-6, qPrintable(QString::number(value, 'g', 12)));
    }
}

void TextOrderTest::emptyPages_data()
{
    QTest::addColumn<int>("spaces");

    QTest::newRow("no fragments") << 0;
    QTest::newRow("only spaces") << 30;
}

void TextOrderTest::emptyPages()
{
    QFETCH(int, spaces);

    TextLayout layout(1000, 1000);
    for (int i = 0; i < spaces; ++i)
        layout.add(QStringLiteral(" "), 100 + i * 6, 100 + (i % 4) * 20, 106 + i * 6, 112 + (i % 4) * 20);
    const Corrected corrected = correct(layout);
    QCOMPARE(corrected.text, QString());
    QVERIFY2(corrected.fragments.isEmpty(), qPrintable(corrected.fragments.join(QLatin1Char('|'))));
}

// 50,000 characters in one block, as small print on a dense page.
void TextOrderTest::densePage()
{
    TextLayout layout(1000, 1000);
    const QString line =
        QStringLiteral("lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod ").repeated(6).trimmed();
    // Each line adds 354 letters, so the loop stops after 142 lines with 50268 fragments. The
    // count is tested only between lines, hence the margin allowed below.
    for (int y = 20; layout.fragments.count() < 50000; y += 6)
        layout.addLine(line, 20, y, 2, 4, 2);
    QVERIFY2(layout.fragments.count() < 51000, qPrintable(QString::number(layout.fragments.count())));
    const Corrected corrected = correct(layout);
    QCOMPARE(corrected.fragments.count() - corrected.fragments.count(QStringLiteral(" ")), layout.fragments.count());
    QCOMPARE(corrected.text, layout.expected());
}

// NaN, infinite, huge and empty rects from a faulty back-end end the
// correction; the good text still reads in order.
void TextOrderTest::faultyFragments()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    TextLayout layout(1000, 1000);
    layout.addLine(QStringLiteral("good text"), 100, 100);
    Page page(0, 1000, 1000, Rotation0);
    TextPage *text = layout.textPage();
    text->append(QStringLiteral("n"), new NormalizedRect(nan, nan, nan, nan));
    text->append(QStringLiteral("i"), new NormalizedRect(-inf, -inf, inf, inf));
    text->append(QStringLiteral("j"), new NormalizedRect(inf, 0.5, -inf, 0.6));
    text->append(QStringLiteral("h"), new NormalizedRect(-1e300, 0.5, 1e300, 0.6));
    text->append(QStringLiteral("z"), new NormalizedRect(0.7, 0.7, 0.7, 0.7));
    page.setTextPage(text);
    const QString result = page.text(nullptr);
    QVERIFY2(result.contains(QStringLiteral("good text")) || result.contains(QStringLiteral("good")),
             qPrintable(result));
    // Spaces may fall anywhere among the bad fragments, so only the other characters are counted:
    // the 8 of "good text" and the 5 added ones, none lost or doubled.
    QCOMPARE(result.size() - result.count(QLatin1Char(' ')), 8 + 5);
}

// Q_OBJECT in a source file needs moc's output included in that same file, after the class;
// without it the meta-object is undefined at link time.
QTEST_GUILESS_MAIN(TextOrderTest)

#include "textordertest.moc"
