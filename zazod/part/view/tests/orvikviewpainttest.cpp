// The text area's painting and repaint marking, how it follows the edits of
// its document, and the marks and flash of matching brackets.

#include "orviklayoutcache.h"
#include "orvikrendererconfig.h"
#include "orviktextanimation.h"
#include "orviktextfolding.h"
#include "orviktextlayout.h"
#include "viewfixture.h"

#include <penna/movingrange.h>

#include <QFontDatabase>
#include <QImage>
#include <QSignalSpy>

#include <functional>

using namespace ViewFixture;

namespace
{
QList<int> dirtyRows(ZazodViewInternal *area)
{
    QList<int> rows;
    for (int z = 0; z < area->cache()->viewCacheLineCount(); ++z) {
        if (area->cache()->viewLine(z).isDirty())
            rows << z;
    }
    return rows;
}

// Brackets the change with editStart() and editEnd(), so that all document calls in it form one
// edit and the view does its closing work once, after the last of them. The change runs before
// edit() returns, so callers may capture their locals by reference.
void edit(ZazodDocument *doc, const std::function<void()> &change)
{
    doc->editStart();
    change();
    doc->editEnd();
}

// Builds a line with plenty of places to wrap: words(3) gives "word0 word1 word2", without a
// trailing space.
QString words(int n)
{
    QStringList parts;
    for (int i = 0; i < n; ++i)
        parts << QStringLiteral("word%1").arg(i);
    return parts.join(QLatin1Char(' '));
}
}

// Each test puts a fresh Fixture into f and brings the view into a known state, often with a
// repaint() that leaves no row dirty. It then acts on the view or document and compares dirty
// rows, grabbed images, signals or bracket ranges. A slot ending in _data supplies the rows for
// the test it is named after.
class ViewPaintTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void rowsPastTheEnd();
    void wrappedLinePaintedFromItsFirstViewLine();
    void paintCleansRows();
    void tagLines_data();
    void tagLines();
    void tagLineOnlyShown();
    void tagsInsideAnEditShown_data();
    void tagsInsideAnEditShown();

    void nestedEditsWorkOnce();
    void editEndWithoutStartIgnored();
    void editMarks_data();
    void editMarks();
    void editElsewhereDoesNotScroll();
    void typingBringsTheCursorBack();
    void selectionChangedAfterEdit_data();
    void selectionChangedAfterEdit();

    void growAtTheEnd();
    void narrowingMovesBlockCursor();
    void heightSetsScrollMargin_data();
    void heightSetsScrollMargin();

    void bracketMarks();
    void wholeBracketExpression_data();
    void wholeBracketExpression();
    void bracketMarksOfEachView_data();
    void bracketMarksOfEachView();
    void bracketPartnerTooFar();
    void bracketFlashOnce();
    void bracketNoAnimation();
    void flashOnFoldedLine();

private:
    // Empty between tests. Where a test calls reset() with a new Fixture while one is held, the
    // new one is built before the old one is destroyed, so both exist for a moment.
    std::unique_ptr<Fixture> f;
};

// Qt Test calls this after each test function and each data row, also after a failed one, so no
// view or document lives on into the next test.
void ViewPaintTest::cleanup()
{
    f.reset();
}

void ViewPaintTest::rowsPastTheEnd()
{
    f.reset(new Fixture({QStringLiteral("one"), QStringLiteral("two")}));
    // An unusual colour, so that a match shows the configured background was painted and not some
    // default.
    const QColor background(0x12, 0x34, 0x56);
    f->view->renderer()->config()->setBackgroundColor(background);
    f->setRows(8);
    const QImage image = f->area()->grab().toImage();
    const int h = f->lineHeight();
    // The text fills rows 0 and 1. Sampling starts at row 3, at half the row's height and at the
    // left edge, middle and right edge, so a background that stops short of either side is
    // noticed. With a line height of 16, row 3 is read at y = 56.
    for (int row = 3; row < 8; ++row) {
        for (int x : {0, image.width() / 2, image.width() - 1}) {
            QCOMPARE(QColor(image.pixel(x, row * h + h / 2)), background);
        }
    }
}

