// The line renderer: laying lines out (direction, wrap indentation), the
// painted background, markers and caret on images of known size, column and
// x conversions, selection bounds and the font and attribute lookups.

#include "orvikcursorxtable.h"
#include "orviklinelayout.h"
#include "orviktextlayout.h"
#include "orviktextrange.h"
#include "orvikviewconfig.h"
#include "renderfixture.h"

#include "orvikconfig.h"
#include "orvikhlmanager.h"
#include "testhighlighting.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTextLayout>

// Most expectations come from an independent source and not from stored pictures: the toolkit's
// own QTextLine, a second renderer that measures nothing, or the same line painted with one
// setting changed. The long-line tests depend on a distinction between lines that are measured,
// with column positions summed by the renderer, and lines that the toolkit lays out whole; both
// ways must give the same columns, x positions and pixels.
class ZazodRendererTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void markBackground_data();
    void markBackground();
    void fontSizes_data();
    void fontSizes();
    void rowsFollowTheGlobalFont();
    void printerFriendly_data();
    void printerFriendly();
    void direction_data();
    void direction();
    void directionAgainstUnicodeData();
    void wrapIndent_data();
    void wrapIndent();
    void narrowWidths_data();
    void narrowWidths();
    void tabMarkers();
    void selectionPastText_data();
    void selectionPastText();
    void caretPastLineEnd();
    void underlineCaretOnSecondRow();
    void xToCursor_data();
    void xToCursor();
    void cursorToX();
    void cursorToXAlongLongLine_data();
    void cursorToXAlongLongLine();
    void measuredLongLine_data();
    void measuredLongLine();
    void slicedLongLine_data();
    void slicedLongLine();
    void slicedLineBeyondToolkitRange();
    void measuredLineNewFormats_data();
    void measuredLineNewFormats();
    void wrappedLongLine_data();
    void wrappedLongLine();
    void paintedWrappedLongLine_data();
    void paintedWrappedLongLine();
    void wordWrapMarker_data();
    void wordWrapMarker();
    void attributeLookups();
    void attributesFollowHighlighting();
    void selectionBounds_data();
    void selectionBounds();
    void longMixedLine();
    void longLineInView_data();
    void longLineInView();
    void paintingWithoutView();

private:
    // The line painted onto a white image as wide as the range painted.
    static QImage paint(RenderFixture::Setup &s, const VSharedPtr<ZazodLineLayout> &layout, int xStart, int xEnd,
                        const Penna::Cursor *cursor = nullptr);
    // Counts pixels of exactly this colour, so blended edge pixels of glyphs do not count. A null
    // area stands for the whole image.
    static int countColor(const QImage &image, const QColor &color, const QRect &area = QRect());
    // The piece repeated up to at least length characters.
    static QString repeated(const QString &piece, int length);
    static QFont proportionalFont();
    // Every row is as high as the highest of the plain, italic and bold faces.
    static int rowHeight(const QFont &font);
    // What a failed comparison of two painted images prints.
    static QString imageDifference(const QImage &a, const QImage &b);
};

QString ZazodRendererTest::imageDifference(const QImage &a, const QImage &b)
{
    // Size and format are compared first, because the loop below reads both images at the same
    // coordinates and would leave the smaller one.
    if (a.size() != b.size() || a.format() != b.format())
        return QStringLiteral("%1x%2 format %3 against %4x%5 format %6")
            .arg(a.width())
            .arg(a.height())
            .arg(int(a.format()))
            .arg(b.width())
            .arg(b.height())
            .arg(int(b.format()));
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return QStringLiteral("%1 of %2 pixels differ").arg(differing).arg(a.width() * a.height());
}

// Whole pieces are added, so the result can be longer than asked for: a piece of 3 characters and
// a length of 10 give 12. Callers that need an exact length cut it with left(). The piece must not
// be empty, or the loop would not end.
QString ZazodRendererTest::repeated(const QString &piece, int length)
{
    QString text;
    while (text.length() < length)
        text += piece;
    return text;
}

int ZazodRendererTest::rowHeight(const QFont &font)
{
    QFont italic = font;
    italic.setItalic(true);
    QFont bold = font;
    bold.setWeight(75);
    // The plain face is measured with fractions and then cut to whole pixels, 15.6 to 15, while
    // the italic and bold faces use the integer metrics. The expected row height depends on this
    // mix, so the three calls are not interchangeable.
    return std::max({int(QFontMetricsF(font).height()), QFontMetrics(italic).height(), QFontMetrics(bold).height()});
}

// The style hint lets the font database pick another sans serif face where the named family does
// not exist. The tests using it need letters of different widths, not one particular font.
QFont ZazodRendererTest::proportionalFont()
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(10);
    return font;
}

QImage ZazodRendererTest::paint(RenderFixture::Setup &s, const VSharedPtr<ZazodLineLayout> &layout, int xStart,
                                int xEnd, const Penna::Cursor *cursor)
{
    // A layout without view lines still gets an image one row high, which paintingWithoutView
    // relies on. The image's left edge stands for xStart, so an x of the line is found at x -
    // xStart in the image.
    QImage image(xEnd - xStart, s.renderer->lineHeight() * std::max(1, layout->viewLineCount()), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    s.renderer->paintTextLine(painter, layout, xStart, xEnd, cursor);
    painter.end();
    return image;
}

int ZazodRendererTest::countColor(const QImage &image, const QColor &color, const QRect &area)
{
    // The area is clipped to the image, so a rectangle reaching outside does not read pixels that
    // are not there. An area that misses the image leaves an empty rectangle, and the count is 0.
    const QRect rect = area.isNull() ? image.rect() : area.intersected(image.rect());
    int count = 0;
    // QRect's bottom and right are the last row and column inside the rectangle, hence the <= in
    // both loops.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (image.pixelColor(x, y) == color)
                ++count;
        }
    }
    return count;
}

// Marks are a bit set, so 3 means types 1 and 2. The expected colours fit nine parts of background
// and one part of the average mark colour: red and blue average 127.5, 0, 127.5, so white gives
// 229.5 + 12.75 = 242 and 229.5 + 0 = 229 after cutting. The current line's 100 gives 102 and 90
// in the same way.
void ZazodRendererTest::markBackground_data()
{
    QTest::addColumn<uint>("marks");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("currentLine");

    QTest::newRow("no marks") << 0u << QColor(255, 255, 255) << QColor(100, 100, 100);
    QTest::newRow("red and blue") << 3u << QColor(242, 229, 242) << QColor(102, 90, 102);
    // Type 256 has no colour set. It must not take part in the average either, or black would
    // darken the mix of the other two.
    QTest::newRow("a type without colour adds nothing") << (3u | 256u) << QColor(242, 229, 242) << QColor(102, 90, 102);
}

void ZazodRendererTest::markBackground()
{
    QFETCH(uint, marks);
    QFETCH(QColor, background);
    QFETCH(QColor, currentLine);

    RenderFixture::Setup s({QStringLiteral("aaaaaaaaa bbbbbbbbb ccccc")});
    ZazodRendererConfig *config = s.renderer->config();
    config->setBackgroundColor(Qt::white);
    config->setHighlightedLineColor(QColor(100, 100, 100));
    config->setLineMarkerColor(QColor(255, 0, 0), 1);
    config->setLineMarkerColor(QColor(0, 0, 255), 2);
    if (marks)
        s.doc.setMark(0, marks);
    QCOMPARE(s.doc.mark(0), marks);

    const VSharedPtr<ZazodLineLayout> layout = s.laidOut(0, s.columns(10));
    const int h = s.renderer->lineHeight();
    // Three rows, one per view line. The black filling is none of the expected colours, so a pixel
    // that was not painted shows up as a failure.
    QImage image(50, h * 3, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    // The 1 names the view line painted as the current one, and 0 and 50 are the x range. That is
    // why the middle row below has the current line's colour and the rows around it have the plain
    // background.
    s.renderer->paintTextLineBackground(painter, layout, 1, 0, 50);
    painter.end();
    QCOMPARE(image.pixelColor(5, h / 2), background);
    QCOMPARE(image.pixelColor(5, h + h / 2), currentLine);
    // Sampling x 49, the last column of the range, shows that the background reaches the right
    // edge.
    QCOMPARE(image.pixelColor(49, 2 * h + h / 2), background);

    // Printing paints no background at all.
    s.renderer->setPrinterFriendly(true);
    // Black again, so that one pixel painted in printer-friendly mode would lower the count below.
    image.fill(Qt::black);
    painter.begin(&image);
    s.renderer->paintTextLineBackground(painter, layout, 1, 0, 50);
    painter.end();
    QCOMPARE(countColor(image, Qt::black), image.width() * image.height());
}

// Sizes change by one point at a time and stop at 1, since a font of 0 points cannot be set.
void ZazodRendererTest::fontSizes_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("increase");
    QTest::addColumn<int>("expected");

    QTest::newRow("1 stays 1") << 1 << false << 1;
    QTest::newRow("2 becomes 1") << 2 << false << 1;
    QTest::newRow("10 becomes 9") << 10 << false << 9;
    QTest::newRow("10 grows to 11") << 10 << true << 11;
}

void ZazodRendererTest::fontSizes()
{
    QFETCH(int, pointSize);
    QFETCH(bool, increase);
    QFETCH(int, expected);

    RenderFixture::Setup s({QStringLiteral("x")});
    QFont font = RenderFixture::fixedFont();
    font.setPointSize(pointSize);
    s.renderer->config()->setFont(font);
    if (increase)
        s.renderer->increaseFontSizes();
    else
        s.renderer->decreaseFontSizes();
    QCOMPARE(s.renderer->currentFont().pointSize(), expected);

    // The row height is worked out anew from the font after the change. This catches a renderer
    // that takes the new font but keeps the metrics of the old one. The document has one line, so
    // its whole height is one row.
    const int height = rowHeight(s.renderer->currentFont());
    QCOMPARE(s.renderer->lineHeight(), height);
    QCOMPARE(s.renderer->fontHeight(), height);
    QCOMPARE(s.renderer->documentHeight(), uint(height));
}

// A view's renderer without a font of its own paints in the global one, and
// its rows follow each change of that font, back and forth.
void ZazodRendererTest::rowsFollowTheGlobalFont()
{
    RenderFixture::Setup s({QStringLiteral("x")}, true);
    ZazodRendererConfig *global = ZazodRendererConfig::global();
    // The global configuration outlives this test and is shared with the others, so its font is
    // kept here and put back at the end.
    const QFont before = global->font();
    // Going to 17 and back to 9 shows that rows shrink as well as grow, and that the second 9 is
    // not answered from a stale height.
    for (int pointSize : {9, 17, 9}) {
        QFont font = RenderFixture::fixedFont();
        font.setPointSize(pointSize);
        global->setFont(font);
        QCOMPARE(s.view->renderer()->currentFont().pointSize(), pointSize);
        QCOMPARE(s.view->renderer()->lineHeight(), rowHeight(font));
    }
    global->setFont(before);
}

void ZazodRendererTest::printerFriendly_data()
{
    QTest::addColumn<bool>("value");

    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
}

void ZazodRendererTest::printerFriendly()
{
    QFETCH(bool, value);

    RenderFixture::Setup s({QStringLiteral("x")});
    // All four must be on at the start, or finding them off later would prove nothing.
    QVERIFY(s.renderer->drawCaret() && s.renderer->showSelections());
    QVERIFY(s.renderer->showTabs() && s.renderer->showTrailingSpaces());
    s.renderer->setPrinterFriendly(value);
    QCOMPARE(s.renderer->isPrinterFriendly(), value);
    // Both values of the setting switch these off. Leaving printer-friendly mode therefore does
    // not bring back the caret, selections or markers; a caller that wants them has to set each
    // again.
    QVERIFY(!s.renderer->drawCaret());
    QVERIFY(!s.renderer->showSelections());
    QVERIFY(!s.renderer->showTabs());
    QVERIFY(!s.renderer->showTrailingSpaces());
}

