/*
 * Records a document's edits as undo steps and moves whole steps between an undo and a redo list.
 * editStart opens a group, the slots add an item per edit to it, and editEnd closes it, so that it
 * is merged into the last step, appended, or dropped when empty. undo and redo take the last group
 * of one list, replay it with recording off and append it to the other; updateModified then
 * compares the lists with the state noted by setModified. Group serials, not pointers, identify
 * the saved state, since the memory of a deleted group can be reused.
 */
#include "orvikundomanager.h"

#include "orvikdebugareas.h"
#include "orvikdocument.h"
#include "orvikmodifiedundo.h"
#include "orvikundogroup.h"

#include <penna/view.h>
#include <vdebug.h>

#include <QBitArray>

ZazodUndoManager::ZazodUndoManager(ZazodDocument *document)
    : QObject(document)
    , m_document(document)
{
    // undo and redo emit no undoChanged of their own; it follows from their end signals.
    connect(this, &ZazodUndoManager::undoEnd, this, &ZazodUndoManager::undoChanged);
    connect(this, &ZazodUndoManager::redoEnd, this, &ZazodUndoManager::undoChanged);
    connect(document, &Penna::Document::viewCreated, this, &ZazodUndoManager::viewCreated);
}

ZazodUndoManager::~ZazodUndoManager()
{
    delete m_editCurrentUndo;
    m_editCurrentUndo = nullptr;
    qDeleteAll(m_undoItems);
    m_undoItems.clear();
    qDeleteAll(m_redoItems);
    m_redoItems.clear();
}

Penna::View *ZazodUndoManager::activeView() const
{
    return m_document->activeView();
}

void ZazodUndoManager::viewCreated(Penna::Document *, Penna::View *view)
{
    // A cursor move outside an edit ends the current step, so text typed after it becomes a new
    // one.
    connect(view, &Penna::View::cursorPositionChanged, this, &ZazodUndoManager::undoCancel);
}

void ZazodUndoManager::editStart()
{
    if (!m_isActive)
        return;

    // A group left open while recording was switched off from outside is
    // closed as a step of its own rather than lost.
    if (m_editCurrentUndo)
        closeOpenGroup();

    Penna::View *view = activeView();
    const Penna::Cursor cursor = view ? view->cursorPosition() : Penna::Cursor::invalid();
    const Penna::Range selection = view ? view->selectionRange() : Penna::Range::invalid();
    m_editCurrentUndo = new ZazodUndoGroup(this, cursor, selection);
}

void ZazodUndoManager::editEnd()
{
    // While recording is off an open group stays open; the next editStart with recording on, or an
    // undo or redo, closes it.
    if (!m_isActive)
        return;
    closeOpenGroup();
}

void ZazodUndoManager::closeOpenGroup()
{
    if (!m_editCurrentUndo)
        return;

    Penna::View *view = activeView();
    const Penna::Cursor cursor = view ? view->cursorPosition() : Penna::Cursor::invalid();
    const Penna::Range selection = view ? view->selectionRange() : Penna::Range::invalid();
    m_editCurrentUndo->editEnd(cursor, selection);

    ZazodUndoGroup *group = m_editCurrentUndo;
    // Cleared before undoChanged goes out, so that a listener no longer sees this group as open.
    m_editCurrentUndo = nullptr;

    if (group->isEmpty()) {
        delete group;
    } else if (!m_undoItems.isEmpty() && m_undoItems.last()->merge(group, m_mergeAllEdits)) {
        delete group;
    } else {
        m_undoItems.append(group);
        emit undoChanged();
    }
}

void ZazodUndoManager::inputMethodStart()
{
    // Off before the transaction opens, so that an editStart coming from it makes no group.
    setActive(false);
    m_document->editStart();
}

void ZazodUndoManager::inputMethodEnd()
{
    m_document->editEnd();
    setActive(true);
}

void ZazodUndoManager::startUndo()
{
    setActive(false);
    // Putting back a million lines, then editing the last of them, would
    // otherwise highlight every line on the way.
    m_highlightAheadWasSuppressed = m_document->isHighlightAheadSuppressed();
    m_document->setHighlightAheadSuppressed(true);
    m_document->editStart();
}

void ZazodUndoManager::endUndo()
{
    m_document->editEnd();
    // Restored only after editEnd, so that closing the transaction still runs with highlighting
    // ahead suppressed.
    m_document->setHighlightAheadSuppressed(m_highlightAheadWasSuppressed);
    setActive(true);
}

