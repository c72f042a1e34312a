/*
 * Undo items that carry one byte of marker flags per edit, so that undo and redo restore not just
 * the text but also whether a line shows as modified or saved. An item samples its lines when it
 * is built or filled, turns them into flags, and later lets the plain edit run before writing the
 * markers over what the edit left. After a save, walks over the items share a bit array in which
 * the first item to claim a line turns its modified flag into a saved one. Joins and runs of whole
 * lines do the same for many lines in one item, with their own flag bytes instead of the inherited
 * one.
 */
#include "orvikmodifiedundo.h"

#include "orvikbuffer.h"
#include "orvikdocument.h"

#include <QBitArray>

namespace
{
// What the flag rules need to know of a line at the moment of sampling. The defaults describe an
// empty line with neither marker, which is also what a missing line yields.
struct LineState {
    bool modified = false;
    bool saved = false;
    int length = 0;
};

LineState stateOf(const Zazod::TextLineData *textLine)
{
    LineState state;
    if (textLine) {
        state.modified = textLine->markedAsModified();
        state.saved = textLine->markedAsSavedOnDisk();
        state.length = textLine->length();
    }
    return state;
}

// A line number outside the buffer gives the default state, so a caller may ask for line + 1 on
// the last line without checking first.
LineState stateOf(ZazodDocument *document, int line)
{
    const ZazodBuffer &buffer = document->buffer();
    if (line < 0 || line >= buffer.lines())
        return LineState();
    // Read without taking a share: an item samples several lines per edit.
    return stateOf(buffer.lineData(line));
}

// Tests a flag in a loose byte. The join and line-run items keep several such bytes, which
// isFlagSet() of the base class does not look at.
bool isSet(quint8 flags, ZazodUndo::ModificationFlag flag)
{
    return flags & flag;
}

// A line claimed by the walk after a save shows saved instead of modified.
void claimAsSaved(quint8 &flags, QBitArray &lines, int line, ZazodUndo::ModificationFlag modified,
                  ZazodUndo::ModificationFlag saved)
{
    if (ZazodUndo::claimLine(lines, line))
        flags = quint8((flags & ~modified) | saved);
}

// Inserting and removing text within one line.
quint8 textEditFlags(const LineState &line)
{
    // The edit itself makes the line modified, so redo writes that whatever the line was before.
    // For undo a line that was not modified counts as saved, even if it carried neither marker.
    return ZazodUndo::RedoLine1Modified | (line.modified ? ZazodUndo::UndoLine1Modified : ZazodUndo::UndoLine1Saved);
}

// Claims without testing the flag first, because textEditFlags() sets RedoLine1Modified on every
// text edit. If an item met earlier in the walk has the line, the byte stays as it is.
void textEditRedoSaved(quint8 &flags, QBitArray &lines, int line)
{
    claimAsSaved(flags, lines, line, ZazodUndo::RedoLine1Modified, ZazodUndo::RedoLine1Saved);
}

void textEditUndoSaved(quint8 &flags, QBitArray &lines, int line)
{
    claimAsSaved(flags, lines, line, ZazodUndo::UndoLine1Modified, ZazodUndo::UndoLine1Saved);
}

// Joining a line with the next one.
quint8 unWrapFlags(const LineState &first, const LineState &next)
{
    quint8 flags = 0;
    auto set = [&flags](ZazodUndo::ModificationFlag flag) { flags |= flag; };
    // Both lines bring text, so the joined line differs from either of them and redo has to show
    // it as modified.
    if (first.length > 0 && next.length > 0) {
        set(ZazodUndo::RedoLine1Modified);
        set(first.modified ? ZazodUndo::UndoLine1Modified : ZazodUndo::UndoLine1Saved);
        set(next.modified ? ZazodUndo::UndoLine2Modified : ZazodUndo::UndoLine2Saved);
    } else if (first.length > 0) {
        if (next.modified)
            set(ZazodUndo::RedoLine1Modified);
        else if (next.saved)
            set(ZazodUndo::RedoLine1Saved);
        // Here a line with neither marker gets no undo flag, and undo then writes both markers as
        // off. With text on both sides the same line would be given the saved flag.
        if (first.modified)
            set(ZazodUndo::UndoLine1Modified);
        else if (first.saved)
            set(ZazodUndo::UndoLine1Saved);
        set(next.modified ? ZazodUndo::UndoLine2Modified : ZazodUndo::UndoLine2Saved);
    } else {
        // The first line is empty, so the joined line is the next line's text and takes over its
        // markers. Two empty lines come here too.
        if (next.modified)
            set(ZazodUndo::RedoLine1Modified);
        else if (next.saved)
            set(ZazodUndo::RedoLine1Saved);
        set(first.modified ? ZazodUndo::UndoLine1Modified : ZazodUndo::UndoLine1Saved);
        if (next.modified)
            set(ZazodUndo::UndoLine2Modified);
        else if (next.saved)
            set(ZazodUndo::UndoLine2Saved);
    }
    return flags;
}

void unWrapRedoSaved(quint8 &flags, QBitArray &lines, int line)
{
    // The claim depends on the flag: a join that redo does not show as modified leaves the line's
    // bit free for an item met later in the walk.
    if (isSet(flags, ZazodUndo::RedoLine1Modified))
        claimAsSaved(flags, lines, line, ZazodUndo::RedoLine1Modified, ZazodUndo::RedoLine1Saved);
}

void unWrapUndoSaved(quint8 &flags, QBitArray &lines, int line)
{
    if (lines.size() <= line + 1)
        lines.resize(line + 2);
    if (isSet(flags, ZazodUndo::UndoLine1Modified))
        claimAsSaved(flags, lines, line, ZazodUndo::UndoLine1Modified, ZazodUndo::UndoLine1Saved);
    // The two lines are claimed separately, so one can turn to saved while the other was already
    // taken by another item.
    if (isSet(flags, ZazodUndo::UndoLine2Modified))
        claimAsSaved(flags, lines, line + 1, ZazodUndo::UndoLine2Modified, ZazodUndo::UndoLine2Saved);
}
}