// The first character with a direction of its own decides for the line. Digits, blanks and
// punctuation have none, so "12, (3) " leaves the choice to the Hebrew letters after it, and a
// line of nothing else falls back to left-to-right. An embedding or override character counts as
// well, ahead of the letters behind it.
void ZazodRendererTest::direction_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("rightToLeft");

    QTest::newRow("Hebrew") << QStringLiteral("\u05E9\u05DC\u05D5\u05DD world") << true;
    QTest::newRow("Hebrew after digits and punctuation") << QStringLiteral("12, (3) \u05D0\u05D1") << true;
    QTest::newRow("Arabic") << QStringLiteral("\u0645\u0631\u062D\u0628\u0627") << true;
    QTest::newRow("digits and punctuation only") << QStringLiteral("123 + 456 = 579.") << false;
    QTest::newRow("Latin before Hebrew") << QStringLiteral("abc \u05D0\u05D1") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("right-to-left embedding") << QStringLiteral("\u202Babc") << true;
    QTest::newRow("left-to-right override") << QStringLiteral("\u202D\u05D0") << false;
}

void ZazodRendererTest::direction()
{
    QFETCH(QString, text);
    QFETCH(bool, rightToLeft);

    RenderFixture::Setup s({text});
    const VSharedPtr<ZazodLineLayout> layout = s.laidOut(0);
    // The renderer, the line layout, its view line and the toolkit's text option each report a
    // direction. They must agree, or text would be aligned to one side while columns were counted
    // from the other.
    QCOMPARE(s.renderer->isLineRightToLeft(layout), rightToLeft);
    QCOMPARE(layout->isRightToLeft(), rightToLeft);
    QCOMPARE(layout->viewLine(0).isRightToLeft(), rightToLeft);
    const QTextOption option = layout->layout()->textOption();
    QCOMPARE(option.textDirection(), rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    QCOMPARE(option.alignment(), rightToLeft ? Qt::AlignRight : Qt::AlignLeft);
}

void ZazodRendererTest::directionAgainstUnicodeData()
{
    QFile file(QStringLiteral("/usr/share/unicode/BidiCharacterTest.txt"));
    QVERIFY2(file.open(QIODevice::ReadOnly), "the Unicode data package provides BidiCharacterTest.txt");

    int checked = 0;
    QStringList wrong;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // The fields used are the code points in hexadecimal, the requested paragraph direction
        // and the resulting paragraph level, where 1 means right-to-left.
        const QList<QByteArray> fields = line.split(';');
        // Only paragraphs whose direction is found from their text.
        if (fields.size() < 3 || fields.at(1) != "2")
            continue;
        QString text;
        bool usable = true;
        for (const QByteArray &code : fields.at(0).split(' ')) {
            const uint ucs4 = code.toUInt(nullptr, 16);
            const QChar::Direction dir = QChar::direction(ucs4);
            // No explicit embeddings, overrides or isolates, no paragraph
            // breaks and nothing this toolkit's tables do not know.
            if ((ucs4 >= 0x202A && ucs4 <= 0x202E) || (ucs4 >= 0x2066 && ucs4 <= 0x2069) || dir == QChar::DirB
                || QChar::category(ucs4) == QChar::Other_NotAssigned) {
                usable = false;
                break;
            }
            // fromUcs4 turns a code point above 0xFFFF into two QChars, so the text also covers
            // scripts outside the basic plane.
            text.append(QString::fromUcs4(&ucs4, 1));
        }
        // The break above leaves only the loop over code points, so the flag carries the decision
        // out to the loop over lines.
        if (!usable)
            continue;
        ++checked;
        const bool expected = fields.at(2) == "1";
        if (ZazodRenderer::isTextRightToLeft(text) != expected && wrong.size() < 5)
            wrong.append(QString::fromLatin1(fields.at(0)));
    }
    // Without this lower bound a file in another format would have every line skipped, and the
    // test would pass having compared nothing.
    QVERIFY2(checked >= 5, qPrintable(QStringLiteral("only %1 lines checked").arg(checked)));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(" | "))));
}

// Continuation rows are moved under the first word as long as the indentation takes up no more
// than 80 % of the wrap width, here 320 of 400 pixels. An indentation of about 100 stays below
// that; one of about 350 is above it and gives no shift at all, not a shift cut to 320.
void ZazodRendererTest::wrapIndent_data()
{
    QTest::addColumn<int>("spaces");
    QTest::addColumn<bool>("withView");
    QTest::addColumn<bool>("indented");

    // About 100 and 350 pixels of indentation at a wrap width of 400.
    QTest::newRow("100 px") << 12 << true << true;
    QTest::newRow("350 px, more than 80 %") << 42 << true << false;
    QTest::newRow("no view, no indentation") << 12 << false << false;
}

void ZazodRendererTest::wrapIndent()
{
    QFETCH(int, spaces);
    QFETCH(bool, withView);
    QFETCH(bool, indented);

    const QString text = QString(spaces, QLatin1Char(' ')) + QStringLiteral("word ").repeated(80);
    RenderFixture::Setup s({text}, withView);
    // The global value is set to 0, so an indentation that appears can come only from the view's
    // own setting of 80.
    ZazodViewConfig::global()->setDynWordWrapAlignIndent(0);
    if (s.view)
        s.view->config()->setDynWordWrapAlignIndent(80);
    const VSharedPtr<ZazodLineLayout> layout = s.laidOut(0, 400);
    QTextLayout *l = layout->layout();
    QVERIFY2(l->lineCount() > 2, qPrintable(QStringLiteral("%1 lines").arg(l->lineCount())));

    // The column after the leading spaces is where the first word starts, so the toolkit itself
    // says how many pixels the indentation takes up.
    const int indent = int(l->lineAt(0).cursorToX(spaces));
    // This guards the table's assumptions about the font: a much wider or narrower one would move
    // a row to the other side of the 80 % limit and make its expectation meaningless.
    QVERIFY2(indent > 90 && indent < 360, qPrintable(QString::number(indent)));
    const int shift = indented ? indent : 0;
    QCOMPARE(layout->shiftX(), shift);
    QCOMPARE(int(l->lineAt(0).x()), 0);
    QCOMPARE(int(l->lineAt(0).width()), 400);
    // The first row is not shifted and has the full width. The others give up on the left what
    // they are moved by, so all rows end at the same right edge: a shift of 100 leaves a width of
    // 300, and 100 + 300 is 400 again.
    for (int i = 1; i < l->lineCount(); ++i) {
        QCOMPARE(int(l->lineAt(i).x()), shift);
        QCOMPARE(int(l->lineAt(i).width()), 400 - shift);
        QCOMPARE(int(l->lineAt(i).y()), i * s.renderer->lineHeight());
    }
    QCOMPARE(layout->viewLine(1).xOffset(), shift);
    QCOMPARE(layout->viewLine(0).xOffset(), 0);
}

// Here the text cannot fit: no width at all, a single pixel, a row narrower than the 8 leading
// spaces, and 100 spaces with alignment allowed up to the full width. Wrapping still has to come
// to an end and keep the whole text.
void ZazodRendererTest::narrowWidths_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("indent");

    QTest::newRow("width 0") << 0 << 0;
    QTest::newRow("one pixel") << 1 << 0;
    QTest::newRow("narrower than the indentation") << 30 << 8;
    QTest::newRow("indentation of 100 %") << 200 << 100;
}

void ZazodRendererTest::narrowWidths()
{
    QFETCH(int, width);
    QFETCH(int, indent);

    const QString text = QString(indent, QLatin1Char(' ')) + QStringLiteral("some words to wrap");
    RenderFixture::Setup s({text}, true);
    s.view->config()->setDynWordWrapAlignIndent(indent ? 100 : 0);
    const VSharedPtr<ZazodLineLayout> layout = s.laidOut(0, width);
    QVERIFY(layout->isValid());
    // Each view line must start where the one before ended, and the lengths must add up to the
    // text. Together these show that no character is lost or laid out twice.
    int covered = 0;
    for (int i = 0; i < layout->viewLineCount(); ++i) {
        QCOMPARE(layout->viewLine(i).startCol(), covered);
        covered += layout->viewLine(i).length();
    }
    QCOMPARE(covered, text.length());
}

// The line ends in a tab, which is a tab and a trailing space at once, so both kinds of marker
// claim it.
void ZazodRendererTest::tabMarkers()
{
    RenderFixture::Setup s({QStringLiteral("ab\t")});
    s.renderer->config()->setBackgroundColor(Qt::white);
    s.renderer->config()->setTabMarkerColor(Qt::red);
    const VSharedPtr<ZazodLineLayout> layout = s.laidOut(0);

    // The same layout is painted four times with only the two settings changed. The markers are
    // thus decided while painting, and switching them needs no new layout.
    auto painted = [&](bool tabs, bool spaces) {
        s.renderer->setShowTabs(tabs);
        s.renderer->setShowTrailingSpaces(spaces);
        return paint(s, layout, 0, 200);
    };
    const QImage both = painted(true, true);
    const QImage tabsOnly = painted(true, false);
    const QImage spacesOnly = painted(false, true);
    const QImage none = painted(false, false);

    // With tab markers on, the trailing tab gets the chevrons and no dot.
    QVERIFY2(both == tabsOnly, qPrintable(imageDifference(both, tabsOnly)));
    QVERIFY2(both != none, "tab markers painted nothing");
    QVERIFY2(spacesOnly != none, "trailing space markers painted nothing");
    QVERIFY2(spacesOnly != both, "tab markers on top of space markers painted nothing");
    QCOMPARE(countColor(none, Qt::red), 0);
}

// The text "abc" ends at column 3, so column 6 and x 195 both lie behind it. A normal selection
// that goes on to the next line fills up to the right edge. A block selection stops at its own
// right column: one to column 8 covers column 6 but not x 195.
void ZazodRendererTest::selectionPastText_data()
{
    QTest::addColumn<Penna::Range>("selection");
    QTest::addColumn<bool>("block");
    QTest::addColumn<bool>("column6Selected");
    QTest::addColumn<bool>("farRightSelected");

    QTest::newRow("none") << Penna::Range::invalid() << false << false << false;
    QTest::newRow("over the line end") << Penna::Range(0, 1, 1, 0) << false << true << true;
    QTest::newRow("ending inside the line") << Penna::Range(0, 0, 0, 2) << false << false << false;
    QTest::newRow("block to column 8") << Penna::Range(0, 1, 1, 8) << true << true << false;
    QTest::newRow("block left of the text end") << Penna::Range(0, 0, 1, 2) << true << false << false;
}

void ZazodRendererTest::selectionPastText()
{
    QFETCH(Penna::Range, selection);
    QFETCH(bool, block);
    QFETCH(bool, column6Selected);
    QFETCH(bool, farRightSelected);

    RenderFixture::Setup s({QStringLiteral("abc"), QStringLiteral("0123456789")}, true);
    ZazodRendererConfig *config = s.renderer->config();
    config->setBackgroundColor(Qt::white);
    config->setSelectionColor(QColor(0, 0, 200));
    s.view->setBlockSelection(block);
    s.view->setSelection(selection);
    const VSharedPtr<ZazodLineLayout> layout = s.laidOut(0);
    const QImage image = paint(s, layout, 0, 200);
    // The last argument allows columns past the text, which are counted in widths of a space. Two
    // pixels more put the sample inside the column instead of on its border.
    const int x6 = s.renderer->cursorToX(layout->viewLine(0), 6, true) + 2;
    const int y = s.renderer->lineHeight() / 2;
    QCOMPARE(image.pixelColor(x6, y) == QColor(0, 0, 200), column6Selected);
    QCOMPARE(image.pixelColor(195, y) == QColor(0, 0, 200), farRightSelected);
}

