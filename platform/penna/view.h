#ifndef PENNA_VIEW_H
#define PENNA_VIEW_H

// One window on a document: a widget with its own cursor and selection, and
// a GUI client whose actions the host merges into its menus.

#include <penna/cursor.h>
#include <penna/range.h>

#include <vxmlguiclient.h>

#include <QPoint>
#include <QScopedPointer>
#include <QWidget>

class QMenu;

namespace Penna
{
class Document;
class ViewPrivate;

class View : public QWidget, public VXMLGUIClient
{
    Q_OBJECT
public:
    enum EditMode { EditInsert = 0, EditOverwrite = 1, EditViMode = 2 };

    explicit View(QWidget *parent = nullptr);
    ~View() override;

    virtual Document *document() const = 0;

    // A short text for the status bar ("INS", "OVR", "VI: NORMAL", ...).
    virtual QString viewMode() const = 0;
    virtual EditMode viewEditMode() const = 0;

    virtual void setContextMenu(QMenu *menu) = 0;
    virtual QMenu *contextMenu() const = 0;
    // The view's standard context menu, filled into menu (or a new one).
    virtual QMenu *defaultContextMenu(QMenu *menu = nullptr) const = 0;

    virtual bool setCursorPosition(Cursor position) = 0;
    virtual Cursor cursorPosition() const = 0;
    // The cursor with tabs expanded to the configured width.
    virtual Cursor cursorPositionVirtual() const = 0;
    // Widget coordinates of a position; (-1, -1) when it is not visible.
    virtual QPoint cursorToCoordinate(const Cursor &cursor) const = 0;
    virtual QPoint cursorPositionCoordinates() const = 0;

    virtual bool mouseTrackingEnabled() const = 0;
    virtual bool setMouseTrackingEnabled(bool enable) = 0;

    virtual bool setSelection(const Range &range) = 0;
    // The text of length characters from position, wrapping over line ends when wrap.
    virtual bool setSelection(const Cursor &position, int length, bool wrap = true);
    virtual bool selection() const = 0;
    virtual const Range &selectionRange() const = 0;
    virtual QString selectionText() const = 0;
    virtual bool removeSelection() = 0;
    virtual bool removeSelectionText() = 0;
    virtual bool setBlockSelection(bool on) = 0;
    virtual bool blockSelection() const = 0;

    // Inserts text at the cursor, as typed text would go.
    virtual bool insertText(const QString &text);

Q_SIGNALS:
    void focusIn(Penna::View *view);
    void focusOut(Penna::View *view);
    void viewModeChanged(Penna::View *view);
    void viewEditModeChanged(Penna::View *view, Penna::View::EditMode mode);
    void informationMessage(Penna::View *view, const QString &message);
    void textInserted(Penna::View *view, const Penna::Cursor &position, const QString &text);
    void cursorPositionChanged(Penna::View *view, const Penna::Cursor &newPosition);
    void mousePositionChanged(Penna::View *view, const Penna::Cursor &newPosition);
    void selectionChanged(Penna::View *view);
    void contextMenuAboutToShow(Penna::View *view, QMenu *menu);

private:
    QScopedPointer<ViewPrivate> d;
};
}

#endif