void ZazodUndoManager::slotTextInserted(int line, int col, const QString &s)
{
    // The open group decides, not m_isActive: edits made after setActive(false) still go into a
    // group left open.
    if (m_editCurrentUndo)
        addUndoItem(new ZazodModifiedInsertText(m_document, line, col, s));
}

void ZazodUndoManager::slotTextRemoved(int line, int col, const QString &s)
{
    if (m_editCurrentUndo)
        addUndoItem(new ZazodModifiedRemoveText(m_document, line, col, s));
}

void ZazodUndoManager::slotMarkLineAutoWrapped(int line, bool autowrapped)
{
    if (m_editCurrentUndo)
        addUndoItem(new ZazodEditMarkLineAutoWrappedUndo(m_document, line, autowrapped));
}

void ZazodUndoManager::slotLineWrapped(int line, int col, int length, bool newLine)
{
    if (m_editCurrentUndo)
        addUndoItem(new ZazodModifiedWrapLine(m_document, line, col, length, newLine));
}

void ZazodUndoManager::slotLineUnWrapped(int line, int col, int length, bool lineRemoved)
{
    if (m_editCurrentUndo)
        addUndoItem(new ZazodModifiedUnWrapLine(m_document, line, col, length, lineRemoved));
}

void ZazodUndoManager::slotLineInserted(int line, const QString &s)
{
    if (m_editCurrentUndo)
        addUndoItem(new ZazodModifiedInsertLine(m_document, line, s));
}

void ZazodUndoManager::slotLineRemoved(int line, const QString &s)
{
    if (m_editCurrentUndo)
        addUndoItem(new ZazodModifiedRemoveLine(m_document, line, s));
}

void ZazodUndoManager::addRecordedItem(ZazodUndo *undo)
{
    // An item that holds no edit is no new edit: the redo history stays.
    if (m_editCurrentUndo && !undo->isEmpty())
        addUndoItem(undo);
    else
        delete undo;
}

void ZazodUndoManager::addUndoItem(ZazodUndo *undo)
{
    Q_ASSERT(m_editCurrentUndo);
    m_editCurrentUndo->addItem(undo);

    // A new edit discards the redo history.
    qDeleteAll(m_redoItems);
    m_redoItems.clear();
}

void ZazodUndoManager::undoSafePoint()
{
    ZazodUndoGroup *group = m_editCurrentUndo;
    if (!group && !m_undoItems.isEmpty())
        group = m_undoItems.last();
    if (group)
        group->safePoint();
}

void ZazodUndoManager::undoCancel()
{
    // Cursor moves during a running edit do not count; otherwise typing itself could end the step
    // after each letter.
    if (m_document->isEditRunning())
        return;
    undoSafePoint();
}

void ZazodUndoManager::setActive(bool active)
{
    m_isActive = active;
    emit isActiveChanged(active);
}

void ZazodUndoManager::undo()
{
    // The primitives refuse to change a read-only document: moving the step
    // over would leave the history out of step with the text.
    if (m_undoItems.isEmpty() || !m_document->isReadWrite())
        return;

    // A group left open from outside becomes a step first, so that the edits
    // of the undo are never recorded into it.
    if (m_editCurrentUndo)
        closeOpenGroup();
    if (m_undoItems.isEmpty())
        return;

    emit undoStart(m_document);

    ZazodUndoGroup *group = m_undoItems.takeLast();
    group->undo(activeView());
    m_redoItems.append(group);
    // Must follow the move of the group, as it compares the last groups of both lists.
    updateModified();

    emit undoEnd(m_document);
}

void ZazodUndoManager::redo()
{
    if (m_redoItems.isEmpty() || !m_document->isReadWrite())
        return;
    // Recording an item clears the redo list, so with a step left to redo an open group is
    // normally empty and closing it just drops it.
    if (m_editCurrentUndo)
        closeOpenGroup();

    emit redoStart(m_document);

    ZazodUndoGroup *group = m_redoItems.takeLast();
    group->redo(activeView());
    m_undoItems.append(group);
    updateModified();

    emit redoEnd(m_document);
}

