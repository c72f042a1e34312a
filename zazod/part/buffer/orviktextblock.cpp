/*
 * Holds a run of a buffer's lines, the cursors in them and a lookup of the ranges that touch them.
 * Lines exist as loaded text with offsets, as TextLine objects in m_lines made on demand, or as
 * both; edits that change the number of lines first turn them all into objects. An edit changes
 * the text, records itself in the history, then moves the cursors and has their ranges checked.
 * Cursor lines count from the block's start, so changes in earlier blocks leave them alone.
 * m_characters caches the text's length, with -1 meaning it has to be counted again.
 */
#include "orviktextblock.h"

#include "orviktextarena.h"
#include "orviktextbuffer.h"
#include "orviktextcursor.h"
#include "orviktextrange.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace Zazod
{
namespace
{
// The markers of a line of length n that the next line, of length m with
// its markers as they were, has just joined: the same rule wherever block
// boundaries fall.
void markJoined(TextLineData *line, int n, bool lineModified, int m, bool nextModified, bool nextSaved)
{
    // Joining 2 unmodified characters onto 3 unmodified ones marks the line modified. Joining them
    // onto an empty line does not, because the result is simply the next line's text.
    line->markAsModified((n > 0 && lineModified) || (m > 0 && (n > 0 || nextModified)));
    if (n == 0 && nextSaved)
        line->markAsSavedOnDisk(true);
}

// The owning ranges of moved cursors, once each, in the order first met.
// An edit moves the cursors of one or two ranges as a rule: those are found
// in the list itself, without a hash set allocated for every edit.
class TouchedRanges
{
public:
    void add(TextCursor *cursor)
    {
        TextRange *range = cursor->textRange();
        if (!range)
            return;
        if (m_list.size() < LinearSearchLimit) {
            if (std::find(m_list.cbegin(), m_list.cend(), range) != m_list.cend())
                return;
            m_list.append(range);
            // The set is filled once, when the list reaches 16 ranges, and kept in step with it
            // from then on.
            if (m_list.size() == LinearSearchLimit)
                m_seen = QSet<TextRange *>(m_list.cbegin(), m_list.cend());
            return;
        }
        if (!m_seen.contains(range)) {
            m_seen.insert(range);
            m_list.append(range);
        }
    }
    const TextBlock::RangeList &list() const { return m_list; }

private:
    static constexpr int LinearSearchLimit = 16;
    QSet<TextRange *> m_seen;
    TextBlock::RangeList m_list;
};

// The sum of count values, four at a time.
int sumOf(const int *values, int count)
{
    int i = 0;
    int sum = 0;
#ifdef __SSE2__
    __m128i sums = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4)
        sums = _mm_add_epi32(sums, _mm_loadu_si128(reinterpret_cast<const __m128i *>(values + i)));
    // Folds the four partial sums into the lowest one: 1, 2, 3, 4 first gives 1 + 3 = 4 and 2 + 4
    // = 6 in the two lowest places, then 10.
    sums = _mm_add_epi32(sums, _mm_srli_si128(sums, 8));
    sums = _mm_add_epi32(sums, _mm_srli_si128(sums, 4));
    sum = _mm_cvtsi128_si32(sums);
#endif
    for (; i < count; ++i)
        sum += values[i];
    return sum;
}

// The text of a loaded empty line that has no loaded text to point into.
const QChar s_noText;

const QString &noLoadedText()
{
    // Static because a QStringRef keeps a pointer to its string, so lineTextAt needs one that
    // outlives the call.
    static const QString text = QString::fromRawData(&s_noText, 0);
    return text;
}
}

// The loaded lines' text in the arena, with where each line starts (one
// entry more than its room) right after it: one allocation for a block.
struct TextBlock::LoadedText {
    std::shared_ptr<TextArena> arena;
    const QChar *text = nullptr;
    // The text as a string, without a copy, for the references handed out.
    QString view;
    // Counted in lines. There is one more start than lines because line i runs from starts[i] to
    // starts[i + 1].
    int room = 0;

    int *starts() { return reinterpret_cast<int *>(this + 1); }
    const QString &string(int size)
    {
        // An append changes the size, and a move to another arena changes the address; a view made
        // before either would show the wrong text.
        if (view.size() != size || view.constData() != text)
            view = QString::fromRawData(text, size);
        return view;
    }