void ZazodRendererTest::caretPastLineEnd()
{
    RenderFixture::Setup s({QStringLiteral("abc")}, true);
    s.view->setBlockSelection(true);
    s.renderer->config()->setBackgroundColor(Qt::white);
    // The current line's colour is made white as well, so that the red caret is the one thing that
    // stands out from the background.
    s.renderer->config()->setHighlightedLineColor(Qt::white);
    s.renderer->setCaretOverrideColor(Qt::red);
    const VSharedPtr<ZazodLineLayout> layout = s.laidOut(0);
    const Penna::Cursor cursor(0, 10);
    const int x = s.renderer->cursorToX(layout->viewLine(-1), cursor, true);
    // Column 10 is 7 columns past the 3 characters. The text's end is cut to whole pixels before
    // the 7 space widths are added, and the sum is cut again; the expected value has to round in
    // the same order.
    QCOMPARE(x, int(int(layout->layout()->lineAt(0).cursorToX(3)) + 7 * s.renderer->spaceWidth()));

    const int h = s.renderer->lineHeight();
    const QImage image = paint(s, layout, 0, 300, &cursor);
    // The line caret is two pixels wide and one row high, hence 2 * h red pixels. The next check
    // finds the same number inside the caret's own rectangle, so none lie elsewhere.
    QCOMPARE(countColor(image, Qt::red), 2 * h);
    QCOMPARE(countColor(image, Qt::red, QRect(x, 0, 2, h)), 2 * h);

    // Scrolled so that the caret's x is outside the painted range.
    QCOMPARE(countColor(paint(s, layout, 0, x - 1, &cursor), Qt::red), 0);
    // The range begins one pixel after the caret's x, where its second pixel column would still
    // fit, yet nothing is painted: the caret's x decides for the whole caret.
    QCOMPARE(countColor(paint(s, layout, x + 1, x + 100, &cursor), Qt::red), 0);
    // The image starts 20 pixels left of the caret, so the caret is expected at 20 in the image
    // and not at its x within the line.
    const QImage scrolled = paint(s, layout, x - 20, x + 100, &cursor);
    QCOMPARE(countColor(scrolled, Qt::red, QRect(20, 0, 2, h)), 2 * h);
}

void ZazodRendererTest::underlineCaretOnSecondRow()
{
    RenderFixture::Setup s({QStringLiteral("aaaaaaaaa bbbbbbbbb ccccc")});
    s.renderer->config()->setBackgroundColor(Qt::white);
    s.renderer->config()->setHighlightedLineColor(Qt::white);
    s.renderer->setCaretOverrideColor(Qt::red);
    s.renderer->setCaretStyle(ZazodRenderer::UnderlineCaret);
    const VSharedPtr<ZazodLineLayout> layout = s.laidOut(0, s.columns(10));
    QCOMPARE(layout->viewLineCount(), 3);

    // The toolkit draws the caret inverting what is below it: compare with
    // the same line painted without it.
    const Penna::Cursor cursor(0, 12);
    const QImage image = paint(s, layout, 0, 200, &cursor);
    // The cursor is passed again with only the caret switched off. Whatever else depends on the
    // cursor, such as the current line's background, is then equal in both images, and the
    // differing pixels are the caret's.
    s.renderer->setDrawCaret(false);
    const QImage without = paint(s, layout, 0, 200, &cursor);
    const int h = s.renderer->lineHeight();
    int changed = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == without.pixel(x, y))
                continue;
            ++changed;
            // Column 12 is in the second view line, and the caret may touch only the last two
            // pixel rows of that line. With a line height of 16 those are 30 and 31.
            QVERIFY2(y >= 2 * h - 2 && y < 2 * h, qPrintable(QStringLiteral("caret pixel in row %1").arg(y)));
        }
    }
    // The loop above says nothing when no pixel differs, so an absent caret has to be caught here.
    QVERIFY2(changed > 0, "no caret pixel painted");
}

// Past the text only whole space widths count: 3.5 after column 25 gives 28, and 0.5 stays at 25.
// A view line that wraps does not go past its end even when asked to. It stops at 9, because
// column 10 would already be the start of the next view line.
void ZazodRendererTest::xToCursor_data()
{
    QTest::addColumn<int>("viewLine");
    QTest::addColumn<qreal>("spacesPast");
    QTest::addColumn<bool>("pastLine");
    QTest::addColumn<int>("column");

    QTest::newRow("3.5 spaces past the last view line") << 2 << 3.5 << true << 28;
    QTest::newRow("without past-line columns") << 2 << 3.5 << false << 25;
    QTest::newRow("past a view line that wraps: before its last space") << 0 << 3.5 << true << 9;
    QTest::newRow("just past the end") << 2 << 0.5 << true << 25;
}

void ZazodRendererTest::xToCursor()
{
    QFETCH(int, viewLine);
    QFETCH(qreal, spacesPast);
    QFETCH(bool, pastLine);
    QFETCH(int, column);

    RenderFixture::Setup s({QStringLiteral("aaaaaaaaa bbbbbbbbb ccccc")});
    const VSharedPtr<ZazodLineLayout> layout = s.laidOut(0, s.columns(10));
    const ZazodTextLayout range = layout->viewLine(viewLine);
    // The x is that of the row's text end plus the given number of spaces, with the row's offset
    // added because xToCursor expects x to include it.
    const int x = int(range.width() + range.xOffset() + spacesPast * s.renderer->spaceWidth());
    QCOMPARE(s.renderer->xToCursor(range, x, pastLine), Penna::Cursor(0, column));
}

void ZazodRendererTest::cursorToX()
{
    RenderFixture::Setup s({QStringLiteral("aaaaaaaaa bbbbbbbbb ccccc")});
    const VSharedPtr<ZazodLineLayout> layout = s.laidOut(0, s.columns(10));
    const ZazodTextLayout last = layout->viewLine(2);
    const qreal endX = last.lineLayout().cursorToX(25);
    QCOMPARE(s.renderer->cursorToX(last, 22), int(last.lineLayout().cursorToX(22)));
    // The end's x is cut before the spaces are added and the sum is cut again. With an end at 43.7
    // and a space of 8.4 that is 43 + 16.8, so 59, while adding first would give 60.
    QCOMPARE(s.renderer->cursorToX(last, 27, true), int(int(endX) + 2 * s.renderer->spaceWidth()));

    // View lines and cursors that are not valid give x 0.
    QCOMPARE(s.renderer->cursorToX(ZazodTextLayout::invalid(), 4), 0);
    QCOMPARE(s.renderer->cursorToX(last, Penna::Cursor(-1, -1)), 0);
    // The line number of the result is -1, that of the view line which is not valid, so a caller
    // can tell it from a position in the text.
    QCOMPARE(s.renderer->xToCursor(ZazodTextLayout::invalid(), 40, true), Penna::Cursor(-1, 0));
}

// cursorToX has to give the toolkit's x whether or not a column table can be built for the text.
// Tabs, right-to-left letters and combining accents rule the table out. Where it depends on the
// font in use, the row expects neither and compares the positions alone.
void ZazodRendererTest::cursorToXAlongLongLine_data()
{
    QTest::addColumn<QString>("piece");
    QTest::addColumn<bool>("proportional");
    QTest::addColumn<int>("wrapColumns");
    // 1: the line gets a table of its columns, 0: it cannot, -1: either.
    QTest::addColumn<int>("table");

    QTest::newRow("ASCII words, fixed font") << QStringLiteral("word42 (x, y); ") << false << 0 << 1;
    QTest::newRow("ASCII words, proportional font") << QStringLiteral("AVA To Wa yT. ") << true << 0 << 1;
    QTest::newRow("letters that may join, proportional font") << QStringLiteral("ffi fl ff ") << true << 0 << -1;
    QTest::newRow("tabs") << QStringLiteral("a\tbc ") << false << 0 << 0;
    QTest::newRow("right-to-left letters") << QStringLiteral("abc \u05D0\u05D1 ") << false << 0 << 0;
    QTest::newRow("accented letters") << QStringLiteral("cafe\u0301 ") << true << 0 << 0;
    // A row's trailing blanks have no glyphs: the toolkit answers.
    QTest::newRow("wrapped rows") << QStringLiteral("word42 (x, y); ") << false << 1500 << -1;
}

void ZazodRendererTest::cursorToXAlongLongLine()
{
    QFETCH(QString, piece);
    QFETCH(bool, proportional);
    QFETCH(int, wrapColumns);
    QFETCH(int, table);

    RenderFixture::Setup s({repeated(piece, 6000)});
    if (proportional)
        s.renderer->config()->setFont(proportionalFont());
    const VSharedPtr<ZazodLineLayout> layout = s.laidOut(0, wrapColumns > 0 ? s.columns(wrapColumns) : -1);
    // With wrapping the second row is used, whose first column is not 0. Mixing up columns of the
    // line with columns of the row would show there.
    const int row = layout->viewLineCount() > 1 ? 1 : 0;
    const ZazodTextLayout range = layout->viewLine(row);
    const QTextLine line = range.lineLayout();

    ZazodCursorXTable xs;
    const bool built = xs.build(line, layout->layout()->text());
    if (table >= 0)
        QCOMPARE(built, table == 1);

    // Caret steps forwards, backwards and jumps, past the end as well:
    // every x is the toolkit's own.
    QVector<int> columns;
    // The three groups of columns go forwards in steps of 7, backwards in steps of 5, and then
    // jump between the ends and the middle. An answer must not depend on which column was asked
    // for before.
    for (int c = line.textStart(); c <= line.textStart() + line.textLength() + 2; c += 7)
        columns.append(c);
    for (int c = line.textStart() + line.textLength(); c >= line.textStart(); c -= 5)
        columns.append(c);
    columns << line.textStart() + line.textLength() << line.textStart() << line.textStart() + 1
            << line.textStart() + line.textLength() / 2 << line.textStart() + line.textLength() - 1;
    for (int column : qAsConst(columns)) {
        const int expected = int(line.cursorToX(column));
        QVERIFY2(s.renderer->cursorToX(range, column) == expected,
                 qPrintable(QStringLiteral("column %1: %2, the toolkit %3")
                                .arg(column)
                                .arg(s.renderer->cursorToX(range, column))
                                .arg(expected)));
        // The table ends with the row's text, so columns past it are left out. Here the x is
        // compared with its fraction, not cut to whole pixels as above.
        if (built && column <= line.textStart() + line.textLength())
            QCOMPARE(xs.x(column), line.cursorToX(column));
    }
}

