/*
 * Prints a document: print() shows the dialog, copies the chosen options into one PrintRun, and
 * then lays the lines out page by page in printer pixels. computeMetrics() and readLegend() fill
 * in further parts of that struct, which the layout functions only read. runLines() drives the
 * pages, calling setUpPage() at the start of a page to learn where the text begins. The drawing
 * functions take a null painter and then do the same arithmetic without painting, so the page
 * total for %P comes from the code that later paints. Metrics, line range, tags and legend must be
 * in place before runLines().
 */
#include "orvikprinter.h"

#include "orvikbuffer.h"
#include "orvikdebugareas.h"
#include "orvikdocument.h"
#include "orvikextendedattribute.h"
#include "orvikhighlight.h"
#include "orvikhlmanager.h"
#include "orviklinelayout.h"
#include "orviktextlayout.h"
#include "orvikprintconfigwidgets.h"
#include "orvikrenderer.h"
#include "orvikrendererconfig.h"
#include "orviktextfolding.h"
#include "orvikview.h"

#include <vdebug.h>
#include <vexaprint.h>
#include <vglobal.h>
#include <vlocale.h>
#include <vlocalizedstring.h>
#include <vuser.h>

#include <QApplication>
#include <QDateTime>
#include <QHash>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegExp>
#include <QRegion>

#include <algorithm>
#include <memory>

namespace
{
// One legend entry: the item's name, the group it came from, and its style
// merged over its default style.
struct LegendItem {
    // Empty when the style's name has no colon; a change of group starts a new heading in the
    // legend.
    QString group;
    QString name;
    QFont font;
    QColor foreground;
    QBrush background;
    // The background brush is painted only when this is set, so an item without one leaves the
    // page behind it as it is.
    bool hasBackground = false;
};

// Everything one print run needs: the options of the pages, the page
// metrics and the tag values.
struct PrintRun {
    ZazodDocument *doc = nullptr;
    ZazodRenderer *renderer = nullptr;
    // Fonts are measured against this device, because the same font has other pixel sizes on a
    // printer than on a screen.
    QPaintDevice *device = nullptr;

    bool printLineNumbers = false;
    bool printGuide = false;
    bool useHeader = false;
    bool useFooter = false;
    bool useHeaderBackground = false;
    bool useFooterBackground = false;
    bool useBackground = false;
    bool useBox = false;
    // Used for the footer as well; both band heights are computed from it.
    QFont headerFont;
    QStringList headerFormat;
    QStringList footerFormat;
    QColor headerFg, headerBg, footerFg, footerBg, boxColor;
    // Takes effect only with the box; otherwise the inner margin stays at 6.
    int boxMarginOption = 6;
    int boxWidthOption = 1;
    QString schema;

    // Page metrics.
    int pdmWidth = 0;
    int pdmHeight = 0;
    int innerMargin = 0;
    int lineHeight = 0;
    // The x of the text's left edge, after the line numbers, margin and box border.
    int xstart = 0;
    int maxWidth = 0;
    // The page y at which text rows must end, not a height counted from where the text starts.
    int maxHeight = 0;
    int lineNumberWidth = 0;
    int headerHeight = 0;
    int footerHeight = 0;
    // Stays 0 without the box, so positions can add it without asking whether there is one.
    int boxWidth = 0;

    // The lines and the selection.
    int firstLine = 0;
    // Inclusive; the -1 makes the range empty until print() sets it.
    int lastLine = -1;
    // `selection` and `blockSelection` are filled in and read only when this is set.
    bool selectionOnly = false;
    bool blockSelection = false;
    Penna::Range selection;

    // The legend, read once.
    QString highlightingName;
    QList<LegendItem> legend;
    QColor legendColor;

