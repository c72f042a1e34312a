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
#include <QTextLine>

#include <algorithm>

namespace
{
const QChar tabChar(QLatin1Char('\t'));
const QChar spaceChar(QLatin1Char(' '));
const QChar nbSpaceChar(0xa0);
}

ZazodRenderer::ZazodRenderer(ZazodDocument *document, Zazod::TextFolding &folding, ZazodView *view)
    : m_doc(document)
    , m_folding(&folding)
    , m_view(view)
    , m_config(new ZazodRendererConfig(this))
{
    init();
}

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
    delete m_config;
}

void ZazodRenderer::init()
{
    if (m_doc && m_doc->config()) {
        m_tabWidth = m_doc->config()->tabWidth();
        m_indentWidth = m_doc->config()->indentationWidth();
    }
    updateAttributes();
    updateFontHeight();
}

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

Penna::Attribute::Ptr ZazodRenderer::attribute(unsigned int pos) const
{
    if (pos < uint(m_attributes.size()))
        return m_attributes.at(int(pos));
    return m_attributes.at(0);
}

Penna::Attribute::Ptr ZazodRenderer::specificAttribute(int context) const
{
    if (context >= 0 && context < m_attributes.size())
        return m_attributes.at(context);
    return m_attributes.at(0);
}

void ZazodRenderer::updateConfig()
{
    ++m_configUpdates;
    updateAttributes();
    updateFontHeight();
    if (m_view)
        m_view->updateRendererConfig();
}

void ZazodRenderer::updateFontHeight()
{
    const QFont font = m_config->font();
    int height = int(m_config->fontMetrics().height());

    QFont italic = font;
    italic.setItalic(true);
    height = std::max(height, QFontMetrics(italic).height());

    QFont bold = font;
    bold.setWeight(75);
    height = std::max(height, QFontMetrics(bold).height());

    m_fontHeight = height;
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
    return m_doc ? uint(m_doc->lines()) * uint(m_fontHeight) : 0;
}

void ZazodRenderer::increaseFontSizes()
{
    QFont font = m_config->font();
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
    m_printerFriendly = printerFriendly;
    m_drawCaret = false;
    m_showSelections = false;
    m_showTabs = false;
    m_showSpaces = false;
}

int ZazodRenderer::dynWordWrapAlignIndent() const
{
    if (!m_view || !ZazodViewConfig::global())
        return 0;
    return ZazodViewConfig::global()->dynWordWrapAlignIndent();
}

bool ZazodRenderer::viewHasSelection() const
{
    return m_view && m_view->selection();
}

bool ZazodRenderer::viewBlockSelection() const
{
    return m_view && m_view->blockSelection();
}

int ZazodRenderer::toVirtualColumn(const Penna::Cursor &cursor) const
{
    const Zazod::TextLine line = m_doc ? m_doc->plainZazodTextLine(cursor.line()) : Zazod::TextLine();
    if (!line)
        return cursor.column();
    return line->toVirtualColumn(cursor.column(), m_doc->config()->tabWidth());
}

int ZazodRenderer::fromVirtualColumn(int line, int virtualColumn) const
{
    const Zazod::TextLine text = m_doc ? m_doc->plainZazodTextLine(line) : Zazod::TextLine();
    if (!text)
        return virtualColumn;
    return text->fromVirtualColumn(virtualColumn, m_doc->config()->tabWidth());
}

Penna::Range ZazodRenderer::blockRangeOnLine(const Penna::Range &range, int line) const
{
    const int first = fromVirtualColumn(line, toVirtualColumn(range.start()));
    const int second = fromVirtualColumn(line, toVirtualColumn(range.end()));
    return Penna::Range(line, std::min(first, second), line, std::max(first, second));
}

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

