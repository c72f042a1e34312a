#ifndef ORVIK_UNDOGROUP_H
#define ORVIK_UNDOGROUP_H

// One undo step: the undo items of one outermost edit transaction (or of
// several merged ones), with the active view's cursor and selection before
// and after it. Owned by the undo manager's lists.

#include "orvikundo.h"

#include <penna/cursor.h>
#include <penna/range.h>

#include <QList>

class QBitArray;
class ZazodDocument;
class ZazodUndoManager;

namespace Penna
{
class View;
}

class ZazodUndoGroup
{
public:
    ZazodUndoGroup(ZazodUndoManager *manager, const Penna::Cursor &cursorPosition, const Penna::Range &selectionRange);
    ~ZazodUndoGroup();

    ZazodUndoGroup(const ZazodUndoGroup &) = delete;
    ZazodUndoGroup &operator=(const ZazodUndoGroup &) = delete;

    void undo(Penna::View *view);
    void redo(Penna::View *view);

    void editEnd(const Penna::Cursor &cursorPosition, const Penna::Range &selectionRange);

    // Takes the items of the next group when kinds allow; false leaves both
    // groups as they were.
    bool merge(ZazodUndoGroup *newGroup, bool complex);
    void safePoint(bool safePoint = true) { m_safePoint = safePoint; }
    bool isSafePoint() const { return m_safePoint; }

    void flagSavedAsModified();
    void markUndoAsSaved(QBitArray &lines);
    void markRedoAsSaved(QBitArray &lines);

    bool isEmpty() const { return m_items.isEmpty(); }
    // Takes ownership; an empty item is dropped, a mergeable one absorbed.
    void addItem(ZazodUndo *undo);
    bool isOnlyType(ZazodUndo::UndoType type) const;
    ZazodUndo::UndoType singleType() const;

    const QList<ZazodUndo *> &items() const { return m_items; }
    // Unique within the process, never reused: saved states compare these.
    quint64 serial() const { return m_serial; }

    Penna::Cursor cursorBefore() const { return m_undoCursor; }
    Penna::Cursor cursorAfter() const { return m_redoCursor; }
    Penna::Range selectionBefore() const { return m_undoSelection; }
    Penna::Range selectionAfter() const { return m_redoSelection; }
    void setUndoCursor(const Penna::Cursor &cursor) { m_undoCursor = cursor; }
    void setRedoCursor(const Penna::Cursor &cursor) { m_redoCursor = cursor; }

    ZazodDocument *document() const;

private:
    ZazodUndoManager *const m_manager;
    QList<ZazodUndo *> m_items;
    bool m_safePoint = false;
    Penna::Range m_undoSelection;
    Penna::Range m_redoSelection = Penna::Range::invalid();
    Penna::Cursor m_undoCursor;
    Penna::Cursor m_redoCursor = Penna::Cursor::invalid();
    const quint64 m_serial;
};

#endif
