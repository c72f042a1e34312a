#ifndef ORVIK_VIEW_H
#define ORVIK_VIEW_H

// The editor view on a document: its cursor and selection, its part of the
// document's edit transactions, and the delayed update of the lines of
// changed moving ranges. Owned by its document.

#include "orvikrenderer.h"

#include <memory>

#include <QList>
#include <QSet>
#include <QSharedPointer>

#include <penna/attribute.h>
#include <penna/message.h>

#include <penna/cursor.h>
#include <penna/range.h>
#include <penna/view.h>

class QAction;
class QVBoxLayout;
class ZazodDocument;
class ZazodMessageWidget;

namespace Zazod
{
class TextRange;
}

class ZazodView : public Penna::View
{
    Q_OBJECT

public:
    explicit ZazodView(ZazodDocument *document, QWidget *parent = nullptr);
    ~ZazodView() override;

    ZazodDocument *doc() const { return m_doc; }
    // The view's line painter, with its own renderer settings.
    ZazodRenderer *renderer() const { return m_renderer.get(); }
    // Re-applies the view settings after they changed; counts the calls.
    void updateConfig() { ++m_configUpdates; }
    int configUpdates() const { return m_configUpdates; }
    // The view as the editor interface hands it out (and as moving ranges
    // bound to this view hold it).
    Penna::View *pennaView() const { return const_cast<ZazodView *>(this); }

    Penna::Document *document() const override;
    QString viewMode() const override;
    EditMode viewEditMode() const override;
    void setContextMenu(QMenu *menu) override;
    QMenu *contextMenu() const override;
    QMenu *defaultContextMenu(QMenu *menu = nullptr) const override;

    bool setCursorPosition(Penna::Cursor position) override;
    Penna::Cursor cursorPosition() const override { return m_cursor; }
    Penna::Cursor cursorPositionVirtual() const override;
    QPoint cursorToCoordinate(const Penna::Cursor &cursor) const override;
    QPoint cursorPositionCoordinates() const override;
    bool mouseTrackingEnabled() const override { return false; }
    bool setMouseTrackingEnabled(bool enable) override;

    using Penna::View::setSelection;
    bool setSelection(const Penna::Range &selection) override;
    bool selection() const override { return m_selection.isValid() && !m_selection.isEmpty(); }
    const Penna::Range &selectionRange() const override { return m_selection; }
    QString selectionText() const override;
    bool removeSelection() override;
    bool removeSelectionText() override;
    bool setBlockSelection(bool on) override;
    bool blockSelection() const override { return m_blockSelection; }

    // Records a pending update of the lines of a changed range; only ranges
    // with an attribute widen the span of lines to repaint.
    void notifyAboutRangeChange(int startLine, int endLine, bool rangeWithAttribute);

    // The document's outermost edit transaction: the view holds its updates
    // from editStart and tags the changed lines at editEnd.
    void editStart();
    void editEnd(int editTagLineStart, int editTagLineEnd, bool tagFrom);
    bool isInEdit() const { return m_editSessionNumber > 0; }
    // The lines tagged for repainting by the last transaction (-1 for none);
    // with tagFrom everything from the first line down is tagged.
    int lastTaggedStart() const { return m_tagStart; }
    int lastTaggedEnd() const { return m_tagEnd; }
    bool lastTaggedToEnd() const { return m_tagToEnd; }

    // Whether the undo and redo commands are available now.
    bool undoAvailable() const { return m_undoAvailable; }
    bool redoAvailable() const { return m_redoAvailable; }
    // Whether the view lets the user edit (follows the document).
    bool isEditable() const { return m_editable; }
    bool isOnTheFlySpellCheckShown() const { return m_spellCheckOnTheFly; }

    bool delayedUpdateTriggered() const { return m_delayedUpdateTriggered; }
    int lineToUpdateMin() const { return m_lineToUpdateMin; }
    int lineToUpdateMax() const { return m_lineToUpdateMax; }

    // ------------------------------------------------------------ view object, configuration, text area, view bars

