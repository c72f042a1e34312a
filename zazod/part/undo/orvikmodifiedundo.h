#ifndef ORVIK_MODIFIEDUNDO_H
#define ORVIK_MODIFIEDUNDO_H

// The undo items that also restore the modified / saved-on-disk markers of
// the lines they touch: they sample the lines before the edit and write the
// markers back after their undo or redo. The undo manager records text edits
// only through these.

#include "orvikundo.h"

#include <QByteArray>
#include <QStringList>
#include <QVector>

#include "orviktextline.h"

class ZazodModifiedInsertText : public ZazodEditInsertTextUndo
{
public:
    ZazodModifiedInsertText(ZazodDocument *document, int line, int col, const QString &text);
    void undo() override;
    void redo() override;
    void updateUndoSavedOnDiskFlag(QBitArray &lines) override;
    void updateRedoSavedOnDiskFlag(QBitArray &lines) override;
};

class ZazodModifiedRemoveText : public ZazodEditRemoveTextUndo
{
public:
    ZazodModifiedRemoveText(ZazodDocument *document, int line, int col, const QString &text);
    void undo() override;
    void redo() override;
    void updateUndoSavedOnDiskFlag(QBitArray &lines) override;
    void updateRedoSavedOnDiskFlag(QBitArray &lines) override;
};

class ZazodModifiedWrapLine : public ZazodEditWrapLineUndo
{
public:
    ZazodModifiedWrapLine(ZazodDocument *document, int line, int col, int len, bool newLine);
    void undo() override;
    void redo() override;
    void updateUndoSavedOnDiskFlag(QBitArray &lines) override;
    void updateRedoSavedOnDiskFlag(QBitArray &lines) override;
};

class ZazodModifiedUnWrapLine : public ZazodEditUnWrapLineUndo
{
public:
    ZazodModifiedUnWrapLine(ZazodDocument *document, int line, int col, int len, bool removeLine);
    void undo() override;
    void redo() override;
    void updateUndoSavedOnDiskFlag(QBitArray &lines) override;
    void updateRedoSavedOnDiskFlag(QBitArray &lines) override;
};

class ZazodModifiedInsertLine : public ZazodEditInsertLineUndo
{
public:
    ZazodModifiedInsertLine(ZazodDocument *document, int line, const QString &text);
    void redo() override;
    void updateRedoSavedOnDiskFlag(QBitArray &lines) override;
};

class ZazodModifiedRemoveLine : public ZazodEditRemoveLineUndo
{
public:
    ZazodModifiedRemoveLine(ZazodDocument *document, int line, const QString &text);
    void undo() override;
    void updateUndoSavedOnDiskFlag(QBitArray &lines) override;
};

// A run of lines joined onto one line, as one item: for each joined line
// what the edits of its join (its indentation removed, a space put in, the
// line break removed) need to be undone and redone, with the markers each
// of them would have kept, so that undo gives every line back with its own.
// The document fills it while it joins, sampling the lines before each edit.
class ZazodModifiedJoinLines : public ZazodUndo
{
public:
    ZazodModifiedJoinLines(ZazodDocument *document, int line);
    bool isEmpty() const override;
    void undo() override;
    void redo() override;
    UndoType type() const override;
    void updateUndoSavedOnDiskFlag(QBitArray &lines) override;
    void updateRedoSavedOnDiskFlag(QBitArray &lines) override;
    void flagSavedAsModified() override;

    int line() const { return m_line; }
    int joinCount() const { return m_joins.size(); }

    // The next line joins the line, losing its first removed characters
    // and gaining a space at its start first when space is set; told
    // before any of it happens.
    void addJoin(const Zazod::TextLineData *line, const Zazod::TextLineData *next, int removed, bool space);

private:
    struct Join {
        int removed = 0;
        int column = 0;
        bool space = false;
        quint8 removeFlags = 0;
        quint8 spaceFlags = 0;
        quint8 joinFlags = 0;
    };

    const int m_line;
    QVector<Join> m_joins;
    // The removed text of every join, one after the other.
    QString m_removedText;
    bool m_textChanged = false;
};

// A run of whole lines that one edit takes away or puts back, as one item:
// the lines' data while they are out of the buffer, and per line the
// markers that putting it back writes, in the direction the item puts
// lines back (undo of a removal, redo of an insertion).
class ZazodModifiedLineRun : public ZazodUndo
{
public:
    int from() const { return m_from; }
    int to() const { return m_from + m_count - 1; }

protected:
    ZazodModifiedLineRun(ZazodDocument *document, int from, int count, const QVector<Zazod::TextLine> &lines);

    // Puts the lines back in one edit, as the items of single lines one
    // by one (the first line first) put them back: each with the markers
    // its byte of flags holds for the direction (modified and saved flag)
    // and nothing else of what it had, as a new line.
    void putBack(const QByteArray &lineFlags, ModificationFlag modified, ModificationFlag saved);
    // Takes the lines away in one edit, as the items of single lines one
    // by one (the last line first) took them away, keeping their data.
    void takeAway();
    // The walk after a save over the lines of the run.
    void claimLinesAsSaved(QByteArray &lineFlags, QBitArray &lines, ModificationFlag modified, ModificationFlag saved);
    static void flagSavedAsModified(QByteArray &lineFlags);

    const int m_from;
    const int m_count;
    // The lines' data while they are out of the buffer: putting back hands
    // them to it, taking away takes them again, so that neither makes nor
    // frees a line.
    QVector<Zazod::TextLine> m_lines;
};

// A run of whole lines removed at once: undo puts the lines back at once,
// redo removes them at once (at the end of the document as the items one by
// one did).
class ZazodModifiedRemoveLines : public ZazodModifiedLineRun
{
public:
    // The lines from..to as they were before they went (their data is no
    // longer the buffer's, so it stays as it was).
    ZazodModifiedRemoveLines(ZazodDocument *document, int from, const QVector<Zazod::TextLine> &lines);
    void undo() override;
    void redo() override;
    UndoType type() const override;
    void updateUndoSavedOnDiskFlag(QBitArray &lines) override;
    void flagSavedAsModified() override;

private:
    // Per line, what its undo writes back (UndoLine1Modified or
    // UndoLine1Saved); taken from the lines when first needed.
    QByteArray &flags();

    QByteArray m_flags;
};

// A run of whole lines put in at once (the lines of a replayed journal
// record): undo takes them away at once, redo puts them back at once, with
// the markers the items of the single lines would give them.
class ZazodModifiedInsertLines : public ZazodModifiedLineRun
{
public:
    // The count lines about to be put in before line from.
    ZazodModifiedInsertLines(ZazodDocument *document, int from, int count);
    void undo() override;
    void redo() override;
    UndoType type() const override;
    void updateRedoSavedOnDiskFlag(QBitArray &lines) override;
    void flagSavedAsModified() override;

private:
    // Per line, what its redo writes (RedoLine1Modified, or RedoLine1Saved
    // once a save claimed it).
    QByteArray m_flags;
};

#endif