// Insert and remove text share their sampling, flags and walks.
#define ORVIK_TEXT_ITEM_BODY(Class, Base)                                                                              \
    Class::Class(ZazodDocument *document, int line, int col, const QString &text)                                      \
        : Base(document, line, col, text)                                                                              \
    {                                                                                                                  \
        setLineModFlags(textEditFlags(stateOf(document, line)));                                                       \
    }                                                                                                                  \
    void Class::undo()                                                                                                 \
    {                                                                                                                  \
        Base::undo();                                                                                                  \
        applyLineFlags(m_line, isFlagSet(UndoLine1Modified), isFlagSet(UndoLine1Saved));                               \
    }                                                                                                                  \
    void Class::redo()                                                                                                 \
    {                                                                                                                  \
        Base::redo();                                                                                                  \
        applyLineFlags(m_line, isFlagSet(RedoLine1Modified), isFlagSet(RedoLine1Saved));                               \
    }                                                                                                                  \
    void Class::updateRedoSavedOnDiskFlag(QBitArray &lines)                                                            \
    {                                                                                                                  \
        quint8 flags = lineModFlags();                                                                                 \
        textEditRedoSaved(flags, lines, m_line);                                                                       \
        setLineModFlags(flags);                                                                                        \
    }                                                                                                                  \
    void Class::updateUndoSavedOnDiskFlag(QBitArray &lines)                                                            \
    {                                                                                                                  \
        quint8 flags = lineModFlags();                                                                                 \
        textEditUndoSaved(flags, lines, m_line);                                                                       \
        setLineModFlags(flags);                                                                                        \
    }

