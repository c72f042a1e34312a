#ifndef ORVIK_VIEWACCESSIBLE_H
#define ORVIK_VIEWACCESSIBLE_H

// What assistive tools see of a view's text area: the whole document as one
// editable text, with offsets counting one line break after every line but
// the last, and the caret as its one child. Made by the accessibility
// factory for each text area that is asked about; the toolkit owns it.

#include <QAccessibleWidget>
#include <QVariantList>

#include <penna/cursor.h>

class ZazodCursorAccessible;
class ZazodDocument;
class ZazodView;
class ZazodViewInternal;

class ZazodViewAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface
{
public:
    explicit ZazodViewAccessible(ZazodViewInternal *textArea);
    ~ZazodViewAccessible() override;

    ZazodViewInternal *textArea() const;
    ZazodCursorAccessible *caret() const { return m_caret; }

    // QAccessibleInterface
    void *interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                             int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                            int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // QAccessibleEditableTextInterface: the edits go to the document, which
    // refuses them while it is read-only.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

    // Offsets and positions. Offsets below 0 are the start of the document
    // and offsets past its end are its end.
    static int positionFromCursor(const ZazodDocument *document, const Penna::Cursor &position);
    static Penna::Cursor cursorFromInt(const ZazodDocument *document, int offset);

private:
    ZazodView *view() const;
    ZazodDocument *document() const;
    // The whole line around offset, moved by shift lines, with its line break.
    QString textLine(int shift, int offset, int *startOffset, int *endOffset) const;

    ZazodCursorAccessible *m_caret;
    QAccessible::Id m_caretId;
};

// The caret of a view's text area for assistive tools: its place on screen
// and five moves. Owned by the text area's ZazodViewAccessible.
class ZazodCursorAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    enum Action { MoveTo = 0, MoveLeft = 1, MoveRight = 2, MoveUp = 3, MoveDown = 4, ActionCount = 5 };

    explicit ZazodCursorAccessible(ZazodViewInternal *textArea);

    // QAccessibleInterface
    bool isValid() const override;
    QObject *object() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    // The five moves by number; "Move To..." takes a line and a column.
    int userActionCount() const { return ActionCount; }
    QString actionText(int action) const;
    bool doAction(int action, const QVariantList &parameters = QVariantList());

    // QAccessibleActionInterface: the four moves that take no parameters.
    QStringList actionNames() const override;
    QString localizedActionName(const QString &name) const override;
    QString localizedActionDescription(const QString &name) const override;
    void doAction(const QString &name) override;
    QStringList keyBindingsForAction(const QString &name) const override;

private:
    ZazodViewInternal *m_textArea;
};

#endif
