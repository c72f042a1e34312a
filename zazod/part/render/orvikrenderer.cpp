/*
 * Turns document lines into laid out rows, paints them and converts between columns and x.
 * layoutLine gathers a line's formats through decorationsForLine and stores a toolkit layout, or,
 * for a very long line whose formats keep the font's widths, a measure with its wrapped rows.
 * paintTextLine, cursorToX and xToCursor then read whichever form the line holds, so layout comes
 * before painting; a measured line gets small toolkit layouts made for just the columns needed.
 * They share the attribute list, the row height and the tab width, which init fills and which
 * later calls read without checks of their own.
 */
#include "orvikrenderer.h"

#include "orvikbuffer.h"
#include "orvikconfig.h"
#include "orvikdocument.h"
#include "orvikhighlight.h"
#include "orviklinelayout.h"
#include "orvikrendererconfig.h"
#include "orvikrenderrange.h"
#include "orviktextfolding.h"
#include "orviktextlayout.h"
#include "orviktextrange.h"
#include "orvikview.h"
#include "orvikviewconfig.h"

#include <QFontInfo>
#include <QPainter>
#include <QPen>
#include <QSet>
#include <QTextLine>

#include <algorithm>
#include <cmath>

namespace
{
const QChar tabChar(QLatin1Char('\t'));
const QChar spaceChar(QLatin1Char(' '));
const QChar nbSpaceChar(0xa0);

// Whether the toolkit places the columns of a left-to-right line in the
// order of their x: nothing in the text runs right to left.
bool runsLeftToRight(const QString &text)
{
    // Walks raw UTF-16 units instead of QChars so that plain text, the usual case, costs one
    // comparison for eight characters.
    const ushort *c = text.utf16();
    const ushort *const end = c + text.size();
    for (; c != end; ++c) {
        // Eight characters below U+0400 at a time: everything before the
        // Hebrew block runs left to right or is neutral.
        while (end - c >= 8 && (c[0] | c[1] | c[2] | c[3] | c[4] | c[5] | c[6] | c[7]) < 0x0400)
            c += 8;
        // The inner loop may have used up the text; without this check the outer ++c would step
        // past end and the loop would run on.
        if (c == end)
            break;
        // Covers the units from U+0400 up to the Hebrew block, which the fast path above refuses
        // although they need no direction lookup.
        if (*c < 0x0590)
            continue;
        uint ucs4 = *c;
        // A pair counts as one character and uses up both units. A lone surrogate is looked up as
        // it stands.
        if (QChar::isHighSurrogate(ucs4) && c + 1 != end && QChar::isLowSurrogate(c[1])) {
            ucs4 = QChar::surrogateToUcs4(ushort(ucs4), c[1]);
            ++c;
        }
        // Arabic digits and the right-to-left embedding, override and isolate marks count too,
        // since they reorder columns without a right-to-left letter being present. Left-to-right
        // marks fall under default.
        switch (QChar::direction(ucs4)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
            return false;
        default:
            break;
        }
    }
    return true;
}

// The first place of c in text from `from` up to before `to`, or -1.
int indexIn(const QString &text, QChar c, int from, int to)
{
    // Callers restart at the last hit plus one, which may equal `to`; an empty range then ends
    // their loop.
    if (from >= to)
        return -1;
    const int i = QStringView(text.constData() + from, to - from).indexOf(c);
    // The view counts from `from`, so the offset is added back: in "a\tb\tc" with from 2 and to 5
    // the tab is at 1 in the view and at 3 in the text.
    return i < 0 ? -1 : from + i;
}

// Characters drawn on either side of the painted columns, for glyphs that
// reach over their cell.
const int inViewMargin = 8;

// The formats of a line that fall within the columns from `from` up to
// `end`, counted from `from`.
QVector<QTextLayout::FormatRange> cutFormats(const QVector<QTextLayout::FormatRange> &formats, int from, int end)
{
    QVector<QTextLayout::FormatRange> cut;
    for (const QTextLayout::FormatRange &range : formats) {
        // Clips the range to the window and then moves it: a range at 3 of length 10, cut to 5 up
        // to 12, becomes start 0 and length 7. One that only touches an edge comes out empty and
        // is dropped.
        const int start = std::max(range.start, from);
        const int stop = std::min(range.start + range.length, end);
        if (stop <= start)
            continue;
        QTextLayout::FormatRange piece = range;
        piece.start = start - from;
        piece.length = stop - start;
        cut.append(piece);
    }
    return cut;
}

using FormatIterator = QVector<QTextLayout::FormatRange>::const_iterator;

// Walks formats forward to the first that runs over endCol: Found with its
// background in brush, NoBrush when that format has none, None when no
// format of these runs over it.
enum class EndFill { None, NoBrush, Found };
// `it` stays on the format that decided the answer, so a format running over the ends of several
// rows is found again for each of them. Formats ending at or before endCol are passed for good,
// which is why a later call must not ask about a smaller endCol.
EndFill fillAtEnd(int endCol, FormatIterator &it, FormatIterator end, QBrush &brush)
{
    for (; it != end; ++it) {
        // The formats are in order of start, so this one and those after it begin beyond the row's
        // end. It is not skipped, as a later row may need it.
        if (it->start > endCol)
            break;
        if (it->start + it->length > endCol) {
            if (!it->format.hasProperty(QTextFormat::BackgroundBrush))
                return EndFill::NoBrush;
            brush = it->format.background();
            return EndFill::Found;
        }
    }
    return EndFill::None;
}

// What fills a row past its text: the first format running over its end,
// the selection's before the others. Both walks only move forward, so rows
// are asked about in order.
bool brushAtEnd(int endCol, FormatIterator &selectionIt, FormatIterator selectionEnd, FormatIterator &additionalIt,
                FormatIterator additionalEnd, QBrush &brush)
{
    const EndFill selection = fillAtEnd(endCol, selectionIt, selectionEnd, brush);
    // A selection format over the row's end settles the matter even without a background; the
    // other formats are then not asked, and the row counts as having no brush.
    if (selection != EndFill::None)
        return selection == EndFill::Found;
    return fillAtEnd(endCol, additionalIt, additionalEnd, brush) == EndFill::Found;
}

// The longest run of a format that sets the font (a bold bracket mark, a
// keyword) in a line that is measured.
const int fontRunLength = 64;

// From this length on a line at no width limit is measured, if it can be,
// instead of laid out by the toolkit right away.
const int measuredLineLength = 32768;
}

// Uses the caller's folding without owning it, so that object has to outlive the renderer.
ZazodRenderer::ZazodRenderer(ZazodDocument *document, Zazod::TextFolding &folding, ZazodView *view)
    : m_doc(document)
    , m_folding(&folding)
    , m_view(view)
    , m_config(new ZazodRendererConfig(this))
{
    init();
}

// Makes a folding of its own from the document's buffer. Without a document there is no buffer to
// fold, and m_folding stays null.
ZazodRenderer::ZazodRenderer(ZazodDocument *document, ZazodView *view)
    : m_doc(document)
    , m_folding(nullptr)
    , m_view(view)
    , m_config(new ZazodRendererConfig(this))
{
    if (m_doc) {
        m_ownFolding.reset(new Zazod::TextFolding(m_doc->buffer()));
        m_folding = m_ownFolding.get();
    }
    init();
}

ZazodRenderer::~ZazodRenderer()
{
    // m_config is a plain pointer created by both constructors. m_folding is not deleted here
    // because it may belong to the caller.
    delete m_config;
}

// Runs at the end of both constructors, when m_config exists, since the attributes and the row
// height are read from it. Without a document or its config the tab and indentation widths keep
// the values they had.
void ZazodRenderer::init()
{
    if (m_doc && m_doc->config()) {
        m_tabWidth = m_doc->config()->tabWidth();
        m_indentWidth = m_doc->config()->indentationWidth();
    }
    updateAttributes();
    updateFontHeight();
}

// Refills the attribute list for the current schema. The list is never empty afterwards, and
// attribute() and specificAttribute() rely on that when they fall back to entry 0.
void ZazodRenderer::updateAttributes()
{
    m_attributes.clear();
    ZazodHighlighting *highlighting = m_doc ? m_doc->buffer().highlighting() : nullptr;
    if (highlighting)
        m_attributes = highlighting->attributes(m_config->schema());
    // A highlighting without any attribute still paints its text plainly.
    if (m_attributes.isEmpty())
        m_attributes.append(Penna::Attribute::Ptr(new Penna::Attribute()));
}

// A position past the list gives entry 0, the plain text attribute, so highlighting data older
// than the current schema's list does not index out of range.
Penna::Attribute::Ptr ZazodRenderer::attribute(unsigned int pos) const
{
    if (pos < uint(m_attributes.size()))
        return m_attributes.at(int(pos));
    return m_attributes.at(0);
}

// Takes a signed index, unlike attribute(), and sends negative values to entry 0 as well.
Penna::Attribute::Ptr ZazodRenderer::specificAttribute(int context) const
{
    if (context >= 0 && context < m_attributes.size())
        return m_attributes.at(context);
    return m_attributes.at(0);
}