// Each use defines the constructor, undo, redo and both walks of one class. The base edit has to
// come first in undo and redo: it marks the line modified, and the sampled markers are written
// over that.
ORVIK_TEXT_ITEM_BODY(ZazodModifiedInsertText, ZazodEditInsertTextUndo)
ORVIK_TEXT_ITEM_BODY(ZazodModifiedRemoveText, ZazodEditRemoveTextUndo)

#undef ORVIK_TEXT_ITEM_BODY

ZazodModifiedWrapLine::ZazodModifiedWrapLine(ZazodDocument *document, int line, int col, int len, bool newLine)
    : ZazodEditWrapLineUndo(document, line, col, len, newLine)
{
    // Sampled before the wrap is carried out, so this one state describes the text that ends up on
    // both lines.
    const LineState state = stateOf(document, line);
    if (len > 0 || state.modified)
        setFlag(RedoLine1Modified);
    else if (state.saved)
        setFlag(RedoLine1Saved);

    if (state.modified || col > 0 || len == 0)
        setFlag(RedoLine2Modified);
    else if (state.saved)
        setFlag(RedoLine2Saved);

    // A line without markers is flagged saved for undo only when the wrap splits its text, with
    // both col and len above 0; otherwise undo leaves it unmarked.
    if (state.modified)
        setFlag(UndoLine1Modified);
    else if ((len > 0 && col > 0) || state.saved)
        setFlag(UndoLine1Saved);
}

void ZazodModifiedWrapLine::undo()
{
    ZazodEditWrapLineUndo::undo();
    // Only one line is written, as undoing the wrap has joined the second line back onto this one.
    applyLineFlags(m_line, isFlagSet(UndoLine1Modified), isFlagSet(UndoLine1Saved));
}

void ZazodModifiedWrapLine::redo()
{
    ZazodEditWrapLineUndo::redo();
    applyLineFlags(m_line, isFlagSet(RedoLine1Modified), isFlagSet(RedoLine1Saved));
    // The second line exists only once the base redo has wrapped, so its markers cannot be written
    // any earlier.
    applyLineFlags(m_line + 1, isFlagSet(RedoLine2Modified), isFlagSet(RedoLine2Saved));
}

void ZazodModifiedWrapLine::updateRedoSavedOnDiskFlag(QBitArray &lines)
{
    if (lines.size() <= m_line + 1)
        lines.resize(m_line + 2);
    // The flag is tested before claimLine() because a successful claim takes the line's bit;
    // asking for a line that is not flagged modified would block items met later.
    if (isFlagSet(RedoLine1Modified) && claimLine(lines, m_line)) {
        unsetFlag(RedoLine1Modified);
        setFlag(RedoLine1Saved);
    }
    if (isFlagSet(RedoLine2Modified) && claimLine(lines, m_line + 1)) {
        unsetFlag(RedoLine2Modified);
        setFlag(RedoLine2Saved);
    }
}

void ZazodModifiedWrapLine::updateUndoSavedOnDiskFlag(QBitArray &lines)
{
    // Undo leaves a single line, so unlike the redo walk this one has just one line to claim.
    if (isFlagSet(UndoLine1Modified) && claimLine(lines, m_line)) {
        unsetFlag(UndoLine1Modified);
        setFlag(UndoLine1Saved);
    }
}

ZazodModifiedUnWrapLine::ZazodModifiedUnWrapLine(ZazodDocument *document, int line, int col, int len, bool removeLine)
    : ZazodEditUnWrapLineUndo(document, line, col, len, removeLine)
{
    // Both lines must still be separate here. If there is no line + 1, it samples as an empty line
    // without markers.
    setLineModFlags(unWrapFlags(stateOf(document, line), stateOf(document, line + 1)));
}

void ZazodModifiedUnWrapLine::undo()
{
    ZazodEditUnWrapLineUndo::undo();
    applyLineFlags(m_line, isFlagSet(UndoLine1Modified), isFlagSet(UndoLine1Saved));
    applyLineFlags(m_line + 1, isFlagSet(UndoLine2Modified), isFlagSet(UndoLine2Saved));
}