// Paints a band that begins in the middle of a wrapped line and compares it pixel by pixel with
// the same band of a full grab. A painter that took the band's first row for the start of the line
// would draw the wrong words there.
void ViewPaintTest::wrappedLinePaintedFromItsFirstViewLine()
{
    f.reset(new Fixture({QStringLiteral("top"), words(40), QStringLiteral("bottom")}, 260));
    f->view->config()->setDynWordWrap(true);
    f->setRows(10);
    f->area()->updateView(true);
    const int h = f->lineHeight();
    QVERIFY2(f->area()->cache()->viewLine(3).line() == 1 && f->area()->cache()->viewLine(3).viewLine() == 2,
             "line 1 should wrap over at least three view lines");

    const QImage reference = f->area()->grab().toImage();
    // Repaint only a band that starts in the middle of the wrapped line.
    const QRect band(0, 2 * h, f->area()->width(), 2 * h);
    QImage partial(f->area()->size(), QImage::Format_ARGB32);
    // Pixels that the partial painting leaves out stay magenta and so count as differing.
    partial.fill(Qt::magenta);
    // The band's own top left corner is the target offset, so the band lands at the same
    // coordinates as in the reference image and both can be read with the same x and y.
    f->area()->render(&partial, band.topLeft(), QRegion(band), QWidget::DrawChildren);
    int differing = 0;
    // QRect::bottom() is the last row inside the rectangle, hence the <=. With a line height of 16
    // the band covers y from 32 to 63.
    for (int y = band.top(); y <= band.bottom(); ++y) {
        for (int x = 0; x < band.width(); ++x) {
            if (partial.pixel(x, y) != reference.pixel(x, y))
                ++differing;
        }
    }
    QCOMPARE(differing, 0);
}

void ViewPaintTest::paintCleansRows()
{
    f.reset(new Fixture(numberedLines(20)));
    f->setRows(6);
    f->view->tagAll();
    f->area()->updateView(true);
    // Without a dirty row at this point the last check would pass even if painting cleaned
    // nothing.
    QVERIFY2(!dirtyRows(f->area()).isEmpty(), "no row is marked dirty");
    // repaint() paints at once, whereas update() would only queue the painting for the event loop.
    f->area()->repaint();
    QCOMPARE(dirtyRows(f->area()), QList<int>());
}

void ViewPaintTest::tagLines_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("shown");
    // Start at line 20, 6 rows shown.
    QTest::newRow("wholly before the start") << 5 << 19 << false;
    QTest::newRow("more than a screen below") << 40 << 45 << false;
    QTest::newRow("shown") << 22 << 23 << true;
    QTest::newRow("overlapping the start") << 10 << 20 << true;
}

// The return value of tagLines() tells whether some line of the range is in view. For a range out
// of view no row may be marked either.
void ViewPaintTest::tagLines()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(bool, shown);
    f.reset(new Fixture(numberedLines(60)));
    f->setRows(6);
    Penna::Cursor start(20, 0);
    f->area()->scrollPos(start, true);
    QCOMPARE(f->area()->startLine(), 20);
    // Scrolling may leave rows dirty; painting them first makes sure that a dirty row found below
    // comes from tagLines().
    f->area()->repaint();

    QCOMPARE(f->area()->tagLines(first, last, true), shown);
    if (!shown)
        QCOMPARE(dirtyRows(f->area()), QList<int>());
}

void ViewPaintTest::tagLineOnlyShown()
{
    f.reset(new Fixture(numberedLines(60)));
    f->setRows(6);
    f->area()->repaint();
    QVERIFY(f->area()->tagLine(Penna::Cursor(2, 0)));
    QCOMPARE(dirtyRows(f->area()), QList<int>{2});
    QVERIFY(!f->area()->tagLine(Penna::Cursor(30, 0)));
    QVERIFY(!f->area()->tagLine(Penna::Cursor(99, 0)));
}