    static LoadedText *make(int room)
    {
        void *memory = ::operator new(sizeof(LoadedText) + size_t(room + 1) * sizeof(int));
        auto *loaded = new (memory) LoadedText;
        loaded->room = room;
        return loaded;
    }
    static void destroy(LoadedText *loaded)
    {
        // Memory filled by placement new needs the explicit destructor call, which also gives up
        // the share of the arena.
        loaded->~LoadedText();
        ::operator delete(loaded);
    }
};

TextBlock::TextBlock(TextBuffer *buffer)
    : m_buffer(buffer)
{
}

TextBlock::~TextBlock()
{
    dropLoadedText();
}

int TextBlock::startLine() const
{
    return m_buffer->startLineOfBlock(m_buffer->blockIndex(this));
}

void TextBlock::appendLine(const QString &textOfLine)
{
    m_characters = -1;
    // m_lines is either empty or has an entry for each line of the block, so loaded lines need
    // their objects before another one is appended.
    makeLines();
    // The line and its share count in one allocation.
    m_lines.append(TextLine::create(textOfLine));
}

void TextBlock::appendLoadedLines(const QChar *text, const int *offsets, const int *lengths, int count)
{
    const int added = sumOf(lengths, count);
    if (added == 0) {
        appendEmptyLoadedLines(count);
        return;
    }
    m_characters = -1;
    LoadedText *loaded = loadedTextWithRoom(count);
    const int first = m_loadedLines;
    int *const starts = loaded->starts() + first + 1;
    // The entry before the first new one is the end of the last line so far, which is the size of
    // the block's text.
    int size = starts[-1];
    // The block's text stays in one piece: at the end of the arena, else
    // moved into a new one.
    if (!loaded->arena || loaded->arena->end() != loaded->text + size || loaded->arena->room() < added) {
        std::shared_ptr<TextArena> arena = m_buffer->loadArena(size + added);
        // Copied before the old arena is let go below, since this block may hold its last share.
        loaded->text = arena->append(loaded->text, size);
        loaded->arena = std::move(arena);
    }
    // The block's text, which ends where the added lines go.
    QChar *const out = loaded->arena->take(added) - size;
    for (int i = 0; i < count; ++i) {
        const int length = lengths[i];
        if (length > 0)
            std::memcpy(out + size, text + offsets[i], size_t(length) * sizeof(QChar));
        size += length;
        // Each entry is a running end: with 7 characters in the block, added lengths of 3, 0 and 2
        // store 10, 10 and 12.
        starts[i] = size;
    }
    m_loadedLines = first + count;
    // If objects are in use, the new lines get null entries, which lineAt fills on request.
    if (!m_lines.isEmpty())
        m_lines.resize(m_loadedLines);
}

void TextBlock::appendEmptyLoadedLines(int count)
{
    m_characters = -1;
    if (!m_loaded) {
        // Every line without its object is empty: their number says it all.
        m_loadedLines = lines() + count;
        if (!m_lines.isEmpty())
            m_lines.resize(m_loadedLines);
        return;
    }
    LoadedText *loaded = loadedTextWithRoom(count);
    int *const starts = loaded->starts() + m_loadedLines;
    // Repeating the last end gives each new line a length of 0.
    std::fill(starts + 1, starts + 1 + count, starts[0]);
    m_loadedLines += count;
    if (!m_lines.isEmpty())
        m_lines.resize(m_loadedLines);
}

// Makes room for count more lines' offsets. Growing copies the offsets and hands the arena over,
// while the characters stay where they are.
TextBlock::LoadedText *TextBlock::loadedTextWithRoom(int count)
{
    const int lines = this->lines();
    if (m_loaded && m_loaded->room >= lines + count)
        return m_loaded;
    // A load puts no more than the block size's lines into a block.
    LoadedText *loaded = LoadedText::make(qMax(m_buffer->blockSize(), lines + count));
    if (m_loaded) {
        std::copy(m_loaded->starts(), m_loaded->starts() + lines + 1, loaded->starts());
        loaded->arena = std::move(m_loaded->arena);
        loaded->text = m_loaded->text;
        LoadedText::destroy(m_loaded);
    } else {
        // Lines with their object, and empty loaded lines, take no text.
        std::fill(loaded->starts(), loaded->starts() + lines + 1, 0);
    }
    m_loaded = loaded;
    // Lines that had only their objects now count as loaded too, with length 0 in starts, so that
    // its indexes match the line numbers.
    m_loadedLines = lines;
    return loaded;
}