void ZazodModifiedUnWrapLine::redo()
{
    ZazodEditUnWrapLineUndo::redo();
    applyLineFlags(m_line, isFlagSet(RedoLine1Modified), isFlagSet(RedoLine1Saved));
}

void ZazodModifiedUnWrapLine::updateRedoSavedOnDiskFlag(QBitArray &lines)
{
    quint8 flags = lineModFlags();
    unWrapRedoSaved(flags, lines, m_line);
    setLineModFlags(flags);
}

void ZazodModifiedUnWrapLine::updateUndoSavedOnDiskFlag(QBitArray &lines)
{
    quint8 flags = lineModFlags();
    unWrapUndoSaved(flags, lines, m_line);
    setLineModFlags(flags);
}

ZazodModifiedInsertLine::ZazodModifiedInsertLine(ZazodDocument *document, int line, const QString &text)
    : ZazodEditInsertLineUndo(document, line, text)
{
    setFlag(RedoLine1Modified);
}

// Only redo is overridden: after undo the line is gone and has no markers to restore.
void ZazodModifiedInsertLine::redo()
{
    ZazodEditInsertLineUndo::redo();
    applyLineFlags(m_line, isFlagSet(RedoLine1Modified), isFlagSet(RedoLine1Saved));
}

void ZazodModifiedInsertLine::updateRedoSavedOnDiskFlag(QBitArray &lines)
{
    // Claims without testing the flag, which the constructor always set.
    if (claimLine(lines, m_line)) {
        unsetFlag(RedoLine1Modified);
        setFlag(RedoLine1Saved);
    }
}

ZazodModifiedRemoveLine::ZazodModifiedRemoveLine(ZazodDocument *document, int line, const QString &text)
    : ZazodEditRemoveLineUndo(document, line, text)
{
    // Has to run while the line is still in the buffer. Its undo flag is either modified or saved,
    // never absent.
    setFlag(stateOf(document, line).modified ? UndoLine1Modified : UndoLine1Saved);
}

void ZazodModifiedRemoveLine::undo()
{
    ZazodEditRemoveLineUndo::undo();
    applyLineFlags(m_line, isFlagSet(UndoLine1Modified), isFlagSet(UndoLine1Saved));
}

void ZazodModifiedRemoveLine::updateUndoSavedOnDiskFlag(QBitArray &lines)
{
    if (claimLine(lines, m_line)) {
        unsetFlag(UndoLine1Modified);
        setFlag(UndoLine1Saved);
    }
}

ZazodModifiedJoinLines::ZazodModifiedJoinLines(ZazodDocument *document, int line)
    : ZazodUndo(document)
    , m_line(line)
{
}

bool ZazodModifiedJoinLines::isEmpty() const
{
    // An item to which no join was ever added counts as empty.
    return m_joins.isEmpty();
}

ZazodUndo::UndoType ZazodModifiedJoinLines::type() const
{
    // The kind its separate edits would give a step: a run of joins alone
    // merges with other joins as they would, one that also changed text
    // with nothing.
    return m_textChanged ? editInvalid : editUnWrapLine;
}

void ZazodModifiedJoinLines::addJoin(const Zazod::TextLineData *line, const Zazod::TextLineData *next, int removed,
                                     bool space)
{
    // Each item the separate edits would have made samples the next line
    // as the edits before it leave it: every edit marks it modified.
    Join join;
    // For a line of length 10 joined by a next line of length 7 with removed 4 and space set,
    // column becomes 10 and the next line's length at the join is 7 - 4 + 1 = 4.
    join.removed = removed;
    join.space = space;
    // The length of the line before this join is where its text ends, so undo breaks the line
    // again at this column.
    join.column = line->length();
    LineState nextState = stateOf(next);
    if (removed > 0) {
        join.removeFlags = textEditFlags(nextState);
        // The text is copied now, since the next line loses it right after. The joins share one
        // string, and each finds its part through its removed count.
        m_removedText.append(next->text().constData(), removed);
        nextState.modified = true;
    }
    if (space) {
        join.spaceFlags = textEditFlags(nextState);
        nextState.modified = true;
    }
    nextState.length = next->length() - removed + (space ? 1 : 0);
    // Uses the adjusted state, so a next line that consisted only of removed indentation counts as
    // empty here unless a space was put in.
    join.joinFlags = unWrapFlags(stateOf(line), nextState);
    if (removed > 0 || space)
        m_textChanged = true;
    // Joins are stored in the order they are carried out. Undo depends on this order to find
    // columns and removed text.
    m_joins.append(join);
}

