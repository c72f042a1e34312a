#ifndef ORVIK_MODIFIEDUNDO_H
#define ORVIK_MODIFIEDUNDO_H

// The undo items that also restore the modified / saved-on-disk markers of
// the lines they touch: they sample the lines before the edit and write the
// markers back after their undo or redo. The undo manager records text edits
// only through these.

#include "orvikundo.h"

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

#endif