void ZazodRenderer::updateConfig()
{
    // The attributes and the row height are renewed before the view is told, so that whatever the
    // view does in response already finds the new values.
    ++m_configUpdates;
    updateAttributes();
    updateFontHeight();
    if (m_view)
        m_view->updateRendererConfig();
}

// Keeps the row height as a member because every row's y is a multiple of it, in layout and in
// painting alike. A font change that skips this leaves rows at the old spacing.
void ZazodRenderer::updateFontHeight()
{
    m_fontHeight = m_config->lineHeight();
}

qreal ZazodRenderer::spaceWidth() const
{
    return m_config->fontMetrics().horizontalAdvance(spaceChar);
}

QFont ZazodRenderer::currentFont() const
{
    return m_config->font();
}

const QFontMetricsF &ZazodRenderer::currentFontMetrics() const
{
    return m_config->fontMetrics();
}

uint ZazodRenderer::documentHeight() const
{
    // Counts one row for each document line; wrapped rows and folded blocks do not enter into it.
    // 100 lines at a row height of 16 give 1600.
    return m_doc ? uint(m_doc->lines()) * uint(m_fontHeight) : 0;
}

void ZazodRenderer::increaseFontSizes()
{
    QFont font = m_config->font();
    // A font sized in pixels reports a point size of -1, so the sign tells which of the two units
    // to step. Setting the other one would switch the font's unit.
    if (font.pointSize() > 0)
        font.setPointSize(font.pointSize() + 1);
    else
        font.setPixelSize(font.pixelSize() + 1);
    m_config->setFont(font);
}

void ZazodRenderer::decreaseFontSizes()
{
    QFont font = m_config->font();
    if (font.pointSize() > 0) {
        // Stops at size 1, as Qt takes only sizes above 0: 2 becomes 1, and 1 stays 1.
        if (font.pointSize() >= 2)
            font.setPointSize(font.pointSize() - 1);
    } else if (font.pixelSize() >= 2) {
        font.setPixelSize(font.pixelSize() - 1);
    }
    m_config->setFont(font);
}

bool ZazodRenderer::showIndentLines() const
{
    return m_config->showIndentationLines();
}

void ZazodRenderer::setShowIndentLines(bool showLines)
{
    m_config->setShowIndentationLines(showLines);
}

void ZazodRenderer::setPrinterFriendly(bool printerFriendly)
{
    // Caret, selections and the tab and space markers go off whichever value is passed, so setting
    // any of them has to come after this call.
    m_printerFriendly = printerFriendly;
    m_drawCaret = false;
    m_showSelections = false;
    m_showTabs = false;
    m_showSpaces = false;
}

// The largest share of the row width, in percent, that wrapped rows may be indented by. 0, also
// the answer without a view, turns that indentation off.
int ZazodRenderer::dynWordWrapAlignIndent() const
{
    if (!m_view || !m_view->config())
        return 0;
    return m_view->config()->dynWordWrapAlignIndent();
}

bool ZazodRenderer::viewHasSelection() const
{
    return m_view && m_view->selection();
}

bool ZazodRenderer::viewBlockSelection() const
{
    return m_view && m_view->blockSelection();
}

Penna::Range ZazodRenderer::blockRangeOnLine(const Penna::Range &range, int line) const
{
    return m_doc ? m_doc->rangeOnLine(range, line) : Penna::Range::invalid();
}

// The first character with a strong direction decides, so digits and punctuation before it do not
// count: "123 " followed by Hebrew is right to left, "abc" followed by Hebrew is not. Text with no
// such character is left to right. This sets the paragraph direction only; whether columns keep
// the order of their x is for runsLeftToRight to say.
bool ZazodRenderer::isTextRightToLeft(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        uint ucs4 = text.at(i).unicode();
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ucs4 = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        switch (QChar::direction(ucs4)) {
        case QChar::DirL:
        case QChar::DirLRE:
        case QChar::DirLRO:
            return false;
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
            return true;
        default:
            break;
        }
    }
    return false;
}

bool ZazodRenderer::isLineRightToLeft(VSharedPtr<ZazodLineLayout> lineLayout) const
{
    if (!lineLayout || !lineLayout->textLine())
        return false;
    return isTextRightToLeft(lineLayout->textLine()->text());
}

// Gives lineLayout its layout in one of two forms. Long lines that can be measured get a measure
// and, with a width limit, wrapped rows; everything else, including a line whose measure cannot be
// built, gets a toolkit layout. A missing text line drops the old layout.
void ZazodRenderer::layoutLine(VSharedPtr<ZazodLineLayout> lineLayout, int maxwidth, bool cacheLayout) const
{
    if (!lineLayout)
        return;
    const Zazod::TextLine textLine = lineLayout->textLine();
    if (!textLine) {
        lineLayout->invalidateLayout();
        return;
    }

    // The formats become part of the layout, selections drawn by the view do not: those are
    // fetched at each paint, so that moving a selection needs no new layout.
    const QVector<QTextLayout::FormatRange> formats = decorationsForLine(textLine, lineLayout->line());
    // The cheap tests come first: keepsFont looks into each format and is reached only for lines
    // that are long enough.
    if (m_measuresLongLines && textLine->length() >= measuredLineLength && keepsFont(formats, textLine->text())) {
        ZazodLineMeasure measure;
        QVector<int> cuts;
        for (const QTextLayout::FormatRange &range : formats)
            cuts << range.start << range.start + range.length;
        // recut and build get the cuts sorted and without repeats. Adjoining formats share an
        // edge: ranges 0 to 5 and 5 to 8 give 0, 5, 5, 8 and end as 0, 5, 8.
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
        // New formats on a measured line (a bracket mark at the caret) only
        // move the cuts of its measure, and mostly no column's x at all:
        // then its rows stay as they are.
        ZazodLineMeasure::Rows rows;
        // Begins as true because only recut can report on it; with true, the rows are wrapped
        // again below.
        bool moved = true;
        if (lineLayout->isMeasured()) {
            measure = lineLayout->measure();
            rows = lineLayout->measuredRows();
        }
        const qreal tabStop = m_tabWidth * spaceWidth();
        // Tries the cheap change of an existing measure first and builds from the text only when
        // that is refused. If both fail, control drops to the toolkit layout below.
        if (measure.recut(textLine->text(), m_config->font(), tabStop, cuts, &moved)
            || measure.build(textLine->text(), m_config->font(), tabStop, cuts)) {
            // A width of 0 lays the line out in one row, as no width limit does.
            if (maxwidth > 0) {
                const int alignIndent = dynWordWrapAlignIndent();
                const int firstNonSpace = textLine->nextNonSpaceChar(0);
                // Rows may be kept only if nothing they were wrapped with has changed: the
                // columns' x, the width, the indentation share and the place of the first
                // non-space character.
                if (moved || rows.width != maxwidth || rows.alignIndent != alignIndent
                    || rows.firstNonSpace != firstNonSpace)
                    rows = measure.wrap(maxwidth, alignIndent, firstNonSpace);
            } else {
                rows = ZazodLineMeasure::Rows();
            }
            // The measure and the rows are moved out here and must not be read afterwards, hence
            // the return right behind it.
            lineLayout->setMeasured(std::move(measure), std::move(rows), formats, cacheLayout);
            return;
        }
    }

    // An existing toolkit layout is filled anew instead of being replaced, so setLayout below gets
    // either the line's own layout back or a new one.
    QTextLayout *layout = lineLayout->builtLayout();
    if (layout) {
        layout->setText(textLine->text());
        layout->setFont(m_config->font());
    } else {
        layout = new QTextLayout(textLine->text(), m_config->font());
    }
    // -1 means that no indentation was worked out, for instance without a width limit; the line's
    // shift is then left alone.
    const int shift = fillLayout(*layout, textLine, formats, maxwidth, cacheLayout);
    if (shift >= 0)
        lineLayout->setShiftX(shift);
    lineLayout->setLayout(layout);
}

// Lays a measured line out in full with the toolkit, at the width its rows were wrapped to or with
// no limit when it has no rows. The layout is newly allocated and the caller has to delete it. The
// shift is ignored, as the line itself is not changed.
QTextLayout *ZazodRenderer::toolkitLayout(const ZazodLineLayout &lineLayout,
                                          const QVector<QTextLayout::FormatRange> &formats, bool cacheLayout) const
{
    const Zazod::TextLine textLine = lineLayout.textLine();
    QTextLayout *layout = new QTextLayout(lineLayout.measure().text(), m_config->font());
    const ZazodLineMeasure::Rows &rows = lineLayout.measuredRows();
    fillLayout(*layout, textLine, formats, rows.isEmpty() ? -1 : rows.width, cacheLayout);
    return layout;
}

