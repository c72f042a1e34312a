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

// A run of whole lines removed at once, as one item: each line's text and
// the markers its own removal item would keep, undone and redone as those
// items one by one would (undo puts the lines back at once; redo removes
// them at once, at the end of the document one by one).
class ZazodModifiedRemoveLines : public ZazodUndo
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

    int from() const { return m_from; }
    int to() const { return m_from + m_count - 1; }

private:
    // Per line, what its undo writes back (UndoLine1Modified or
    // UndoLine1Saved); taken from the lines when first needed.
    QByteArray &flags();

    const int m_from;
    const int m_count;
    // The removed lines' data while they are out of the buffer: the undo
    // hands them back to it, the redo takes them again, so that neither
    // makes nor frees a line.
    QVector<Zazod::TextLine> m_lines;
    QByteArray m_flags;
};

#endif