void ViewPaintTest::tagsInsideAnEditShown_data()
{
    QTest::addColumn<int>("editLine");
    QTest::addColumn<bool>("removeLine");
    QTest::addColumn<int>("taggedLine");
    // Ten rows shown from line 0; the tagged line counts after the edit.
    QTest::newRow("tagged below the edit") << 1 << false << 6;
    QTest::newRow("tagged on the edited line") << 3 << false << 3;
    QTest::newRow("line removed above the tagged one") << 2 << true << 5;
}

// Lines tagged while an edit runs (as the highlighting tags them at its end)
// are marked for repainting and laid out as the view shows them when the
// edit ends.
void ViewPaintTest::tagsInsideAnEditShown()
{
    QFETCH(int, editLine);
    QFETCH(bool, removeLine);
    QFETCH(int, taggedLine);
    f.reset(new Fixture(numberedLines(30)));
    f->setRows(10);
    f->area()->repaint();
    QCOMPARE(dirtyRows(f->area()), QList<int>());

    // The document is changed first and tagged second, both before editEnd(), so the view has to
    // combine the marks with line numbers that the same edit may have shifted.
    edit(f->doc.get(), [&] {
        if (removeLine)
            f->doc->removeLine(editLine);
        else
            f->doc->insertText(Penna::Cursor(editLine, 0), QStringLiteral("xyz "));
        f->area()->tagLines(taggedLine, taggedLine, true);
    });

    const QList<int> dirty = dirtyRows(f->area());
    QVERIFY2(dirty.contains(taggedLine), qPrintable(QStringLiteral("row %1 not marked").arg(taggedLine)));
    QVERIFY2(dirty.contains(editLine), qPrintable(QStringLiteral("row %1 not marked").arg(editLine)));
    for (int z = 0; z < f->area()->cache()->viewCacheLineCount(); ++z) {
        const ZazodTextLayout &row = f->area()->cache()->viewLine(z);
        QCOMPARE(row.line(), z);
        QVERIFY(!row.zazodLineLayout()->isLayoutDirty());
        QCOMPARE(row.zazodLineLayout()->layout()->text(), f->doc->line(z));
        QCOMPARE(row.zazodLineLayout()->length(), f->doc->lineLength(z));
    }
    f->area()->repaint();
    QCOMPARE(dirtyRows(f->area()), QList<int>());
    // This picture uses the layouts that the edit left behind. The second is taken after
    // everything was tagged and laid out anew, so a stale layout shows up as a difference between
    // the two.
    const QImage shown = f->area()->grab().toImage();
    f->view->tagAll();
    f->area()->updateView(true);
    QCOMPARE(shown, f->area()->grab().toImage());
}

// Only the outermost editEnd() may trigger the view's closing work, however many edits are nested
// and however many insertions they hold. The selectionChanged signal serves as the counter.
void ViewPaintTest::nestedEditsWorkOnce()
{
    f.reset(new Fixture(numberedLines(10)));
    f->view->setSelection(Penna::Range(1, 0, 1, 4));
    // Created after setSelection(), so that the signal from selecting is not counted.
    QSignalSpy changed(f->view, &Penna::View::selectionChanged);
    f->doc->editStart();
    f->doc->editStart();
    f->doc->insertText(Penna::Cursor(1, 0), QStringLiteral("x"));
    f->doc->editEnd();
    // The inner editEnd() only takes the nesting from two to one, so nothing may be emitted yet.
    QCOMPARE(changed.count(), 0);
    f->doc->insertText(Penna::Cursor(2, 0), QStringLiteral("y"));
    f->doc->editEnd();
    QCOMPARE(changed.count(), 1);
}

