/*
 * Walks a QTextDocument and describes it to an AbstractMarkupBuilder as nested begin and end
 * calls. Control descends from frames to tables, lists and blocks, and from a block to its
 * fragments; the steps return the iterator to continue from. Inline formats are tracked in
 * openedElements, a stack of what the builder has open. Before a text fragment the missing
 * elements are opened, ordered by a look ahead at how long they last; after it, those the next
 * fragment does not continue are closed. The end of a block's fragments empties the stack, so no
 * inline element spans two blocks.
 */
#include "markupdirector.h"
#include "markupdirector_p.h"

#include "abstractmarkupbuilder.h"

#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QTextTable>

using namespace Vorlage;

namespace
{
// The character a QTextDocument uses for a line break inside a block, where no new block begins.
const QChar LineSeparator(0x2028);

// Moves on by one, but leaves an iterator that is at its end where it is, since Qt's text
// iterators must not be stepped past it. The unchanged result is what lets
// processDocumentContents() stop.
template <typename Iterator> Iterator advanced(Iterator position)
{
    if (!position.atEnd())
        ++position;
    return position;
}

// Keeps the list free of duplicates and in order of insertion; the order matters because it can
// decide how elements nest.
void insertOnce(QList<int> &set, int element)
{
    if (!set.contains(element))
        set.append(element);
}

// A length as the builders take it: "400", "50%", or empty when variable.
QString lengthText(const QTextLength &length)
{
    switch (length.type()) {
    case QTextLength::FixedLength:
        return QStringLiteral("%1").arg(length.rawValue());
    case QTextLength::PercentageLength:
        return QStringLiteral("%1%").arg(length.rawValue());
    default:
        return QString();
    }
}

// Equals what brushProperty() returns for a property that is not set, so a comparison with it
// tells whether a format has a brush.
const QBrush &emptyBrush()
{
    static const QBrush brush(Qt::NoBrush);
    return brush;
}

// An unset property reads as 0, which is AlignNormal: neither superscript nor subscript.
int verticalAlignment(const QTextCharFormat &format)
{
    return format.intProperty(QTextFormat::TextVerticalAlignment);
}

bool isStrong(const QTextCharFormat &format)
{
    return format.intProperty(QTextFormat::FontWeight) == 75;
}

// Asks the QFont and not the property, so a format without a size yields the default font's size
// and compares equal to defaultPointSize().
int pointSize(const QTextCharFormat &format)
{
    return format.font().pointSize();
}

int defaultPointSize()
{
    return QTextCharFormat().font().pointSize();
}

QString fontFamily(const QTextCharFormat &format)
{
    return format.stringProperty(QTextFormat::FontFamily);
}

QBrush foreground(const QTextCharFormat &format)
{
    return format.brushProperty(QTextFormat::ForegroundBrush);
}

QBrush background(const QTextCharFormat &format)
{
    return format.brushProperty(QTextFormat::BackgroundBrush);
}

// Returns false at the end of the block, leaving *fragment untouched, and for an invalid fragment;
// callers must test the result before they use the fragment.
bool fragmentAt(const QTextBlock::iterator &position, QTextFragment *fragment)
{
    if (position.atEnd())
        return false;
    *fragment = position.fragment();
    return fragment->isValid();
}
}

// The builder is not owned: the destructor deletes only d_ptr. It must not be null and must
// outlive the processing, as it is called without a check.
MarkupDirector::MarkupDirector(AbstractMarkupBuilder *builder)
    : d_ptr(new MarkupDirectorPrivate(this))
    , m_builder(builder)
{
}

MarkupDirector::~MarkupDirector()
{
    delete d_ptr;
}

// The root frame has no place inside a parent frame, so an empty iterator is passed. It counts as
// being at its end, advanced() returns it unchanged, and the result is not needed. The document
// must not be null.
void MarkupDirector::processDocument(QTextDocument *document)
{
    processFrame(QTextFrame::iterator(), document->rootFrame());
}