    // called by the document
    // Resets the text area to the start of the document (before its whole text goes).
    void clear();
    // Marks every visible line, or the lines start..end, for repainting; with
    // realLines the numbers are document lines.
    void tagAll();
    bool tagLines(int start, int end, bool realLines = false);
    // Repaints the lines marked dirty, or with paintOnlyDirty false everything.
    void repaintText(bool paintOnlyDirty = true);
    // Re-lays out the visible lines.
    void updateView(bool changed = false);

    // ------------------------------------------------------------ selection and cursor interface

    // called by the document
    // Shows a message in the message area its position names; the shared
    // handles keep its actions alive while it is queued or shown.
    void postMessage(Penna::Message *message, const QList<QSharedPointer<QAction>> &actions);
    // The message area of a position, or none while it does not exist.
    ZazodMessageWidget *messageWidget(Penna::Message::MessagePosition position) const;
    // A new message area under parent that follows the view's cursor moves
    // and scrolling for its after-interaction auto-hide.
    ZazodMessageWidget *createMessageWidget(QWidget *parent, bool applyFadeEffect);

    // ------------------------------------------------------------ used by the renderer and the layout cache
    // Dynamic word wrap as the view shows it now (copied from its settings
    // when they change).
    bool dynWordWrap() const { return m_hasWrap; }
    void setDynWordWrapState(bool wrap) { m_hasWrap = wrap; }
    // Outside block mode: whether the selection runs over the end of the view
    // line that ends at the cursor (column -1 is the end of the document line).
    bool lineEndSelected(const Penna::Cursor &lineEndPos) const;
    bool lineHasSelected(int line) const;
    bool lineIsSelection(int line) const;
    // The attributed moving ranges that hold the mouse position and the
    // caret; the renderer paints their dynamic attributes of that kind.
    const QSet<Zazod::TextRange *> &rangesMouseIn() const { return m_rangesMouseIn; }
    const QSet<Zazod::TextRange *> &rangesCaretIn() const { return m_rangesCaretIn; }
    void setRangesIn(Penna::Attribute::ActivationType activationType, const QSet<Zazod::TextRange *> &ranges);

public Q_SLOTS:
    void slotUpdateUndo();
    void slotReadWriteChanged();
    void updateDocumentConfig();
    void reflectOnTheFlySpellCheckStatus(bool enabled);

Q_SIGNALS:
    void delayedUpdateOfView();

protected:
    void focusInEvent(QFocusEvent *event) override;

private Q_SLOTS:
    void slotDelayedUpdateOfView();

private:
    ZazodDocument *m_doc;
    QMenu *m_contextMenu = nullptr;
    bool m_delayedUpdateTriggered = false;
    int m_lineToUpdateMin = -1;
    int m_lineToUpdateMax = -1;
    Penna::Cursor m_cursor = Penna::Cursor(0, 0);
    Penna::Range m_selection = Penna::Range::invalid();
    bool m_blockSelection = false;
    int m_editSessionNumber = 0;
    int m_tagStart = -1;
    int m_tagEnd = -1;
    bool m_tagToEnd = false;
    bool m_undoAvailable = false;
    bool m_redoAvailable = false;
    bool m_editable = true;
    bool m_spellCheckOnTheFly = false;
    std::unique_ptr<ZazodRenderer> m_renderer;
    int m_configUpdates = 0;

    // ---- view object, configuration, text area, view bars

    // ---- selection and cursor interface
    // The widget that holds the floating message areas and their layout.
    QWidget *messageTextArea();
    ZazodMessageWidget *m_topMessageWidget = nullptr;
    ZazodMessageWidget *m_bottomMessageWidget = nullptr;
    ZazodMessageWidget *m_floatTopMessageWidget = nullptr;
    ZazodMessageWidget *m_floatBottomMessageWidget = nullptr;
    QVBoxLayout *m_notificationLayout = nullptr;

    // ---- used by the renderer and the layout cache
    bool m_hasWrap = false;
    QSet<Zazod::TextRange *> m_rangesMouseIn;
    QSet<Zazod::TextRange *> m_rangesCaretIn;
};

#endif