void ViewPaintTest::editEndWithoutStartIgnored()
{
    f.reset(new Fixture(numberedLines(10)));
    // With a selection in place, the end of a real edit emits selectionChanged. A count of zero
    // therefore shows that the stray call was ignored.
    f->view->setSelection(Penna::Range(1, 0, 1, 4));
    f->area()->repaint();
    QSignalSpy changed(f->view, &Penna::View::selectionChanged);
    // Goes straight to the area, past the document, because a matching editStart() is exactly what
    // has to be absent.
    f->area()->editEnd(0, 5, true);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(dirtyRows(f->area()), QList<int>());
}

void ViewPaintTest::editMarks_data()
{
    QTest::addColumn<int>("startLine");
    QTest::addColumn<int>("editLine");
    QTest::addColumn<bool>("newLine");
    QTest::addColumn<int>("firstDirty");
    // When true, the rows below firstDirty are expected dirty as well, including rows past the end
    // of the text.
    QTest::addColumn<bool>("toEnd");
    // firstDirty -1: every shown row.
    QTest::newRow("one line changed") << 0 << 3 << false << 3 << false;
    QTest::newRow("line added below the top") << 0 << 3 << true << 3 << true;
    QTest::newRow("line added above the top") << 10 << 4 << true << -1 << true;
    QTest::newRow("line added at the top") << 10 << 10 << true << -1 << true;
}

// Derives the expected rows from the cache after the edit, so the test does not depend on how many
// rows the cache holds beyond the visible ones.
void ViewPaintTest::editMarks()
{
    QFETCH(int, startLine);
    QFETCH(int, editLine);
    QFETCH(bool, newLine);
    QFETCH(int, firstDirty);
    QFETCH(bool, toEnd);
    f.reset(new Fixture(numberedLines(40)));
    f->setRows(8);
    Penna::Cursor start(startLine, 0);
    f->area()->scrollPos(start, true);
    // The cursor away from the edit, on a shown line.
    f->view->setCursorPosition(Penna::Cursor(startLine + 7, 0));
    // Scrolling and moving the cursor mark rows too; these are painted away so that only the
    // edit's marks remain.
    f->area()->repaint();
    QCOMPARE(dirtyRows(f->area()), QList<int>());

    edit(f->doc.get(), [&]() {
        if (newLine)
            f->doc->insertText(Penna::Cursor(editLine, 2), QStringLiteral("a\nb"));
        else
            f->doc->insertText(Penna::Cursor(editLine, 2), QStringLiteral("ab"));
    });

    QList<int> expected;
    for (int z = 0; z < f->area()->cache()->viewCacheLineCount(); ++z) {
        const int line = f->area()->cache()->viewLine(z).line();
        // Rows past the text have line -1, which is never greater than firstDirty, so they need a
        // condition of their own. For firstDirty 3 without toEnd only row 3 is expected; with
        // toEnd it is row 3 and all rows after it.
        if (firstDirty == -1 || line == firstDirty || (toEnd && line > firstDirty) || (toEnd && line == -1))
            expected << z;
    }
    QCOMPARE(dirtyRows(f->area()), expected);
}

void ViewPaintTest::editElsewhereDoesNotScroll()
{
    f.reset(new Fixture(numberedLines(80)));
    f->setRows(6);
    f->view->setCursorPosition(Penna::Cursor(50, 0));
    const int top = f->area()->startLine();
    QVERIFY2(top > 40, qPrintable(QStringLiteral("start line %1").arg(top)));

    ZazodView *other = new ZazodView(f->doc.get(), nullptr);
    other->resize(400, 300);
    other->setCursorPosition(Penna::Cursor(2, 0));
    // The edit is made while the other view is active, so f->view only looks on and has no reason
    // to scroll to its own cursor.
    f->doc->setActiveView(other);
    edit(f->doc.get(), [&]() { f->doc->insertText(Penna::Cursor(2, 0), QStringLiteral("from the other view\n")); });
    // The same text stays in sight: the start follows the inserted line.
    QCOMPARE(f->area()->startLine(), top + 1);
    // The inserted text ends with a newline, so exactly one line is added above and the cursor's
    // line goes from 50 to 51.
    QCOMPARE(f->view->cursorPosition(), Penna::Cursor(51, 0));
}