// Reads from begin up to, but not including, end. currentFrame() is null where the position is at
// a block, which tells the two cases apart. A list can consume several blocks in one step, so the
// loop goes on from the returned iterator and does not advance by itself.
void MarkupDirector::processDocumentContents(QTextFrame::iterator begin, QTextFrame::iterator end)
{
    QTextFrame::iterator position = begin;
    while (!position.atEnd()) {
        if (position == end)
            break;
        QTextFrame::iterator next;
        if (QTextFrame *frame = position.currentFrame()) {
            // A QTextTable is a QTextFrame too, so it has to be recognised first; treated as a
            // plain frame, its contents would come out without rows and cells.
            if (QTextTable *table = qobject_cast<QTextTable *>(frame))
                next = processTable(position, table);
            else
                next = processFrame(position, frame);
        } else {
            next = processBlock(position, position.currentBlock());
        }
        if (next == position) // a step that could not move on: nothing more to read
            break;
        position = next;
    }
}

// A nested frame adds no markup of its own: its contents are written as if they stood in the
// parent. A null frame is just stepped over.
QTextFrame::iterator MarkupDirector::processFrame(QTextFrame::iterator position, QTextFrame *frame)
{
    if (frame)
        processDocumentContents(frame->begin(), frame->end());
    return advanced(position);
}

// A block whose format refers to a text object, such as a list, goes to processObject(); the
// others are written directly. An invalid block is stepped over.
QTextFrame::iterator MarkupDirector::processBlock(QTextFrame::iterator position, const QTextBlock &block)
{
    if (!block.isValid())
        return advanced(position);
    if (QTextObject *object = block.document()->objectForFormat(block.blockFormat()))
        return processObject(position, block, object);
    return processBlockContents(position, block);
}

// Passes on only the iterator of the pair, since the frame loop finds the block from it again.
// Objects that are not block groups are stepped over without output.
QTextFrame::iterator MarkupDirector::processObject(QTextFrame::iterator position, const QTextBlock &block,
                                                   QTextObject *object)
{
    if (QTextBlockGroup *group = qobject_cast<QTextBlockGroup *>(object))
        return processBlockGroup(position, block, group).first;
    return advanced(position);
}

// The pair names one place twice, as a frame iterator and as a block: processList() needs both to
// go on after a nested group.
QPair<QTextFrame::iterator, QTextBlock>
MarkupDirector::processBlockGroup(QTextFrame::iterator position, const QTextBlock &block, QTextBlockGroup *group)
{
    if (QTextList *list = qobject_cast<QTextList *>(group))
        return processList(position, block, list);
    return skipBlockGroup(position, block, group);
}

// Steps over a run of consecutive blocks that refer to an object, beginning with the given one,
// and writes nothing. The run ends at the first block without an object or after the last block. A
// block in no group comes back as it was, with its position unmoved.
QPair<QTextFrame::iterator, QTextBlock> MarkupDirector::skipBlockGroup(QTextFrame::iterator position,
                                                                       const QTextBlock &block, QTextBlockGroup *group)
{
    Q_UNUSED(group)
    QTextObject *object = block.document()->objectForFormat(block.blockFormat());
    if (!qobject_cast<QTextBlockGroup *>(object))
        return qMakePair(position, block);

    QTextBlock current = block;
    do {
        current = current.next();
        position = advanced(position);
    } while (current.isValid() && current.document()->objectForFormat(current.blockFormat()));
    return qMakePair(position, current);
}