// Lays out the columns from `from` up to `to` in a single toolkit row that begins at x 0. xs must
// hold the x of each of those columns and of the end, so to - from + 1 values, because a tab in
// the last column looks up the entry behind it. Callers move the result to where its first column
// stands in the line.
std::unique_ptr<QTextLayout> ZazodRenderer::sliceLayout(const ZazodLineLayout &lineLayout, int from, int to,
                                                        const QVector<QTextLayout::FormatRange> &formats,
                                                        const QVector<qreal> &xs, int formatsTo) const
{
    const QString &text = lineLayout.measure().text();
    std::unique_ptr<QTextLayout> layout(new QTextLayout(text.mid(from, to - from), m_config->font()));
    layout->setCacheEnabled(true);

    QTextOption option = ZazodLineMeasure::lineOption(m_tabWidth * spaceWidth());
    // The line's tab stops count from its start, left of the slice: each
    // tab of the slice gets the stop it reaches in the line.
    QList<QTextOption::Tab> tabs;
    // Each stop is the x of the column after the tab, counted from the slice's start: with the
    // slice starting at 100 and the text after the tab at 160, the stop is at 60.
    for (int column = indexIn(text, tabChar, from, to); column >= 0; column = indexIn(text, tabChar, column + 1, to))
        tabs.append(QTextOption::Tab(xs.at(column + 1 - from) - xs.first(), QTextOption::LeftTab));
    option.setTabs(tabs);
    layout->setTextOption(option);
    // A format reaching past the line's end fills the row beyond it.
    if (formatsTo < 0)
        formatsTo = to == text.size() ? to + 1 : to;
    layout->setFormats(cutFormats(formats, from, formatsTo));

    // No width is set on the row, so the slice does not wrap, and callers may read lineAt(0) for
    // all of its columns.
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
    return layout;
}

// Finds a column in a measured line of one row in two steps. The measure names the column near x,
// then a slice of a few characters around it lets the toolkit choose the edge. With near at 1000
// the slice runs from 992 to 1009. No formats are passed, since only a line whose formats keep the
// widths is measured.
int ZazodRenderer::measuredColumnAt(const ZazodLineLayout &lineLayout, qreal x) const
{
    const ZazodLineMeasure &measure = lineLayout.measure();
    const int near = measure.columnAt(x);
    const int from = std::max(0, near - inViewMargin);
    const int to = std::min(measure.length(), near + 1 + inViewMargin);
    const QVector<qreal> xs = measure.xs(from, to);
    const std::unique_ptr<QTextLayout> slice = sliceLayout(lineLayout, from, to, {}, xs);
    // The slice starts at x 0, so x is made relative to its first column and the answer is moved
    // back by `from`.
    return from + slice->lineAt(0).xToCursor(x - xs.first());
}

int ZazodRenderer::measuredRowColumnAt(const ZazodLineLayout &lineLayout, int row, qreal x) const
{
    // What the toolkit's line answers: its start left of it, the column
    // whose edge is nearest within its text, and right of that its end, or
    // of a row that wraps the column before its end, which stays on it.
    const ZazodLineMeasure &measure = lineLayout.measure();
    const ZazodLineMeasure::Rows &rows = lineLayout.measuredRows();
    const int start = rows.starts.at(row);
    const int end = measure.rowEnd(rows, row);
    // From here on x counts from the row's own start, which lies to the right for rows indented
    // under the first.
    x -= rows.x(row);
    // An empty row has no columns to choose from, and a slice of it would be empty as well.
    if (x <= 0 || start == end)
        return start;
    // Compares in 64ths of a pixel, the unit of Qt's text engine, so that an x at the very edge of
    // the row falls on the same side as it would there.
    if (qint64(std::floor(x * 64)) >= qint64(std::floor(measure.rowWidth(rows, row) * 64)))
        return row + 1 < rows.count() ? std::max(start, end - 1) : end;
    const QVector<qreal> xs = measure.rowXs(rows, row);
    // upper_bound gives the first edge to the right of x, and the column before it is the one
    // under x. With start 100, edges 0, 8, 16, 24 and x 17 it is index 3, so near is 102.
    const int near = start + int(std::upper_bound(xs.cbegin(), xs.cend(), x) - xs.cbegin()) - 1;
    const int from = std::max(start, near - inViewMargin);
    const int to = std::min(end, near + 1 + inViewMargin);
    // The slice stays within the row, so a neighbour from the next row cannot be chosen; its share
    // of xs has one entry more than it has columns.
    const std::unique_ptr<QTextLayout> slice =
        sliceLayout(lineLayout, from, to, {}, xs.mid(from - start, to - from + 1));
    return from + slice->lineAt(0).xToCursor(x - xs.at(from - start));
}

// Tells whether a line with these formats can be measured with the one configured font. Each
// property that may change a width must be harmless by kind, or shown by sameWidths to leave this
// very text as wide as before.
bool ZazodRenderer::keepsFont(const QVector<QTextLayout::FormatRange> &formats, const QString &text) const
{
    // Colours, brushes, underlines, outlines and the attributes' own
    // properties leave every character's width as it is; the font's other
    // properties and the vertical alignment may not.
    static const QSet<int> widthless{QTextFormat::FontUnderline,      QTextFormat::FontOverline,
                                     QTextFormat::FontStrikeOut,      QTextFormat::TextUnderlineColor,
                                     QTextFormat::TextUnderlineStyle, QTextFormat::TextOutline,
                                     QTextFormat::TextToolTip,        QTextFormat::IsAnchor,
                                     QTextFormat::AnchorHref,         QTextFormat::AnchorName};
    const QFont font = m_config->font();
    for (const QTextLayout::FormatRange &range : formats) {
        const QMap<int, QVariant> properties = range.format.properties();
        bool fontSet = false;
        for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
            const int key = it.key();
            // Keys below the font block, such as foreground and background, and the attributes'
            // own keys from UserProperty up do not touch the font.
            if (key < QTextFormat::FirstFontProperty || key >= QTextFormat::UserProperty || widthless.contains(key))
                continue;
            // Two font properties have keys outside the font block and are let through to the
            // width check. Other keys up there, such as the vertical alignment, rule measuring
            // out.
            if (key > QTextFormat::LastFontProperty && key != QTextFormat::FontLetterSpacingType
                && key != QTextFormat::FontStretch)
                return false;
            fontSet = true;
        }
        // A short run is checked character by character and pair by pair;
        // a long one would need samples of its own laid out.
        if (fontSet && range.length > fontRunLength)
            return false;
        // The format sets only some properties of its font. resolve fills in the rest from the
        // configured one, so the comparison is with the font the run is really drawn in.
        if (fontSet
            && !ZazodLineMeasure::sameWidths(font, range.format.font().resolve(font), text, range.start,
                                             range.start + range.length))
            return false;
    }
    return true;
}

// Sets options and formats and breaks the text into rows, each m_fontHeight below the last.
// Returns the indentation of the rows after the first, or -1 if none was worked out, so that 0 can
// mean it was worked out and came to nothing.
int ZazodRenderer::fillLayout(QTextLayout &layout, const Zazod::TextLine &textLine,
                              const QVector<QTextLayout::FormatRange> &formats, int maxwidth, bool cacheLayout) const
{
    layout.setCacheEnabled(cacheLayout);

    layout.setTextOption(ZazodLineMeasure::lineOption(
        m_tabWidth * spaceWidth(), isTextRightToLeft(layout.text()) ? Qt::RightToLeft : Qt::LeftToRight));
    layout.setFormats(formats);

    const int alignIndent = dynWordWrapAlignIndent();
    // -1 stands for no width limit; the text then has no second row that could be indented.
    bool needShiftX = maxwidth != -1 && alignIndent > 0;
    const bool indents = needShiftX;
    int shiftX = 0;
    int height = 0;

    layout.beginLayout();
    forever
    {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        if (maxwidth > 0)
            line.setLineWidth(maxwidth);
        line.setPosition(QPoint(line.lineNumber() ? shiftX : 0, height));

        if (needShiftX && line.width() > 0) {
            // Taken once, from the first row, because only a row already broken can tell the x of
            // the text's first character.
            needShiftX = false;
            const int pos = textLine->nextNonSpaceChar(0);
            if (pos > 0)
                shiftX = int(line.cursorToX(pos));
            // Too deep an indentation is dropped, not shortened. With a width of 500 and a share
            // of 20 percent the limit is 100: a shift of 64 stays, one of 120 becomes 0.
            if (shiftX > (double(maxwidth) / 100 * alignIndent))
                shiftX = 0;
            // The rows still to come are narrower by the shift, so that they end at the same right
            // edge: 500 less 64 leaves 436.
            maxwidth -= shiftX;
        }
        height += m_fontHeight;
    }
    layout.endLayout();
    return indents && !needShiftX ? shiftX : -1;
}

void ZazodRenderer::assignSelectionBrushesFromAttribute(QTextLayout::FormatRange &target,
                                                        const Penna::Attribute &attribute)
{
    // Only brushes the attribute really has are taken over; a missing one leaves the format's own
    // colour in place.
    if (attribute.hasProperty(Penna::Attribute::SelectedForeground))
        target.format.setForeground(attribute.selectedForeground());
    if (attribute.hasProperty(Penna::Attribute::SelectedBackground))
        target.format.setBackground(attribute.selectedBackground());
}