// Takes lines whose text already lies in an arena into an empty block, copying offsets but no
// text. starts has count + 1 entries, and lineFlags holds for every line until it gets its object.
void TextBlock::adoptLoadedLines(std::shared_ptr<TextArena> arena, const QChar *text, const int *starts, int count,
                                 quint32 lineFlags)
{
    Q_ASSERT(lines() == 0 && !m_loaded);
    m_characters = -1;
    m_loadedFlags = lineFlags;
    const int base = starts[0];
    if (starts[count] == base) {
        // Empty lines all: their number says it all.
        m_loadedLines = count;
        return;
    }
    LoadedText *loaded = LoadedText::make(count);
    loaded->arena = std::move(arena);
    // Offsets are rebased to the block's own text: starts of 40, 45, 45, 52 make the text begin at
    // text + 40 and store 0, 5, 5, 12.
    loaded->text = text + base;
    int *const to = loaded->starts();
    for (int i = 0; i <= count; ++i)
        to[i] = starts[i] - base;
    m_loaded = loaded;
    m_loadedLines = count;
}

// Text of a line that has no object yet is lost here, so callers make the objects first or are
// discarding the lines.
void TextBlock::dropLoadedText()
{
    if (m_loaded)
        LoadedText::destroy(m_loaded);
    m_loaded = nullptr;
    m_loadedLines = 0;
    m_loadedFlags = 0;
}

// Const, yet it fills m_lines: the object is made on the first request and kept, so later callers
// share the same line.
TextLine TextBlock::lineAt(int index) const
{
    if (!m_lines.isEmpty()) {
        const TextLine &line = m_lines.at(index);
        if (line)
            return line;
    } else {
        m_lines.resize(lines());
    }
    return m_lines[index] = makeLine(index);
}

TextLine TextBlock::makeLine(int index) const
{
    TextLine line;
    if (!m_loaded) {
        // Built from a valid pointer with size 0, the string is empty but not null.
        line = TextLine::create(QString(&s_noText, 0));
    } else {
        const int *starts = m_loaded->starts();
        line = TextLine::create(QString(m_loaded->text + starts[index], starts[index + 1] - starts[index]));
    }
    // One set of flags stands for all loaded lines, and a line takes its own copy when its object
    // is made.
    if (m_loadedFlags) {
        line->markAsModified(m_loadedFlags & TextLineData::Modified);
        line->markAsSavedOnDisk(m_loadedFlags & TextLineData::SavedOnDisk);
    }
    return line;
}

const TextLineData *TextBlock::lineDataAt(int index) const
{
    if (!m_lines.isEmpty()) {
        if (const TextLineData *line = m_lines.at(index).data())
            return line;
    }
    // The block keeps the line it makes, so its data outlives the share.
    return lineAt(index).data();
}

// Reads a line without making its object. The result points into the line's string or the block's
// view, so it must not be kept across an edit of the block.
QStringRef TextBlock::lineTextAt(int index) const
{
    if (!m_lines.isEmpty()) {
        const TextLine &line = m_lines.at(index);
        if (line)
            return QStringRef(&line->text());
    }
    if (!m_loaded)
        return QStringRef(&noLoadedText(), 0, 0);
    const int *starts = m_loaded->starts();
    return QStringRef(&m_loaded->string(starts[m_loadedLines]), starts[index], starts[index + 1] - starts[index]);
}

// Line breaks are not counted. wrapLine can therefore leave the cached number alone: it moves
// characters to another line but adds none.
int TextBlock::characters() const
{
    if (m_characters < 0) {
        int count = 0;
        for (int i = 0; i < lines(); ++i)
            count += lineTextAt(i).length();
        m_characters = count;
    }
    return m_characters;
}

void TextBlock::makeLines()
{
    if (m_loadedLines == 0)
        return;
    for (int i = 0; i < lines(); ++i)
        lineAt(i);
    // Last, because lineAt reads the loaded text and flags while it makes the objects.
    dropLoadedText();
}