// Writes one item per block. position and current mark the same place for the frame loop and for
// the chain of blocks, so they have to move together; if one ran ahead, the caller would repeat or
// lose blocks.
QPair<QTextFrame::iterator, QTextBlock> MarkupDirector::processList(QTextFrame::iterator position,
                                                                    const QTextBlock &block, QTextList *list)
{
    m_builder->beginList(list->format().style());

    QTextBlock current = block;
    while (current.isValid() && current.textList()) {
        m_builder->beginListItem();
        // The returned iterator is ignored, because position is advanced below in step with
        // current.
        processBlockContents(position, current);
        m_builder->endListItem();

        position = advanced(position);
        current = current.next();
        if (current.isValid()) {
            QTextObject *object = current.document()->objectForFormat(current.blockFormat());
            QTextBlockGroup *group = qobject_cast<QTextBlockGroup *>(object);
            // The next block belongs to another group, for instance a nested list. It is handled
            // while this list is still open but after the last item has ended, so a nested list
            // follows the item and does not stand inside it. Several blocks may be consumed, hence
            // both halves of the result are taken over.
            if (group && group != list) {
                const QPair<QTextFrame::iterator, QTextBlock> next = processBlockGroup(position, current, group);
                position = next.first;
                current = next.second;
            }
        }
    }

    m_builder->endList();
    return qMakePair(position, current);
}

// Writes a block as a rule, a newline or a run of fragments. The rule is tested first, since a
// rule block without text would otherwise come out as an empty line.
QTextFrame::iterator MarkupDirector::processBlockContents(QTextFrame::iterator position, const QTextBlock &block)
{
    const QTextBlockFormat format = block.blockFormat();
    const int alignmentFlags = format.intProperty(QTextFormat::BlockAlignment);
    // An unset alignment reads as 0, which holds no flag at all; left is passed on in its place.
    const Qt::Alignment alignment = alignmentFlags ? Qt::Alignment(alignmentFlags) : Qt::AlignLeft;

    if (format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) {
        m_builder->insertHorizontalRule(-1);
        return advanced(position);
    }

    QTextBlock::iterator fragments = block.begin();
    if (fragments.atEnd()) {
        m_builder->addNewline();
        return advanced(position);
    }

    // In a list the item already encloses the text, so no paragraph is put around it.
    const bool inList = block.textList() != nullptr;
    if (!inList)
        m_builder->beginParagraph(alignment, 0.0, 0.0, 0.0, 0.0);

    while (!fragments.atEnd())
        fragments = processFragment(fragments, fragments.fragment(), block.document());

    // Nothing stays open past the block's end, whatever its last fragment
    // was (an image, a line separator or an object leave elements open).
    processClosingElements(fragments);

    if (!inList)
        m_builder->endParagraph();
    return advanced(position);
}

// Writes nothing here, so fragments with an object type of UserObject or above leave no output
// through this implementation.
void MarkupDirector::processCustomFragment(const QTextFragment &fragment, const QTextDocument *document)
{
    Q_UNUSED(fragment)
    Q_UNUSED(document)
}

// Handles one fragment and returns the position after it. Custom objects, text objects and images
// are sorted out first, because their text is only a placeholder character. They return before the
// opening and closing steps, so within a block only text changes which elements are open.
QTextBlock::iterator MarkupDirector::processFragment(QTextBlock::iterator position, const QTextFragment &fragment,
                                                     const QTextDocument *document)
{
    const QTextCharFormat charFormat = fragment.charFormat();
    const int objectType = charFormat.objectType();
    if (objectType >= QTextFormat::UserObject) {
        processCustomFragment(fragment, document);
        return advanced(position);
    }

    if (QTextObject *object = document->objectForFormat(charFormat))
        return processCharTextObject(position, fragment, object);

    // Images carry no text object of their own in a QTextDocument.
    if (objectType == QTextFormat::ImageObject && charFormat.isImageFormat())
        return processImage(position, charFormat.toImageFormat(), const_cast<QTextDocument *>(document));

    QString text = fragment.text();
    if (text.isEmpty())
        return advanced(position);

    // A leading separator is written before this fragment's elements are opened, so the line break
    // stays outside the new ones. A fragment holding nothing else opens none.
    if (text.at(0).category() == QChar::Separator_Line) {
        m_builder->addNewline();
        // The text after a leading separator is converted like any other.
        text.remove(0, 1);
        if (text.isEmpty())
            return advanced(position);
    }

    processOpeningElements(position);

    // Two separators in a row leave an empty part and end the paragraph. "a", two separators and
    // "b" split into "a", "" and "b": after "a" the paragraph ends and a newline follows, after ""
    // a new paragraph begins, then "b" is written. A third separator adds another newline, but
    // paragraphClosed prevents a second endParagraph().
    const QStringList parts = text.split(LineSeparator);
    bool paragraphClosed = false;
    for (int i = 0; i < parts.size(); ++i) {
        m_builder->appendLiteralText(parts.at(i));
        if (i + 1 == parts.size())
            break;
        if (parts.at(i + 1).isEmpty()) {
            if (!paragraphClosed) {
                m_builder->endParagraph();
                paragraphClosed = true;
            }
            m_builder->addNewline();
        } else if (paragraphClosed) {
            m_builder->beginParagraph(Qt::AlignLeft, 0.0, 0.0, 0.0, 0.0);
            paragraphClosed = false;
        }
    }

    // Closing is decided by the fragment that follows, so position has to move first. What both
    // fragments share stays open: bold "x" before bold italic "y" gives one strong element around
    // both.
    position = advanced(position);
    processClosingElements(position);
    return position;
}