// Builds the formats of one line by merging several lists of ranges and walking from one boundary
// to the next, so that each piece has a single combined attribute. With selectionsOnly the walk is
// limited to the selected part and the formats take the selection colours. Pieces come out in
// column order without overlaps, which brushAtEnd needs.
QVector<QTextLayout::FormatRange> ZazodRenderer::decorationsForLine(const Zazod::TextLine &textLine, int line,
                                                                    bool selectionsOnly,
                                                                    ZazodRenderRange *completionHighlight,
                                                                    bool completionSelected) const
{
    QVector<QTextLayout::FormatRange> newHighlight;
    if (!textLine)
        return newHighlight;

    // Printing leaves out what belongs to views.
    ZazodView *rangeView = m_printerFriendly ? nullptr : m_view;
    QList<Zazod::TextRange *> rangesWithAttributes;
    if (m_doc && line >= 0 && line < m_doc->buffer().lines())
        rangesWithAttributes = m_doc->buffer().rangesForLine(line, rangeView ? rangeView->pennaView() : nullptr, true);

    // A plain line has nothing to merge. A request for selections must go on all the same, since
    // plain text can be selected.
    if (!selectionsOnly && textLine->attributesList().isEmpty() && rangesWithAttributes.isEmpty())
        return newHighlight;

    RenderRangeList renderRanges;

    // Runs of attribute 0 are plain text: the painter's pen and the font do.
    NormalRenderRange *inbuiltHighlight = new NormalRenderRange();
    for (const Zazod::TextLineData::Attribute &run : textLine->attributesList()) {
        if (run.length > 0 && run.attributeValue > 0)
            inbuiltHighlight->addRange(new Penna::Range(Penna::Cursor(line, run.offset), run.length),
                                       specificAttribute(run.attributeValue));
    }
    // The list holds these ranges as plain pointers; they live until the qDeleteAll at the end, so
    // a new return in between would leak them.
    renderRanges.append(inbuiltHighlight);

    if (completionHighlight) {
        renderRanges.append(completionHighlight);
    } else {
        std::sort(rangesWithAttributes.begin(), rangesWithAttributes.end(), rangeLessThanForRenderer);
        // Looked up once: with no range under mouse or caret, the dynamic attributes need not be
        // asked for each range.
        const bool activated = m_view && (!m_view->rangesMouseIn().isEmpty() || !m_view->rangesCaretIn().isEmpty());
        for (Zazod::TextRange *range : qAsConst(rangesWithAttributes)) {
            Penna::Attribute::Ptr attribute = range->attribute();
            if (activated) {
                const Penna::Attribute::Ptr mouseIn = attribute->dynamicAttribute(Penna::Attribute::ActivateMouseIn);
                if (mouseIn && m_view->rangesMouseIn().contains(range))
                    attribute = mouseIn;
                // Looks in the attribute chosen so far: if the mouse variant was taken just
                // before, it is that variant's caret attribute which counts.
                const Penna::Attribute::Ptr caretIn = attribute->dynamicAttribute(Penna::Attribute::ActivateCaretIn);
                if (caretIn && m_view->rangesCaretIn().contains(range))
                    attribute = caretIn;
            }
            NormalRenderRange *additional = new NormalRenderRange();
            additional->addRange(new Penna::Range(range->toRange()), attribute);
            renderRanges.append(additional);
        }
    }

    const bool hasSelection = viewHasSelection();
    const bool blockSelection = viewBlockSelection();
    const Penna::Range selection = m_view ? m_view->selectionRange() : Penna::Range::invalid();
    const bool selectionOverlapsLine = selection.isValid() && selection.start().line() <= line
                                       && line <= selection.end().line();

    if ((selectionsOnly && showSelections() && hasSelection) || (completionHighlight && completionSelected)
        || blockSelection) {
        // One attribute for every renderer of the process, refreshed on each use.
        static Penna::Attribute::Ptr backgroundAttribute;
        if (!backgroundAttribute)
            backgroundAttribute = new Penna::Attribute();
        backgroundAttribute->setBackground(QBrush(m_config->selectionColor()));
        backgroundAttribute->setForeground(QBrush(attribute(0)->selectedForeground().color()));

        Penna::Range *selectionRange;
        if (completionHighlight && completionSelected)
            selectionRange = new Penna::Range(Penna::Cursor(line, 0), Penna::Cursor(line + 1, 0));
        else if (blockSelection && selectionOverlapsLine)
            selectionRange = new Penna::Range(blockRangeOnLine(selection, line));
        else
            selectionRange = new Penna::Range(selection);

        NormalRenderRange *selectionHighlight = new NormalRenderRange();
        selectionHighlight->addRange(selectionRange, backgroundAttribute);
        renderRanges.append(selectionHighlight);
    }

    Penna::Cursor currentPosition;
    Penna::Cursor endPosition;
    if (selectionsOnly) {
        if (blockSelection) {
            const Penna::Range onLine = blockRangeOnLine(selection, line);
            currentPosition = onLine.start();
            endPosition = onLine.end();
        } else {
            currentPosition = std::max(selection.start(), Penna::Cursor(line, 0));
            endPosition = std::min(selection.end(), Penna::Cursor(line + 1, 0));
        }
    } else {
        currentPosition = Penna::Cursor(line, 0);
        endPosition = Penna::Cursor(line + 1, 0);
    }

    while (currentPosition < endPosition) {
        renderRanges.advanceTo(currentPosition);

        // Nothing covers this stretch: it gets no format at all, and the walk goes on at the next
        // boundary.
        if (!renderRanges.hasAttribute()) {
            const Penna::Cursor next = renderRanges.nextBoundary();
            // A boundary that does not lie ahead means there are no more; without the break the
            // loop would stay on this spot for ever.
            if (!(currentPosition < next))
                break;
            currentPosition = next;
            continue;
        }

        const Penna::Cursor nextPosition = renderRanges.nextBoundary();
        if (!(currentPosition < nextPosition))
            break;

        QTextLayout::FormatRange fr;
        fr.start = currentPosition.column();
        // The piece ends within this line, so its column gives the length. Otherwise it runs up to
        // the next line, where the column is 0 and useless for that.
        if (nextPosition < endPosition || endPosition.line() <= line) {
            fr.length = std::min(nextPosition, endPosition).column() - fr.start;
        } else {
            // Reaching on past the text lets a background fill the line end.
            fr.length = textLine->length() - fr.start + 1;
        }

        // The piece is added even without an attribute, then with an empty format.
        const Penna::Attribute::Ptr attribute = renderRanges.generateAttribute();
        if (attribute) {
            fr.format = *attribute;
            if (selectionsOnly)
                assignSelectionBrushesFromAttribute(fr, *attribute);
        }

        newHighlight.append(fr);
        currentPosition = nextPosition;
    }

    // The caller owns completionHighlight, so it has to leave the list before the rest is deleted.
    if (completionHighlight)
        renderRanges.removeAll(completionHighlight);
    qDeleteAll(renderRanges);

    return newHighlight;
}

int ZazodRenderer::cursorToX(const ZazodTextLayout &range, int col, bool returnPastLine) const
{
    return cursorToX(range, Penna::Cursor(range.line(), col), returnPastLine);
}

// Gives the x of a column within one view row, without the horizontal scroll position. Measured
// lines answer from their measure, others through columnX, which remembers its last results. An
// invalid or empty row starts at 0.
int ZazodRenderer::cursorToX(const ZazodTextLayout &range, const Penna::Cursor &pos, bool returnPastLine) const
{
    if (pos.column() < 0)
        return 0;
    int x = 0;
    if (range.isValid() && range.zazodLineLayout()->isMeasured()) {
        const ZazodLineLayout &lineLayout = *range.zazodLineLayout();
        const ZazodLineMeasure::Rows &rows = lineLayout.measuredRows();
        x = int(rows.isEmpty() ? lineLayout.measure().x(pos.column())
                               : lineLayout.measure().rowX(rows, range.viewLine(), pos.column()));
    } else {
        const QTextLine line = range.lineLayout();
        if (line.isValid() && line.width() > 0)
            x = columnX(range, line, pos.column());
    }

    // Columns past the text have no glyphs and count as one space each: at column 13 of a row
    // ending at 10, with a space of 8, x grows by 24.
    const int over = pos.column() - range.endCol();
    if (returnPastLine && over > 0)
        x = int(x + over * spaceWidth());
    return x;
}