void ZazodModifiedJoinLines::undo()
{
    ZazodDocument *doc = document();
    // Marks the end of the removed text not yet given back. With joins that removed 4 and then 2
    // characters, the last join takes 2 from position 4, and the first then takes 4 from position
    // 0.
    int end = m_removedText.size();
    // Runs backwards because each column was measured with the earlier joins already done. Every
    // wrap puts its line at m_line + 1 and pushes the lines restored before it further down.
    for (int i = m_joins.size() - 1; i >= 0; --i) {
        const Join &join = m_joins.at(i);
        doc->editWrapLine(m_line, join.column, true);
        // Each round writes m_line again, so what remains in the end is the state sampled before
        // the first join.
        applyLineFlags(m_line, isSet(join.joinFlags, UndoLine1Modified), isSet(join.joinFlags, UndoLine1Saved));
        applyLineFlags(m_line + 1, isSet(join.joinFlags, UndoLine2Modified), isSet(join.joinFlags, UndoLine2Saved));
        // Within a join the steps are undone in reverse too: break, space, indentation. Each
        // writes its own markers on the next line, so the last step done decides what that line
        // shows.
        if (join.space) {
            doc->editRemoveText(m_line + 1, 0, 1);
            applyLineFlags(m_line + 1, isSet(join.spaceFlags, UndoLine1Modified),
                           isSet(join.spaceFlags, UndoLine1Saved));
        }
        if (join.removed > 0) {
            end -= join.removed;
            doc->editInsertText(m_line + 1, 0, m_removedText.mid(end, join.removed));
            applyLineFlags(m_line + 1, isSet(join.removeFlags, UndoLine1Modified),
                           isSet(join.removeFlags, UndoLine1Saved));
        }
    }
}

void ZazodModifiedJoinLines::redo()
{
    ZazodDocument *doc = document();
    const QString space = QStringLiteral(" ");
    // The line to join is always m_line + 1, as each join removes that line and moves the
    // following one up.
    for (const Join &join : qAsConst(m_joins)) {
        if (join.removed > 0) {
            doc->editRemoveText(m_line + 1, 0, join.removed);
            applyLineFlags(m_line + 1, isSet(join.removeFlags, RedoLine1Modified),
                           isSet(join.removeFlags, RedoLine1Saved));
        }
        if (join.space) {
            doc->editInsertText(m_line + 1, 0, space);
            applyLineFlags(m_line + 1, isSet(join.spaceFlags, RedoLine1Modified),
                           isSet(join.spaceFlags, RedoLine1Saved));
        }
        doc->editUnWrapLine(m_line, true, 0);
        applyLineFlags(m_line, isSet(join.joinFlags, RedoLine1Modified), isSet(join.joinFlags, RedoLine1Saved));
    }
}

// The walks after a save go through the edits from the last back, as the
// group goes through its items.
void ZazodModifiedJoinLines::updateUndoSavedOnDiskFlag(QBitArray &lines)
{
    for (int i = m_joins.size() - 1; i >= 0; --i) {
        Join &join = m_joins[i];
        unWrapUndoSaved(join.joinFlags, lines, m_line);
        // The guards matter: an unused byte is 0, and a text edit claims without looking at its
        // flags, so the line's bit would be taken for an edit that never happened.
        if (join.space)
            textEditUndoSaved(join.spaceFlags, lines, m_line + 1);
        if (join.removed > 0)
            textEditUndoSaved(join.removeFlags, lines, m_line + 1);
    }
}