void ViewPaintTest::typingBringsTheCursorBack()
{
    f.reset(new Fixture(numberedLines(80)));
    f->setRows(6);
    f->view->setCursorPosition(Penna::Cursor(3, 2));
    Penna::Cursor far(60, 0);
    f->area()->scrollPos(far, true);
    QCOMPARE(f->area()->startLine(), 60);
    edit(f->doc.get(), [&]() { f->doc->insertText(f->view->cursorPosition(), QStringLiteral("x")); });
    const int line = f->view->cursorPosition().line();
    // Any scroll position that shows the cursor's line will do, so the test does not fix the start
    // line.
    QVERIFY2(line >= f->area()->startLine() && line <= f->area()->endLine(),
             qPrintable(QStringLiteral("start line %1").arg(f->area()->startLine())));
}

void ViewPaintTest::selectionChangedAfterEdit_data()
{
    QTest::addColumn<Penna::Range>("selection");
    QTest::addColumn<int>("emitted");
    QTest::newRow("no selection, none after") << Penna::Range::invalid() << 0;
    QTest::newRow("a selection the edit leaves alone") << Penna::Range(5, 0, 5, 3) << 1;
    QTest::newRow("a selection the edit moves") << Penna::Range(1, 0, 1, 3) << 1;
}

// The signal count depends on whether a selection exists when the edit ends, not on whether the
// edit moved it.
void ViewPaintTest::selectionChangedAfterEdit()
{
    QFETCH(Penna::Range, selection);
    QFETCH(int, emitted);
    f.reset(new Fixture(numberedLines(10)));
    f->view->setSelection(selection);
    QSignalSpy changed(f->view, &Penna::View::selectionChanged);
    edit(f->doc.get(), [&]() { f->doc->insertText(Penna::Cursor(1, 0), QStringLiteral(">")); });
    QCOMPARE(changed.count(), emitted);
}

void ViewPaintTest::growAtTheEnd()
{
    f.reset(new Fixture(numberedLines(40)));
    f->setRows(10);
    Penna::Cursor end(30, 0);
    f->area()->scrollPos(end, true);
    QCOMPARE(f->area()->startLine(), 30);

    QSignalSpy range(f->view, &ZazodView::displayRangeChanged);
    f->setRows(20);
    QCOMPARE(f->area()->startLine(), 20);
    // Both the height and the start line change, but listeners must hear of it in a single signal.
    QVERIFY2(range.count() == 1, qPrintable(QStringLiteral("%1 signals").arg(range.count())));
}

void ViewPaintTest::narrowingMovesBlockCursor()
{
    f.reset(new Fixture({QStringLiteral("ab"), QStringLiteral("x")}, 800));
    f->view->setBlockSelection(true);
    // Block selection allows a cursor beyond the text: "ab" ends at column 2 and the cursor stands
    // at 60.
    QVERIFY(f->view->setCursorPosition(Penna::Cursor(0, 60)));
    QCOMPARE(f->view->cursorPosition(), Penna::Cursor(0, 60));

    f->view->resize(300, f->view->height());
    // Lets pending events run, so that the new width has reached the text area before the cursor
    // is read.
    QCoreApplication::processEvents();
    const Penna::Cursor c = f->view->cursorPosition();
    // A column above 2 shows that the cursor was moved only as far as the narrower area demands
    // and did not jump back to the end of "ab".
    QVERIFY2(c.column() < 60 && c.column() > 2, qPrintable(QStringLiteral("column %1").arg(c.column())));
    const int x = f->area()->cursorToCoordinate(c, true, false).x();
    QVERIFY2(x >= 0 && x <= f->area()->width(), qPrintable(QStringLiteral("x %1").arg(x)));

    // Without block selection the cursor is never past the end to begin with.
    f->view->setBlockSelection(false);
    // Leaving block selection takes the cursor back to the end of "ab", column 2.
    QCOMPARE(f->view->cursorPosition(), Penna::Cursor(0, 2));
}