// Of the objects attached to characters only images are written; the others are passed over.
QTextBlock::iterator MarkupDirector::processCharTextObject(QTextBlock::iterator position, const QTextFragment &fragment,
                                                           QTextObject *object)
{
    const QTextCharFormat format = fragment.charFormat();
    if (format.type() == QTextFormat::CharFormat && format.objectType() == QTextFormat::ImageObject)
        return processImage(position, format.toImageFormat(), object->document());
    return advanced(position);
}

// A width or height the format does not set reads as 0, which the builder takes as not given. The
// open elements are left as they are, so an image may stand inside them.
QTextBlock::iterator MarkupDirector::processImage(QTextBlock::iterator position, const QTextImageFormat &format,
                                                  QTextDocument *document)
{
    Q_UNUSED(document)
    m_builder->insertImage(format.name(), format.width(), format.height());
    return advanced(position);
}

// Visits the grid row by row. cellAt() returns the same merged cell for each position it covers,
// so it is written at the first and skipped at the others. If the two columns of the top row are
// merged, (0,0) writes a cell with a column span of 2, and (0,1) finds that cell in emitted and is
// passed over.
QTextFrame::iterator MarkupDirector::processTable(QTextFrame::iterator position, QTextTable *table)
{
    const QTextTableFormat format = table->format();
    const QVector<QTextLength> constraints = format.columnWidthConstraints();

    m_builder->beginTable(format.doubleProperty(QTextFormat::TableCellPadding),
                          format.doubleProperty(QTextFormat::TableCellSpacing), lengthText(format.width()));

    const int headerRows = format.headerRowCount();
    QList<QTextTableCell> emitted;
    for (int row = 0; row < table->rows(); ++row) {
        m_builder->beginTableRow();
        for (int column = 0; column < table->columns(); ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            const int columnSpan = cell.columnSpan();
            const int rowSpan = cell.rowSpan();
            // Only a cell with a span can turn up again, so only such cells are remembered.
            if (columnSpan > 1 || rowSpan > 1) {
                if (emitted.contains(cell))
                    continue;
                emitted.append(cell);
            }
            // There may be fewer constraints than columns; a column without one gets an empty
            // width. A merged cell takes the width of its first column, not the sum.
            const QString width = column < constraints.size() ? lengthText(constraints.at(column)) : QString();
            const bool header = row < headerRows;
            if (header)
                m_builder->beginTableHeaderCell(width, columnSpan, rowSpan);
            else
                m_builder->beginTableCell(width, columnSpan, rowSpan);
            processTableCell(cell, table);
            if (header)
                m_builder->endTableHeaderCell();
            else
                m_builder->endTableCell();
        }
        m_builder->endTableRow();
    }
    m_builder->endTable();
    return advanced(position);
}

