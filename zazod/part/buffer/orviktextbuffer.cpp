#include "orviktextbuffer.h"

#include "orviktextblock.h"
#include "orviktextcursor.h"
#include "orviktextrange.h"

#include "orvikdocument.h"
#include "orvikview.h"

#include <cstdio>

namespace Zazod
{
TextBuffer::TextBuffer(ZazodDocument *parent, int blockSize)
    : QObject(parent)
    , m_document(parent)
    , m_history(*this)
    , m_blockSize(blockSize > 1 ? blockSize : 2)
{
    TextBuffer::clear();
}

TextBuffer::~TextBuffer()
{
    // Nothing below reaches the views any more.
    m_document = nullptr;

    const QSet<TextRange *> ranges = m_ranges;
    for (TextRange *range : ranges)
        delete range;

    for (TextBlock *block : qAsConst(m_blocks))
        block->deleteBlockContent();
    qDeleteAll(m_blocks);
    m_blocks.clear();

    const QSet<TextCursor *> invalid = m_invalidCursors;
    m_invalidCursors.clear();
    for (TextCursor *cursor : invalid) {
        cursor->m_range = nullptr;
        delete cursor;
    }
}

void TextBuffer::clear()
{
    invalidateRanges();

    TextBlock *newBlock = new TextBlock(this, 0);
    newBlock->appendLine(QString());

    for (TextBlock *block : qAsConst(m_blocks)) {
        block->clearBlockContent(newBlock);
        delete block;
    }
    m_blocks.clear();
    m_blocks.append(newBlock);

    m_lines = 1;
    m_lastUsedBlock = 0;
    m_revision = 0;
    m_generateByteOrderMark = false;
    m_mimeTypeForFilterDev = QStringLiteral("text/plain");

    m_history.clear();

    emit cleared();
}

TextLine TextBuffer::line(int line) const
{
    const TextBlock *block = m_blocks.at(blockForLine(line));
    return block->line(line);
}

QString TextBuffer::text() const
{
    QString text;
    for (const TextBlock *block : m_blocks)
        block->text(text);
    return text;
}

int TextBuffer::blockForLine(int line) const
{
    if (line < 0 || line >= lines())
        qFatal("out of range line requested in text buffer (%d out of [0, %d[)", line, lines());

    if (m_lastUsedBlock >= 0 && m_lastUsedBlock < m_blocks.size()) {
        const TextBlock *block = m_blocks.at(m_lastUsedBlock);
        if (block->startLine() <= line && line < block->startLine() + block->lines())
            return m_lastUsedBlock;
    }

    int lower = 0;
    int upper = m_blocks.size() - 1;
    while (lower <= upper) {
        const int middle = lower + (upper - lower) / 2;
        const TextBlock *block = m_blocks.at(middle);
        const int start = block->startLine();
        if (start <= line && line < start + block->lines()) {
            m_lastUsedBlock = middle;
            return middle;
        }
        if (line < start)
            upper = middle - 1;
        else
            lower = middle + 1;
    }

    qFatal("line requested in text buffer (%d out of [0, %d[), no block found", line, lines());
    return -1;
}

void TextBuffer::fixStartLines(int startBlock)
{
    if (startBlock < 0 || startBlock >= m_blocks.size())
        return;
    const TextBlock *previous = m_blocks.at(startBlock);
    for (int i = startBlock + 1; i < m_blocks.size(); ++i) {
        TextBlock *block = m_blocks.at(i);
        block->setStartLine(previous->startLine() + previous->lines());
        previous = block;
    }
}

bool TextBuffer::startEditing()
{
    if (++m_editingTransactions > 1)
        return false;
    m_editingLastRevision = m_revision;
    m_editingLastLines = m_lines;
    m_editingMinimalLineChanged = -1;
    m_editingMaximalLineChanged = -1;
    emit editingStarted();
    return true;
}

bool TextBuffer::finishEditing()
{
    if (m_editingTransactions <= 0)
        return false; // unbalanced: nothing open
    if (--m_editingTransactions > 0)
        return false;
    emit editingFinished();
    return true;
}

void TextBuffer::wrapLine(const Penna::Cursor &position)
{
    const int blockIndex = blockForLine(position.line());
    ++m_lines;
    m_blocks.at(blockIndex)->wrapLine(position, blockIndex);
    ++m_revision;

    if (m_editingMinimalLineChanged == -1 || position.line() < m_editingMinimalLineChanged)
        m_editingMinimalLineChanged = position.line();
    m_editingMaximalLineChanged = qMax(m_editingMaximalLineChanged, position.line()) + 1;

    balanceBlock(blockIndex);
    emit lineWrapped(position);
}

void TextBuffer::unwrapLine(int line)
{
    const int blockIndex = blockForLine(line);
    TextBlock *block = m_blocks.at(blockIndex);
    const bool firstLineOfBlock = line == block->startLine();
    if (firstLineOfBlock && blockIndex == 0)
        qFatal("out of range line requested in text buffer (%d out of [1, %d[)", line, lines());
    const int fixIndex = firstLineOfBlock ? blockIndex - 1 : blockIndex;

    block->unwrapLine(line, blockIndex > 0 ? m_blocks.at(blockIndex - 1) : nullptr, fixIndex);
    --m_lines;
    ++m_revision;

    if (m_editingMinimalLineChanged == -1 || m_editingMinimalLineChanged >= line)
        m_editingMinimalLineChanged = line - 1;
    if (m_editingMaximalLineChanged < line)
        m_editingMaximalLineChanged = line - 1;
    else
        --m_editingMaximalLineChanged;

    balanceBlock(fixIndex);
    emit lineUnwrapped(line);
}

void TextBuffer::insertText(const Penna::Cursor &position, const QString &text)
{
    if (text.isEmpty())
        return;
    const int blockIndex = blockForLine(position.line());
    m_blocks.at(blockIndex)->insertText(position, text);
    ++m_revision;

    if (m_editingMinimalLineChanged == -1 || position.line() < m_editingMinimalLineChanged)
        m_editingMinimalLineChanged = position.line();
    if (position.line() > m_editingMaximalLineChanged)
        m_editingMaximalLineChanged = position.line();

    emit textInserted(position, text);
}

void TextBuffer::removeText(const Penna::Range &range)
{
    if (range.isEmpty())
        return;
    const int blockIndex = blockForLine(range.start().line());
    QString removedText;
    m_blocks.at(blockIndex)->removeText(range, removedText);
    ++m_revision;

    const int line = range.start().line();
    if (m_editingMinimalLineChanged == -1 || line < m_editingMinimalLineChanged)
        m_editingMinimalLineChanged = line;
    if (line > m_editingMaximalLineChanged)
        m_editingMaximalLineChanged = line;

    emit textRemoved(range, removedText);
}

void TextBuffer::balanceBlock(int index)
{
    TextBlock *block = m_blocks.at(index);
    const int n = block->lines();

    if (n >= 2 * m_blockSize) {
        TextBlock *newBlock = block->splitBlock(n / 2);
        m_blocks.insert(index + 1, newBlock);
        return;
    }
    if (index == 0)
        return;
    if (2 * n > m_blockSize)
        return;

    TextBlock *target = m_blocks.at(index - 1);
    block->mergeBlock(target);
    delete block;
    m_blocks.remove(index);
    if (m_lastUsedBlock >= m_blocks.size())
        m_lastUsedBlock = 0;
}

void TextBuffer::invalidateRanges()
{
    const QSet<TextRange *> ranges = m_ranges;
    for (TextRange *range : ranges) {
        // An earlier range's feedback may have deleted this one.
        if (m_ranges.contains(range))
            range->setRange(Penna::Range::invalid());
    }
}

QList<TextRange *> TextBuffer::rangesForLine(int line, Penna::View *view, bool rangesWithAttributeOnly) const
{
    const TextBlock *block = m_blocks.at(blockForLine(line));
    const QSet<TextRange *> *multiLine = nullptr;
    const QSet<TextRange *> *singleLine = nullptr;
    block->rangesForLine(line, &multiLine, &singleLine);

    QList<TextRange *> result;
    for (const QSet<TextRange *> *set : {multiLine, singleLine}) {
        for (TextRange *range : *set) {
            if (!m_ranges.contains(range))
                continue;
            if (rangesWithAttributeOnly && !range->attribute())
                continue;
            if (!view && range->attributeOnlyForViews())
                continue;
            if (range->view() && range->view() != view)
                continue;
            if (range->startInternal().line() <= line && line <= range->endInternal().line())
                result.append(range);
        }
    }
    return result;
}

void TextBuffer::notifyAboutRangeChange(Penna::View *view, int startLine, int endLine, bool rangeWithAttribute)
{
    if (!m_document)
        return;
    const QList<ZazodView *> views = m_document->zazodViews();
    for (ZazodView *zazodView : views) {
        if (view && view != zazodView->pennaView())
            continue;
        zazodView->notifyAboutRangeChange(startLine, endLine, rangeWithAttribute);
    }
}

void TextBuffer::markModifiedLinesAsSaved()
{
    for (TextBlock *block : qAsConst(m_blocks))
        block->markModifiedLinesAsSaved();
}

void TextBuffer::debugPrint(const QString &title) const
{
    printf("%s (lines: %d bs: %d)\n", title.toLocal8Bit().constData(), m_lines, m_blockSize);
    for (int i = 0; i < m_blocks.size(); ++i)
        m_blocks.at(i)->debugPrint(i);
    fflush(stdout);
}
}