void ViewPaintTest::heightSetsScrollMargin_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("margin");
    QTest::newRow("tall") << 20 << 3;
    // The wanted margin of 3 does not fit here: three rows have room for one row above the cursor
    // and one below. A single row has room for none.
    QTest::newRow("three rows") << 3 << 1;
    QTest::newRow("one row") << 1 << 0;
}

void ViewPaintTest::heightSetsScrollMargin()
{
    QFETCH(int, rows);
    QFETCH(int, margin);
    f.reset(new Fixture(numberedLines(100)));
    f->area()->setAutoCenterLines(3);
    // Starts from another height, so that the second setRows() is a real resize and the margin has
    // to be worked out again.
    f->setRows(rows == 20 ? 10 : 20);
    f->setRows(rows);
    QCOMPARE(f->area()->scrollMarginInForce(), margin);
}

void ViewPaintTest::bracketMarks()
{
    f.reset(new Fixture({QStringLiteral("x (a[b]c) y"), QStringLiteral("z")}));
    f->view->setCursorPosition(Penna::Cursor(0, 2));
    ZazodViewInternal *area = f->area();
    // The brackets stand at columns 2 and 8. The pair ends at the closing bracket's own column,
    // not behind it, while each mark spans the one column of its bracket.
    QCOMPARE(area->bracketPair()->toRange(), Penna::Range(0, 2, 0, 8));
    QCOMPARE(area->openingBracketMark()->toRange(), Penna::Range(0, 2, 0, 3));
    QCOMPARE(area->closingBracketMark()->toRange(), Penna::Range(0, 8, 0, 9));
    for (const Penna::MovingRange *mark : {area->openingBracketMark(), area->closingBracketMark()}) {
        QCOMPARE(mark->zDepth(), -1000.0);
        QCOMPARE(mark->view(), static_cast<Penna::View *>(f->view));
        // Bold is used only with a fixed-pitch font, since bold letters of a proportional font may
        // be wider and would shift the text.
        QCOMPARE(mark->attribute()->fontBold(), QFontInfo(f->view->renderer()->currentFont()).fixedPitch());
    }

    f->view->setCursorPosition(Penna::Cursor(0, 0));
    // Column 0 touches only the "x", so the earlier ranges must be cleared and not just left in
    // place.
    QVERIFY(!area->bracketPair()->toRange().isValid());
    QVERIFY(!area->openingBracketMark()->toRange().isValid());

    // Edits next to a cursor that stays refresh the marks too.
    f->view->setCursorPosition(Penna::Cursor(0, 4));
    QCOMPARE(area->bracketPair()->toRange(), Penna::Range(0, 4, 0, 6));
    // Removing column 6 takes away the "]", which leaves "x (a[bc) y". The "[" at the cursor now
    // has no partner, and as the cursor does not move, only the edit can trigger the new search.
    edit(f->doc.get(), [&]() { f->doc->removeText(Penna::Range(0, 6, 0, 7)); });
    QCOMPARE(f->view->cursorPosition(), Penna::Cursor(0, 4));
    QVERIFY2(!area->bracketPair()->toRange().isValid(), "the partner was removed");
}

void ViewPaintTest::wholeBracketExpression_data()
{
    QTest::addColumn<bool>("whole");
    QTest::newRow("brackets only") << false;
    QTest::newRow("whole expression") << true;
}