    // The tag values of the run; %p and %P are per page.
    QHash<QChar, QString> tags;
    // Still 0 while the counting pass runs; that pass expands no tags, so the 0 is not printed.
    int pageCount = 0;
};

// The three texts with every tag replaced, in one pass over each text as
// the user wrote it: a value put in is never read for tags again, so a
// file name holding "%p" prints as it stands.
QStringList expandTags(const QStringList &formats, const PrintRun &run, int page)
{
    // The case of the letter matters: %p is the page and %P the page total. A percent sign before
    // some other letter does not match and prints as written.
    static const QRegExp tag(QStringLiteral("%([dDfUhuyYpP])"));
    QStringList texts;
    for (const QString &format : formats) {
        // A QRegExp keeps the captures of its last match inside itself, so the search runs on a
        // copy and the shared pattern is left alone.
        QRegExp re(tag);
        QString result;
        int from = 0;
        int pos;
        while ((pos = re.indexIn(format, from)) != -1) {
            result += format.midRef(from, pos - from);
            const QChar letter = re.cap(1).at(0);
            // With page 3 of 12, "Page %p of %P" becomes "Page 3 of 12". The other letters come
            // from the hash, where a missing one gives an empty string.
            if (letter == QLatin1Char('p'))
                result += QString::number(page);
            else if (letter == QLatin1Char('P'))
                result += QString::number(run.pageCount);
            else
                result += run.tags.value(letter);
            // A tag is two characters long, the percent sign and its letter.
            from = pos + 2;
        }
        result += format.midRef(from);
        texts << result;
    }
    return texts;
}

// Counting the pages means laying out the whole run twice, so it is asked for only when a header
// or footer that will be printed contains %P.
bool asksForPageCount(const PrintRun &run)
{
    auto asks = [](const QStringList &texts) {
        return std::any_of(texts.cbegin(), texts.cend(),
                           [](const QString &text) { return text.contains(QLatin1String("%P")); });
    };
    return (run.useHeader && asks(run.headerFormat)) || (run.useFooter && asks(run.footerFormat));
}

// Needs the renderer with its schema already set, because the line height and the digit widths
// come from its font. The steps build on one another: line numbers take their share of the width
// first, then the footer takes height, then background or box margins come off what is left.
void computeMetrics(PrintRun &run)
{
    run.pdmWidth = run.device->width();
    run.pdmHeight = run.device->height();
    run.innerMargin = run.useBox ? run.boxMarginOption : 6;
    run.lineHeight = std::max(1, run.renderer->fontHeight());
    run.xstart = 0;
    run.maxWidth = run.pdmWidth;
    // For a 1000 pixel page with margin 6, box width 1 and a footer font 20 high, the footer takes
    // 20 + 12 = 32 and the text must end at 1000 - 6 - 32 - 1 = 961.
    run.maxHeight = run.useBox ? run.pdmHeight - run.innerMargin : run.pdmHeight;
    run.boxWidth = run.useBox ? std::max(run.boxWidthOption, 1) : 0;
    const int M = run.innerMargin;

    if (run.printLineNumbers) {
        // The column is sized for the document's line count, also when only a selection prints.
        // 1200 lines give "1200 ", filled to "55555", so the column is five digits wide, and
        // xstart leaves one more digit as a gap.
        QString digits = QStringLiteral("%1 ").arg(run.doc->lines());
        digits.fill(QLatin1Char('5'));
        const QFontMetricsF &fm = run.renderer->currentFontMetrics();
        run.lineNumberWidth = int(fm.horizontalAdvance(digits));
        run.xstart = run.lineNumberWidth + int(fm.horizontalAdvance(QLatin1Char('5')));
        run.maxWidth = run.pdmWidth - run.xstart;
    }
    const QFontMetrics hfm(run.headerFont, run.device);
    if (run.useHeader) {
        // With a box or a filled band the text gets one margin above and one below. Otherwise the
        // extra pixel holds the rule that setUpPage() draws at headerHeight - 1.
        const int spacing = (run.useBox || run.useHeaderBackground) ? 2 * M : hfm.leading() + 1;
        run.headerHeight = spacing + hfm.height();
    }
    if (run.useFooter) {
        const int spacing = (run.useBox || run.useFooterBackground) ? 2 * M : 1;
        run.footerHeight = hfm.height() + spacing;
        run.maxHeight -= run.footerHeight;
    }
    // The box branch below adds this margin itself, so the two must not both apply.
    if (run.useBackground && !run.useBox) {
        run.xstart += M;
        run.maxWidth -= 2 * M;
    }
    // On a 2000 pixel page with margin 6, border 1 and text starting at 70 after the line numbers,
    // xstart becomes 77 and maxWidth 1930 - 14 = 1916. The text then ends at 1993, 7 pixels from
    // the right edge, as margin and border need.
    if (run.useBox) {
        run.xstart += M + run.boxWidth;
        run.maxWidth -= 2 * (M + run.boxWidth);
        run.maxHeight -= run.boxWidth;
    }
    // A page narrower than the margins still lays lines out.
    run.maxWidth = std::max(run.maxWidth, 1);
}

// Must run after the renderer has its schema, since the default styles, the base font and the
// legend colour are read through its configuration. Without a highlighting the list stays empty.
void readLegend(PrintRun &run)
{
    ZazodHighlighting *hl = run.doc->highlight();
    if (!hl)
        return;
    run.highlightingName = hl->name();
    QList<ZazodExtendedAttribute::Ptr> attributes;
    hl->getZazodExtendedAttributeList(run.schema, attributes);
    QList<VSharedPtr<Penna::Attribute>> defaults;
    ZazodHlManager::self()->getDefaults(run.renderer->config()->schema(), defaults);
    const QFont base = run.renderer->config()->font();
    run.legendColor = defaults.isEmpty() ? QColor(Qt::black) : defaults.at(0)->foreground().color();
    for (const ZazodExtendedAttribute::Ptr &attribute : attributes) {
        LegendItem item;
        const QString full = attribute->name();
        const int colon = full.indexOf(QLatin1Char(':'));
        item.group = colon < 0 ? QString() : full.left(colon);
        item.name = colon < 0 ? full : full.mid(colon + 1);
        // The default style goes in first and the item's own attribute is added on top, so what
        // the item sets wins. An index outside the defaults leaves just the item's own properties.
        Penna::Attribute style;
        const int index = attribute->defaultStyleIndex();
        if (index >= 0 && index < defaults.size())
            style = *defaults.at(index);
        style += *attribute;
        // Font properties the style does not set, such as the family, are taken from the
        // renderer's font.
        item.font = style.font().resolve(base);
        item.foreground = style.hasProperty(QTextFormat::ForegroundBrush) ? style.foreground().color()
                                                                          : run.legendColor;
        item.hasBackground = style.hasProperty(QTextFormat::BackgroundBrush);
        item.background = style.background();
        run.legend << item;
    }
}

// Draws the legend on the first page, from page y `y`; returns the y after it.
int drawLegend(const PrintRun &run, QPainter *paint, int y)
{
    const int M = run.innerMargin;
    const int W = run.pdmWidth;
    const int LH = run.lineHeight;
    const int BW = run.boxWidth;
    const int G = run.useBox ? 2 * (BW + M) : (run.useBackground ? 2 * M + 1 : 1);
    const int top = y;
    // Without the box the legend gets a frame starting at `top`, so the title moves down to clear
    // it.
    const int y0 = run.useBox ? y : y + M + 1;

    QFont titleFont = run.renderer->config()->font();
    titleFont.setWeight(75);
    const QString title = i18n("Typographical Conventions for %1", run.highlightingName);
    const QRect titleRect(G, y0, W - 2 * G, run.maxHeight - y0);
    const QRect titleBounds = QFontMetrics(titleFont, run.device)
                                  .boundingRect(titleRect, Qt::AlignTop | Qt::AlignHCenter, title);
    if (paint) {
        paint->setPen(run.legendColor);
        paint->setFont(titleFont);
        paint->drawText(titleRect, Qt::AlignTop | Qt::AlignHCenter, title);
    }
    // The entries are set in by one margin on both sides of the frame; IX is their left edge and
    // IW their width.
    const int IW = W - 2 * G - 2 * M;
    const int IX = G + M;
    const int rule = y0 + M + titleBounds.height();
    if (paint)
        paint->drawLine(IX, rule, IX + IW, rule);
    int rowY = rule + M + 1;

    int widest = 0;
    for (const LegendItem &item : run.legend)
        widest = std::max(widest, QFontMetrics(item.font, run.device).horizontalAdvance(item.name));
    // The widest name decides the grid: with IW 500, a widest name of 90 and margin 6 there are
    // 500 / 96 = 5 columns, each 100 wide. The inner and outer max() avoid a division by zero and
    // keep one column when a name is wider than the page.
    const int columns = std::max(1, IW / std::max(1, widest + M));
    const int columnWidth = std::max(1, IW / columns);
    // Underlined only now, after the title is drawn, because from here on this font is used for
    // the group headings.
    titleFont.setUnderline(true);

    int i = 0;
    QString currentGroup;
    for (const LegendItem &item : run.legend) {
        // Items of the highlighting itself get no heading, as the title already names it. A group
        // gets one when its name differs from the last heading, so items of one group have to
        // stand together in the list.
        if (item.group != run.highlightingName && item.group != currentGroup) {
            currentGroup = item.group;
            // A half-filled row is closed before the heading. After a full row rowY has already
            // moved on, and adding a line here would leave a gap.
            if (i % columns)
                rowY += LH;
            rowY += M;
            if (paint) {
                paint->setPen(run.legendColor);
                paint->setFont(titleFont);
                paint->drawText(QRect(IX, rowY, IW, LH), Qt::AlignTop, i18n("%1 text", currentGroup));
            }
            rowY += LH;
            // The new group starts again in the first column.
            i = 0;
        }
        const int x = IX + (i % columns) * columnWidth;
        if (paint) {
            paint->setPen(item.foreground);
            paint->setFont(item.font);
            if (item.hasBackground) {
                QRect bounds = QFontMetrics(item.font, run.device).boundingRect(item.name);
                bounds.moveTopLeft(QPoint(x, rowY));
                paint->fillRect(bounds, item.background);
            }
            paint->drawText(QRect(x, rowY, columnWidth, LH), Qt::AlignTop, item.name);
        }
        ++i;
        if (i % columns == 0)
            rowY += LH;
    }
    // With 5 columns and 7 items the first row has already been counted, and the 2 left over add
    // one more line.
    const int end = rowY + ((i % columns) ? LH : 0);
    if (paint) {
        paint->setPen(run.legendColor);
        if (run.useBox)
            paint->fillRect(0, end + M, W, BW, run.boxColor);
        else
            paint->drawRect(QRect(QPoint(G - 1, top), QPoint(W - G, end + M - 1)));
    }
    // One margin lies between the entries and the closing line or frame, and another between that
    // and the text.
    return end + M + M + (run.useBox ? BW : 1);
}

// Header, footer, background, box and (on the first page) the legend;
// returns the page y at which the text starts.
int setUpPage(const PrintRun &run, QPainter *paint, int page)
{
    const int M = run.innerMargin;
    const int W = run.pdmWidth;
    const int T = run.maxHeight;
    const int BW = run.boxWidth;
    int y = 0;

    if (run.useHeader) {
        if (paint) {
            paint->setPen(run.headerFg);
            paint->setFont(run.headerFont);
            if (run.useHeaderBackground)
                paint->fillRect(0, 0, W, run.headerHeight, run.headerBg);
            // Keeps the header text off the border and off the edge of the filled band; without
            // either it starts at the page's edge.
            const int A = ((run.useHeaderBackground || run.useBox) ? M : 0) + BW;
            const int vertical = (run.useHeaderBackground || run.useBox || run.useBackground) ? Qt::AlignVCenter
                                                                                              : Qt::AlignTop;
            const QRect band(A, 0, W - 2 * A, run.headerHeight);
            const QStringList texts = expandTags(run.headerFormat, run, page);
            paint->drawText(band, vertical | Qt::AlignLeft, texts.at(0));
            paint->drawText(band, vertical | Qt::AlignHCenter, texts.at(1));
            paint->drawText(band, vertical | Qt::AlignRight, texts.at(2));
            if (!(run.useHeaderBackground || run.useBox || run.useBackground))
                paint->drawLine(0, run.headerHeight - 1, W, run.headerHeight - 1);
        }
        // The gap below the header; the background further down takes it back where it has to
        // reach the band.
        y = run.headerHeight + M;
    }

    if (run.useFooter && paint) {
        paint->setPen(run.footerFg);
        paint->setFont(run.headerFont);
        if (!(run.useFooterBackground || run.useBox || run.useBackground))
            paint->drawLine(0, T + M - 1, W, T + M - 1);
        // The band starts below the box's footer rule, which takes BW pixels from T + M.
        if (run.useFooterBackground)
            paint->fillRect(0, T + M + BW, W, run.footerHeight, run.footerBg);
        const int B = ((run.useFooterBackground || run.useBox) ? M : 0) + BW;
        const QRect band(B, T + M, W - 2 * B, run.footerHeight);
        const QStringList texts = expandTags(run.footerFormat, run, page);
        paint->drawText(band, Qt::AlignVCenter | Qt::AlignLeft, texts.at(0));
        paint->drawText(band, Qt::AlignVCenter | Qt::AlignHCenter, texts.at(1));
        paint->drawText(band, Qt::AlignVCenter | Qt::AlignRight, texts.at(2));
    }

    if (run.useBackground && paint) {
        // Next to a box or filled header the fill must start right at the header's lower edge.
        // With margin 6, header height 32 and T 961, y is 38, the fill starts at 32 and its height
        // is 961 - 38 + 12 = 935, so it ends at 967, where the footer rule is drawn.
        const int start = (run.useBox || run.useHeaderBackground) ? y - M : y;
        int height = T - y;
        if (run.useBox)
            height += 2 * M;
        else {
            if (run.useHeaderBackground)
                height += M;
            if (run.useFooterBackground)
                height += M;
        }
        paint->fillRect(0, start, W, height, run.renderer->config()->backgroundColor());
    }

    // Comes after the background, which spans the full page width and would otherwise paint over
    // the side borders.
    if (run.useBox) {
        if (paint) {
            QPen pen(run.boxColor, BW);
            pen.setCapStyle(Qt::SquareCap);
            pen.setJoinStyle(Qt::BevelJoin);
            paint->setPen(pen);
            paint->setBrush(Qt::NoBrush);
            paint->drawRect(0, 0, W, run.pdmHeight);
            if (run.useHeader)
                paint->drawLine(0, run.headerHeight, W, run.headerHeight);
        }
        // Without a header nothing has moved y yet, so the first row is kept off the top border.
        // It must follow the background, which computes its start from the earlier y.
        if (!run.useHeader)
            y += M;
        if (run.useFooter && paint)
            paint->fillRect(0, T + M, W, BW, run.boxColor);
    }

    // The legend moves the start of the text down on the first page in both passes, so counted and
    // painted page breaks agree.
    if (page == 1 && run.printGuide)
        y = drawLegend(run, paint, y);
    return y;
}

// The part of a laid-out line that the printed selection covers, in the
// line's text coordinates; false when the whole line prints. `shift` is how
// far the line moves left (block selections print at the text's left edge).
bool selectionClip(const PrintRun &run, int line, const ZazodLineLayout &layout, int &shift, QRegion &region)
{
    // Set before the first return, so the caller can use it also when the whole line prints;
    // `region` is left untouched in that case.
    shift = 0;
    if (!run.selectionOnly)
        return false;
    const int V = layout.viewLineCount();
    const int LH = run.lineHeight;
    const int TW = run.maxWidth;
    const Penna::Cursor start = run.selection.start();
    const Penna::Cursor end = run.selection.end();
    // The column range is measured anew for each line, since the same columns lie at other x
    // positions with other text. A line where the end does not lie right of the start gives an
    // empty region.
    if (run.blockSelection) {
        const int startX = run.renderer->cursorToX(layout.viewLine(0), start.column(), true);
        const int endX = run.renderer->cursorToX(layout.viewLine(V - 1), end.column(), true);
        shift = startX;
        region = QRegion(startX, 0, std::max(0, endX - startX), V * LH);
        return true;
    }
    // Lines strictly between the first and the last selected line print in full.
    if (line != start.line() && line != end.line())
        return false;
    // Starts from the whole line and cuts off the unselected ends; a selection within one line
    // gets both cuts. With LH 20, one view line, start x 50 and end x 80, the strip from 50 to 80
    // remains.
    region = QRegion(0, 0, TW, V * LH);
    if (line == start.line()) {
        const int startX = run.renderer->cursorToX(layout.viewLine(0), start.column(), true);
        region -= QRegion(0, 0, startX, LH);
    }
    if (line == end.line()) {
        const int endX = run.renderer->cursorToX(layout.viewLine(V - 1), end.column(), true);
        region -= QRegion(endX, (V - 1) * LH, std::max(0, TW - endX), LH);
    }
    return true;
}

// Lays every line out and, with a painter, paints it; returns the number
// of pages. Without a painter it is the page count: the same page breaks,
// the legend included, and nothing drawn.
int runLines(const PrintRun &run, QPrinter *printer, QPainter *paint)
{
    const int LH = run.lineHeight;
    const int T = run.maxHeight;
    const int TW = run.maxWidth;
    int page = 1;
    int y = setUpPage(run, paint, page);
    // A new page is started only when the current one already shows a row. Without this, a header
    // and legend that fill the page would bring page after page and no text.
    bool pageEmpty = true;
    // View lines of the current line still to be shown; 0 means that the line begins here.
    int remainder = 0;

    for (int line = run.firstLine; line <= run.lastLine;) {
        if (!pageEmpty && y + LH > T) {
            if (paint) {
                vDebug(ZazodDebugArea::Storage) << "Starting new page," << line << "lines up to now.";
                printer->newPage();
                paint->resetTransform();
            }
            ++page;
            y = setUpPage(run, paint, page);
            pageEmpty = true;
        }

        // Stands after the page break, so the number lands on the page of its row. A line carried
        // over gets its number again on the next page.
        if (paint && run.printLineNumbers) {
            const int N = (run.useBox || run.useBackground) ? run.innerMargin : 0;
            paint->setPen(run.renderer->config()->lineNumberColor());
            paint->setFont(run.renderer->config()->font());
            paint->drawText(QRect(N, y, run.lineNumberWidth, LH), Qt::AlignRight | Qt::AlignTop,
                            QString::number(line + 1));
        }

        // A line split between pages is laid out again on the next one. The width is the same, so
        // the view line count still fits `remainder`.
        VSharedPtr<ZazodLineLayout> layout(new ZazodLineLayout(*run.renderer));
        layout->setLine(line, -1);
        run.renderer->layoutLine(layout, TW, false);
        const int V = std::max(1, layout->viewLineCount());

        // The rows of the line this page shows: [firstRow, firstRow + rows).
        const int room = (T - y) / LH;
        int firstRow;
        int rows;
        if (remainder == 0) {
            firstRow = 0;
            // With T 100, LH 20, y 60 and a line of 5 view lines, room is 2, so 2 rows print here
            // and 3 remain. On the next page firstRow is 5 - 3 = 2.
            rows = y + V * LH > T ? room : V;
        } else {
            firstRow = V - remainder;
            rows = std::min(room, remainder);
        }
        // A page on which no row fits still shows one, clipped, so the run ends.
        if (pageEmpty)
            rows = std::max(rows, 1);
        // Keeps the forced row and the room within the rows the line still has.
        rows = std::min(rows, V - firstRow);

        if (paint) {
            int shift = 0;
            QRegion selected;
            const bool clipped = selectionClip(run, line, *layout, shift, selected);
            // In painter coordinates: the line's rows from its first view line
            // on, moved left by the shift.
            const QRegion rowsShown(0, firstRow * LH, TW, rows * LH);
            const QRegion clip = clipped ? selected.translated(-shift, 0).intersected(rowsShown) : rowsShown;
            paint->save();
            // The origin moves up by the rows already printed: with firstRow 2, LH 20 and y 38 the
            // line's top lies at -2, and its third row falls on 38.
            paint->translate(run.xstart, y - firstRow * LH);
            paint->setClipRegion(clip);
            if (!clip.isEmpty())
                run.renderer->paintTextLine(*paint, layout, shift, shift + TW, nullptr);
            // Drops the clip and the translation; the next line number and page setup draw in page
            // coordinates.
            paint->restore();
        }
        pageEmpty = false;

        // When rows are left over, y goes past T and `line` stays, so the next round breaks the
        // page and goes on with the same line.
        remainder = V - firstRow - rows;
        if (remainder == 0) {
            y += rows * LH;
            ++line;
        } else {
            // The rest goes on the next page.
            y = T + 1;
        }
    }
    // An empty line range still gives 1, as the first page is set up before the loop.
    return page;
}
}