void TextBlock::clearLines()
{
    m_characters = -1;
    m_lines.clear();
    dropLoadedText();
}

void TextBlock::text(QString &text) const
{
    const int start = startLine();
    for (int i = 0; i < lines(); ++i) {
        // No line feed before the very first line of the buffer.
        if (start + i > 0)
            text.append(QLatin1Char('\n'));
        text.append(lineTextAt(i));
    }
}

void TextBlock::checkRanges(const RangeList &ranges)
{
    // A feedback receiver may delete any range, so each one is looked up
    // in the buffer before it is touched. An edit moves ends only inside
    // this block (a join at its first line also into the previous one, which
    // the join brings up to date itself), so only this block can need its
    // lookup fixed.
    for (TextRange *range : ranges) {
        if (m_buffer->isValidTextRange(range))
            range->checkValidity(-1, -1, true, true, this);
    }
}

// Splits a line at position, which counts lines from the buffer's start; line is the same place
// counted within the block.
void TextBlock::wrapLine(const Penna::Cursor &position)
{
    makeLines();
    const int line = position.line() - startLine();
    const int column = position.column();
    TextLine oldLine = m_lines.at(line);
    TextLine newLine = TextLine::create();
    m_lines.insert(line + 1, newLine);
    m_buffer->blockLinesChanged(this);

    // At column 0 of a line with text, the whole text moves down unchanged and takes its marker
    // along. The markers are read here because the old line is marked modified further down.
    if (column > 0 || oldLine->length() == 0 || oldLine->markedAsModified())
        newLine->markAsModified(true);
    else if (oldLine->markedAsSavedOnDisk())
        newLine->markAsSavedOnDisk(true);

    // A wrap at the line's end takes nothing from the old line, which then keeps its text and
    // marker.
    if (column < oldLine->length()) {
        TextLineEdits *deferred = m_buffer->deferredLineEdits();
        // With deferred edits on, a line TextLineEdits wants is handed to it instead of having its
        // string changed here. Inserting, removing and joining make the same choice.
        if (deferred && TextLineEdits::wants(oldLine.data(), oldLine->length())) {
            deferred->split(oldLine.data(), column, newLine.data());
        } else {
            newLine->textRef() = oldLine->text().mid(column);
            oldLine->textRef().truncate(column);
        }
        oldLine->markAsModified(true);
    }

    m_buffer->history().wrapLine(position);

    if (m_cursors.isEmpty())
        return;

    TouchedRanges touched;
    for (TextCursor *cursor : qAsConst(m_cursors)) {
        if (cursor->m_line < line)
            continue;
        if (cursor->m_line > line) {
            cursor->m_line++;
        } else if (cursor->m_column > column || (cursor->m_column == column && cursor->m_moveOnInsert)) {
            cursor->m_line++;
            cursor->m_column -= column;
        } else {
            continue;
        }
        touched.add(cursor);
    }
    checkRanges(touched.list());
}

void TextBlock::appendLineText(TextLineData *line, TextLineData *next)
{
    TextLineEdits *deferred = m_buffer->deferredLineEdits();
    // Both lines are judged by the length of the joined text, so two short lines with a long
    // result can be deferred too.
    const int length = line->length() + next->length();
    if (deferred && (TextLineEdits::wants(line, length) || TextLineEdits::wants(next, length)))
        deferred->join(line, next);
    else
        line->textRef().append(next->text());
}