void ZazodModifiedJoinLines::updateRedoSavedOnDiskFlag(QBitArray &lines)
{
    // All joins of the item compete for the same two bits, m_line and m_line + 1, so the last join
    // has the first chance at them.
    for (int i = m_joins.size() - 1; i >= 0; --i) {
        Join &join = m_joins[i];
        unWrapRedoSaved(join.joinFlags, lines, m_line);
        if (join.space)
            textEditRedoSaved(join.spaceFlags, lines, m_line + 1);
        if (join.removed > 0)
            textEditRedoSaved(join.removeFlags, lines, m_line + 1);
    }
}

void ZazodModifiedJoinLines::flagSavedAsModified()
{
    // The markers live in the three bytes of each join, so the inherited version, which converts
    // only the item's own byte, would not reach them.
    for (Join &join : m_joins) {
        join.removeFlags = savedAsModified(join.removeFlags);
        join.spaceFlags = savedAsModified(join.spaceFlags);
        join.joinFlags = savedAsModified(join.joinFlags);
    }
}

ZazodModifiedLineRun::ZazodModifiedLineRun(ZazodDocument *document, int from, int count,
                                           const QVector<Zazod::TextLine> &lines)
    : ZazodUndo(document)
    , m_from(from)
    , m_count(count)
    , m_lines(lines)
{
}

// Needs a byte in lineFlags for each line held. m_lines is filled by the constructor or by
// takeAway() and is empty again afterwards, so the two calls have to alternate.
void ZazodModifiedLineRun::putBack(const QByteArray &lineFlags, ModificationFlag modified, ModificationFlag saved)
{
    QVector<Zazod::TextLine> lines = std::move(m_lines);
    // A moved-from vector has no guaranteed content, so it is set to empty explicitly.
    m_lines = QVector<Zazod::TextLine>();
    for (int i = 0; i < lines.size(); ++i) {
        Zazod::TextLine &line = lines[i];
        // An entry without line data is put back as an empty line.
        if (!line)
            line = Zazod::TextLine::create(QString());
        line->clearAttributes();
        line->setContextStack(QVector<short>());
        // Passes the line's own flags as the ones to switch off, which clears whatever is set. The
        // markers are written after this, so the clearing cannot undo them.
        line->setFlag(Zazod::TextLineData::Flag(line->flags()), false);
        const quint8 flags = quint8(lineFlags.at(i));
        line->markAsModified(isSet(flags, modified));
        line->markAsSavedOnDisk(isSet(flags, saved));
    }
    document()->editInsertLines(m_from, std::move(lines));
}

void ZazodModifiedLineRun::takeAway()
{
    ZazodDocument *doc = document();
    const int last = to();
    // At the end of the document the items one by one each removed the last
    // line, joining it onto the line before while that still had its text.
    // One removal leaves the same text and cursors; the history entry is
    // told so for positions carried back over it, and the line that stays
    // can differ when it is empty: one removal marks it saved when any
    // emptied line was saved and empty, the items only when an empty saved
    // line comes before the first line with text.
    const int kept = m_from - 1;
    const bool atEnd = m_from > 0 && last == doc->lines() - 1;
    const bool keptEmpty = atEnd && doc->lineLength(kept) == 0;
    bool keptSaved = false;
    // All sampling happens before the removal, while the run's lines can still be read. It is
    // needed only when the kept line is empty.
    if (keptEmpty) {
        keptSaved = stateOf(doc, kept).saved;
        for (int line = m_from; !keptSaved && line <= last; ++line) {
            const LineState state = stateOf(doc, line);
            // The search ends at the first line with text; a saved empty line behind it does not
            // count.
            if (state.length != 0)
                break;
            keptSaved = state.saved;
        }
    }
    // If the document refuses the removal, neither the history nor the markers are touched.
    if (!doc->editRemoveLines(m_from, last, &m_lines))
        return;
    // Must directly follow the removal, because it marks whatever removal the history recorded
    // last.
    if (atEnd)
        doc->buffer().history().markLastRemovalLastLineFirst();
    if (keptEmpty)
        applyLineFlags(kept, false, keptSaved);
}