namespace ZazodPrinter
{
void readSettings(QPrinter &printer)
{
    // The printer's current margins are the defaults, so a side with no stored entry keeps its
    // value.
    const VConfigGroup group = zazodPrintSettings("Margins");
    const QMarginsF current = printer.pageLayout().margins(QPageLayout::Millimeter);
    const QMarginsF margins(group.readEntry("left", current.left()), group.readEntry("top", current.top()),
                            group.readEntry("right", current.right()), group.readEntry("bottom", current.bottom()));
    printer.setPageMargins(margins, QPageLayout::Millimeter);
}

void writeSettings(QPrinter &printer)
{
    VConfigGroup group = zazodPrintSettings("Margins");
    const QMarginsF margins = printer.pageLayout().margins(QPageLayout::Millimeter);
    group.writeEntry("left", margins.left());
    group.writeEntry("top", margins.top());
    group.writeEntry("right", margins.right());
    group.writeEntry("bottom", margins.bottom());
}

bool print(ZazodDocument *doc)
{
    // Declared before the dialog and the painter, which both point to it, so that it is destroyed
    // after them.
    QPrinter printer;
    readSettings(printer);
    printer.setDocName(doc->documentName());

    // The pages are read through these pointers after the dialog has run, so they must still exist
    // then.
    ZazodPrintTextSettings *textSettings = new ZazodPrintTextSettings;
    ZazodPrintHeaderFooter *headerFooter = new ZazodPrintHeaderFooter;
    ZazodPrintLayout *layoutPage = new ZazodPrintLayout;
    QWidget *parent = doc->widget() ? doc->widget() : QApplication::activeWindow();
    std::unique_ptr<QPrintDialog> dialog(VexaPrint::createPrintDialog(
        &printer, VexaPrint::SystemSelectsPages, {textSettings, headerFooter, layoutPage}, parent));

    ZazodView *view = doc->activeZazodView();
    // Has to happen before exec(), so that the dialog offers the selection and opens with it
    // chosen.
    if (view && view->selection()) {
        printer.setPrintRange(QPrinter::Selection);
        dialog->setOption(QAbstractPrintDialog::PrintSelection, true);
    }
    if (!dialog->exec())
        return false;

    // Reached only when the dialog was accepted, so cancelling leaves the stored margins as they
    // were.
    writeSettings(printer);

    PrintRun run;
    run.doc = doc;
    run.device = &printer;
    run.printLineNumbers = textSettings->printLineNumbers();
    run.printGuide = textSettings->printGuide();
    run.useHeader = headerFooter->useHeader();
    run.useFooter = headerFooter->useFooter();
    run.headerFont = headerFooter->font();
    run.headerFormat = headerFooter->headerFormat();
    run.footerFormat = headerFooter->footerFormat();
    run.headerFg = headerFooter->headerForeground();
    run.headerBg = headerFooter->headerBackground();
    run.useHeaderBackground = headerFooter->useHeaderBackground();
    run.footerFg = headerFooter->footerForeground();
    run.footerBg = headerFooter->footerBackground();
    run.useFooterBackground = headerFooter->useFooterBackground();
    run.schema = layoutPage->colorScheme();
    run.useBackground = layoutPage->useBackground();
    run.useBox = layoutPage->useBox();
    run.boxWidthOption = layoutPage->boxWidth();
    run.boxMarginOption = layoutPage->boxMargin();
    run.boxColor = layoutPage->boxColor();

    // A colour page may hand over an invalid colour; these defaults give dark text and borders on
    // light bands.
    if (!run.headerFg.isValid())
        run.headerFg = Qt::black;
    if (!run.footerFg.isValid())
        run.footerFg = Qt::black;
    if (!run.headerBg.isValid())
        run.headerBg = Qt::lightGray;
    if (!run.footerBg.isValid())
        run.footerBg = Qt::lightGray;
    if (!run.boxColor.isValid())
        run.boxColor = Qt::black;

    // The folding is a new object on the document's buffer, not the view's, and it is declared
    // before the renderer that uses it.
    Zazod::TextFolding folding(doc->buffer());
    ZazodRenderer renderer(doc, folding, view);
    // Set before the metrics and the legend are computed, as both read the renderer's
    // configuration.
    renderer.config()->setSchema(run.schema);
    renderer.setPrinterFriendly(true);
    run.renderer = &renderer;

    QPainter paint;
    if (!paint.begin(&printer)) {
        vDebug(ZazodDebugArea::Storage) << "The printer could not be opened for painting";
        return false;
    }

    computeMetrics(run);

    // The selection is asked for again here; if there is none, the whole document prints even when
    // the dialog's range says Selection.
    if (dialog->printRange() == QAbstractPrintDialog::Selection && view && view->selection()) {
        run.selectionOnly = true;
        run.blockSelection = view->blockSelection();
        run.selection = view->selectionRange();
        run.firstLine = run.selection.start().line();
        run.lastLine = run.selection.end().line();
    } else {
        run.firstLine = 0;
        run.lastLine = doc->lines() - 1;
    }

    if (run.useHeader || run.useFooter) {
        // Taken once, so that the date and time are the same on all pages however long printing
        // takes.
        const QDateTime now = QDateTime::currentDateTime();
        VLocale *locale = VGlobal::locale();
        // Put in front of both name tags, so that %f prints "(Selection of) main.c" for part of a
        // file.
        const QString selectionPrefix = run.selectionOnly ? i18n("(Selection of) ") : QString();
        run.tags.insert(QLatin1Char('u'), VUser(VUser::UseRealUserID).loginName());
        run.tags.insert(QLatin1Char('d'), locale->formatDateTime(now, VLocale::ShortDate));
        run.tags.insert(QLatin1Char('D'), locale->formatDateTime(now, VLocale::LongDate));
        run.tags.insert(QLatin1Char('h'), locale->formatTime(now.time(), false));
        run.tags.insert(QLatin1Char('y'), locale->formatDate(now.date(), VLocale::ShortDate));
        run.tags.insert(QLatin1Char('Y'), locale->formatDate(now.date(), VLocale::LongDate));
        run.tags.insert(QLatin1Char('f'), selectionPrefix + doc->url().fileName());
        run.tags.insert(QLatin1Char('U'), selectionPrefix + doc->url().pathOrUrl());
    }
    // Read before the count, because the legend's height shifts the page breaks.
    if (run.printGuide)
        readLegend(run);

    // The null painter makes this the counting pass, which must be done before painting starts:
    // page 1 may already print the total.
    if (asksForPageCount(run)) {
        vDebug(ZazodDebugArea::Storage) << "'%P' found! calculating number of pages...";
        run.pageCount = runLines(run, &printer, nullptr);
    }
    runLines(run, &printer, &paint);

    // Ended explicitly, so that a failure while finishing the job is part of the result; the
    // printer's error state is asked for after that.
    const bool ended = paint.end();
    return ended && printer.printerState() != QPrinter::Error;
}
}