// Joins a line onto the one before it. If it is the first of this block, the previous line is the
// last of previousBlock and moves over here; otherwise both lines are in this block and the second
// is dropped.
void TextBlock::unwrapLine(int line, TextBlock *previousBlock)
{
    m_characters = -1;
    if (previousBlock)
        previousBlock->m_characters = -1;
    makeLines();
    if (previousBlock)
        previousBlock->makeLines();
    const int start = startLine();
    if (line - start == 0) {
        // The line joins onto the previous block's last line, which moves
        // into this block.
        Q_ASSERT(previousBlock && previousBlock->lines() > 0);
        // These shares keep both lines alive while their entries are overwritten and removed
        // below. The lengths and markers are read now because the join changes them.
        TextLine first = m_lines.at(0);
        TextLine previous = previousBlock->m_lines.last();
        const int lastLineOfPrevious = previousBlock->lines() - 1;
        const int oldLength = previous->length();
        const bool firstModified = first->markedAsModified();
        const bool firstSaved = first->markedAsSavedOnDisk();
        const bool previousModified = previous->markedAsModified();
        const int firstLength = first->length();

        m_lines[0] = previous;
        previousBlock->m_lines.removeLast();
        // Only the other block loses a line; here the previous line takes the place of the first.
        m_buffer->blockLinesChanged(previousBlock);
        if (firstLength > 0)
            appendLineText(previous.data(), first.data());

        markJoined(previous.data(), oldLength, previousModified, firstLength, firstModified, firstSaved);

        m_buffer->history().unwrapLine(line, oldLength);

        if (m_cursors.isEmpty() && previousBlock->m_cursors.isEmpty())
            return;

        TouchedRanges touched;
        for (TextCursor *cursor : qAsConst(m_cursors)) {
            if (cursor->m_line == 0) {
                cursor->m_column += oldLength;
                touched.add(cursor);
            }
        }
        // Collected first, because a set must not lose entries while it is being iterated over.
        QVector<TextCursor *> moving;
        for (TextCursor *cursor : qAsConst(previousBlock->m_cursors)) {
            if (cursor->m_line == lastLineOfPrevious)
                moving.append(cursor);
        }
        for (TextCursor *cursor : qAsConst(moving)) {
            previousBlock->m_cursors.remove(cursor);
            cursor->m_line = 0;
            cursor->m_block = this;
            m_cursors.insert(cursor);
            touched.add(cursor);
        }

        // Both blocks' lookups are corrected while every range in the list still exists;
        // checkRanges may cause some to be deleted.
        for (TextRange *range : touched.list()) {
            updateRange(range);
            previousBlock->updateRange(range);
        }
        checkRanges(touched.list());
        return;
    }

    const int l = line - start;
    // The block holds both lines until the next one is dropped below.
    TextLineData *previous = m_lines.at(l - 1).data();
    const TextLineData *current = m_lines.at(l).data();
    const int n = previous->length();
    const int m = current->length();
    const bool previousModified = previous->markedAsModified();
    const bool currentModified = current->markedAsModified();
    const bool currentSaved = current->markedAsSavedOnDisk();

    if (m > 0)
        appendLineText(previous, const_cast<TextLineData *>(current));
    markJoined(previous, n, previousModified, m, currentModified, currentSaved);

    m_lines.remove(l);
    m_buffer->blockLinesChanged(this);

    m_buffer->history().unwrapLine(line, n);

    if (m_cursors.isEmpty())
        return;

    TouchedRanges touched;
    for (TextCursor *cursor : qAsConst(m_cursors)) {
        if (cursor->m_line < l)
            continue;
        // With n = 4, a cursor at column 2 of the joined line ends at column 6 one line up.
        // Cursors further down just move up a line.
        if (cursor->m_line == l)
            cursor->m_column += n;
        cursor->m_line--;
        touched.add(cursor);
    }
    checkRanges(touched.list());
}