void ZazodRenderer::layoutLine(VSharedPtr<ZazodLineLayout> lineLayout, int maxwidth, bool cacheLayout) const
{
    if (!lineLayout)
        return;
    const Zazod::TextLine textLine = lineLayout->textLine();
    if (!textLine) {
        lineLayout->invalidateLayout();
        return;
    }

    QTextLayout *layout = lineLayout->layout();
    if (layout) {
        layout->setText(textLine->text());
        layout->setFont(m_config->font());
    } else {
        layout = new QTextLayout(textLine->text(), m_config->font());
    }
    layout->setCacheEnabled(cacheLayout);

    QTextOption option;
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    option.setTabStopDistance(m_tabWidth * spaceWidth());
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    if (isLineRightToLeft(lineLayout)) {
        option.setAlignment(Qt::AlignRight);
        option.setTextDirection(Qt::RightToLeft);
    } else {
        option.setAlignment(Qt::AlignLeft);
        option.setTextDirection(Qt::LeftToRight);
    }
    layout->setTextOption(option);
    layout->setFormats(decorationsForLine(textLine, lineLayout->line()));

    const int alignIndent = dynWordWrapAlignIndent();
    bool needShiftX = maxwidth != -1 && alignIndent > 0;
    int shiftX = 0;
    int height = 0;

    layout->beginLayout();
    forever {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        if (maxwidth > 0)
            line.setLineWidth(maxwidth);
        line.setPosition(QPoint(line.lineNumber() ? shiftX : 0, height));

        if (needShiftX && line.width() > 0) {
            needShiftX = false;
            const int pos = textLine->nextNonSpaceChar(0);
            if (pos > 0)
                shiftX = int(line.cursorToX(pos));
            if (shiftX > (double(maxwidth) / 100 * alignIndent))
                shiftX = 0;
            lineLayout->setShiftX(shiftX);
            maxwidth -= shiftX;
        }
        height += m_fontHeight;
    }
    layout->endLayout();

    lineLayout->setLayout(layout);
}

void ZazodRenderer::assignSelectionBrushesFromAttribute(QTextLayout::FormatRange &target,
                                                        const Penna::Attribute &attribute)
{
    if (attribute.hasProperty(Penna::Attribute::SelectedForeground))
        target.format.setForeground(attribute.selectedForeground());
    if (attribute.hasProperty(Penna::Attribute::SelectedBackground))
        target.format.setBackground(attribute.selectedBackground());
}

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
        rangesWithAttributes
            = m_doc->buffer().rangesForLine(line, rangeView ? rangeView->pennaView() : nullptr, true);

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
    renderRanges.append(inbuiltHighlight);

    if (completionHighlight) {
        renderRanges.append(completionHighlight);
    } else {
        std::sort(rangesWithAttributes.begin(), rangesWithAttributes.end(), rangeLessThanForRenderer);
        const bool activated
            = m_view && (!m_view->rangesMouseIn().isEmpty() || !m_view->rangesCaretIn().isEmpty());
        for (Zazod::TextRange *range : qAsConst(rangesWithAttributes)) {
            Penna::Attribute::Ptr attribute = range->attribute();
            if (activated) {
                const Penna::Attribute::Ptr mouseIn = attribute->dynamicAttribute(Penna::Attribute::ActivateMouseIn);
                if (mouseIn && m_view->rangesMouseIn().contains(range))
                    attribute = mouseIn;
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
    const bool selectionOverlapsLine
        = selection.isValid() && selection.start().line() <= line && line <= selection.end().line();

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

        if (!renderRanges.hasAttribute()) {
            const Penna::Cursor next = renderRanges.nextBoundary();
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
        if (nextPosition < endPosition || endPosition.line() <= line) {
            fr.length = std::min(nextPosition, endPosition).column() - fr.start;
        } else {
            // Reaching on past the text lets a background fill the line end.
            fr.length = textLine->length() - fr.start + 1;
        }

        const Penna::Attribute::Ptr attribute = renderRanges.generateAttribute();
        if (attribute) {
            fr.format = *attribute;
            if (selectionsOnly)
                assignSelectionBrushesFromAttribute(fr, *attribute);
        }

        newHighlight.append(fr);
        currentPosition = nextPosition;
    }

    if (completionHighlight)
        renderRanges.removeAll(completionHighlight);
    qDeleteAll(renderRanges);

    return newHighlight;
}

int ZazodRenderer::cursorToX(const ZazodTextLayout &range, int col, bool returnPastLine) const
{
    return cursorToX(range, Penna::Cursor(range.line(), col), returnPastLine);
}

int ZazodRenderer::cursorToX(const ZazodTextLayout &range, const Penna::Cursor &pos, bool returnPastLine) const
{
    if (pos.column() < 0)
        return 0;
    const QTextLine line = range.lineLayout();
    int x = 0;
    if (line.isValid() && line.width() > 0)
        x = int(line.cursorToX(pos.column()));

    const int over = pos.column() - range.endCol();
    if (returnPastLine && over > 0)
        x = int(x + over * spaceWidth());
    return x;
}

Penna::Cursor ZazodRenderer::xToCursor(const ZazodTextLayout &range, int x, bool returnPastLine) const
{
    const QTextLine line = range.lineLayout();
    if (!line.isValid())
        return Penna::Cursor(range.line(), 0);

    Penna::Cursor ret(range.line(), line.xToCursor(x));
    const int end = range.width() + range.xOffset();
    if (returnPastLine && range.endCol(true) == -1 && x > end)
        ret.setColumn(int(ret.column() + (x - end) / spaceWidth()));
    return ret;
}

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

    if (start > end)
        std::swap(start, end);
    return hasSel;
}