// Summing widths is right only where the toolkit places each character independently of its
// neighbours or in pairs that are known. The kerned piece of 14 characters shows the limit: 4096
// is 292 * 14 + 8, so the first cut falls between W and a. The 8 characters of "xTo AVAx" divide
// 4096 evenly, and the cut falls between two x.
void ZazodRendererTest::measuredLongLine_data()
{
    QTest::addColumn<QString>("piece");
    QTest::addColumn<bool>("proportional");
    // A range over much of the line: 0 none, 1 coloured, 2 bold; 3 one
    // bold and filled character, as a bracket mark.
    QTest::addColumn<int>("range");
    // Whether the line is measured instead of laid out by the toolkit.
    QTest::addColumn<bool>("measured");

    const QString program = QStringLiteral("if (x42 == y) { call(a, b); } ");
    QTest::newRow("ASCII program text") << program << false << 0 << true;
    QTest::newRow("tabs between words") << QStringLiteral("a\tbc\t\tdef ghij\t") << false << 0 << true;
    QTest::newRow("tabs only") << QStringLiteral("\t") << false << 0 << true;
    QTest::newRow("lower-case words, proportional font")
        << QStringLiteral("bcdefghijklmnopqrstuvwxyz bcdefghijklmnopqrstuvwxyz ") << true << 0 << true;
    QTest::newRow("program text, proportional font") << program << true << 0 << true;
    // The toolkit shapes this text in pieces of 4096 characters, and a
    // kerned pair meets at a cut: the sums would not know.
    QTest::newRow("kerned capitals, proportional font") << QStringLiteral("AVA To Wa yT. ") << true << 0 << false;
    QTest::newRow("letters that may join, proportional font") << QStringLiteral("ffi fl ff ") << true << 0 << false;
    QTest::newRow("tabs, proportional font") << QStringLiteral("a\tbc ") << true << 0 << false;
    QTest::newRow("coloured range") << program << false << 1 << true;
    QTest::newRow("coloured range, kerned capitals, proportional font")
        << QStringLiteral("AVA To Wa yT. ") << true << 1 << false;
    QTest::newRow("bold range") << program << false << 2 << false;
    // The range begins between the kerned A and V: the toolkit shapes the
    // two runs apart, and they do not kern there.
    QTest::newRow("coloured range cutting a kerned pair, proportional font")
        << QStringLiteral("xTo AVAx") << true << 1 << true;
    QTest::newRow("bold bracket mark") << program << false << 3 << true;
    QTest::newRow("bold bracket mark, proportional font") << program << true << 3 << false;
    QTest::newRow("wide letters") << QStringLiteral("\u4E2D\u6587 text ") << false << 0 << false;
    QTest::newRow("combining accent") << QStringLiteral("cafe\u0301 ") << false << 0 << false;
    QTest::newRow("right-to-left run") << QStringLiteral("abc \u05D0\u05D1\u05D2 def ") << false << 0 << false;
    QTest::newRow("non-breaking space") << QStringLiteral("a\u00A0b ") << false << 0 << false;
}

void ZazodRendererTest::measuredLongLine()
{
    QFETCH(QString, piece);
    QFETCH(bool, proportional);
    QFETCH(int, range);
    QFETCH(bool, measured);

    // repeated() may overshoot, so the text is cut to exactly 60000 characters; the columns asked
    // for below count on that length.
    const QString text = repeated(piece, 60000).left(60000);
    RenderFixture::Setup s({text});
    if (proportional)
        s.renderer->config()->setFont(proportionalFont());
    std::unique_ptr<Zazod::TextRange> attributed;
    if (range) {
        Penna::Attribute::Ptr attribute(new Penna::Attribute());
        attribute->setForeground(QColor(Qt::darkRed));
        if (range >= 2)
            attribute->setFontBold(true);
        if (range == 3) {
            attribute->setBackground(QColor(Qt::yellow));
            attribute->setBackgroundFillWhitespace(false);
        }
        // Column 3 of the program text is its first opening bracket. The other range starts at
        // 101, which in "xTo AVAx" is 12 * 8 + 5 and so the V, with the A it kerns with left
        // outside the range.
        const Penna::Range where = range == 3 ? Penna::Range(0, 3, 0, 4) : Penna::Range(0, 101, 0, 30001);
        // The attribute applies as long as the range object exists. The pointer is declared
        // outside the block so that the range lives until the last comparison.
        attributed.reset(new Zazod::TextRange(s.doc.buffer(), where, Penna::MovingRange::DoNotExpand));
        attributed->setAttribute(attribute);
    }
    const VSharedPtr<ZazodLineLayout> layout = s.laidOut(0);
    QCOMPARE(layout->isMeasured(), measured);
    QVERIFY(layout->isValid());

    // What the line and its one row answer before the toolkit lays it out.
    const ZazodTextLayout row = layout->viewLine(0);
    QVERIFY(row.isValid());
    QCOMPARE(layout->viewLineCount(), 1);
    QCOMPARE(layout->viewLineForColumn(30000), 0);
    QCOMPARE(row.startCol(), 0);
    QCOMPARE(row.endCol(), text.length());
    QCOMPARE(row.endCol(true), -1);
    QCOMPARE(row.wrap(), false);
    QCOMPARE(row.isRightToLeft(), layout->isRightToLeft());
    const int width = layout->width();
    const int rowWidth = row.width();
    const int lastWidth = layout->widthOfLastLine();
    const QVector<int> columns{0, 1, 7, 8, 9, 29999, 30000, 59998, 59999, 60000, 60003};
    QVector<int> xs;
    QVector<int> pastEnd;
    for (int column : columns) {
        xs.append(s.renderer->cursorToX(row, column));
        pastEnd.append(s.renderer->cursorToX(row, column, true));
    }
    QCOMPARE(layout->isMeasured(), measured);
    // None of that needed the toolkit to lay the measured line out.
    QCOMPARE(layout->builtLayout() == nullptr, measured);

    // The toolkit's layout of the whole line gives the same answers; the
    // row made before it stays valid.
    QTextLayout *toolkit = layout->layout();
    QVERIFY(toolkit);
    QCOMPARE(toolkit->lineCount(), 1);
    const QTextLine line = toolkit->lineAt(0);
    QVERIFY(row.isValid());
    QCOMPARE(row.lineLayout().textLength(), line.textLength());
    QCOMPARE(width, int(line.naturalTextWidth()));
    QCOMPARE(rowWidth, width);
    QCOMPARE(lastWidth, width);
    QCOMPARE(layout->width(), width);
    const qreal space = s.renderer->spaceWidth();
    for (int i = 0; i < columns.size(); ++i) {
        const int column = columns.at(i);
        // The toolkit is asked for no column beyond the text. Column 60003 is compared with the x
        // of 60000 when past-line columns are off, and with that x plus three space widths when
        // they are on.
        const int expected = int(line.cursorToX(qMin(column, text.length())));
        QVERIFY2(xs.at(i) == expected,
                 qPrintable(QStringLiteral("column %1: %2, the toolkit %3").arg(column).arg(xs.at(i)).arg(expected)));
        const int over = column - text.length();
        QCOMPARE(pastEnd.at(i), over > 0 ? int(expected + over * space) : expected);
        QCOMPARE(s.renderer->cursorToX(row, column), expected);
        // Going from a column to its x and back must end at the same column, although the x lost
        // its fraction on the way.
        if (measured && column <= text.length())
            QCOMPARE(s.renderer->xToCursor(row, expected).column(), column);
    }
    // The measure knows the x of columns all along the line, and on both
    // sides of every place the toolkit may cut long text at.
    QVector<int> sweep;
    // The step of 97 shares no factor with the 30 characters of the program text, so the samples
    // move through all places of the piece instead of hitting the same letter each time.
    for (int column = 0; column <= text.length(); column += 97)
        sweep.append(column);
    // Two columns on each side of a multiple of 4096 are added, such as 4094 to 4098. An error
    // made at a cut would shift everything behind it.
    for (int cut = 4096; cut < text.length(); cut += 4096)
        sweep << cut - 2 << cut - 1 << cut << cut + 1 << cut + 2;
    // A line that was not measured has no sums to check, and the empty list skips the loop.
    for (int column : measured ? sweep : QVector<int>()) {
        if (layout->measure().x(column) != line.cursorToX(column))
            QFAIL(qPrintable(QStringLiteral("column %1: %2, the toolkit %3")
                                 .arg(column)
                                 .arg(layout->measure().x(column))
                                 .arg(line.cursorToX(column))));
    }
}

namespace
{
// No caret in a row of slicedLongLine.
const int noCaret = -1000000;
// A selection reaching the next line, over the line's end.
const int pastLineEnd = 1000000;
}

// Each row picks a stretch of a line of about 60000 characters and puts something on one of its
// edges: half a glyph, a tab, a coloured run, a selection, a highlight or the caret. These are the
// places where painting a piece of the line could differ from painting all of it. Selections,
// highlights and carets are given as distances from the painted range's first column, so a
// negative number lies to its left.
void ZazodRendererTest::slicedLongLine_data()
{
    QTest::addColumn<QString>("piece");
    // Added after the repeated piece.
    QTest::addColumn<QString>("tail");
    QTest::addColumn<bool>("proportional");
    // Coloured and filled runs all along the line, as highlighting gives.
    QTest::addColumn<bool>("runs");
    // The column at the painted range's left edge, and pixels more.
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("cut");
    // By columns from `at`; equal ends: none.
    QTest::addColumn<int>("selectionFrom");
    QTest::addColumn<int>("selectionTo");
    QTest::addColumn<int>("highlightFrom");
    QTest::addColumn<int>("highlightTo");
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("blockCaret");

    const QString program = QStringLiteral("if (x42 == y) { call(a, b); } ");
    const QString tabs = QStringLiteral("a\tbc\t\tdef ");
    // Kerned pairs, none of them where the toolkit cuts long text.
    const QString kerned = QStringLiteral("xTo AVAx");
    QTest::newRow("ASCII at the line's start, caret there")
        << program << QString() << false << false << 0 << 0 << 0 << 0 << 0 << 0 << 0 << false;
    // The 3 in the column `cut` moves the left edge 3 pixels into the character at column 30000,
    // so only the rest of that glyph may appear.
    QTest::newRow("ASCII in the middle, a glyph cut at the left edge")
        << program << QString() << false << false << 30000 << 3 << 0 << 0 << 0 << 0 << noCaret << false;
    QTest::newRow("ASCII, proportional font")
        << program << QString() << true << false << 30000 << 2 << 0 << 0 << 0 << 0 << 5 << false;
    QTest::newRow("tabs, a glyph cut at the left edge")
        << tabs << QString() << false << false << 30001 << 2 << 0 << 0 << 0 << 0 << noCaret << false;
    QTest::newRow("tabs, a tab at the left edge")
        << tabs << QString() << false << false << 30002 << 5 << 0 << 0 << 0 << 0 << 3 << true;
    QTest::newRow("coloured runs") << program << QString() << false << true << 20000 << 1 << 0 << 0 << 0 << 0 << noCaret
                                   << false;
    QTest::newRow("coloured runs and tabs")
        << tabs << QString() << false << true << 20003 << 4 << 0 << 0 << 0 << 0 << 7 << false;
    QTest::newRow("selection across the left edge")
        << program << QString() << false << false << 30000 << 3 << -20 << 10 << 0 << 0 << 4 << false;
    QTest::newRow("selection across the slice's end")
        << program << QString() << false << true << 30000 << 0 << 10 << 500 << 0 << 0 << noCaret << false;
    // Both ends lie 300 columns away, outside the 400 pixels painted, so the whole picture is
    // selected without an end of the selection in it.
    QTest::newRow("selection of tabs across both edges")
        << tabs << QString() << false << false << 30001 << 3 << -300 << 300 << 0 << 0 << noCaret << false;
    QTest::newRow("search highlight across the left edge")
        << program << QString() << false << false << 30000 << 3 << 0 << 0 << -30 << 5 << noCaret << false;
    QTest::newRow("search highlight across the slice's end, selection inside")
        << program << QString() << false << true << 30000 << 0 << 2 << 6 << 20 << 900 << 10 << false;
    QTest::newRow("caret at the left edge")
        << program << QString() << false << false << 30000 << 0 << 0 << 0 << 0 << 0 << 0 << false;
    QTest::newRow("caret just left of the painted range")
        << program << QString() << false << false << 30000 << 0 << 0 << 0 << 0 << 0 << -1 << false;
    QTest::newRow("block caret cut by the left edge")
        << program << QString() << false << false << 30000 << 3 << 0 << 0 << 0 << 0 << 0 << true;
    // The range is 400 pixels wide, so a caret 49 columns in stands at its right end in a font of
    // about 8 pixels a column.
    QTest::newRow("block caret at the right edge")
        << program << QString() << false << false << 30000 << 0 << 0 << 0 << 0 << 0 << 49 << true;
    QTest::newRow("kerned pairs across the slice's start")
        << kerned << QString() << true << false << 30013 << 0 << 0 << 0 << 0 << 0 << noCaret << false;
    QTest::newRow("kerned pairs cut by coloured runs")
        << kerned << QString() << true << true << 30013 << 2 << 0 << 0 << -4 << 3 << 2 << false;
    QTest::newRow("kerned pairs, a glyph cut")
        << kerned << QString() << true << false << 30010 << 3 << -3 << 2 << 0 << 0 << 1 << true;
    QTest::newRow("the line's end and trailing spaces in view, caret at the end")
        << program << QStringLiteral("   \t  ") << false << false << -20 << 0 << -10 << pastLineEnd << 0 << 0 << 26
        << false;
    QTest::newRow("the line's end with a highlight over it")
        << program << QString() << false << true << -15 << 1 << 0 << 0 << -5 << pastLineEnd << 15 << true;
}

