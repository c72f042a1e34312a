#ifndef ORVIK_TEXTHISTORY_H
#define ORVIK_TEXTHISTORY_H

// The revision history of a text buffer: one entry per elementary edit, kept
// while some locked revision needs it, so that plain positions taken at an
// older revision can be carried to a newer one or back. Owned by the buffer.

#include <penna/movingcursor.h>
#include <penna/movingrange.h>

#include <QVector>

namespace Zazod
{
class TextBuffer;

class TextHistory
{
    friend class TextBuffer;
    friend class TextBlock;

public:
    qint64 revision() const;
    qint64 lastSavedRevision() const { return m_lastSavedRevision; }
    // The oldest revision still known.
    qint64 firstRevision() const { return m_firstRevision; }
    int entryCount() const { return m_historyEntries.size(); }

    // Revisions outside [firstRevision(), revision()] are ignored with a
    // debug warning; unlocking a revision that is not locked is ignored.
    void lockRevision(qint64 revision);
    void unlockRevision(qint64 revision);

    // -1 as a revision means the current one. A revision outside the known
    // span leaves the position or range unchanged (with a debug warning).
    void transformCursor(int &line, int &column, Penna::MovingCursor::InsertBehavior insertBehavior,
                         qint64 fromRevision, qint64 toRevision);
    void transformRange(Penna::Range &range, Penna::MovingRange::InsertBehaviors insertBehaviors,
                        Penna::MovingRange::EmptyBehavior emptyBehavior, qint64 fromRevision, qint64 toRevision);

    // The removal of whole lines at the end of the buffer just recorded
    // stands for the lines removed one at a time, the last first, each
    // joined onto the line before while that still had its text (as the
    // redo of such single removals does): positions carried back over it go
    // as those removals put back would take them. Carried forward the two
    // agree.
    void markLastRemovalLastLineFirst();

private:
    class Entry
    {
    public:
        // RemoveLines stands for a run of whole lines removed at once: their
        // texts removed, then each line joined away, as those edits one by
        // one would have moved positions. InsertLines stands for a run of
        // whole lines put in at once, as each line's own insertion would
        // have: the line before split at its end (the first line split at
        // its start when they go first), then the line's text put in.
        enum Type {
            NoChange = 0,
            WrapLine = 1,
            UnwrapLine = 2,
            InsertText = 3,
            RemoveText = 4,
            RemoveLines = 5,
            InsertLines = 6
        };

        void transformCursor(int &line, int &column, bool moveOnInsert) const;
        void reverseTransformCursor(int &line, int &column, bool moveOnInsert) const;
        void pushPastInsertion(int &cColumn, bool moveOnInsert) const;
        // InsertLines: where the insertion of line j of the run split a
        // line, and the length of line j's text.
        int splitLineOf(int j) const { return j == 0 ? qMax(line - 1, 0) : line + j - 1; }
        int insertedLength(int j) const { return j < lengths.size() ? lengths.at(j) : 0; }
        int splitColumnOf(int j) const { return j == 0 ? column : insertedLength(j - 1); }

        int referenceCounter = 0;
        int type = NoChange;
        int line = -1;
        int column = -1;
        int length = -1;
        int oldLineLength = -1;
        // RemoveLines: line and length give the lines whose text went,
        // column the line that stays in their place, oldLineLength where
        // the joined lines start on it, last the last line that left the
        // buffer and lastLength the length of its removed text (-1 when its
        // text stayed). The lengths of the removed texts, for positions past
        // a line's end, only while the entry is kept.
        // InsertLines: line and length give the lines put in, column the
        // column the first of them split (the end of the line before them,
        // 0 when they go first), lengths the lengths of their texts (only
        // while the entry is kept).
        int last = -1;
        int lastLength = -1;
        QVector<int> lengths;
        // RemoveLines at the end: see markLastRemovalLastLineFirst.
        bool lastLineFirst = false;
    };

    explicit TextHistory(TextBuffer &buffer);
    ~TextHistory();

    void clear();
    void setLastSavedRevision();

    // Recorded by the blocks before the buffer raises its revision.
    void wrapLine(const Penna::Cursor &position);
    void unwrapLine(int line, int oldLineLength);
    void insertText(const Penna::Cursor &position, int length, int oldLineLength);
    void removeText(const Penna::Range &range, int oldLineLength);
    // Whether the next entry is kept beside the ones before (a revision is
    // locked), or replaces the only one.
    bool keepsNextEntry() const;
    void addEntry(Entry &&entry);

    void addEntry(const Entry &entry);
    // -1 becomes the current revision; false (with a warning) outside the span.
    bool resolveRevision(qint64 &revision, const char *what) const;

    TextBuffer &m_buffer;
    qint64 m_lastSavedRevision = -1;
    QVector<Entry> m_historyEntries;
    qint64 m_firstRevision = 0;
};
}

#endif