// Goes back to processDocumentContents(), so a cell may itself hold frames and tables.
void MarkupDirector::processTableCell(const QTextTableCell &cell, QTextTable *table)
{
    Q_UNUSED(table)
    processDocumentContents(cell.begin(), cell.end());
}

// Collects what the fragment at position has and the builder does not have open yet, outermost
// first. The elements are put in pendingElements, with their values in the pending fields, before
// any sorting: the look-ahead asks getElementsToClose() about them as if they were open.
// processOpeningElements() takes them out again. An open element is not asked for twice, even if
// its value differs; the old one has to be closed first.
QList<int> MarkupDirector::getElementsToOpen(QTextBlock::iterator position)
{
    Q_D(MarkupDirector);
    QTextFragment fragment;
    if (!fragmentAt(position, &fragment))
        return QList<int>();

    const QTextCharFormat format = fragment.charFormat();
    const int valign = verticalAlignment(format);
    const auto isOpen = [d](int element) { return d->openedElements.contains(element); };
    const auto isPending = [d](int element) { return d->pendingElements.contains(element); };
    QList<int> &pending = d->pendingElements;

    if (valign == QTextCharFormat::AlignSuperScript && !isOpen(ElementSuperscript))
        insertOnce(pending, ElementSuperscript);
    if (valign == QTextCharFormat::AlignSubScript && !isOpen(ElementSubscript))
        insertOnce(pending, ElementSubscript);

    const QString href = format.anchorHref();
    if (!href.isEmpty() && !isOpen(ElementAnchor)) {
        insertOnce(pending, ElementAnchor);
        d->pendingAnchorHref = href;
    }
    // Includes an anchor noted just above. Text colour and underline are not opened within a link,
    // so the anchor has to be settled before those two are tested.
    const bool anchor = isOpen(ElementAnchor) || isPending(ElementAnchor);

    const QBrush textBrush = foreground(format);
    if (textBrush != emptyBrush() && !isOpen(ElementForeground) && !anchor) {
        insertOnce(pending, ElementForeground);
        d->pendingForeground = textBrush;
    }
    const QBrush backgroundBrush = background(format);
    if (backgroundBrush != emptyBrush() && !isOpen(ElementBackground)) {
        insertOnce(pending, ElementBackground);
        d->pendingBackground = backgroundBrush;
    }
    const QString family = fontFamily(format);
    if (!family.isEmpty() && !isOpen(ElementFontFamily)) {
        insertOnce(pending, ElementFontFamily);
        d->pendingFontFamily = family;
    }
    // Only a size other than the default needs an element: with a default of 9, text of 9 points
    // gets none and text of 12 points does.
    const int size = pointSize(format);
    if (size != defaultPointSize() && !isOpen(ElementFontPointSize)) {
        insertOnce(pending, ElementFontPointSize);
        d->pendingFontPointSize = size;
    }
    if (isStrong(format) && !isOpen(ElementStrong))
        insertOnce(pending, ElementStrong);
    if (format.fontItalic() && !isOpen(ElementEmphasis))
        insertOnce(pending, ElementEmphasis);
    if (format.fontUnderline() && !isOpen(ElementUnderline) && !anchor)
        insertOnce(pending, ElementUnderline);
    if (format.fontStrikeOut() && !isOpen(ElementStrikeout))
        insertOnce(pending, ElementStrikeout);

    // The look-ahead is only needed when there is an order to choose.
    if (pending.size() > 1)
        return sortOpeningOrder(pending, position);
    return pending;
}