void ZazodRendererTest::slicedLongLine()
{
    QFETCH(QString, piece);
    QFETCH(QString, tail);
    QFETCH(bool, proportional);
    QFETCH(bool, runs);
    QFETCH(int, at);
    QFETCH(int, cut);
    QFETCH(int, selectionFrom);
    QFETCH(int, selectionTo);
    QFETCH(int, highlightFrom);
    QFETCH(int, highlightTo);
    QFETCH(int, caret);
    QFETCH(bool, blockCaret);

    const QString text = repeated(piece, 60000) + tail;
    // A negative `at` counts from the line's end.
    if (at < 0)
        at += text.length();
    RenderFixture::Setup s({text, QStringLiteral("next")}, true);
    // The same line laid out whole by the toolkit, painted by a renderer
    // of the same view that measures nothing.
    ZazodRenderer whole(&s.doc, s.folding, s.view.get());
    whole.setMeasuresLongLines(false);
    // The renderers have separate configurations, so font and caret style must be set on both.
    // Otherwise the pictures would differ for a reason that has nothing to do with slicing.
    for (ZazodRenderer *renderer : {s.renderer.get(), &whole}) {
        renderer->config()->setFont(proportional ? proportionalFont() : RenderFixture::fixedFont());
        renderer->setCaretStyle(blockCaret ? ZazodRenderer::BlockCaret : ZazodRenderer::LineCaret);
    }

    // The list owns the ranges, and an attribute is in force only while its range exists, so it
    // has to stay until everything is painted. It is declared after the fixture and is therefore
    // destroyed before the document that the ranges belong to.
    std::vector<std::unique_ptr<Zazod::TextRange>> ranges;
    // Bold as keywords and bracket marks are in a fixed-pitch font.
    const auto addRange = [&](int from, int to, const QColor &foreground, const QColor &background, bool bold) {
        Penna::Attribute::Ptr attribute(new Penna::Attribute());
        // A bold run in a proportional font has other widths and would keep the line from being
        // measured, which this test requires.
        if (bold && !proportional)
            attribute->setFontBold(true);
        if (foreground.isValid())
            attribute->setForeground(foreground);
        if (background.isValid())
            attribute->setBackground(background);
        const Penna::Cursor end = to == pastLineEnd ? Penna::Cursor(1, 0) : Penna::Cursor(0, to);
        ranges.emplace_back(new Zazod::TextRange(s.doc.buffer(), Penna::Range(Penna::Cursor(0, from), end),
                                                 Penna::MovingRange::DoNotExpand));
        ranges.back()->setAttribute(attribute);
    };
    if (runs) {
        // Runs start 23 to 29 columns apart and are 3 to 13 long, so they do not overlap: the
        // first covers columns 2 to 5, the second 25 to 29. The differing divisors of i mix
        // colour, filling and bold in changing combinations. Stopping 40 columns before the end
        // keeps the last run inside the text.
        for (int column = 2, i = 0; column + 40 < text.length(); column += 23 + i % 7, ++i)
            addRange(column, column + 3 + i % 11, i % 2 ? QColor(Qt::darkRed) : QColor(Qt::darkBlue),
                     i % 3 ? QColor() : QColor(255, 255, 160), i % 4 == 1);
    }
    if (highlightFrom != highlightTo)
        addRange(at + highlightFrom, highlightTo == pastLineEnd ? pastLineEnd : at + highlightTo, QColor(),
                 QColor(Qt::yellow), false);
    if (selectionFrom != selectionTo) {
        const Penna::Cursor end = selectionTo == pastLineEnd ? Penna::Cursor(1, 0) : Penna::Cursor(0, at + selectionTo);
        s.view->setSelection(Penna::Range(Penna::Cursor(0, at + selectionFrom), end));
    }

    // The line is laid out after fonts and ranges are in place, because the formats go into the
    // measured widths.
    const VSharedPtr<ZazodLineLayout> layout = s.laidOut(0);
    QVERIFY2(layout->isMeasured(), "the line was not measured");
    VSharedPtr<ZazodLineLayout> full(new ZazodLineLayout(whole));
    full->setLine(0);
    // Here -1 means no wrapping, and true lets the layout keep its shaped text, so that painting
    // from a far column stays quick.
    whole.layoutLine(full, -1, true);
    QVERIFY(!full->isMeasured());
    const QTextLine toolkit = full->layout()->lineAt(0);

    // The left edge is the measured x of the column cut to whole pixels, plus the pixels to cut
    // off. Both renderers get the same numbers, so an error in the measured x cannot hide by
    // moving both pictures.
    const int xStart = int(layout->measure().x(at)) + cut;
    const int xEnd = xStart + 400;
    const Penna::Cursor caretAt(0, at + caret);
    const auto painted = [&](ZazodRenderer &renderer, const VSharedPtr<ZazodLineLayout> &line) {
        QImage image(xEnd - xStart, renderer.lineHeight(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        renderer.paintTextLine(painter, line, xStart, xEnd, caret == noCaret ? nullptr : &caretAt);
        painter.end();
        return image;
    };
    const QImage sliced = painted(*s.renderer, layout);
    const QImage expected = painted(whole, full);
    QVERIFY2(sliced == expected, qPrintable(imageDifference(sliced, expected)));

    // The caret's and the pointer's answers around the painted range are
    // the toolkit's for the whole line.
    const ZazodTextLayout row = layout->viewLine(0);
    const ZazodTextLayout fullRow = full->viewLine(0);
    // The 20 pixels on either side take the check across both edges of the slice, 441 positions in
    // all. Each column is compared with the toolkit's for the whole line and, with past-line
    // columns allowed, with that of the other renderer.
    for (int x = xStart - 20; x <= xEnd + 20; ++x) {
        const int column = s.renderer->xToCursor(row, x).column();
        if (column != toolkit.xToCursor(x))
            QFAIL(qPrintable(
                QStringLiteral("x %1: column %2, the toolkit %3").arg(x).arg(column).arg(toolkit.xToCursor(x))));
        QCOMPARE(s.renderer->xToCursor(row, x, true), whole.xToCursor(fullRow, x, true));
    }
    // The bounds are kept within the text, since a row may begin at column 0 or close to the end.
    // Caret steps to the next and the previous position must also match, as they are answered here
    // without a layout of the whole line.
    for (int column = std::max(0, at - 10); column <= std::min(text.length(), at + 70); ++column) {
        QCOMPARE(s.renderer->cursorToX(row, column), whole.cursorToX(fullRow, column));
        QCOMPARE(layout->nextCursorPosition(column), full->layout()->nextCursorPosition(column));
        QCOMPARE(layout->previousCursorPosition(column), full->layout()->previousCursorPosition(column));
    }
    // Equal pictures would also come from quietly laying out the whole line. A null builtLayout()
    // after all the questions shows that this did not happen.
    QVERIFY2(!layout->builtLayout(), "the whole line was laid out");
}

void ZazodRendererTest::slicedLineBeyondToolkitRange()
{
    // The toolkit keeps x in 32 bits of 1/64 pixel, which run over after
    // some 33 million pixels: a layout of this whole line would put its
    // far columns anywhere. The slice around a far column must look as the
    // same text does near the line's start, where the toolkit is right: in
    // a fixed-pitch font the columns' x repeat there every 64 pieces.
    const QString piece = QStringLiteral("if (x42 == y) { call(a, b); } ");
    const QString text = repeated(piece, 5000000);
    RenderFixture::Setup s({text});
    const VSharedPtr<ZazodLineLayout> layout = s.laidOut(0);
    QVERIFY2(layout->isMeasured(), "the line was not measured");
    const qreal advance = layout->measure().x(1);
    // The limit is 2147483648 / 64 = 33554432 pixels. With 5000010 characters a font needs more
    // than about 6.7 pixels a column to pass it, and a narrower one fails here instead of testing
    // nothing.
    QVERIFY2(layout->measure().x(text.length()) > qreal(1u << 31) / 64,
             qPrintable(QStringLiteral("line width %1").arg(layout->measure().x(text.length()))));

    // A column width is a whole number of 64ths of a pixel, so 64 pieces together take whole
    // pixels whatever the font. For 30 characters that is 1920 columns, and after such a step the
    // glyphs fall on the same fractions of a pixel again.
    const int period = 64 * piece.length();
    const int near = 30 * period + 7;
    // The division rounds down to whole periods: near is 30 * 1920 + 7 = 57607, and 4884796 / 1920
    // gives 2544, so far is 57607 + 4884480 = 4942087. Both start at the same character of the
    // piece and stay well away from the line's ends.
    const int far = near + (text.length() - 2 * near) / period * period;
    QVERIFY(far > 4500000);
    // Every column is equally wide, so the distance has to be the plain product. A sum that
    // gathered rounding errors over millions of columns would fail here.
    QCOMPARE(layout->measure().x(far) - layout->measure().x(near), (far - near) * advance);

    const ZazodTextLayout row = layout->viewLine(0);
    const Penna::Cursor farCaret(0, far + 5);
    const Penna::Cursor nearCaret(0, near + 5);
    // Once with the left edge at a column and once 3 pixels into its glyph.
    for (int cut : {0, 3}) {
        const int nearStart = int(layout->measure().x(near)) + cut;
        const int farStart = int(layout->measure().x(far)) + cut;
        const QImage atFar = paint(s, layout, farStart, farStart + 400, &farCaret);
        const QImage atNear = paint(s, layout, nearStart, nearStart + 400, &nearCaret);
        QVERIFY2(atFar == atNear, qPrintable(imageDifference(atFar, atNear)));
        // The far columns have no toolkit answer to compare with, so the distances from each
        // slice's first column are compared with each other.
        for (int x = 0; x < 400; x += 3)
            QCOMPARE(s.renderer->xToCursor(row, farStart + x).column() - far,
                     s.renderer->xToCursor(row, nearStart + x).column() - near);
        QCOMPARE(s.renderer->cursorToX(row, far + 9) - farStart, s.renderer->cursorToX(row, near + 9) - nearStart);
    }
    QVERIFY2(!layout->builtLayout(), "the whole line was laid out");
}

void ZazodRendererTest::measuredLineNewFormats_data()
{
    QTest::addColumn<QString>("piece");
    QTest::addColumn<bool>("proportional");

    QTest::newRow("ASCII program text") << QStringLiteral("if (x42 == y) { call(a, b); } ") << false;
    QTest::newRow("kerned pairs, proportional font") << QStringLiteral("xTo AVAx") << true;
}

void ZazodRendererTest::measuredLineNewFormats()
{
    QFETCH(QString, piece);
    QFETCH(bool, proportional);

    // Formats that come and go on a measured line, as bracket marks do
    // with the caret, leave every column where the toolkit puts it.
    const QString text = repeated(piece, 60000);
    RenderFixture::Setup s({text});
    ZazodRenderer whole(&s.doc, s.folding, nullptr);
    whole.setMeasuresLongLines(false);
    for (ZazodRenderer *renderer : {s.renderer.get(), &whole})
        renderer->config()->setFont(proportional ? proportionalFont() : RenderFixture::fixedFont());
    const VSharedPtr<ZazodLineLayout> layout = s.laidOut(0);
    QVERIFY(layout->isMeasured());

    // Each step lists pairs of start and end columns. In "xTo AVAx" the columns 5, 13, 29 and 101
    // are all the V behind an A, so marks there separate a kerned pair. The empty step takes all
    // marks away again, and 4096 puts one right where the toolkit cuts long text.
    const QVector<QVector<int>> steps{{5, 6, 101, 102}, {13, 30001}, {}, {29, 30, 4096, 4097, 59000, 59001}};
    for (const QVector<int> &marks : steps) {
        // The list belongs to one step. Its ranges are gone before the next step lays the line
        // out, so formats do not pile up.
        std::vector<std::unique_ptr<Zazod::TextRange>> ranges;
        for (int i = 0; i + 1 < marks.size(); i += 2) {
            Penna::Attribute::Ptr attribute(new Penna::Attribute());
            attribute->setBackground(QColor(Qt::yellow));
            ranges.emplace_back(new Zazod::TextRange(s.doc.buffer(), Penna::Range(0, marks.at(i), 0, marks.at(i + 1)),
                                                     Penna::MovingRange::DoNotExpand));
            ranges.back()->setAttribute(attribute);
        }
        // The same layout object is laid out again on purpose. Widths remembered from the step
        // before must not survive into this one.
        s.renderer->layoutLine(layout, -1);
        QVERIFY(layout->isMeasured());
        // The toolkit's layout is made anew in each step, since it has to contain the formats of
        // that step.
        VSharedPtr<ZazodLineLayout> full(new ZazodLineLayout(whole));
        full->setLine(0);
        whole.layoutLine(full, -1);
        const QTextLine toolkit = full->layout()->lineAt(0);
        QCOMPARE(layout->width(), int(toolkit.naturalTextWidth()));
        QVector<int> sweep;
        for (int column = 0; column <= text.length(); column += 97)
            sweep.append(column);
        // An error in splitting a run shows first at the mark itself, so both neighbours are
        // checked too. The smallest mark is 5 and the largest 59001, which keeps all three columns
        // inside the text.
        for (int mark : marks)
            sweep << mark - 1 << mark << mark + 1;
        for (int column : qAsConst(sweep)) {
            if (layout->measure().x(column) != toolkit.cursorToX(column))
                QFAIL(qPrintable(QStringLiteral("marks %1, column %2: %3, the toolkit %4")
                                     .arg(marks.size())
                                     .arg(column)
                                     .arg(layout->measure().x(column))
                                     .arg(toolkit.cursorToX(column))));
        }
    }
}

void ZazodRendererTest::wrappedLongLine_data()
{
    QTest::addColumn<QString>("piece");
    // Put before the repeated piece.
    QTest::addColumn<QString>("head");
    QTest::addColumn<bool>("proportional");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("alignIndent");
    // Whether the line is measured instead of laid out by the toolkit.
    QTest::addColumn<bool>("measured");

    // This text has letters of very different widths and few break places, whereas the program
    // text has many short words and brackets. The first tests the sums of widths, the second the
    // choice of break.
    const QString prose = QStringLiteral("bcdefghijklmnopqrstuvwxyz bcdefgh ijklmnopqrstuvwxyz kwTf ");
    const QString program = QStringLiteral("if (x42 == y) { call(a, b); } a-b c/d e.f ");
    // Every kind of ASCII punctuation and digits between letters: the
    // toolkit breaks after some of them, and not within numbers.
    const QString punctuation =
        QStringLiteral("x=1;y=[2,3];z=(4+5)/6-7?a:b|c!d%e$f#g&h*i'j\"k<l>m@n^o_p`q{r}s~t\\u 8-x 9/y (10) [w] {v} ");
    const QString words = QStringLiteral("jfkwl_ytkKTf");
    QTest::newRow("words, fixed-pitch font") << prose << QString() << false << 400 << 0 << true;
    QTest::newRow("words, proportional font") << prose << QString() << true << 400 << 0 << true;
    QTest::newRow("program text, fixed-pitch font") << program << QString() << false << 333 << 0 << true;
    QTest::newRow("program text, proportional font") << program << QString() << true << 333 << 0 << true;
    QTest::newRow("punctuation and numbers, fixed-pitch font")
        << punctuation << QString() << false << 250 << 0 << true;
    QTest::newRow("punctuation and numbers, proportional font")
        << punctuation << QString() << true << 251 << 0 << true;
    QTest::newRow("no spaces, fixed-pitch font") << words << QString() << false << 400 << 0 << true;
    QTest::newRow("no spaces, proportional font") << words << QString() << true << 401 << 0 << true;
    // At 45 pixels few words fit a row, so breaks inside words are common.
    QTest::newRow("narrow rows") << program << QString() << true << 45 << 0 << true;
    // No letter fits 3 pixels, yet a row has to take some text, or laying out would not come to an
    // end.
    QTest::newRow("rows narrower than a letter") << prose << QString() << false << 3 << 0 << true;
    QTest::newRow("tabs, fixed-pitch font")
        << QStringLiteral("a\tbc\t\tdef ghij\t") << QString() << false << 205 << 0 << true;
    // The 70 spaces are wider than the 200 pixels of a row. How many blanks a row takes along at
    // its end, and where the next one starts, must match the toolkit.
    QTest::newRow("runs of spaces wider than a row")
        << (QStringLiteral("word") + QString(70, QLatin1Char(' '))) << QString() << false << 200 << 0 << true;
    QTest::newRow("aligned under the indentation")
        << program << QStringLiteral("        ") << false << 400 << 80 << true;
    QTest::newRow("aligned under the indentation, proportional font")
        << prose << QStringLiteral("  \t  ") << true << 400 << 50 << false;
    QTest::newRow("aligned, tabs") << QStringLiteral("a\tbc\t\tdef ghij\t") << QStringLiteral("\t") << false << 300
                                   << 80 << true;
    // At about 8.3 pixels a space, 40 of them take some 333 pixels. That is more than 80 % of 400,
    // which is 320, so the rows are not shifted.
    QTest::newRow("indentation deeper than allowed")
        << program << QString(40, QLatin1Char(' ')) << false << 400 << 80 << true;
    QTest::newRow("indented, not aligned") << program << QStringLiteral("    ") << false << 400 << 0 << true;
    QTest::newRow("wide letters stay laid out whole")
        << QStringLiteral("\u4E2D\u6587 text ") << QString() << false << 400 << 0 << false;
}

// Two renderers of one view lay out the same text, the first by measuring where it can, the second
// by the toolkit. All rows are compared by columns and widths, and a sample of them at every
// column and pixel, since doing that for the whole line would take long.
void ZazodRendererTest::wrappedLongLine()
{
    QFETCH(QString, piece);
    QFETCH(QString, head);
    QFETCH(bool, proportional);
    QFETCH(int, width);
    QFETCH(int, alignIndent);
    QFETCH(bool, measured);

    // The measured rows of a line that wraps are those the toolkit lays the
    // whole line out in, row by row: where they start, how wide they are,
    // where they stand, and the x and columns within each.
    const QString text = head + repeated(piece, 40000).left(40000);
    RenderFixture::Setup s({text}, true);
    s.view->config()->setDynWordWrapAlignIndent(alignIndent);
    ZazodRenderer whole(&s.doc, s.folding, s.view.get());
    whole.setMeasuresLongLines(false);
    for (ZazodRenderer *renderer : {s.renderer.get(), &whole})
        renderer->config()->setFont(proportional ? proportionalFont() : RenderFixture::fixedFont());
    const VSharedPtr<ZazodLineLayout> layout = s.laidOut(0, width);
    QCOMPARE(layout->isMeasured(), measured);
    VSharedPtr<ZazodLineLayout> full(new ZazodLineLayout(whole));
    full->setLine(0);
    whole.layoutLine(full, width);
    QVERIFY(!full->isMeasured());

    QCOMPARE(layout->viewLineCount(), full->viewLineCount());
    // More than 20 rows are needed for the test to mean something, and the sampling step count / 7
    // below also depends on it: with fewer than 7 rows it would be 0, and that loop would not end.
    QVERIFY2(layout->viewLineCount() > 20, qPrintable(QString::number(layout->viewLineCount())));
    QCOMPARE(layout->shiftX(), full->shiftX());
    QCOMPARE(layout->width(), full->width());
    QCOMPARE(layout->widthOfLastLine(), full->widthOfLastLine());
    // startX is compared with the running sum of the toolkit's row widths, so one wrong width also
    // shows in every row behind it.
    int startX = 0;
    for (int i = 0; i < full->viewLineCount(); ++i) {
        const ZazodTextLayout row = layout->viewLine(i);
        const ZazodTextLayout expected = full->viewLine(i);
        if (row.startCol() != expected.startCol() || row.endCol() != expected.endCol()
            || row.width() != expected.width())
            QFAIL(qPrintable(QStringLiteral("row %1: columns %2 to %3 wide %4, the toolkit %5 to %6 wide %7")
                                 .arg(i)
                                 .arg(row.startCol())
                                 .arg(row.endCol())
                                 .arg(row.width())
                                 .arg(expected.startCol())
                                 .arg(expected.endCol())
                                 .arg(expected.width())));
        QCOMPARE(row.startX(), startX);
        startX += expected.width();
        QCOMPARE(row.xOffset(), expected.xOffset());
        QCOMPARE(row.wrap(), expected.wrap());
        QCOMPARE(row.endCol(true), expected.endCol(true));
    }

    // The x of every column of some rows, and the column at every x across
    // them and a little past their ends.
    const int count = full->viewLineCount();
    // The first three, a middle one and the last two are picked by hand, because the first row has
    // no shift and the last does not wrap. The loop adds rows spread evenly over the rest.
    QVector<int> sampled{0, 1, 2, count / 2, count - 2, count - 1};
    for (int i = 5; i < count; i += count / 7)
        sampled.append(i);
    for (int i : qAsConst(sampled)) {
        const ZazodTextLayout row = layout->viewLine(i);
        const ZazodTextLayout expected = full->viewLine(i);
        // Two columns beyond each end belong to the neighbouring rows or lie outside the line.
        // Both renderers must treat such columns alike, with and without past-line positions.
        for (int column = expected.startCol() - 2; column <= expected.endCol() + 2; ++column) {
            for (bool pastEnd : {false, true}) {
                const int x = s.renderer->cursorToX(row, column, pastEnd);
                const int toolkit = whole.cursorToX(expected, column, pastEnd);
                if (x != toolkit)
                    QFAIL(qPrintable(
                        QStringLiteral("row %1, column %2: x %3, the toolkit %4").arg(i).arg(column).arg(x).arg(toolkit)));
            }
        }
        // The x range starts 3 pixels left of the row and ends 12 behind it, more than a column's
        // width in the fixed-pitch font, so that with past-line positions a column behind the text
        // can be reached too.
        for (int x = expected.xOffset() - 3; x <= expected.xOffset() + expected.width() + 12; ++x) {
            for (bool pastEnd : {false, true}) {
                const Penna::Cursor at = s.renderer->xToCursor(row, x, pastEnd);
                const Penna::Cursor toolkit = whole.xToCursor(expected, x, pastEnd);
                if (at != toolkit)
                    QFAIL(qPrintable(QStringLiteral("row %1, x %2: column %3, the toolkit %4")
                                         .arg(i)
                                         .arg(x)
                                         .arg(at.column())
                                         .arg(toolkit.column())));
            }
        }
        // The end column of a row is the start column of the next. Around such a border the two
        // lookups may choose different rows, so both are compared.
        for (int column : {expected.startCol(), expected.endCol() - 1, expected.endCol()}) {
            QCOMPARE(layout->viewLineForColumn(column), full->viewLineForColumn(column));
            QCOMPARE(layout->viewLineFromColumn(column), full->viewLineFromColumn(column));
        }
    }
    QCOMPARE(layout->builtLayout() == nullptr, measured);
}

// Here several rows are painted at once, so selections and highlights run over row ends and reach
// into the painted rows from outside. A negative row counts from the last one: -4 paints the final
// four rows and leaves the fifth of the picture empty.
void ZazodRendererTest::paintedWrappedLongLine_data()
{
    QTest::addColumn<QString>("piece");
    QTest::addColumn<QString>("head");
    QTest::addColumn<bool>("proportional");
    QTest::addColumn<int>("alignIndent");
    // Coloured and filled runs all along the line, as highlighting gives.
    QTest::addColumn<bool>("runs");
    // The first row painted; the columns are counted from its start.
    QTest::addColumn<int>("row");
    // Equal ends: none.
    QTest::addColumn<int>("selectionFrom");
    QTest::addColumn<int>("selectionTo");
    QTest::addColumn<int>("highlightFrom");
    QTest::addColumn<int>("highlightTo");
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("blockCaret");

    const QString program = QStringLiteral("if (x42 == y) { call(a, b); } a-b c/d e.f ");
    const QString prose = QStringLiteral("bcdefghijklmnopqrstuvwxyz bcdefgh ijklmnopqrstuvwxyz kwTf ");
    const QString tabs = QStringLiteral("a\tbc\t\tdef ghij\t");
    QTest::newRow("first rows, caret in the second")
        << program << QString() << false << 0 << false << 0 << 0 << 0 << 0 << 0 << 60 << false;
    QTest::newRow("rows in the middle, selection over three of them")
        << program << QString() << false << 0 << false << 300 << 20 << 150 << 0 << 0 << noCaret << false;
    QTest::newRow("selection from an earlier row, proportional font")
        << prose << QString() << true << 0 << false << 200 << -100 << 70 << 0 << 0 << 3 << true;
    QTest::newRow("coloured runs, search highlight across rows")
        << program << QString() << false << 0 << true << 100 << 0 << 0 << 5 << 120 << 30 << false;
    QTest::newRow("tabs and their markers") << tabs << QString() << false << 0 << false << 150 << 3 << 40 << 0 << 0
                                            << 7 << true;
    QTest::newRow("aligned continuation rows")
        << program << QStringLiteral("      ") << false << 80 << true << 50 << 0 << 0 << 0 << 0 << 12 << false;
    QTest::newRow("the line's last rows, selection past its end")
        << program << QString() << false << 80 << false << -4 << 10 << pastLineEnd << 0 << 0 << 0 << true;
}

void ZazodRendererTest::paintedWrappedLongLine()
{
    QFETCH(QString, piece);
    QFETCH(QString, head);
    QFETCH(bool, proportional);
    QFETCH(int, alignIndent);
    QFETCH(bool, runs);
    QFETCH(int, row);
    QFETCH(int, selectionFrom);
    QFETCH(int, selectionTo);
    QFETCH(int, highlightFrom);
    QFETCH(int, highlightTo);
    QFETCH(int, caret);
    QFETCH(bool, blockCaret);

    // The rows of a measured line that wraps, painted from slices, look as
    // those of the toolkit's layout of the whole line do, with selections,
    // highlights, markers and the caret on them.
    const int width = 300;
    // Two blanks at the end give the last row trailing spaces to mark.
    const QString text = head + repeated(piece, 40000) + QStringLiteral("  ");
    RenderFixture::Setup s({text, QStringLiteral("next")}, true);
    s.view->config()->setDynWordWrapAlignIndent(alignIndent);
    ZazodRenderer whole(&s.doc, s.folding, s.view.get());
    whole.setMeasuresLongLines(false);
    for (ZazodRenderer *renderer : {s.renderer.get(), &whole}) {
        renderer->config()->setFont(proportional ? proportionalFont() : RenderFixture::fixedFont());
        renderer->setCaretStyle(blockCaret ? ZazodRenderer::BlockCaret : ZazodRenderer::LineCaret);
    }
    // This first layout is needed only to find the column at which the row starts, from which the
    // table counts. No range exists yet, so the line is laid out again below for the picture.
    const VSharedPtr<ZazodLineLayout> probe = s.laidOut(0, width);
    if (row < 0)
        row += probe->viewLineCount();
    const int at = probe->viewLine(row).startCol();

    std::vector<std::unique_ptr<Zazod::TextRange>> ranges;
    const auto addRange = [&](int from, int to, const QColor &foreground, const QColor &background) {
        Penna::Attribute::Ptr attribute(new Penna::Attribute());
        if (foreground.isValid())
            attribute->setForeground(foreground);
        if (background.isValid())
            attribute->setBackground(background);
        ranges.emplace_back(new Zazod::TextRange(s.doc.buffer(), Penna::Range(0, from, 0, to),
                                                 Penna::MovingRange::DoNotExpand));
        ranges.back()->setAttribute(attribute);
    };
    if (runs) {
        // The same pattern of runs as in slicedLongLine but without bold, so that the runs change
        // colours only.
        for (int column = 2, i = 0; column + 40 < text.length(); column += 23 + i % 7, ++i)
            addRange(column, column + 3 + i % 11, i % 2 ? QColor(Qt::darkRed) : QColor(Qt::darkBlue),
                     i % 3 ? QColor() : QColor(255, 255, 160));
    }
    if (highlightFrom != highlightTo)
        addRange(at + highlightFrom, at + highlightTo, QColor(), QColor(Qt::yellow));
    if (selectionFrom != selectionTo) {
        const Penna::Cursor end = selectionTo == pastLineEnd ? Penna::Cursor(1, 0) : Penna::Cursor(0, at + selectionTo);
        s.view->setSelection(Penna::Range(Penna::Cursor(0, at + selectionFrom), end));
    }

    const VSharedPtr<ZazodLineLayout> layout = s.laidOut(0, width);
    QVERIFY2(layout->isMeasured(), "the line was not measured");
    VSharedPtr<ZazodLineLayout> full(new ZazodLineLayout(whole));
    full->setLine(0);
    whole.layoutLine(full, width, true);
    QVERIFY(!full->isMeasured());
    QCOMPARE(layout->viewLineCount(), full->viewLineCount());

    const Penna::Cursor caretAt(0, at + caret);
    const auto painted = [&](ZazodRenderer &renderer, const VSharedPtr<ZazodLineLayout> &line) {
        // The picture is 40 pixels wider than the wrap width and 5 rows high. It therefore also
        // shows what is painted right of the rows' end, such as a selection that continues on the
        // next row.
        QImage image(width + 40, 5 * renderer.lineHeight(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // The renderer paints the line from its first row, so the painter is moved up until the
        // wanted row is at the top. For row 300 and a line height of 16 that is 4800 pixels, and
        // the rows above fall outside the image.
        painter.translate(0, -row * renderer.lineHeight());
        renderer.paintTextLine(painter, line, 0, width + 40, caret == noCaret ? nullptr : &caretAt);
        painter.end();
        return image;
    };
    const QImage sliced = painted(*s.renderer, layout);
    const QImage expected = painted(whole, full);
    QVERIFY2(sliced == expected, qPrintable(imageDifference(sliced, expected)));
    QVERIFY2(!layout->builtLayout(), "the whole line was laid out");
}

void ZazodRendererTest::wordWrapMarker_data()
{
    QTest::addColumn<bool>("fixedFont");
    QTest::addColumn<bool>("printing");
    QTest::addColumn<bool>("drawn");

    QTest::newRow("fixed-pitch font") << true << false << true;
    QTest::newRow("proportional font") << false << false << false;
    QTest::newRow("printing") << true << true << false;
}

// The line is empty, so there is no text that could cover the marker or add other red pixels.
void ZazodRendererTest::wordWrapMarker()
{
    QFETCH(bool, fixedFont);
    QFETCH(bool, printing);
    QFETCH(bool, drawn);

    RenderFixture::Setup s({QString()});
    ZazodRendererConfig *config = s.renderer->config();
    if (!fixedFont)
        config->setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    config->setWordWrapMarker(true);
    config->setWordWrapMarkerColor(Qt::red);
    config->setBackgroundColor(Qt::white);
    s.doc.config()->setWordWrapAt(10);
    s.renderer->setPrinterFriendly(printing);

    const VSharedPtr<ZazodLineLayout> layout = s.laidOut(0);
    const QImage image = paint(s, layout, 0, 200);
    // The marker stands where column 10 begins, at ten times the width of one character: 80 for a
    // width of 8. In a proportional font no single width is right for all characters, and no
    // marker is drawn.
    const int x = int(10 * config->fontMetrics().horizontalAdvance(QLatin1Char('x')));
    QCOMPARE(image.pixelColor(x, 1) == QColor(Qt::red), drawn);
    // Counting over the whole image also catches a marker drawn at some other x when none is
    // expected.
    QCOMPARE(countColor(image, Qt::red) > 0, drawn);
}

// Attribute numbers out of range fall back to attribute 0 instead of giving null, so callers may
// use the result without a check. For specificAttribute this includes negative numbers.
void ZazodRendererTest::attributeLookups()
{
    RenderFixture::Setup s({QStringLiteral("x")});
    const Penna::Attribute::Ptr normal = s.renderer->attribute(0);
    QVERIFY(normal);
    QCOMPARE(s.renderer->attribute(100000), normal);
    QCOMPARE(s.renderer->specificAttribute(-1), normal);
    QCOMPARE(s.renderer->specificAttribute(100000), normal);

    // Without a document there is no highlighting: one plain attribute.
    ZazodRenderer bare(nullptr);
    QVERIFY(bare.attribute(0));
    QCOMPARE(bare.attribute(3), bare.attribute(0));
    QCOMPARE(bare.specificAttribute(3), bare.attribute(0));
    QVERIFY(!bare.folding());
}

void ZazodRendererTest::attributesFollowHighlighting()
{
    BufferTest::TestHighlighting highlighting;
    RenderFixture::Setup s({QStringLiteral("/* comment */ text")}, true);
    ZazodRenderer *renderer = s.view->renderer();
    const QList<Penna::Attribute::Ptr> expected = highlighting.get()->attributes(renderer->config()->schema());
    QVERIFY2(!expected.isEmpty(), "the highlighting has no attributes for the schema");
    // The renderer must not have the highlighting's attribute yet. Otherwise the equality below
    // would hold without the change of highlighting having any effect.
    QVERIFY2(renderer->attribute(0) != expected.at(0), "the renderer returned the highlighting's own attribute");

    s.doc.buffer().setHighlighting(highlighting.get());
    // Nothing is called on the renderer in between: setting the buffer's highlighting has to be
    // enough for it to look the attributes up anew.
    QCOMPARE(renderer->attribute(0), expected.at(0));
    // Highlighting 0 is set again before the test ends, so the document does not close with the
    // test's own one in use.
    s.doc.buffer().setHighlighting(ZazodHlManager::self()->getHl(0));
}

void ZazodRendererTest::selectionBounds_data()
{
    QTest::addColumn<Penna::Range>("selection");
    QTest::addColumn<bool>("block");
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    // Line lengths are given as 10, so a selection from (1, 2) to (3, 4) covers 2 to 10 on its
    // first line, 0 to 10 on the one between and 0 to 4 on the last.
    const Penna::Range normal(1, 2, 3, 4);
    QTest::newRow("before") << normal << false << 0 << false << -1 << -1;
    QTest::newRow("start line") << normal << false << 1 << true << 2 << 10;
    QTest::newRow("middle line") << normal << false << 2 << true << 0 << 10;
    QTest::newRow("end line") << normal << false << 3 << true << 0 << 4;
    QTest::newRow("after") << normal << false << 4 << false << -1 << -1;
    QTest::newRow("single line") << Penna::Range(1, 2, 1, 5) << false << 1 << true << 2 << 5;
    // The block starts at column 6 and ends at column 2. Each of its lines gets the same two
    // columns in ascending order, 2 to 6, whichever corner came first.
    const Penna::Range block(Penna::Cursor(1, 6), Penna::Cursor(3, 2));
    QTest::newRow("block, first line") << block << true << 1 << true << 2 << 6;
    QTest::newRow("block, middle line") << block << true << 2 << true << 2 << 6;
    QTest::newRow("block, outside") << block << true << 4 << false << -1 << -1;
}

void ZazodRendererTest::selectionBounds()
{
    QFETCH(Penna::Range, selection);
    QFETCH(bool, block);
    QFETCH(int, line);
    QFETCH(bool, selected);
    QFETCH(int, start);
    QFETCH(int, end);

    RenderFixture::Setup s(QVector<QString>(5, QStringLiteral("0123456789")).toList(), true);
    s.view->setBlockSelection(block);
    s.view->setSelection(selection);
    // The bounds start at -1, and rows without a selection expect -1 after the call, a value that
    // no selected column can have.
    int from = -1;
    int to = -1;
    QCOMPARE(s.renderer->getSelectionBounds(line, 10, from, to), selected);
    QCOMPARE(from, start);
    QCOMPARE(to, end);
}

// One piece holds Latin letters, a tab, Hebrew letters and a non-breaking space, so direction and
// item change all along 100000 characters. The test requires that such a line can be wrapped
// without losing text, and that it can be painted with a caret far below the image.
void ZazodRendererTest::longMixedLine()
{
    QString text;
    const QString piece = QStringLiteral("abc \t\u05D0\u05D1\u05D2\u00A0def ");
    while (text.length() < 100000)
        text += piece;
    text.truncate(100000);

    RenderFixture::Setup s({text}, true);
    const VSharedPtr<ZazodLineLayout> layout = s.laidOut(0, 300);
    QVERIFY2(layout->viewLineCount() > 100, qPrintable(QStringLiteral("%1 view lines").arg(layout->viewLineCount())));
    int covered = 0;
    for (int i = 0; i < layout->viewLineCount(); ++i)
        covered += layout->viewLine(i).length();
    QCOMPARE(covered, text.length());

    const Penna::Cursor cursor(0, 50000);
    // The image is not compared with anything, so it is not filled first. It shows only the top of
    // the line's many rows.
    QImage image(300, 40, QImage::Format_ARGB32);
    QPainter painter(&image);
    s.renderer->paintTextLine(painter, layout, 0, 300, &cursor);
    painter.end();
    // The view line found for a column must also say that it includes a cursor there; the two
    // answers come from different methods.
    QCOMPARE(layout->viewLine(layout->viewLineForColumn(50000)).includesCursor(cursor), true);
}

// The start columns are chosen around the items the toolkit splits text into: 1000 lies within
// one, and 4090 is just before 4096, so the painted range goes over that border. At 12100 the
// 12000 characters are over in the fixed-pitch font, and the right picture is an empty one.
void ZazodRendererTest::longLineInView_data()
{
    QTest::addColumn<QString>("piece");
    QTest::addColumn<bool>("ranges");
    QTest::addColumn<bool>("proportional");
    // Where the painted range starts, in characters of the fixed font.
    QTest::addColumn<int>("fromColumn");

    const QString program = QStringLiteral("if (x42 == y) { call(a, b); } ");
    QTest::newRow("start of the line") << program << false << false << 0;
    QTest::newRow("inside an item") << program << false << false << 1000;
    QTest::newRow("across an item's end") << program << false << false << 4090;
    QTest::newRow("near the end") << program << false << false << 11950;
    QTest::newRow("past the end") << program << false << false << 12100;
    QTest::newRow("coloured ranges") << program << true << false << 3001;
    QTest::newRow("coloured ranges, proportional font") << program << true << true << 2003;
    QTest::newRow("tabs") << QStringLiteral("a\tbc\t\tdef ") << true << false << 5005;
    QTest::newRow("wide and accented letters")
        << QStringLiteral("\u4E2D\u6587 cafe\u0301 \U0001F600 ") << false << true << 2500;
    QTest::newRow("right-to-left letters") << QStringLiteral("abc \u05D0\u05D1\u05D2 def ") << false << false << 6000;
    // Numbers inside a long right-to-left run: its items run backwards.
    QString reversed = QStringLiteral("abc ");
    // Thirty different numbers from 100 to 129 make the order of the items visible; with equal
    // numbers, swapped items would look the same.
    for (int i = 0; i < 30; ++i)
        reversed += QStringLiteral("\u05D0\u05D1\u05D2 %1 \u05D3\u05D4 ").arg(100 + i);
    QTest::newRow("right-to-left words and numbers") << reversed + QStringLiteral("def ") << false << false << 2140;
}

void ZazodRendererTest::longLineInView()
{
    QFETCH(QString, piece);
    QFETCH(bool, ranges);
    QFETCH(bool, proportional);
    QFETCH(int, fromColumn);

    const QString text = repeated(piece, 12000).left(12000);
    RenderFixture::Setup s({text});
    if (proportional)
        s.renderer->config()->setFont(proportionalFont());

    // Ranges that colour, fill and underline runs of the line, so that the
    // toolkit splits it into many items, some of them long.
    std::vector<std::unique_ptr<Zazod::TextRange>> coloured;
    if (ranges) {
        int column = 3;
        for (int i = 0; column < text.length(); ++i) {
            // Every fifth range is 4500 characters long, more than the 4096 of one piece of shaped
            // text, and the rest have 7 to 19. A gap of 11 unformatted characters follows each, so
            // the first covers columns 3 to 10 and the second begins at 21.
            const int length = i % 5 == 4 ? 4500 : 7 + i % 13;
            Penna::Attribute::Ptr attribute(new Penna::Attribute());
            attribute->setForeground(QColor(Qt::darkRed));
            if (i % 2)
                attribute->setBackground(QColor(Qt::yellow));
            if (i % 3 == 0)
                attribute->setFontUnderline(true);
            if (i % 4 == 1)
                attribute->setFontItalic(true);
            coloured.emplace_back(new Zazod::TextRange(s.doc.buffer(), Penna::Range(0, column, 0, column + length),
                                                       Penna::MovingRange::DoNotExpand));
            coloured.back()->setAttribute(attribute);
            column += length + 11;
        }
    }

    // A layout that keeps its shaped text draws only what reaches into the
    // painted range; one that does not is drawn whole, as the toolkit draws
    // any layout. Both must show the same pixels.
    VSharedPtr<ZazodLineLayout> layout(new ZazodLineLayout(*s.renderer));
    layout->setLine(0);
    s.renderer->layoutLine(layout, -1, true);
    VSharedPtr<ZazodLineLayout> whole(new ZazodLineLayout(*s.renderer));
    whole->setLine(0);
    s.renderer->layoutLine(whole, -1, false);
    const int lineWidth = layout->width();
    // The line must be at least 20 times as wide as the 300 pixels painted, so that drawing only
    // the part in view differs from drawing everything.
    QVERIFY2(lineWidth > 20 * 300, qPrintable(QStringLiteral("line width %1").arg(lineWidth)));
    QCOMPARE(whole->width(), lineWidth);

    // The start is converted with the fixed font's width even when the text is painted in the
    // proportional one. There the number serves as a distance in pixels and not as a column of the
    // text.
    const int xStart = s.columns(fromColumn);
    const int width = 300;
    const QImage inView = paint(s, layout, xStart, xStart + width);
    const QImage expected = paint(s, whole, xStart, xStart + width);
    QCOMPARE(inView.size(), expected.size());
    int differing = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (inView.pixel(x, y) != expected.pixel(x, y))
                ++differing;
        }
    }
    QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels differ from the whole line's").arg(differing)));
    // Two empty pictures would be equal as well. Where the range starts more than 20 pixels before
    // the line's end, some pixel has to differ from the background.
    if (xStart < lineWidth - 20) {
        QVERIFY2(countColor(expected, s.renderer->config()->backgroundColor()) < width * expected.height(),
                 "the range painted shows no text");
    }
}

// The renderer here has no view to ask for selections or settings, and painting has to work all
// the same. Three cursors, two of them not valid, are combined with the four caret styles, 12
// paintings in all.
void ZazodRendererTest::paintingWithoutView()
{
    RenderFixture::Setup s({QStringLiteral("\tsome text  "), QStringLiteral("next")});
    QVERIFY(!s.renderer->view());
    s.renderer->config()->setShowIndentationLines(true);
    const VSharedPtr<ZazodLineLayout> layout = s.laidOut(0);
    for (const Penna::Cursor &cursor : {Penna::Cursor(0, 3), Penna::Cursor(0, -1), Penna::Cursor(-1, -1)}) {
        for (ZazodRenderer::caretStyles style : {ZazodRenderer::LineCaret, ZazodRenderer::BlockCaret,
                                                 ZazodRenderer::UnderlineCaret, ZazodRenderer::HalfBlockCaret}) {
            s.renderer->setCaretStyle(style);
            QVERIFY(!paint(s, layout, 0, 200, &cursor).isNull());
        }
    }
    const Penna::Cursor cursor(0, 3);
    // A line layout that holds no toolkit layout only gets its background.
    VSharedPtr<ZazodLineLayout> bare(new ZazodLineLayout(*s.renderer));
    bare->setLine(1);
    // The layout has no view lines, so paint() falls back to an image of one row, and the pixel
    // sampled in it must have the background colour.
    const QImage plain = paint(s, bare, 0, 50, &cursor);
    QCOMPARE(plain.pixelColor(10, 2), s.renderer->config()->backgroundColor());
}

// Fonts and text layouts need an application object, which the main function from this macro
// creates before any test runs.
QTEST_MAIN(ZazodRendererTest)

#include "orvikrenderertest.moc"