// Joins up to count following lines onto the line at index and returns how many it joined. A
// result of 0 means that no text was changed, because the block has cursors or no line follows.
int TextBlock::joinLines(int index, int count,
                         const std::function<void(const TextLineData *, const TextLineData *, int, bool)> &observer)
{
    m_characters = -1;
    // Without cursors here no range of the block moves either.
    if (!m_cursors.isEmpty())
        return 0;
    makeLines();
    const int joins = qMin(count, m_lines.size() - 1 - index);
    if (joins <= 0)
        return 0;
    const int line = startLine() + index;
    TextLineData *first = m_lines.at(index).data();
    for (int i = 1; i <= joins; ++i) {
        const TextLineData *next = m_lines.at(index + i).data();
        int removed = 0;
        bool space = false;
        TextBuffer::joinEdits(first, next, removed, space);
        // The observer is called while both lines still have their text from before this join.
        if (observer)
            observer(first, next, removed, space);

        // What the removal and the space leave of the next line, which
        // both mark modified (and so no longer saved); then the unwrap's
        // text and marker rule.
        const int n = first->length();
        const int nextLength = next->length();
        // Joining "  bar" onto "foo" with 2 characters removed and a space added gives m = 5 - 2 +
        // 1 = 4, and the line becomes "foo bar".
        const int m = nextLength - removed + (space ? 1 : 0);
        const bool nextEdited = removed > 0 || space;
        const bool nextModified = next->markedAsModified() || nextEdited;
        const bool nextSaved = next->markedAsSavedOnDisk() && !nextEdited;
        if (space)
            first->textRef().append(QLatin1Char(' '));
        if (removed < nextLength)
            first->textRef().append(next->text().constData() + removed, nextLength - removed);
        markJoined(first, n, first->markedAsModified(), m, nextModified, nextSaved);

        // Recorded for each joined line, with the same line number every time, since each one
        // joins the same first line.
        m_buffer->recordJoinEdits(line, removed, space, nextLength, n);
    }
    // Erased together after the loop: the next pointers stay usable until then, and the lines
    // behind move up once instead of once per join.
    m_lines.erase(m_lines.begin() + index + 1, m_lines.begin() + index + 1 + joins);
    m_buffer->blockLinesChanged(this);
    return joins;
}

void TextBlock::insertText(const Penna::Cursor &position, const QString &text)
{
    m_characters = -1;
    const int line = position.line() - startLine();
    const int column = position.column();
    // The block keeps its line: no share is taken for one edit.
    TextLineData *textLine = const_cast<TextLineData *>(lineDataAt(line));
    // Read before the text changes; the history and the cursor rule below need the old length.
    const int oldLength = textLine->length();

    textLine->markAsModified(true);
    TextLineEdits *deferred = m_buffer->deferredLineEdits();
    if (deferred && TextLineEdits::wants(textLine, oldLength + text.length()))
        deferred->insert(textLine, column, text);
    else
        textLine->textRef().insert(column, text);

    m_buffer->history().insertText(position, text.length(), oldLength);

    if (m_cursors.isEmpty())
        return;

    const int newLength = textLine->length();
    TouchedRanges touched;
    for (TextCursor *cursor : qAsConst(m_cursors)) {
        if (cursor->m_line != line)
            continue;
        if (cursor->m_column > column || (cursor->m_column == column && cursor->m_moveOnInsert)) {
            // A cursor may stand past the line's end. With 3 characters inserted at the end of a
            // 5-character line, a cursor at column 6 is taken along to 8, the new end, while one
            // at 10 stays.
            if (cursor->m_column <= oldLength)
                cursor->m_column += text.length();
            else if (cursor->m_column < newLength)
                cursor->m_column = newLength;
            else
                continue;
            touched.add(cursor);
        }
    }
    checkRanges(touched.list());
}

// The range has to lie within one line, as its end line is not looked at. removedText may be null;
// otherwise it receives the text taken out.
void TextBlock::removeText(const Penna::Range &range, QString *removedText)
{
    m_characters = -1;
    const int line = range.start().line() - startLine();
    const int s = range.start().column();
    const int e = range.end().column();
    // The block keeps its line: no share is taken for one edit.
    TextLineData *textLine = const_cast<TextLineData *>(lineDataAt(line));
    const int oldLength = textLine->length();

    TextLineEdits *deferred = m_buffer->deferredLineEdits();
    if (deferred && TextLineEdits::wants(textLine, oldLength)) {
        deferred->remove(textLine, s, e - s, removedText);
    } else if (s == 0 && e == oldLength) {
        // The whole text goes: handed over, not copied and then detached
        // from the copy (removing many lines empties each).
        if (removedText)
            removedText->swap(textLine->textRef());
        // Also discards what the swap brought in from removedText, and leaves an empty string that
        // is not null.
        textLine->textRef() = QString(0, QChar());
    } else {
        if (removedText)
            *removedText = textLine->text().mid(s, e - s);
        textLine->textRef().remove(s, e - s);
    }
    textLine->markAsModified(true);

    m_buffer->history().removeText(range, oldLength);

    if (m_cursors.isEmpty())
        return;

    TouchedRanges touched;
    for (TextCursor *cursor : qAsConst(m_cursors)) {
        if (cursor->m_line != line || cursor->m_column <= s)
            continue;
        // Removing columns 2 to 5 takes a cursor from 8 to 5, and one inside the removed text, say
        // at 4, to 2.
        if (cursor->m_column > e)
            cursor->m_column -= e - s;
        else
            cursor->m_column = s;
        touched.add(cursor);
    }
    checkRanges(touched.list());
}