// Remembers the last answer and, for long rows asked about repeatedly, a table of all x. Needed
// because cursorToX walks the row from its start, which adds up when many columns are asked about.
int ZazodRenderer::columnX(const ZazodTextLayout &range, const QTextLine &line, int column) const
{
    const VSharedPtr<ZazodLineLayout> &layout = range.zazodLineLayout();
    // The generation changes the answer even if the layout object is the same one, as layoutLine
    // may have filled it anew with other text or formats.
    const bool sameLine = layout && layout == m_xLayout && layout->layoutGeneration() == m_xGeneration
                          && line.lineNumber() == m_xViewLine;
    // Repeated questions about one column end here and do not count towards building the table.
    if (sameLine && column == m_xColumn)
        return m_x;

    // Below this length walking the line costs less than the table.
    const int tableLength = 1024;
    // Another row starts afresh. The first column asked about sets the count to 0, the second
    // makes it 1 and the third 2, which is when the table is built. If the build refuses, that is
    // remembered until the row changes.
    if (!sameLine) {
        m_xTable.clear();
        m_xLineQueries = 0;
        m_xTableRefused = false;
    } else if (!m_xTableRefused && !m_xTable.contains(line.textStart()) && ++m_xLineQueries >= 2
               && line.textLength() >= tableLength && layout->layout()) {
        m_xTableRefused = !m_xTable.build(line, layout->layout()->text());
    }

    // A column the table does not hold is asked of the toolkit line, so a refused or missing table
    // costs time and not correctness.
    m_x = int(m_xTable.contains(column) ? m_xTable.x(column) : line.cursorToX(column));
    m_xLayout = layout;
    m_xGeneration = layout ? layout->layoutGeneration() : 0;
    m_xViewLine = line.lineNumber();
    m_xColumn = column;
    return m_x;
}

// The reverse of cursorToX: finds the column nearest to x in one view row. An invalid row answers
// with column 0.
Penna::Cursor ZazodRenderer::xToCursor(const ZazodTextLayout &range, int x, bool returnPastLine) const
{
    int column = 0;
    if (range.isValid() && range.zazodLineLayout()->isMeasured()) {
        const ZazodLineLayout &lineLayout = *range.zazodLineLayout();
        column = lineLayout.measuredRows().isEmpty() ? measuredColumnAt(lineLayout, x)
                                                     : measuredRowColumnAt(lineLayout, range.viewLine(), x);
    } else {
        const QTextLine line = range.lineLayout();
        if (!line.isValid())
            return Penna::Cursor(range.line(), 0);
        column = line.xToCursor(x);
    }

    Penna::Cursor ret(range.line(), column);
    const int end = range.width() + range.xOffset();
    // Continues past the text in steps of one space, rounding down: with a space of 8, an x 44
    // beyond the end adds 5 columns.
    if (returnPastLine && range.endCol(true) == -1 && x > end)
        ret.setColumn(int(ret.column() + (x - end) / spaceWidth()));
    return ret;
}

// Gives the selected columns of one line in start and end and returns whether there are any. Both
// are written only when a selection is found, yet compared in either case, so the caller must pass
// them with values in them.
bool ZazodRenderer::getSelectionBounds(int line, int lineLength, int &start, int &end) const
{
    bool hasSel = false;
    const Penna::Range selection = m_view ? m_view->selectionRange() : Penna::Range::invalid();

    if (viewHasSelection() && !viewBlockSelection()) {
        if (m_view->lineIsSelection(line)) {
            start = selection.start().column();
            end = selection.end().column();
            hasSel = true;
        } else if (line == selection.start().line()) {
            // The first line of a selection is covered from the start column to its end, the lines
            // between in full, the last one up to the end column.
            start = selection.start().column();
            end = lineLength;
            hasSel = true;
        } else if (selection.start().line() < line && line < selection.end().line()) {
            start = 0;
            end = lineLength;
            hasSel = true;
        } else if (line == selection.end().line()) {
            start = 0;
            end = selection.end().column();
            hasSel = true;
        }
    } else if (m_view && m_view->lineHasSelected(line)) {
        start = selection.start().column();
        end = selection.end().column();
        hasSel = true;
    }

    // In block mode the columns belong to two different lines, so a selection from 2,9 to 4,3
    // gives 9 and 3 and has to be turned round.
    if (start > end)
        std::swap(start, end);
    return hasSel;
}

void ZazodRenderer::paintTextLineBackground(QPainter &paint, VSharedPtr<ZazodLineLayout> layout, int currentViewLine,
                                            int xStart, int xEnd)
{
    // Nothing is filled for printing, so the paper shows through.
    if (m_printerFriendly || !layout)
        return;

    QColor backgroundColor = m_config->backgroundColor();
    QColor currentLineColor = m_config->highlightedLineColor();

    // The line's marks tint the background with the average of their colours.
    int markRed = 0;
    int markGreen = 0;
    int markBlue = 0;
    int markCount = 0;
    const uint marks = m_doc ? m_doc->mark(layout->line()) : 0;
    // Each bit of the mark value is a kind of mark of its own. Kinds without a valid colour are
    // left out of the average, and markCount then stays 0 if no other is set.
    for (uint bit = 0; marks && bit < 32; ++bit) {
        const uint markType = 1u << bit;
        if (!(marks & markType))
            continue;
        const QColor markColor = m_config->lineMarkerColor(markType);
        if (!markColor.isValid())
            continue;
        ++markCount;
        markRed += markColor.red();
        markGreen += markColor.green();
        markBlue += markColor.blue();
    }
    if (markCount) {
        markRed /= markCount;
        markGreen /= markCount;
        markBlue /= markCount;
        // Nine parts background to one part mark: a background red of 255 with marks of red 200
        // and 100, on average 150, gives 244.
        backgroundColor.setRgb(int(backgroundColor.red() * 0.9 + markRed * 0.1),
                               int(backgroundColor.green() * 0.9 + markGreen * 0.1),
                               int(backgroundColor.blue() * 0.9 + markBlue * 0.1));
    }

    // A measured line's rows out of view are not filled: there may be
    // millions of them.
    const QPair<int, int> shown = rowsInView(paint, *layout);
    if (shown.first <= shown.second)
        paint.fillRect(0, m_fontHeight * shown.first, xEnd - xStart, m_fontHeight * (shown.second - shown.first + 1),
                       backgroundColor);

    // Comes after the background, which would otherwise cover it. Only the row holding the caret
    // is filled, not every row of a wrapped line.
    if (currentViewLine != -1) {
        if (markCount) {
            currentLineColor.setRgb(int(currentLineColor.red() * 0.9 + markRed * 0.1),
                                    int(currentLineColor.green() * 0.9 + markGreen * 0.1),
                                    int(currentLineColor.blue() * 0.9 + markBlue * 0.1));
        }
        paint.fillRect(0, m_fontHeight * currentViewLine, xEnd - xStart, m_fontHeight, currentLineColor);
    }
}

// Draws two small chevrons with their tips at x and a third of a space further right, centred on
// y. The eight points are taken in pairs as four strokes. The pen is put back but antialiasing
// stays off, and paintTextLine takes account of that.
void ZazodRenderer::paintTabstop(QPainter &paint, qreal x, qreal y)
{
    const QPen penBackup(paint.pen());
    QPen pen(m_config->tabMarkerColor());
    pen.setWidthF(std::max(1.0, spaceWidth() / 10.0));
    paint.setPen(pen);
    paint.setRenderHint(QPainter::Antialiasing, false);

    const int dist = int(spaceWidth() * 0.3);
    const qreal x2 = x + spaceWidth() / 3.0;
    const QPoint points[8] = {
        QPoint(int(x - dist), int(y - dist)),
        QPoint(int(x), int(y)),
        QPoint(int(x), int(y)),
        QPoint(int(x - dist), int(y + dist)),
        QPoint(int(x2 - dist), int(y - dist)),
        QPoint(int(x2), int(y)),
        QPoint(int(x2), int(y)),
        QPoint(int(x2 - dist), int(y + dist)),
    };
    paint.drawLines(points, 4);
    paint.setPen(penBackup);
}

// A point drawn with a round cap is a disc as wide as the pen, so a space of 7 gives a dot of 2.
// Antialiasing stays on afterwards.
void ZazodRenderer::paintTrailingSpace(QPainter &paint, qreal x, qreal y)
{
    const QPen penBackup(paint.pen());
    QPen pen(m_config->tabMarkerColor());
    pen.setWidthF(spaceWidth() / 3.5);
    pen.setCapStyle(Qt::RoundCap);
    paint.setPen(pen);
    paint.setRenderHint(QPainter::Antialiasing, true);
    paint.drawPoint(QPointF(x, y));
    paint.setPen(penBackup);
}

// Draws a shallow tray under the text as three strokes: down on the left, across, and up on the
// right. With a space of 10 and a row of 16 it spans from 1 to 9 across and from 4 to 5 below y.
void ZazodRenderer::paintNonBreakSpace(QPainter &paint, qreal x, qreal y)
{
    const QPen penBackup(paint.pen());
    QPen pen(m_config->tabMarkerColor());
    pen.setWidthF(std::max(1.0, spaceWidth() / 10.0));
    paint.setPen(pen);
    paint.setRenderHint(QPainter::Antialiasing, false);

    const int width = int(spaceWidth());
    const int height = m_fontHeight;
    const int tiny = width / 10;
    const QPoint points[6] = {
        QPoint(int(x + tiny), int(y + height / 4)),         QPoint(int(x + tiny), int(y + height / 3)),
        QPoint(int(x + tiny), int(y + height / 3)),         QPoint(int(x + width - tiny), int(y + height / 3)),
        QPoint(int(x + width - tiny), int(y + height / 3)), QPoint(int(x + width - tiny), int(y + height / 4)),
    };
    paint.drawLines(points, 3);
    paint.setPen(penBackup);
}

