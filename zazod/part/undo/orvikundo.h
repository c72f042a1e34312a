#ifndef ORVIK_UNDO_H
#define ORVIK_UNDO_H

// One elementary edit of a document, as one edit primitive made it, so that
// it can be undone and redone through the opposite or the same primitive.
// Owned by exactly one undo group.

#include <QString>
#include <QtGlobal>

class QBitArray;
class ZazodDocument;

class ZazodUndo
{
public:
    enum UndoType {
        editInsertText = 0,
        editRemoveText = 1,
        editWrapLine = 2,
        editUnWrapLine = 3,
        editInsertLine = 4,
        editRemoveLine = 5,
        editMarkLineAutoWrapped = 6,
        editInvalid = 7,
    };

    // Line modification flags: what the item's first line (its own) and
    // second line (the next one) show after an undo or a redo.
    enum ModificationFlag : quint8 {
        UndoLine1Modified = 1,
        UndoLine2Modified = 2,
        UndoLine1Saved = 4,
        UndoLine2Saved = 8,
        RedoLine1Modified = 16,
        RedoLine2Modified = 32,
        RedoLine1Saved = 64,
        RedoLine2Saved = 128,
    };

    explicit ZazodUndo(ZazodDocument *document);
    virtual ~ZazodUndo();

    virtual bool isEmpty() const;
    // Absorbs the next item when both form one edit; the caller then drops it.
    virtual bool mergeWith(const ZazodUndo *undo);
    virtual void undo() = 0;
    virtual void redo() = 0;
    virtual UndoType type() const = 0;
    virtual void updateUndoSavedOnDiskFlag(QBitArray &lines);
    virtual void updateRedoSavedOnDiskFlag(QBitArray &lines);

    quint8 lineModFlags() const { return m_lineModFlags; }
    void setFlag(ModificationFlag flag) { m_lineModFlags |= flag; }
    void unsetFlag(ModificationFlag flag) { m_lineModFlags &= ~quint8(flag); }
    bool isFlagSet(ModificationFlag flag) const { return m_lineModFlags & flag; }
    // Turns every set saved value into its modified value (after a save).
    virtual void flagSavedAsModified();
    static quint8 savedAsModified(quint8 flags);
    // Claims a line of the walk after a save: false when a later item
    // already did.
    static bool claimLine(QBitArray &lines, int line);

protected:
    ZazodDocument *document() const { return m_document; }
    // Writes the flags of one direction to a line fetched without highlighting.
    void applyLineFlags(int line, bool modified, bool saved);
    void setLineModFlags(quint8 flags) { m_lineModFlags = flags; }

private:
    ZazodDocument *m_document;
    quint8 m_lineModFlags = 0;
};

class ZazodEditInsertTextUndo : public ZazodUndo
{
public:
    ZazodEditInsertTextUndo(ZazodDocument *document, int line, int col, const QString &text);
    bool isEmpty() const override;
    bool mergeWith(const ZazodUndo *undo) override;
    void undo() override;
    void redo() override;
    UndoType type() const override { return editInsertText; }

    int line() const { return m_line; }
    int col() const { return m_col; }
    const QString &text() const { return m_text; }

protected:
    const int m_line;
    const int m_col;
    QString m_text;
};

class ZazodEditRemoveTextUndo : public ZazodUndo
{
public:
    ZazodEditRemoveTextUndo(ZazodDocument *document, int line, int col, const QString &text);
    bool isEmpty() const override;
    bool mergeWith(const ZazodUndo *undo) override;
    void undo() override;
    void redo() override;
    UndoType type() const override { return editRemoveText; }

    int line() const { return m_line; }
    int col() const { return m_col; }
    const QString &text() const { return m_text; }

protected:
    const int m_line;
    int m_col;
    QString m_text;
};

class ZazodEditWrapLineUndo : public ZazodUndo
{
public:
    ZazodEditWrapLineUndo(ZazodDocument *document, int line, int col, int len, bool newLine);
    void undo() override;
    void redo() override;
    UndoType type() const override { return editWrapLine; }

    int line() const { return m_line; }

protected:
    const int m_line;
    const int m_col;
    const int m_len;
    const bool m_newLine;
};

class ZazodEditUnWrapLineUndo : public ZazodUndo
{
public:
    ZazodEditUnWrapLineUndo(ZazodDocument *document, int line, int col, int len, bool removeLine);
    void undo() override;
    void redo() override;
    UndoType type() const override { return editUnWrapLine; }

    int line() const { return m_line; }

protected:
    const int m_line;
    const int m_col;
    const int m_len;
    const bool m_removeLine;
};

class ZazodEditInsertLineUndo : public ZazodUndo
{
public:
    ZazodEditInsertLineUndo(ZazodDocument *document, int line, const QString &text);
    void undo() override;
    void redo() override;
    UndoType type() const override { return editInsertLine; }

    int line() const { return m_line; }

protected:
    const int m_line;
    const QString m_text;
};

class ZazodEditRemoveLineUndo : public ZazodUndo
{
public:
    ZazodEditRemoveLineUndo(ZazodDocument *document, int line, const QString &text);
    void undo() override;
    void redo() override;
    UndoType type() const override { return editRemoveLine; }

    int line() const { return m_line; }

protected:
    const int m_line;
    const QString m_text;
};

class ZazodEditMarkLineAutoWrappedUndo : public ZazodUndo
{
public:
    ZazodEditMarkLineAutoWrappedUndo(ZazodDocument *document, int line, bool autowrapped);
    void undo() override;
    void redo() override;
    UndoType type() const override { return editMarkLineAutoWrapped; }

private:
    const int m_line;
    const bool m_autowrapped;
};

#endif