TextBlock *TextBlock::splitBlock(int fromLine)
{
    m_characters = -1;
    makeLines();
    const int linesOfNewBlock = lines() - fromLine;
    TextBlock *newBlock = new TextBlock(m_buffer);
    newBlock->m_lines.reserve(qMax(linesOfNewBlock, m_buffer->blockSize()));
    for (int i = fromLine; i < m_lines.size(); ++i)
        newBlock->m_lines.append(m_lines.at(i));
    m_lines.resize(fromLine);
    // In the buffer's list before any range or cursor asks for its lines.
    m_buffer->insertBlockAfter(this, newBlock);

    QVector<TextCursor *> moving;
    for (TextCursor *cursor : qAsConst(m_cursors)) {
        if (cursor->m_line >= fromLine)
            moving.append(cursor);
    }
    for (TextCursor *cursor : qAsConst(moving)) {
        m_cursors.remove(cursor);
        cursor->m_line -= fromLine;
        cursor->m_block = newBlock;
        newBlock->m_cursors.insert(cursor);
    }

    // Ranges keep their place in the buffer, so they need no validity check, only new entries in
    // the two lookups. updateRange changes these, hence the copy.
    const QVector<TextRange *> ranges = cachedRanges();
    for (TextRange *range : ranges) {
        updateRange(range);
        newBlock->updateRange(range);
    }
    return newBlock;
}

// Hands all lines and cursors over to the end of targetBlock and leaves this block empty.
// Positions in the buffer stay the same only if targetBlock comes directly before this one.
void TextBlock::mergeBlock(TextBlock *targetBlock)
{
    m_characters = -1;
    targetBlock->m_characters = -1;
    makeLines();
    targetBlock->makeLines();
    const int offset = targetBlock->lines();
    for (TextCursor *cursor : qAsConst(m_cursors)) {
        cursor->m_line += offset;
        cursor->m_block = targetBlock;
        targetBlock->m_cursors.insert(cursor);
    }
    m_cursors.clear();

    for (const TextLine &line : qAsConst(m_lines))
        targetBlock->m_lines.append(line);
    m_lines.clear();
    // The buffer is told of both new line counts before updateRange asks for start lines.
    m_buffer->blockLinesChanged(targetBlock);
    m_buffer->blockLinesChanged(this);

    const QVector<TextRange *> ranges = cachedRanges();
    for (TextRange *range : ranges) {
        updateRange(range);
        targetBlock->updateRange(range);
    }
}

// Deletes the lines and the cursors that belong to no range; a range's cursors are left alone.
// They are collected first because each deletion takes the cursor out of m_cursors.
void TextBlock::deleteBlockContent()
{
    QVector<TextCursor *> freeCursors;
    for (TextCursor *cursor : qAsConst(m_cursors)) {
        if (!cursor->m_range)
            freeCursors.append(cursor);
    }
    for (TextCursor *cursor : qAsConst(freeCursors))
        delete cursor; // unregisters itself
    clearLines();
}

// Unlike deleteBlockContent, keeps the cursors that belong to no range: they move to the start of
// targetBlock. A range's cursors are not touched.
void TextBlock::clearBlockContent(TextBlock *targetBlock)
{
    targetBlock->m_characters = -1;
    QVector<TextCursor *> freeCursors;
    for (TextCursor *cursor : qAsConst(m_cursors)) {
        if (!cursor->m_range)
            freeCursors.append(cursor);
    }
    for (TextCursor *cursor : qAsConst(freeCursors)) {
        m_cursors.remove(cursor);
        cursor->m_line = 0;
        cursor->m_column = 0;
        cursor->m_block = targetBlock;
        targetBlock->m_cursors.insert(cursor);
    }
    clearLines();
}