void ZazodRenderer::paintIndentMarker(QPainter &paint, uint x, uint row)
{
    static const QVector<qreal> dashPattern = QVector<qreal>() << 1 << 1;

    const QPen penBackup(paint.pen());
    QPen pen(m_config->indentationLineColor());
    pen.setDashPattern(dashPattern);
    // With dashes and gaps of one unit, an offset of 1 starts on a gap. Odd lines start that way,
    // so that the dots can carry on from the line above.
    if (row & 1)
        pen.setDashOffset(1);
    paint.setPen(pen);

    const QPainter::RenderHints hints = paint.renderHints();
    // Switches off all hints that are on, as a smoothed line would blur the one-pixel dots; the
    // same set is switched on again below.
    paint.setRenderHints(hints, false);
    // The caller casts an x that may be negative to uint. The cast back to int restores it, so a
    // marker left of the view stays there.
    const int lineX = int(x) + 2;
    paint.drawLine(lineX, 0, lineX, m_fontHeight - 1);
    paint.setRenderHints(hints, true);
    paint.setPen(penBackup);
}

// Gives the first and last row worth painting, both included; 0 and -1 stand for none, which makes
// a loop over them do nothing. Lines that are not measured or do not wrap report all their rows,
// so they are painted whole.
QPair<int, int> ZazodRenderer::rowsInView(QPainter &paint, const ZazodLineLayout &lineLayout) const
{
    const int count = std::max(1, lineLayout.viewLineCount());
    if (!lineLayout.isMeasured() || lineLayout.measuredRows().isEmpty() || m_fontHeight <= 0 || !paint.device())
        return qMakePair(0, count - 1);
    // The painter may be moved or scaled, so the device's area is mapped back to the coordinates
    // rows are painted in before it is compared with them.
    QRectF shown = paint.combinedTransform().inverted().mapRect(
        QRectF(0, 0, paint.device()->width(), paint.device()->height()));
    if (paint.hasClipping())
        shown &= paint.clipBoundingRect();
    if (shown.isEmpty() || shown.bottom() <= 0)
        return qMakePair(0, -1);
    // With rows of 16 and a visible part from 40 to 100, the first row is 2 and the last is 6,
    // which covers 96 to 112. A bottom edge at exactly 96 gives 5, since row 6 would not show.
    const qreal first = std::floor(std::max<qreal>(0, shown.top()) / m_fontHeight);
    const qreal last = std::ceil(shown.bottom() / m_fontHeight) - 1;
    // Compared as a floating point number, before the casts to int, so that a far scrolled painter
    // cannot overflow them.
    if (first > count - 1)
        return qMakePair(0, -1);
    return qMakePair(int(first), int(std::min<qreal>(last, count - 1)));
}

// Draws a layout but leaves out the columns far outside xStart to xEnd in rows much wider than the
// view. It can do so only where the columns are in the order of their x, as the visible part is
// then one run of columns.
void ZazodRenderer::drawTextInView(QPainter &paint, QTextLayout *layout, int xStart, int xEnd) const
{
    // Without a kept layout every draw shapes the text anew anyway.
    if (!layout->cacheEnabled() || layout->textOption().textDirection() != Qt::LeftToRight) {
        layout->draw(&paint, QPoint(-xStart, 0));
        return;
    }
    const QPointF origin = layout->position() - QPointF(xStart, 0);
    const qreal left = xStart - layout->position().x();
    const qreal right = xEnd - layout->position().x();
    // -1 means not yet known: the text is scanned once at most, and only if some row is wide
    // enough to matter.
    int leftToRight = -1;
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        // Up to twice the view's width, drawing the row whole is left to the toolkit: at a view of
        // 800, rows of up to 1600.
        if (line.naturalTextWidth() <= 2 * (right - left)) {
            line.draw(&paint, origin);
            continue;
        }
        if (leftToRight < 0)
            leftToRight = runsLeftToRight(layout->text()) ? 1 : 0;
        if (!leftToRight) {
            line.draw(&paint, origin);
            continue;
        }
        // The toolkit line draws the items that reach into the given range
        // and nothing of the others, with their own formats.
        const int lineStart = line.textStart();
        const int lineEnd = lineStart + line.textLength();
        QTextLayout::FormatRange inView;
        inView.start = std::max(lineStart, line.xToCursor(left) - inViewMargin);
        inView.length = std::min(lineEnd, line.xToCursor(right) + inViewMargin) - inView.start;
        if (inView.length > 0)
            line.draw(&paint, origin, &inView);
    }
}