void ViewPaintTest::wholeBracketExpression()
{
    QFETCH(bool, whole);
    f.reset(new Fixture({QStringLiteral("(abc)"), QStringLiteral("z")}));
    ZazodRendererConfig *config = f->view->renderer()->config();
    config->setShowWholeBracketExpression(whole);
    // Applied before the cursor is placed, so that the attributes read below follow the new
    // setting.
    f->view->updateRendererConfig();
    f->view->setCursorPosition(Penna::Cursor(0, 0));
    const Penna::Attribute::Ptr expression = f->area()->bracketPair()->attribute();
    QVERIFY(expression);
    // The attribute of the pair exists in both cases; the setting only decides whether it carries
    // a background.
    QCOMPARE(expression->hasProperty(QTextFormat::BackgroundBrush), whole);
    if (whole)
        QCOMPARE(expression->background().color(), config->highlightedBracketColor());
    const Penna::Attribute::Ptr mark = f->area()->openingBracketMark()->attribute();
    QCOMPARE(mark->background().color(), config->highlightedBracketColor());
    QVERIFY2(!mark->backgroundFillWhitespace(), "a bracket mark does not fill the rest of the line");
    QVERIFY(f->area()->bracketPair()->attributeOnlyForViews());
    QCOMPARE(f->area()->bracketPair()->insertBehaviors(),
             Penna::MovingRange::InsertBehaviors(Penna::MovingRange::DoNotExpand));
}

void ViewPaintTest::bracketMarksOfEachView_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QFont>("font");

    // A font of no family keeps the view's own.
    QTest::newRow("another colour") << QColor(0xc0, 0x10, 0x20) << QFont(QString());
    // An invalid QColor() leaves the bracket colour alone, so this row and the next change just
    // the font, and with it whether the marks are bold.
    QTest::newRow("a fixed-pitch font") << QColor() << QFontDatabase::systemFont(QFontDatabase::FixedFont);
    QTest::newRow("a proportional font") << QColor() << QFontDatabase::systemFont(QFontDatabase::GeneralFont);
}

void ViewPaintTest::bracketMarksOfEachView()
{
    QFETCH(QColor, colour);
    QFETCH(QFont, font);
    // Two views of two documents; only the first is set otherwise.
    f.reset(new Fixture({QStringLiteral("(abc)")}));
    Fixture other({QStringLiteral("(abc)")});
    ZazodRendererConfig *config = f->view->renderer()->config();
    if (colour.isValid())
        config->setHighlightedBracketColor(colour);
    if (!font.family().isEmpty())
        config->setFont(font);
    f->view->updateRendererConfig();
    for (Fixture *each : {f.get(), &other}) {
        // A new view has its cursor at (0, 0) already, so it is moved away first; otherwise the
        // second call would change nothing.
        each->view->setCursorPosition(Penna::Cursor(0, 1));
        each->view->setCursorPosition(Penna::Cursor(0, 0));
    }

    // Each mark is compared with the settings of its own renderer. If the views shared one
    // attribute, the values written last would show in both and one of the two would fail.
    for (Fixture *each : {f.get(), &other}) {
        const char *which = each == f.get() ? "the view set otherwise" : "the other view";
        const ZazodRenderer *renderer = each->view->renderer();
        const Penna::Attribute::Ptr mark = each->area()->openingBracketMark()->attribute();
        QVERIFY2(mark, which);
        QVERIFY2(mark->background().color() == renderer->config()->highlightedBracketColor(), which);
        QVERIFY2(mark->fontBold() == QFontInfo(renderer->currentFont()).fixedPitch(), which);
    }
}

void ViewPaintTest::bracketPartnerTooFar()
{
    QStringList lines{QStringLiteral("(")};
    for (int i = 0; i < 5001; ++i)
        lines << QStringLiteral("x");
    lines << QStringLiteral(")");
    f.reset(new Fixture(lines));
    f->view->setCursorPosition(Penna::Cursor(1, 0));
    f->view->setCursorPosition(Penna::Cursor(0, 0));
    QVERIFY(!f->area()->bracketPair()->toRange().isValid());
    QVERIFY(!f->area()->flash());

    lines.removeAt(1);
    lines.removeAt(1);
    f.reset(new Fixture(lines));
    f->view->setCursorPosition(Penna::Cursor(1, 0));
    f->view->setCursorPosition(Penna::Cursor(0, 0));
    QCOMPARE(f->area()->bracketPair()->toRange(), Penna::Range(0, 0, 5000, 0));
}