// Lists the elements that the fragment at position does not continue, or all of them at the end of
// the block, and changes no state. It serves the real closing, which concerns open elements, and
// the look-ahead of sortOpeningOrder(), which concerns pending ones. The order of the list is not
// the order of closing; that follows the stack in processClosingElements().
QList<int> MarkupDirector::getElementsToClose(QTextBlock::iterator position) const
{
    const MarkupDirectorPrivate *d = d_ptr;
    QList<int> closing;

    if (position.atEnd()) {
        closing = d->openedElements;
        for (int element : d->pendingElements)
            insertOnce(closing, element);
        return closing;
    }

    QTextFragment fragment;
    if (!fragmentAt(position, &fragment))
        return closing;

    const QTextCharFormat format = fragment.charFormat();
    const auto isOpen = [d](int element) { return d->openedElements.contains(element); };
    const auto isPending = [d](int element) { return d->pendingElements.contains(element); };
    const auto openOrPending = [&](int element) { return isOpen(element) || isPending(element); };
    const bool anchor = openOrPending(ElementAnchor);
    const int valign = verticalAlignment(format);

    if (!format.fontStrikeOut() && openOrPending(ElementStrikeout))
        closing.append(ElementStrikeout);
    if (!format.fontUnderline() && openOrPending(ElementUnderline) && !anchor)
        closing.append(ElementUnderline);
    if (!format.fontItalic() && openOrPending(ElementEmphasis))
        closing.append(ElementEmphasis);
    if (!isStrong(format) && openOrPending(ElementStrong))
        closing.append(ElementStrong);

    // An element with a value also ends when the value changes: going from 12 to 14 points closes
    // the old size so that the new one can open. No element is open and pending at once, so at
    // most one half of such a condition applies.
    const int size = pointSize(format);
    if ((isOpen(ElementFontPointSize) && size != d->openedFontPointSize)
        || (isPending(ElementFontPointSize) && size != d->pendingFontPointSize))
        closing.append(ElementFontPointSize);
    const QString family = fontFamily(format);
    if ((isOpen(ElementFontFamily) && family != d->openedFontFamily)
        || (isPending(ElementFontFamily) && family != d->pendingFontFamily))
        closing.append(ElementFontFamily);
    const QBrush backgroundBrush = background(format);
    if ((isOpen(ElementBackground) && backgroundBrush != d->openedBackground)
        || (isPending(ElementBackground) && backgroundBrush != d->pendingBackground))
        closing.append(ElementBackground);
    const QBrush textBrush = foreground(format);
    if ((isOpen(ElementForeground) && textBrush != d->openedForeground)
        || (isPending(ElementForeground) && textBrush != d->pendingForeground))
        closing.append(ElementForeground);
    const QString href = format.anchorHref();
    if ((isOpen(ElementAnchor) && href != d->openedAnchorHref)
        || (isPending(ElementAnchor) && href != d->pendingAnchorHref))
        closing.append(ElementAnchor);

    if (valign != QTextCharFormat::AlignSubScript && openOrPending(ElementSubscript))
        closing.append(ElementSubscript);
    if (valign != QTextCharFormat::AlignSuperScript && openOrPending(ElementSuperscript))
        closing.append(ElementSuperscript);
    return closing;
}

// Puts the elements that last longest outside, so that shorter ones can end without breaking them
// up. Those that end first are found first, and later ones are put in front. For bold italic "ab"
// before italic "cd", strong ends at "cd" and enters ordered first; emphasis remains and goes in
// front of it, which in BBCode gives [I][B]ab[/B]cd[/I].
QList<int> MarkupDirector::sortOpeningOrder(QList<int> elements, QTextBlock::iterator position) const
{
    QList<int> ordered;
    while (!elements.isEmpty()) {
        if (position.atEnd())
            break;
        ++position;
        if (position.atEnd())
            break;
        const QList<int> closing = getElementsToClose(position);
        for (int element : closing) {
            // closing may also name elements that are open already or were placed at an earlier
            // fragment; removeOne() fails for these, so nothing is entered twice.
            if (elements.removeOne(element))
                ordered.prepend(element);
        }
    }
    // What is left had no end before the last fragment, so it goes outside the rest.
    for (int element : qAsConst(elements))
        ordered.prepend(element);
    return ordered;
}