void ZazodModifiedLineRun::claimLinesAsSaved(QByteArray &lineFlags, QBitArray &lines, ModificationFlag modified,
                                             ModificationFlag saved)
{
    // The walk meets the items of the single lines one by one from the
    // last; each claims only its own line, so the order does not matter.
    for (int i = 0; i < lineFlags.size(); ++i) {
        // Works on an unsigned copy, since the array holds plain char and the flag helpers take a
        // quint8. Byte i belongs to line m_from + i.
        quint8 flags = quint8(lineFlags.at(i));
        claimAsSaved(flags, lines, m_from + i, modified, saved);
        lineFlags[i] = char(flags);
    }
}

void ZazodModifiedLineRun::flagSavedAsModified(QByteArray &lineFlags)
{
    for (int i = 0; i < lineFlags.size(); ++i)
        lineFlags[i] = char(savedAsModified(quint8(lineFlags.at(i))));
}

ZazodModifiedRemoveLines::ZazodModifiedRemoveLines(ZazodDocument *document, int from,
                                                   const QVector<Zazod::TextLine> &lines)
    : ZazodModifiedLineRun(document, from, lines.size(), lines)
{
}

QByteArray &ZazodModifiedRemoveLines::flags()
{
    // An empty m_flags means not sampled yet. The bytes can only be taken while m_lines still
    // holds the lines; once taken they are kept, so flags changed by a save survive later undos
    // and redos.
    if (m_flags.isEmpty() && !m_lines.isEmpty()) {
        m_flags.resize(m_lines.size());
        for (int i = 0; i < m_lines.size(); ++i)
            m_flags[i] = char(m_lines.at(i)->markedAsModified() ? UndoLine1Modified : UndoLine1Saved);
    }
    return m_flags;
}

ZazodUndo::UndoType ZazodModifiedRemoveLines::type() const
{
    return editRemoveLine;
}

void ZazodModifiedRemoveLines::undo()
{
    // flags() is evaluated before putBack() starts, and so before putBack() empties m_lines.
    putBack(flags(), UndoLine1Modified, UndoLine1Saved);
}

void ZazodModifiedRemoveLines::redo()
{
    takeAway();
}

void ZazodModifiedRemoveLines::updateUndoSavedOnDiskFlag(QBitArray &lines)
{
    claimLinesAsSaved(flags(), lines, UndoLine1Modified, UndoLine1Saved);
}

void ZazodModifiedRemoveLines::flagSavedAsModified()
{
    ZazodModifiedLineRun::flagSavedAsModified(flags());
}

// Starts without line data, because the lines are not in the buffer yet. The first undo collects
// them through takeAway(), and redo can only put back what that undo collected.
ZazodModifiedInsertLines::ZazodModifiedInsertLines(ZazodDocument *document, int from, int count)
    : ZazodModifiedLineRun(document, from, count, QVector<Zazod::TextLine>())
    , m_flags(count, char(RedoLine1Modified))
{
}

ZazodUndo::UndoType ZazodModifiedInsertLines::type() const
{
    return editInsertLine;
}

void ZazodModifiedInsertLines::undo()
{
    takeAway();
}

void ZazodModifiedInsertLines::redo()
{
    putBack(m_flags, RedoLine1Modified, RedoLine1Saved);
}

void ZazodModifiedInsertLines::updateRedoSavedOnDiskFlag(QBitArray &lines)
{
    claimLinesAsSaved(m_flags, lines, RedoLine1Modified, RedoLine1Saved);
}

void ZazodModifiedInsertLines::flagSavedAsModified()
{
    ZazodModifiedLineRun::flagSavedAsModified(m_flags);
}
