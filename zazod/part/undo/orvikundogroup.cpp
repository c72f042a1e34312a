/*
 * Plays the items of one undo step back and forth and decides which items join a step. addItem
 * fills the group while an edit transaction is open, editEnd stores where the view stood
 * afterwards, and merge lets a closed step absorb the one that follows it. undo and redo run
 * between the manager's startUndo and endUndo, so that replayed edits are not recorded again.
 */
#include "orvikundogroup.h"

#include "orvikundomanager.h"

#include <penna/view.h>

#include <QBitArray>

namespace
{
quint64 nextGroupSerial()
{
    static quint64 serial = 0;
    // Raised before it is returned, so the first serial is 1 and 0 stays free to mean no group in
    // updateModified.
    return ++serial;
}
}

ZazodUndoGroup::ZazodUndoGroup(ZazodUndoManager *manager, const Penna::Cursor &cursorPosition,
                               const Penna::Range &selectionRange)
    : m_manager(manager)
    , m_undoSelection(selectionRange)
    , m_undoCursor(cursorPosition)
    , m_serial(nextGroupSerial())
{
}

ZazodUndoGroup::~ZazodUndoGroup()
{
    qDeleteAll(m_items);
}

ZazodDocument *ZazodUndoGroup::document() const
{
    return m_manager->document();
}

void ZazodUndoGroup::undo(Penna::View *view)
{
    if (m_items.isEmpty())
        return;

    m_manager->startUndo();
    // Backwards, because each item's line and column fit the text as it was when that item was
    // made.
    for (int i = m_items.size() - 1; i >= 0; --i)
        m_items.at(i)->undo();

    if (view) {
        if (m_undoSelection.isValid())
            view->setSelection(m_undoSelection);
        else
            view->removeSelection();
        if (m_undoCursor.isValid())
            view->setCursorPosition(m_undoCursor);
    }
    m_manager->endUndo();
}

void ZazodUndoGroup::redo(Penna::View *view)
{
    if (m_items.isEmpty())
        return;

    m_manager->startUndo();
    for (ZazodUndo *item : qAsConst(m_items))
        item->redo();

    if (view) {
        if (m_redoSelection.isValid())
            view->setSelection(m_redoSelection);
        else
            view->removeSelection();
        if (m_redoCursor.isValid())
            view->setCursorPosition(m_redoCursor);
    }
    m_manager->endUndo();
}

void ZazodUndoGroup::editEnd(const Penna::Cursor &cursorPosition, const Penna::Range &selectionRange)
{
    m_redoCursor = cursorPosition;
    m_redoSelection = selectionRange;
}

void ZazodUndoGroup::addItem(ZazodUndo *undo)
{
    if (undo->isEmpty()) {
        delete undo;
    } else if (!m_items.isEmpty() && m_items.last()->mergeWith(undo)) {
        delete undo;
    } else {
        m_items.append(undo);
    }
}

bool ZazodUndoGroup::merge(ZazodUndoGroup *newGroup, bool complex)
{
    // Checked before complex: a safe point holds even when all edits may merge.
    if (m_safePoint)
        return false;
    if (!complex && !newGroup->isOnlyType(singleType()))
        return false;

    const QList<ZazodUndo *> items = newGroup->m_items;
    // Emptied here, because the caller deletes newGroup and its destructor would delete the items
    // that now belong to this group.
    newGroup->m_items.clear();
    for (ZazodUndo *item : items)
        addItem(item);

    if (newGroup->m_safePoint)
        safePoint();

    // Only the redo side moves on; the undo cursor and selection still show the state before the
    // first merged edit.
    m_redoCursor = newGroup->m_redoCursor;
    m_redoSelection = newGroup->m_redoSelection;
    return true;
}

void ZazodUndoGroup::flagSavedAsModified()
{
    for (ZazodUndo *item : qAsConst(m_items))
        item->flagSavedAsModified();
}

void ZazodUndoGroup::markUndoAsSaved(QBitArray &lines)
{
    for (int i = m_items.size() - 1; i >= 0; --i)
        m_items.at(i)->updateUndoSavedOnDiskFlag(lines);
}

void ZazodUndoGroup::markRedoAsSaved(QBitArray &lines)
{
    for (int i = m_items.size() - 1; i >= 0; --i)
        m_items.at(i)->updateRedoSavedOnDiskFlag(lines);
}

ZazodUndo::UndoType ZazodUndoGroup::singleType() const
{
    if (m_items.isEmpty())
        return ZazodUndo::editInvalid;
    const ZazodUndo::UndoType type = m_items.first()->type();
    for (const ZazodUndo *item : m_items) {
        if (item->type() != type)
            return ZazodUndo::editInvalid;
    }
    return type;
}

bool ZazodUndoGroup::isOnlyType(ZazodUndo::UndoType type) const
{
    // singleType gives editInvalid for an empty or mixed group, so such a step takes no other one
    // unless complex is set.
    if (type == ZazodUndo::editInvalid)
        return false;
    for (const ZazodUndo *item : m_items) {
        if (item->type() != type)
            return false;
    }
    return true;
}