void TextBlock::markModifiedLinesAsSaved()
{
    // A line without its object yet reads the flags of the loaded lines.
    if (m_loadedFlags & TextLineData::Modified)
        m_loadedFlags = TextLineData::SavedOnDisk;
    // Null entries are lines without an object, which the flags above take care of.
    for (const TextLine &line : qAsConst(m_lines)) {
        if (line && line->markedAsModified())
            line->markAsSavedOnDisk(true);
    }
}

void TextBlock::clearModificationMarks()
{
    // Covers the lines that have no object yet, which read these flags when they are made.
    m_loadedFlags = 0;
    for (const TextLine &line : qAsConst(m_lines)) {
        if (line) {
            line->markAsModified(false);
            line->markAsSavedOnDisk(false);
        }
    }
}

// A range is either in multiLine or in lineOfRange, so the list has no duplicates. It is a copy,
// which lets callers run updateRange while walking it.
QVector<TextRange *> TextBlock::cachedRanges() const
{
    if (!m_ranges)
        return QVector<TextRange *>();
    QVector<TextRange *> ranges = m_ranges->multiLine.values().toVector();
    for (auto it = m_ranges->lineOfRange.cbegin(); it != m_ranges->lineOfRange.cend(); ++it)
        ranges.append(it.key());
    return ranges;
}

// Files the range where it now lies: nowhere if it misses the block, in one set if it spans
// several lines, otherwise under its line. Has to run again whenever the range's ends move within
// or between blocks.
void TextBlock::updateRange(TextRange *range)
{
    const int startLine = range->startInternal().line();
    const int endLine = range->endInternal().line();
    const int blockStart = this->startLine();
    if (endLine < blockStart || startLine >= blockStart + lines()) {
        removeRange(range);
        return;
    }

    const bool singleLine = startLine == endLine;
    if (m_ranges) {
        if (singleLine) {
            // An entry that is still right is left alone. For a range of several lines being in
            // the set is enough, as the set does not say which lines it covers.
            auto it = m_ranges->lineOfRange.constFind(range);
            if (it != m_ranges->lineOfRange.constEnd() && it.value() == startLine - blockStart)
                return;
        } else if (m_ranges->multiLine.contains(range)) {
            return;
        }
        removeRange(range);
    } else {
        // Made for the first range, so a block that never had one keeps just a null pointer.
        m_ranges.reset(new RangeCaches);
    }

    if (!singleLine) {
        m_ranges->multiLine.insert(range);
        return;
    }

    const int lineInBlock = startLine - blockStart;
    if (m_ranges->forLine.size() <= lineInBlock)
        m_ranges->forLine.resize(lineInBlock + 1);
    m_ranges->forLine[lineInBlock].insert(range);
    m_ranges->lineOfRange.insert(range, lineInBlock);
}

// Does nothing for a range that is not filed here. lineOfRange tells which line's set holds the
// range, so the others need not be searched.
void TextBlock::removeRange(TextRange *range)
{
    if (!m_ranges || m_ranges->multiLine.remove(range))
        return;
    auto it = m_ranges->lineOfRange.find(range);
    if (it != m_ranges->lineOfRange.end()) {
        m_ranges->forLine[it.value()].remove(range);
        m_ranges->lineOfRange.erase(it);
    }
}

// Gives out pointers to the lookup itself, or to a shared empty set, so neither is null; they hold
// until the lookup changes. multiLine has the block's ranges of several lines, including those
// that do not cover the given line.
void TextBlock::rangesForLine(int line, const QSet<TextRange *> **multiLine, const QSet<TextRange *> **singleLine) const
{
    static const QSet<TextRange *> empty;
    *multiLine = &empty;
    *singleLine = &empty;
    if (!m_ranges)
        return;
    *multiLine = &m_ranges->multiLine;
    const int lineInBlock = line - startLine();
    if (lineInBlock >= 0 && lineInBlock < m_ranges->forLine.size())
        *singleLine = &m_ranges->forLine.at(lineInBlock);
}

void TextBlock::debugPrint(int blockIndex) const
{
    const int start = startLine();
    for (int i = 0; i < lines(); ++i) {
        // Read through lineTextAt, so printing makes no line objects.
        const QStringRef lineText = lineTextAt(i);
        const QByteArray text = lineText.toUtf8();
        printf("%4d - %4d : %4d : '%s'\n", blockIndex, start + i, lineText.length(), text.constData());
    }
    fflush(stdout);
}
}
