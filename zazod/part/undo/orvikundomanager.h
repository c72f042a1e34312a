#ifndef ORVIK_UNDOMANAGER_H
#define ORVIK_UNDOMANAGER_H

// The undo history of one document: collects the elementary edits of each
// outermost edit transaction into an undo group, merges or appends the group
// as an undo step, undoes and redoes whole steps and tells when the document
// is back at its saved text. Owned by the document.

#include <penna/cursor.h>
#include <penna/range.h>

#include <QList>
#include <QObject>

class ZazodDocument;
class ZazodUndo;
class ZazodUndoGroup;

namespace Penna
{
class Document;
class View;
}

class ZazodUndoManager : public QObject
{
    Q_OBJECT

public:
    explicit ZazodUndoManager(ZazodDocument *document);
    ~ZazodUndoManager() override;

    ZazodDocument *document() const { return m_document; }
    Penna::View *activeView() const;

    int undoCount() const { return m_undoItems.size(); }
    int redoCount() const { return m_redoItems.size(); }

    const QList<ZazodUndoGroup *> &undoGroups() const { return m_undoItems; }
    const QList<ZazodUndoGroup *> &redoGroups() const { return m_redoItems; }
    const ZazodUndoGroup *openGroup() const { return m_editCurrentUndo; }

    void setUndoRedoCursorsOfLastGroup(const Penna::Cursor &undoCursor, const Penna::Cursor &redoCursor);
    Penna::Cursor lastRedoCursor() const;

    bool isActive() const { return m_isActive; }
    void setModified(bool modified);
    void updateConfig();
    void updateLineModifications();

    // Recording off and a document transaction open (and the reverse):
    // edits made in between create no undo step.
    void startUndo();
    void endUndo();

    // Whether edits are being recorded now: an operation that makes its own
    // item for many edits builds it only then.
    bool isRecording() const { return m_editCurrentUndo; }
    // Takes ownership of such an item, made for edits of the open
    // transaction; dropped when nothing is recorded any longer or it holds
    // no edit.
    void addRecordedItem(ZazodUndo *undo);

public Q_SLOTS:
    void undo();
    void redo();
    void clearUndo();
    void clearRedo();

    void editStart();
    void editEnd();

    void inputMethodStart();
    void inputMethodEnd();

    void slotTextInserted(int line, int col, const QString &s);
    void slotTextRemoved(int line, int col, const QString &s);
    void slotMarkLineAutoWrapped(int line, bool autowrapped);
    void slotLineWrapped(int line, int col, int length, bool newLine);
    void slotLineUnWrapped(int line, int col, int length, bool lineRemoved);
    void slotLineInserted(int line, const QString &s);
    void slotLineRemoved(int line, const QString &s);

    void undoSafePoint();
    void undoCancel();
    void setAllowComplexMerge(bool allow) { m_mergeAllEdits = allow; }
    void setActive(bool active);

Q_SIGNALS:
    void undoChanged();
    void undoStart(ZazodDocument *document);
    void undoEnd(ZazodDocument *document);
    void redoStart(ZazodDocument *document);
    void redoEnd(ZazodDocument *document);
    void isActiveChanged(bool active);

private Q_SLOTS:
    void viewCreated(Penna::Document *document, Penna::View *view);

private:
    void addUndoItem(ZazodUndo *undo);
    // Closes the open group into the undo list (merged, appended or dropped).
    void closeOpenGroup();
    void updateModified();

    ZazodDocument *const m_document;
    bool m_mergeAllEdits = false;
    bool m_isActive = true;
    // The document's highlight-ahead setting from before an undo or redo.
    bool m_highlightAheadWasSuppressed = false;
    ZazodUndoGroup *m_editCurrentUndo = nullptr;
    QList<ZazodUndoGroup *> m_undoItems;
    QList<ZazodUndoGroup *> m_redoItems;
    // Serial numbers of the groups last in the lists when the document was
    // last marked not modified; 0 for none. Serials are never reused.
    quint64 m_lastUndoGroupWhenSaved = 0;
    quint64 m_lastRedoGroupWhenSaved = 0;
    bool m_docWasSavedWhenUndoWasEmpty = true;
    bool m_docWasSavedWhenRedoWasEmpty = true;
};

#endif