void ZazodUndoManager::updateModified()
{
    // Which lists are empty now and were empty at the save, and which of the
    // last groups now were the last groups then.
    const quint64 undoLast = m_undoItems.isEmpty() ? 0 : m_undoItems.last()->serial();
    const quint64 redoLast = m_redoItems.isEmpty() ? 0 : m_redoItems.last()->serial();

    // Bits 1 to 8 hold emptiness now and at the save; bits 16 to 128 compare serials, where 0
    // equals 0 for an empty list and nothing noted. Type a step in a new document and undo it: 1 +
    // 4 + 8 + 16 + 64 = 93, which is listed. Type, save and undo: 1 + 8 + 32 + 64 = 105, which is
    // not, so the modified state is left alone.
    unsigned char currentPattern = 0;
    if (m_undoItems.isEmpty())
        currentPattern |= 1;
    if (m_redoItems.isEmpty())
        currentPattern |= 2;
    if (m_docWasSavedWhenUndoWasEmpty)
        currentPattern |= 4;
    if (m_docWasSavedWhenRedoWasEmpty)
        currentPattern |= 8;
    if (m_lastUndoGroupWhenSaved == undoLast)
        currentPattern |= 16;
    if (m_lastUndoGroupWhenSaved == redoLast)
        currentPattern |= 32;
    if (m_lastRedoGroupWhenSaved == undoLast)
        currentPattern |= 64;
    if (m_lastRedoGroupWhenSaved == redoLast)
        currentPattern |= 128;

    vDebug(ZazodDebugArea::Storage) << "Pattern:" << static_cast<unsigned int>(currentPattern);

    static const unsigned char patterns[] = {5, 16, 21, 24, 26, 88, 90, 93, 133, 144, 149, 154, 165};
    for (unsigned char pattern : patterns) {
        if (currentPattern == pattern) {
            m_document->setModified(false);
            // Keeps later edits out of the step that now ends at the saved text; merged, they
            // would change it under the same serial.
            undoSafePoint();
            vDebug(ZazodDebugArea::Storage) << "setting modified to false!";
            break;
        }
    }
}

void ZazodUndoManager::clearUndo()
{
    qDeleteAll(m_undoItems);
    m_undoItems.clear();
    // Forgotten too, or an undo list emptied here could pass for the one that was empty at the
    // save.
    m_lastUndoGroupWhenSaved = 0;
    m_docWasSavedWhenUndoWasEmpty = false;
    emit undoChanged();
}

void ZazodUndoManager::clearRedo()
{
    qDeleteAll(m_redoItems);
    m_redoItems.clear();
    m_lastRedoGroupWhenSaved = 0;
    m_docWasSavedWhenRedoWasEmpty = false;
    emit undoChanged();
}

void ZazodUndoManager::setModified(bool modified)
{
    // Only a change to unmodified is noted: it marks the state that counts as saved.
    if (modified)
        return;
    if (!m_undoItems.isEmpty())
        m_lastUndoGroupWhenSaved = m_undoItems.last()->serial();
    if (!m_redoItems.isEmpty())
        m_lastRedoGroupWhenSaved = m_redoItems.last()->serial();
    m_docWasSavedWhenUndoWasEmpty = m_undoItems.isEmpty();
    m_docWasSavedWhenRedoWasEmpty = m_redoItems.isEmpty();
}

void ZazodUndoManager::updateConfig()
{
    emit undoChanged();
}

void ZazodUndoManager::updateLineModifications()
{
    // All saved markers first become modified ones; the walks below then pick the items that lead
    // back to the saved text.
    for (ZazodUndoGroup *group : qAsConst(m_undoItems))
        group->flagSavedAsModified();
    for (ZazodUndoGroup *group : qAsConst(m_redoItems))
        group->flagSavedAsModified();

    QBitArray lines(m_document->lines(), false);
    // Newest first, because the first item to claim a line wins: redoing the last edit of a line
    // gives its saved state.
    for (int i = m_undoItems.size() - 1; i >= 0; --i)
        m_undoItems.at(i)->markRedoAsSaved(lines);

    // The redo walk claims lines afresh: these steps lie ahead of the save, and undoing them leads
    // back to it.
    lines.fill(false);
    for (int i = m_redoItems.size() - 1; i >= 0; --i)
        m_redoItems.at(i)->markUndoAsSaved(lines);
}

void ZazodUndoManager::setUndoRedoCursorsOfLastGroup(const Penna::Cursor &undoCursor, const Penna::Cursor &redoCursor)
{
    // Acts on the last closed step; an open group is not touched.
    if (m_undoItems.isEmpty())
        return;
    ZazodUndoGroup *last = m_undoItems.last();
    last->setUndoCursor(undoCursor);
    last->setRedoCursor(redoCursor);
}

Penna::Cursor ZazodUndoManager::lastRedoCursor() const
{
    if (m_undoItems.isEmpty())
        return Penna::Cursor::invalid();
    return m_undoItems.last()->cursorAfter();
}