// Paints a laid out line in the order things must cover each other: background, block selection,
// text, line end fill with the markers of each row, the indentation of wrapped rows, the caret,
// and last the folding and word-wrap lines. The painter's origin is the line's top left at xStart,
// so xStart is subtracted from each x of the line. The line must have been laid out before.
void ZazodRenderer::paintTextLine(QPainter &paint, VSharedPtr<ZazodLineLayout> range, int xStart, int xEnd,
                                  const Penna::Cursor *cursor)
{
    if (!range || !range->textLine())
        return;

    const QFontMetricsF &fm = m_config->fontMetrics();

    int currentViewLine = -1;
    if (cursor && cursor->line() == range->line())
        currentViewLine = range->viewLineForColumn(cursor->column());

    paintTextLineBackground(paint, range, currentViewLine, xStart, xEnd);

    // A measured line is drawn from layouts of the columns in view only:
    // of a line in one row, those in the painted x range with some to spare
    // on either side for glyphs reaching over their cells; of a line that
    // wraps, each row the painter shows. Each layout stands where its first
    // column does in the line.
    const bool measured = range->isMeasured();
    const ZazodLineMeasure::Rows &rows = range->measuredRows();
    const bool measuredRows = measured && !rows.isEmpty();
    const QPair<int, int> shownRows = rowsInView(paint, *range);
    std::vector<Slice> slices;
    if (measured) {
        const ZazodLineMeasure &measure = range->measure();
        if (!measuredRows) {
            Slice slice;
            slice.from = std::max(0, measure.columnAt(xStart) - inViewMargin);
            slice.to = std::min(measure.length(), measure.columnAt(xEnd) + 1 + inViewMargin);
            // Unlike the rows below, the x here count from the start of the whole line, so one
            // origin puts the slice where it belongs.
            slice.xs = measure.xs(slice.from, slice.to);
            slice.layout = sliceLayout(*range, slice.from, slice.to, range->measuredFormats(), slice.xs);
            slice.origin = QPointF(slice.xs.first() - xStart, 0);
            slices.push_back(std::move(slice));
        }
        for (int row = shownRows.first; measuredRows && row <= shownRows.second; ++row) {
            Slice slice;
            slice.row = row;
            slice.from = rows.starts.at(row);
            slice.to = measure.rowEnd(rows, row);
            // The toolkit draws nothing of the white space that a row which
            // wraps ends in, formats on it neither.
            slice.textEnd = row + 1 < rows.count() ? measure.rowTextEnd(rows, row) : slice.to + 1;
            const QVector<qreal> xs = measure.rowXs(rows, row);
            slice.layout = sliceLayout(*range, slice.from, slice.to, range->measuredFormats(), xs, slice.textEnd);
            slice.origin = QPointF(rows.x(row) - xStart, row * m_fontHeight);
            // The toolkit's x of the row's columns: none past its width.
            const qreal limit = rows.lineWidth(row);
            slice.xs.reserve(xs.size());
            for (qreal x : xs)
                slice.xs.append(rows.x(row) + std::min(x, limit));
            // Rows are added without gaps, and sliceOf relies on that to find a row by its
            // distance from the first.
            slices.push_back(std::move(slice));
        }
    }
    // The slice showing a row of a measured line, or null.
    const auto sliceOf = [&](int row) -> const Slice * {
        // With slices for rows 5 to 9, row 7 is at index 2 and row 4 has none. The pointers stay
        // valid because slices does not change any more.
        const int first = slices.empty() ? 0 : slices.front().row;
        return row >= first && row < first + int(slices.size()) ? &slices.at(size_t(row - first)) : nullptr;
    };
    // The x of a column of a toolkit line; of a measured line, the x of the
    // nearest column of the row's slice.
    const auto columnToX = [&](const QTextLine &toolkitLine, const Slice *slice, int column) -> qreal {
        if (!slice)
            return toolkitLine.cursorToX(column);
        return slice->xs.at(std::max(0, std::min(column - slice->from, slice->to - slice->from)));
    };

    // For a measured line this is just the first visible slice and stands for the line only in
    // tests and options. Null, when none of its rows show, skips text, markers and caret alike.
    QTextLayout *layout = measured ? (slices.empty() ? nullptr : slices.front().layout.get()) : range->layout();
    const QPointF origin(-xStart, 0);
    const Zazod::TextLine textLine = range->textLine();
    const int line = range->line();

    if (layout) {
        const Penna::Range selection = m_view ? m_view->selectionRange() : Penna::Range::invalid();
        const bool drawSelection = viewHasSelection() && showSelections() && selection.start().line() <= line
                                   && line <= selection.end().line();
        const bool blockSelection = viewBlockSelection();

        // A block selection also covers columns past the text.
        if (drawSelection && blockSelection && m_doc) {
            // The edges of a block are straight on screen, so its columns go through virtual ones,
            // where a tab counts for its width. At a tab width of 8, virtual column 8 is column 1
            // behind a leading tab and column 8 in plain text.
            int startColumn = m_doc->fromVirtualColumn(line, m_doc->toVirtualColumn(selection.start()));
            int endColumn = m_doc->fromVirtualColumn(line, m_doc->toVirtualColumn(selection.end()));
            if (startColumn > endColumn)
                std::swap(startColumn, endColumn);
            const QBrush selectionBrush(m_config->selectionColor());
            if (startColumn != endColumn) {
                const ZazodTextLayout lastLine = range->viewLine(range->viewLineCount() - 1);
                // Columns past the text exist on the last row only; what is selected in rows
                // before it is coloured along with the text.
                if (endColumn > lastLine.startCol()) {
                    const int startX = startColumn > lastLine.startCol() ? cursorToX(lastLine, startColumn, true) : 0;
                    const int endX = cursorToX(lastLine, endColumn, true);
                    paint.fillRect(
                        QRect(startX - xStart, lastLine.viewLine() * m_fontHeight, endX - startX, m_fontHeight),
                        selectionBrush);
                }
            } else {
                // A block without width still has to be seen on every line it crosses, so it is
                // shown as a thin bar.
                const int selectStickWidth = 2;
                const ZazodTextLayout selectionLine = range->viewLine(range->viewLineForColumn(startColumn));
                const int selectionX = cursorToX(selectionLine, startColumn, true);
                paint.fillRect(
                    QRect(selectionX - xStart, selectionLine.viewLine() * m_fontHeight, selectStickWidth, m_fontHeight),
                    selectionBrush);
            }
        }

        QVector<QTextLayout::FormatRange> selections;
        if (drawSelection)
            selections = decorationsForLine(textLine, line, true);
        if (range->length() > 0) {
            // The painter's pen colours all text whose format sets no foreground, such as runs of
            // attribute 0.
            paint.setPen(attribute(0)->foreground().color());
            for (const Slice &slice : slices) {
                // One column past the text at the line's end, so that a selection over the line
                // end is not cut away.
                int end = slice.to == range->length() ? slice.to + 1 : slice.to;
                // The toolkit selects a row that wraps whole, white space at
                // its end too, when a selection from before the row covers
                // its text, else only what the row shows of its text.
                const bool wraps = measuredRows && slice.row + 1 < rows.count();
                if (wraps)
                    end = slice.textEnd;
                QVector<QTextLayout::FormatRange> cut;
                // Taken one at a time, since the rule for a row's trailing white space depends on
                // where each selection starts and ends.
                for (const QTextLayout::FormatRange &selected : qAsConst(selections)) {
                    QVector<QTextLayout::FormatRange> piece = cutFormats({selected}, slice.from, end);
                    // For a row from 100 to 180 whose text ends at 175, a selection from 90 to 176
                    // marks the row up to 180, while one that starts at 120 stops at 175.
                    if (wraps && selected.start < slice.from && selected.start + selected.length >= slice.textEnd) {
                        piece = cutFormats({selected}, slice.from, slice.to);
                        if (piece.isEmpty())
                            continue;
                        piece.first().length = slice.to - slice.from;
                    }
                    cut += piece;
                }
                slice.layout->draw(&paint, slice.origin, cut);
            }
            // drawTextInView uses the toolkit line's one format argument to name the visible
            // columns. With selections that argument is taken, so the layout is drawn whole.
            if (!measured && selections.isEmpty())
                drawTextInView(paint, layout, xStart, xEnd);
            else if (!measured)
                layout->draw(&paint, origin, selections);
        }

        // By columns of the line, also for a measured one.
        const QVector<QTextLayout::FormatRange> additionalFormats = measured ? range->measuredFormats()
                                                                             : layout->formats();
        // These iterators are carried from row to row, so the loop below has to go through the
        // rows from top to bottom.
        auto selectionIt = selections.cbegin();
        auto additionalIt = additionalFormats.cbegin();
        const QString &text = textLine->text();
        bool backgroundBrushSet = false;
        QBrush backgroundBrush;

        for (int i = shownRows.first; i <= shownRows.second; ++i) {
            const ZazodTextLayout viewLine = range->viewLine(i);
            const Slice *slice = measured ? sliceOf(i) : nullptr;
            const QTextLine toolkitLine = measured ? QTextLine() : viewLine.lineLayout();
            const int endCol = viewLine.endCol();
            // The markers are looked for in the columns in view only.
            const int markEnd = slice ? std::min(endCol, slice->to) : endCol;

            backgroundBrush = QBrush();
            backgroundBrushSet = brushAtEnd(endCol, selectionIt, selections.cend(), additionalIt,
                                            additionalFormats.cend(), backgroundBrush);

            if (!m_printerFriendly) {
                QBrush fill;
                bool doFill = false;
                // The selection colour goes before a format's background. In block mode neither
                // fills the rest of the row, as the block has edges of its own.
                if (viewHasSelection() && !blockSelection && m_view->lineEndSelected(viewLine.end(true))) {
                    fill = QBrush(m_config->selectionColor());
                    doFill = true;
                } else if (backgroundBrushSet && !blockSelection) {
                    fill = backgroundBrush;
                    doFill = true;
                }
                if (doFill) {
                    // Starts where the row's text ends on screen: a text end at 300 with xStart
                    // 100 gives 200, and with xEnd 900 a width of 600 is left to fill.
                    int fillStartX = viewLine.endX() - viewLine.startX() + viewLine.xOffset() - xStart;
                    const int width = xEnd - xStart - fillStartX;
                    // A right-aligned row has its empty part on the left; the width is the same.
                    if ((slice ? slice->layout.get() : layout)->textOption().alignment() == Qt::AlignRight)
                        fillStartX = 0;
                    if (width > 0)
                        paint.fillRect(QRect(fillStartX, m_fontHeight * i, width, m_fontHeight), fill);
                }
            }

            if (i == 0 && showIndentLines() && m_indentWidth > 0) {
                const int depth = textLine->indentDepth(m_tabWidth);
                // There is no marker at column 0 or at the text itself: an indentation width of 4
                // and a depth of 12 give markers at 4 and 8.
                for (int x = m_indentWidth; x < depth; x += m_indentWidth)
                    paintIndentMarker(paint, uint(int(x * spaceWidth() + 1 - xStart)), uint(line));
            }

            // The height at which the font strikes text out, so that markers sit in the middle of
            // the small letters.
            const int y = int(fm.ascent() + m_fontHeight * i - fm.strikeOutPos());
            // The painted left edge, in the slice's own coordinates, is minus its origin; the
            // column found there is then moved by the slice's start.
            const int xStartColumn = slice ? slice->from + slice->layout->lineAt(0).xToCursor(-slice->origin.x())
                                           : toolkitLine.xToCursor(xStart);
            const int firstCol = std::max(viewLine.startCol(), std::min(endCol, xStartColumn));

            // Has no switch of its own, unlike the tab and space markers, so these marks appear in
            // printing too.
            for (int col = indexIn(text, nbSpaceChar, firstCol, markEnd); col >= 0;
                 col = indexIn(text, nbSpaceChar, col + 1, markEnd)) {
                const int x = int(columnToX(toolkitLine, slice, col));
                if (x > xEnd)
                    break;
                paintNonBreakSpace(paint, x - xStart, y);
            }

            if (m_showTabs) {
                for (int col = indexIn(text, tabChar, firstCol, markEnd); col >= 0;
                     col = indexIn(text, tabChar, col + 1, markEnd)) {
                    const int x = int(columnToX(toolkitLine, slice, col));
                    if (x > xEnd)
                        break;
                    paintTabstop(paint, (x - xStart) + spaceWidth() / 2.0, y);
                }
            }

            if (m_showSpaces) {
                // A negative answer, for a line without text, becomes 0, so that the index is
                // usable below.
                const int last = std::max(textLine->lastChar(), 0);
                if (endCol > last) {
                    // Goes backwards from the row's end and stops at the first character that is
                    // not white space, so spaces between words get no dots.
                    for (int col = endCol - 1; col >= viewLine.startCol() && text.at(col).isSpace(); --col) {
                        // Such a tab already has its marker from the loop above.
                        if (m_showTabs && text.at(col) == tabChar)
                            continue;
                        // Of a measured line only the markers in view are
                        // drawn; one out of view leaves the painter as a
                        // drawn one does.
                        if (slice && (col < slice->from || col >= slice->to)) {
                            paint.setRenderHint(QPainter::Antialiasing, true);
                            if (col < slice->from)
                                break;
                            // Jumps over the columns right of the slice; the loop's own step then
                            // lands one lower. With the slice ending at 200 and the last text at
                            // 150, it goes on at 199. If the text itself reaches beyond the slice,
                            // it lands on the last text character and the loop ends.
                            col = std::max(slice->to, last + 1);
                            continue;
                        }
                        const qreal x = columnToX(toolkitLine, slice, col);
                        paintTrailingSpace(paint, x - xStart + spaceWidth() / 2.0, y);
                    }
                }
            }
        }

        // The rows after those painted would leave the painter as their
        // markers do: on for the dots of the white space at the line's end,
        // which come last, else off for a tab.
        const int viewLines = range->viewLineCount();
        if (measuredRows && shownRows.second < viewLines - 1) {
            const int last = std::max(textLine->lastChar(), 0);
            const int after = range->viewLine(std::max(0, shownRows.second)).endCol();
            // One white space character that would get a dot is enough, so the search ends at the
            // first hit.
            bool dots = false;
            for (int col = range->length() - 1; m_showSpaces && col > last && col >= after && !dots; --col)
                dots = !(m_showTabs && text.at(col) == tabChar);
            if (dots)
                paint.setRenderHint(QPainter::Antialiasing, true);
            else if (m_showTabs && range->measure().afterTabBefore(range->length()) > after)
                paint.setRenderHint(QPainter::Antialiasing, false);
        }
        // The indentation below is filled with the brush of the line's last row. If that row was
        // not painted it is asked for here, with fresh iterators, so the colour does not depend on
        // how much of the line shows.
        if (shownRows.second < viewLines - 1) {
            auto fromSelection = selections.cbegin();
            auto fromAdditional = additionalFormats.cbegin();
            backgroundBrush = QBrush();
            backgroundBrushSet = brushAtEnd(range->viewLine(viewLines - 1).endCol(), fromSelection, selections.cend(),
                                            fromAdditional, additionalFormats.cend(), backgroundBrush);
        }
        // The first row is not indented, so the strip begins at row 1 even when row 0 shows.
        const int firstIndented = std::max(1, shownRows.first);
        if (viewLines > 1 && range->shiftX() && range->shiftX() > xStart && firstIndented <= shownRows.second) {
            const QRect indent(0, m_fontHeight * firstIndented, range->shiftX() - xStart,
                               m_fontHeight * (shownRows.second - firstIndented + 1));
            if (backgroundBrushSet)
                paint.fillRect(indent, backgroundBrush);
            paint.fillRect(indent, QBrush(m_config->wordWrapMarkerColor(), Qt::Dense4Pattern));
        }

        if (m_drawCaret && cursor && range->includesCursor(*cursor)) {
            const int column = cursor->column();
            // The row of a measured line holding the caret; the caret is in
            // view only within that row's slice.
            const QTextLine caretLine = measured ? QTextLine()
                                                 : layout->lineForTextPosition(std::min(column, range->length()));
            // A column past the text counts as the text's end, which puts the caret on the last
            // row.
            const int caretRow = measuredRows ? rows.rowOf(std::min(column, range->length())) : 0;
            const Slice *caretSlice = measured ? sliceOf(caretRow) : nullptr;
            const bool caretInSlice = caretSlice && caretSlice->from <= column && column <= caretSlice->to;

            int caretWidth = 2;
            // The other styles cover the character at the caret. Its width is taken without sign,
            // as x falls with the column in right-to-left text; at the line's end a space stands
            // in.
            if (m_caretStyle != LineCaret) {
                if (measuredRows && column < range->length())
                    caretWidth = int(std::abs(range->measure().rowX(rows, caretRow, column + 1)
                                              - range->measure().rowX(rows, caretRow, column)));
                else if (measured && column < range->length())
                    caretWidth = int(std::abs(range->measure().x(column + 1) - range->measure().x(column)));
                else if (caretLine.isValid() && column < range->length())
                    caretWidth = int(std::abs(caretLine.cursorToX(column + 1) - caretLine.cursorToX(column)));
                else
                    caretWidth = int(spaceWidth());
            }

            QColor color;
            if (m_caretOverrideColor.isValid()) {
                color = m_caretOverrideColor;
            } else {
                // The first format over the caret decides, even one without a foreground: then the
                // plain text colour is used.
                for (const QTextLayout::FormatRange &r : additionalFormats) {
                    if (r.start <= column && column < r.start + r.length) {
                        if (r.format.foreground().style() != Qt::NoBrush)
                            color = r.format.foreground().color();
                        break;
                    }
                }
                if (!color.isValid())
                    color = attribute(0)->foreground().color();
            }

            // The clip and the pen set for the caret must not reach the lines drawn after it.
            paint.save();
            const int rowTop = (measured              ? caretRow
                                : caretLine.isValid() ? caretLine.lineNumber()
                                                      : viewLines - 1)
                               * m_fontHeight;
            paint.setClipRect(0, rowTop, xEnd - xStart, m_fontHeight);
            switch (m_caretStyle) {
            case LineCaret:
                paint.setPen(QPen(color, caretWidth));
                break;
            case BlockCaret:
                color.setAlpha(128);
                paint.setPen(QPen(color, caretWidth));
                break;
            case UnderlineCaret:
                paint.setPen(QPen(color, caretWidth));
                // The caret is drawn at full height in each style; the clip alone leaves 2 pixels
                // at the bottom, or for the half block the lower half of the row.
                paint.setClipRect(0, rowTop + m_fontHeight - 2, xEnd - xStart, 2);
                break;
            case HalfBlockCaret:
                color.setAlpha(128);
                paint.setPen(QPen(color, caretWidth));
                paint.setClipRect(0, rowTop + m_fontHeight / 2, xEnd - xStart, m_fontHeight / 2);
                break;
            }

            if (column <= range->length()) {
                if (!measured) {
                    layout->drawCursor(&paint, origin, column, caretWidth);
                } else if (caretInSlice && !measuredRows) {
                    caretSlice->layout->drawCursor(&paint, caretSlice->origin, column - caretSlice->from, caretWidth);
                } else if (caretInSlice) {
                    // Where the toolkit's row puts it: not past the row's width.
                    const int at = column - caretSlice->from;
                    // drawCursor adds the toolkit's own x of the column, so it is taken off
                    // beforehand. If the toolkit has it at 648 but the row ends at 640, the origin
                    // moves 8 to the left and the caret stands at 640.
                    const QPointF rowOrigin(caretSlice->xs.at(at) - xStart
                                                - caretSlice->layout->lineAt(0).cursorToX(at),
                                            caretSlice->origin.y());
                    caretSlice->layout->drawCursor(&paint, rowOrigin, at, caretWidth);
                }
            } else {
                // Past the line end, as block selection mode allows.
                const ZazodTextLayout lastLine = range->viewLine(viewLines - 1);
                const int x = cursorToX(lastLine, Penna::Cursor(line, column), true);
                // There is no text to clip against here, so a caret outside the painted x range is
                // simply left out.
                if (xStart <= x && x <= xEnd)
                    paint.fillRect(x - xStart, lastLine.viewLine() * m_fontHeight, caretWidth, m_fontHeight, color);
            }
            paint.restore();
        }
    }

    // A folded block after the line, under its last row.
    if (shownRows.second == std::max(1, range->viewLineCount()) - 1 && range->startsInvisibleBlock()) {
        const QPainter::RenderHints hints = paint.renderHints();
        paint.setRenderHint(QPainter::Antialiasing, false);
        QPen pen(m_config->wordWrapMarkerColor());
        // A cosmetic pen keeps its width when the painter is scaled, as in a zoomed view.
        pen.setCosmetic(true);
        pen.setStyle(Qt::DashLine);
        // The dashes are counted from the line's start and not from the painted part, so pieces
        // painted at different xStart fit together.
        pen.setDashOffset(xStart);
        paint.setPen(pen);
        // The last pixel row of the line's last view row: three rows of 16 give 47.
        const int y = m_fontHeight * std::max(1, range->viewLineCount()) - 1;
        paint.drawLine(0, y, xEnd - xStart, y);
        paint.setRenderHints(hints);
    }

    // The static word-wrap column, for fixed-pitch fonts only.
    if (!m_printerFriendly && m_config->wordWrapMarker() && QFontInfo(m_config->font()).fixedPitch() && m_doc) {
        const QPainter::RenderHints hints = paint.renderHints();
        paint.setRenderHint(QPainter::Antialiasing, false);
        paint.setPen(m_config->wordWrapMarkerColor());
        // With a fixed pitch the width of one letter holds for all: a wrap column of 80, letters
        // of 8 and xStart 100 put the marker at 540.
        const int x = int(m_doc->config()->wordWrapAt() * fm.horizontalAdvance(QLatin1Char('x')) - xStart);
        paint.drawLine(x, 0, x, m_fontHeight);
        paint.setRenderHints(hints);
    }
}