void ViewPaintTest::bracketFlashOnce()
{
    f.reset(new Fixture({QStringLiteral("(abc)"), QStringLiteral("z")}));
    f->view->renderer()->config()->setAnimateBracketMatching(true);
    f->view->setCursorPosition(Penna::Cursor(1, 0));
    // One may still run from the cursor's start next to the bracket.
    ZazodTextAnimation *earlier = f->area()->flash();

    QList<ZazodTextAnimation *> flashes;
    // Keeps each flash that is new since the start, at most once, so the size of the list is the
    // number of flashes started.
    auto note = [&]() {
        ZazodTextAnimation *now = f->area()->flash();
        if (now && now != earlier && !flashes.contains(now))
            flashes << now;
    };
    // Columns 0 and 1 are the two sides of the same "(", so its partner at column 4 stays the same
    // through all five moves and must flash only for the first.
    for (const Penna::Cursor &c :
         {Penna::Cursor(0, 0), Penna::Cursor(0, 1), Penna::Cursor(0, 0), Penna::Cursor(0, 1), Penna::Cursor(0, 0)}) {
        f->view->setCursorPosition(c);
        note();
    }
    QCOMPARE(flashes.size(), 1);
    // The partner of the first bracket flashes, in the bracket colour.
    QCOMPARE(flashes.first()->rectForText().topLeft().toPoint().x(),
             f->area()->cursorToCoordinate(Penna::Cursor(0, 4), true, false).x());
}

void ViewPaintTest::bracketNoAnimation()
{
    f.reset(new Fixture({QStringLiteral("(abc)"), QStringLiteral("z")}));
    f->view->renderer()->config()->setAnimateBracketMatching(false);
    f->view->setCursorPosition(Penna::Cursor(1, 0));
    f->view->setCursorPosition(Penna::Cursor(0, 0));
    // The pair is found, so the missing flash below comes from the setting and not from a failed
    // search.
    QCOMPARE(f->area()->bracketPair()->toRange(), Penna::Range(0, 0, 0, 4));
    QVERIFY(!f->area()->flash());
}

void ViewPaintTest::flashOnFoldedLine()
{
    f.reset(new Fixture(numberedLines(10)));
    Penna::Attribute::Ptr attribute(new Penna::Attribute());
    f->area()->flashChar(Penna::Cursor(4, 1), attribute);
    QVERIFY(f->area()->flash());
    ZazodTextAnimation *first = f->area()->flash();
    // Becomes null when the animation is deleted, which the plain pointer cannot tell; that one is
    // used only to compare addresses.
    QPointer<ZazodTextAnimation> guard(first);

    const qint64 id = f->view->textFolding().newFoldingRange(Penna::Range(3, 2, 6, 0));
    QVERIFY(f->view->textFolding().foldRange(id));
    QVERIFY(!f->view->textFolding().isLineVisible(5));
    f->area()->flashChar(Penna::Cursor(5, 1), attribute);
    QCOMPARE(f->area()->flash(), first);

    // A new flash makes the running one go.
    f->area()->flashChar(Penna::Cursor(1, 1), attribute);
    QVERIFY2(f->area()->flash() != first, "the first flash still runs");
    // The replaced animation goes through a deferred delete, which normally waits for the event
    // loop; sending these events by hand makes the deletion happen before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
}

// A class with Q_OBJECT defined in a source file needs its moc output included in that same file,
// after the class, as done below.
QTEST_MAIN(ViewPaintTest)
#include "orvikviewpainttest.moc"
