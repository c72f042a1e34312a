#ifndef ORVIK_DOCUMENT_H
#define ORVIK_DOCUMENT_H

// The text document of the editor component. It owns its line buffer, undo
// manager and marks, keeps its views in creation order, and is the one place
// where text changes: through edit transactions and seven edit primitives.

#include "orviktextline.h"

#include <penna/cursor.h>
#include <penna/mark.h>
#include <penna/range.h>

#include <QHash>
#include <QList>
#include <QObject>
#include <QStack>
#include <QString>

class ZazodUndoManager;
class ZazodView;

namespace Penna
{
class View;
}

namespace Zazod
{
class TextBuffer;
}

class ZazodDocument : public QObject
{
    Q_OBJECT

public:
    enum MarkChangeAction { MarkAdded = 0, MarkRemoved = 1 };
    Q_ENUM(MarkChangeAction)

    explicit ZazodDocument(QObject *parent = nullptr);
    ~ZazodDocument() override;

    // Views.
    // The views as handed to hosts, in creation order.
    QList<Penna::View *> views() const;
    const QList<ZazodView *> &zazodViews() const { return m_views; }
    bool ownedView(ZazodView *view) const { return m_views.contains(view); }
    ZazodView *createView(QWidget *parent);
    ZazodView *activeZazodView() const { return m_activeView; }
    // Called by the views' constructors, destructors and focus-in.
    void addView(ZazodView *view);
    void removeView(ZazodView *view);
    void setActiveView(ZazodView *view);

    // Read-write and modified switches.
    bool isReadWrite() const { return m_readWrite; }
    void setReadWrite(bool readWrite = true);
    bool isModified() const { return m_modified; }
    void setModified(bool modified);

    // Text access used by the edit primitives and the undo items.
    Zazod::TextBuffer &buffer() const { return *m_buffer; }
    int lines() const;
    QString line(int line) const;
    int lineLength(int line) const;
    QString text() const;
    // The shared line, or null for a line outside the document.
    Zazod::TextLine zazodTextLine(int line);
    Zazod::TextLine plainZazodTextLine(int line) const;

    // Edit transactions.
    void editStart();
    void editEnd();
    bool startEditing() { editStart(); return true; }
    bool endEditing() { editEnd(); return true; }
    bool isEditRunning() const { return m_editIsRunning; }
    int editSessionNumber() const { return m_editSessionNumber; }
    void pushEditState();
    void popEditState();
    void setUndoMergeAllEdits(bool merge);
    void inputMethodStart();
    void inputMethodEnd();

    // The seven edit primitives: false means nothing was done.
    bool editInsertText(int line, int col, const QString &s);
    bool editRemoveText(int line, int col, int len);
    bool editWrapLine(int line, int col, bool newLine = true, bool *newLineAdded = nullptr);
    bool editUnWrapLine(int line, bool removeLine = true, int length = 0);
    bool editInsertLine(int line, const QString &s);
    bool editRemoveLine(int line);
    bool editRemoveLines(int from, int to);
    bool editMarkLineAutoWrapped(int line, bool autowrapped);

    // Undo.
    ZazodUndoManager *undoManager() const { return m_undoManager; }
    void undo();
    void redo();
    int undoCount() const;
    int redoCount() const;

    // Marks: at most one record per line, its type bits or-ed.
    uint mark(int line) const;
    void addMark(int line, uint markType);
    const QHash<int, Penna::Mark *> &marks() const { return m_marks; }

    // Settings: applies changed document settings; called by the document
    // settings at the end of a change.
    void updateConfig();

Q_SIGNALS:
    void readWriteChanged(ZazodDocument *document);
    void undoChanged();
    void configChanged();
    void marksChanged(ZazodDocument *document);
    void markChanged(ZazodDocument *document, Penna::Mark mark, ZazodDocument::MarkChangeAction action);
    void modifiedChanged(ZazodDocument *document);
    void viewCreated(ZazodDocument *document, ZazodView *view);
    void textChanged(ZazodDocument *document);
    void textInserted(ZazodDocument *document, const Penna::Range &range);
    void textRemoved(ZazodDocument *document, const Penna::Range &range);
    void textRemoved(ZazodDocument *document, const Penna::Range &range, const QString &oldText);
    void exclusiveEditStart(ZazodDocument *document);
    void exclusiveEditEnd(ZazodDocument *document);

private:
    bool checkArguments(int line, int col, int len) const;
    // Moves the marks of the lines at or after from by delta lines.
    bool shiftMarks(int from, int delta);

    QList<ZazodView *> m_views;
    ZazodView *m_activeView = nullptr;

    int m_editSessionNumber = 0;
    QStack<int> m_editStateStack;
    bool m_editIsRunning = false;
    bool m_isInUndoMergeAllEdits = false;

    ZazodUndoManager *m_undoManager = nullptr;
    QHash<int, Penna::Mark *> m_marks;
    Zazod::TextBuffer *m_buffer = nullptr;

    bool m_readWrite = true;
    bool m_modified = false;
};


#endif