// Opens the missing elements in the order given and records the values used, against which
// getElementsToClose() later compares the next fragment. Nothing happens at the end of a block.
void MarkupDirector::processOpeningElements(QTextBlock::iterator position)
{
    Q_D(MarkupDirector);
    QTextFragment fragment;
    if (!fragmentAt(position, &fragment))
        return;

    const QTextCharFormat format = fragment.charFormat();
    const QList<int> elements = getElementsToOpen(position);
    for (int element : elements) {
        switch (element) {
        case ElementSuperscript:
            m_builder->beginSuperscript();
            break;
        case ElementSubscript:
            m_builder->beginSubscript();
            break;
        case ElementAnchor: {
            const QString href = format.anchorHref();
            d->openedAnchorHref = href;
            const QStringList names = format.anchorNames();
            if (names.isEmpty()) {
                m_builder->beginAnchor(href, QString());
            } else {
                // An anchor element takes a single name, so further names become empty anchors in
                // front of it. With "a", "b" and "c", one is written for "c", then one for "b",
                // and "a" goes with the href on the anchor that stays open.
                for (int i = names.size() - 1; i > 0; --i) {
                    m_builder->beginAnchor(QString(), names.at(i));
                    m_builder->endAnchor();
                }
                m_builder->beginAnchor(href, names.first());
            }
            break;
        }
        case ElementForeground:
            d->openedForeground = foreground(format);
            m_builder->beginForeground(d->openedForeground);
            break;
        case ElementBackground:
            d->openedBackground = background(format);
            m_builder->beginBackground(d->openedBackground);
            break;
        case ElementFontFamily:
            d->openedFontFamily = fontFamily(format);
            m_builder->beginFontFamily(d->openedFontFamily);
            break;
        case ElementFontPointSize:
            d->openedFontPointSize = pointSize(format);
            m_builder->beginFontPointSize(d->openedFontPointSize);
            break;
        case ElementStrong:
            m_builder->beginStrong();
            break;
        case ElementEmphasis:
            m_builder->beginEmph();
            break;
        case ElementUnderline:
            m_builder->beginUnderline();
            break;
        case ElementStrikeout:
            m_builder->beginStrikeout();
            break;
        default:
            break;
        }
        // Appending in the order of the begin calls keeps the innermost element last, which
        // processClosingElements() relies on.
        d->openedElements.append(element);
        d->pendingElements.removeOne(element);
    }
}

// Closes from the innermost element outwards until nothing in closing is left. Take bold "x", bold
// italic "y" and italic "z": after "y" only strong must close, but emphasis lies inside it and is
// closed as well. It is opened again for "z", as its format still asks for it:
// [B]x[I]y[/I][/B][I]z[/I].
void MarkupDirector::processClosingElements(QTextBlock::iterator position)
{
    Q_D(MarkupDirector);
    if (d->openedElements.isEmpty())
        return;

    QList<int> closing = getElementsToClose(position);
    while (!closing.isEmpty() && !d->openedElements.isEmpty()) {
        const int innermost = d->openedElements.last();
        if (!closing.removeOne(innermost)) {
            // It stands in front of what must close: it closes first.
            closing.append(innermost);
            continue;
        }
        switch (innermost) {
        case ElementSuperscript:
            m_builder->endSuperscript();
            break;
        case ElementSubscript:
            m_builder->endSubscript();
            break;
        case ElementAnchor:
            m_builder->endAnchor();
            break;
        case ElementForeground:
            m_builder->endForeground();
            break;
        case ElementBackground:
            m_builder->endBackground();
            break;
        case ElementFontFamily:
            m_builder->endFontFamily();
            break;
        case ElementFontPointSize:
            m_builder->endFontPointSize();
            break;
        case ElementStrong:
            m_builder->endStrong();
            break;
        case ElementEmphasis:
            m_builder->endEmph();
            break;
        case ElementUnderline:
            m_builder->endUnderline();
            break;
        case ElementStrikeout:
            m_builder->endStrikeout();
            break;
        default:
            break;
        }
        // The stack shrinks with the end call just made, so it keeps matching what the builder has
        // open, and the loop comes to an end.
        d->openedElements.removeLast();
    }
}
