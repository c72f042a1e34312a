#ifndef ORVIK_VIEWINTERNAL_H
#define ORVIK_VIEWINTERNAL_H

// The text area of an editor view: the widget that shows the document
// through the view's renderer and its own layout cache, scrolls by view
// lines, keeps the cursor visible and takes the view's input. It makes the
// scroll bars, the corner box and the left border, which the view places in
// its layout. Created by its view, which it lives and dies with.

#include "orvikcaretstyles.h"
#include "orvikfirstpaintsource.h"
#include "orvikvimodes.h"

#include <penna/attribute.h>
#include <penna/cursor.h>
#include <penna/range.h>

#include <memory>

#include <QPoint>
#include <QWidget>

class QContextMenuEvent;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QKeyEvent;
class QMouseEvent;
class QScrollBar;
class QTimer;
class QWheelEvent;
class ZazodIconBorder;
class ZazodLayoutCache;
class ZazodRenderer;
class ZazodScrollBar;
class ZazodTextAnimation;
class ZazodTextLayout;
class ZazodView;
class ZazodViewInternalPrivate;
class ZazodViInputModeManager;

namespace Penna
{
class MovingRange;
}

class QAccessibleInterface;

class ZazodViewInternal : public QWidget, public Zazod::FirstPaintSource
{
    Q_OBJECT

    friend class ZazodView;
    friend class ZazodIconBorder;

public:
    enum DragState { noDrag, dragPending, dragActive };

    explicit ZazodViewInternal(ZazodView *view);
    ~ZazodViewInternal() override;

    ZazodView *view() const;
    ZazodRenderer *renderer() const;
    ZazodLayoutCache *cache() const;

    // The children the view places in its layout.
    ZazodIconBorder *leftBorder() const;
    ZazodScrollBar *verticalScrollBar() const;
    QScrollBar *horizontalScrollBar() const;
    QWidget *cornerWidget() const;

    // ------------------------------------------------------------ positions
    // The text cursor, a real position.
    Penna::Cursor getCursor() const;
    // The text cursor as a virtual position (visible line, column).
    Penna::Cursor getVirtualCursor() const;
    // The first shown position, a virtual one.
    Penna::Cursor startPos() const;
    int startLine() const;
    int horizontalScrollOffset() const;
    int autoCenterLines() const;
    int scrollMarginInForce() const;
    bool isCursorMadeVisible() const;

    // ------------------------------------------------------------ geometry
    int linesDisplayed() const;
    Penna::Cursor endPos() const;
    int endLine() const;
    int lineToY(int viewLine) const;
    ZazodTextLayout yToZazodTextLayout(int y) const;
    Penna::Cursor toRealCursor(const Penna::Cursor &virtualCursor) const;
    Penna::Cursor toVirtualCursor(const Penna::Cursor &realCursor) const;
    QPoint cursorToCoordinate(const Penna::Cursor &cursor, bool realCursor = true, bool includeBorder = true) const;
    QPoint cursorCoordinates(bool includeBorder = true) const;

    // ------------------------------------------------------------ scrolling
    Penna::Cursor viewLineOffset(const Penna::Cursor &virtualCursor, int offset, bool keepX = false);
    Penna::Cursor maxStartPos(bool changed = false);
    void scrollPos(Penna::Cursor &c, bool force = false, bool calledExternally = false);
    void scrollUp();
    void scrollDown();
    void setAutoCenterLines(int viewLines, bool updateView = true);
    void makeVisible(const Penna::Cursor &c, int endCol, bool force = false, bool center = false,
                     bool calledExternally = false);
    void updateCursor(const Penna::Cursor &newCursor, bool force = false, bool center = false,
                      bool calledExternally = false);

    // ------------------------------------------------------------ update cycle
    void doUpdateView(bool changed = false, int viewLinesScrolled = 0);
    void updateDirty();
    // A sideways scroll moves the painted pixels just before the next paint;
    // call this before marking a part of the area that is not whole rows.
    void applyPendingScroll();
    int maxLen(int startLine);
    bool columnScrollingPossible();
    void prepareForDynWrapChange();
    void dynWrapChanged();
    int requestedLineCount() const;

    // ------------------------------------------------------------ repaint marking
    bool tagLine(const Penna::Cursor &virtualCursor);
    bool tagLines(int start, int end, bool realLines = false);
    bool tagLines(Penna::Cursor start, Penna::Cursor end, bool realCursors = false);
    bool tagRange(const Penna::Range &range, bool realCursors);
    void tagAll();
    void paintCursor();
    void clear();

    // ------------------------------------------------------------ document edits
    void editStart();
    void editEnd(int editTagLineStart, int editTagLineEnd, bool tagFrom);
    void editSetCursor(const Penna::Cursor &cursor);

    // ------------------------------------------------------------ brackets, caret, text hints
    void updateBracketMarkAttributes();
    void updateBracketMarks();
    // Flashes the character at a position unless its line is folded away;
    // a flash still running makes room for the new one.
    void flashChar(const Penna::Cursor &position, Penna::Attribute::Ptr attribute);
    // The caret moved: the ranges that react to it and the assistive tools
    // hear of it.
    void cursorMoved();
    // The running flash, drawn over the text by the paint handler.
    ZazodTextAnimation *flash() const;
    // The bracket pair at the cursor and the marks on its two brackets.
    const Penna::MovingRange *bracketPair() const;
    const Penna::MovingRange *openingBracketMark() const;
    const Penna::MovingRange *closingBracketMark() const;
    bool textHintsOn() const;
    QTimer &textHintTimer();
    void setCaretStyle(ZazodCaretStyles::caretStyles style, bool repaint = false);
    void enableTextHints(int timeout);
    void disableTextHints();

    // The caret blink timer (running while the area has the focus).
    QTimer &caretTimer();
    QTimer &dragScrollTimer();

    // ------------------------------------------------------------ vi input mode
    bool viInputMode() const;
    ZazodViInputModeManager *getViInputModeManager();
    ZazodViInputModeManager *resetViInputModeManager();

    // The views' text areas alive now; the accessibility factory is
    // installed while there is one.
    static int liveTextAreas();

    // Shown and not painted yet: work that can wait had better come after
    // the first screen the user waits for.
    bool awaitsFirstPaint() const override;

    // ---- cursor movement and input
    // A direction along a line.
    enum Bias { left = -1, none = 0, right = 1 };

    // Movements; extend grows the selection instead of clearing it.
    void cursorPrevChar(bool extend = false);
    void cursorNextChar(bool extend = false);
    void moveChar(Bias direction, bool extend = false);
    void moveEdge(Bias direction, bool extend = false);
    void wordPrev(bool extend = false);
    void wordNext(bool extend = false);
    void home(bool extend = false);
    void end(bool extend = false);
    void cursorUp(bool extend = false);
    void cursorDown(bool extend = false);
    // Moves the cursor lines view lines down (up when negative).
    void scrollLines(int lines, bool extend);
    void pageUp(bool extend = false, bool halfPage = false);
    void pageDown(bool extend = false, bool halfPage = false);
    void top(bool extend = false);
    void bottom(bool extend = false);
    void top_home(bool extend = false);
    void bottom_end(bool extend = false);
    void topOfView(bool extend = false);
    void bottomOfView(bool extend = false);
    void cursorToMatchingBracket(bool extend = false);
    // The other bracket of the marked pair at the cursor, or invalid.
    Penna::Cursor findMatchingBracket();

    ZazodTextLayout currentLayout();
    ZazodTextLayout previousLayout();
    ZazodTextLayout nextLayout();
    int lineMaxCursorX(const ZazodTextLayout &range);
    int lineMaxCol(const ZazodTextLayout &range);

    // Grows the selection toward target (extend) or clears it.
    void updateSelection(const Penna::Cursor &target, bool extend);
    // Sets the view's selection without resetting the selection anchor.
    void setSelection(const Penna::Range &range);

    void doReturn();
    void doSmartNewline();
    void doDelete();
    void doBackspace();
    void doTabulator();
    void doTranspose();
    void doDeletePrevWord();
    void doDeleteNextWord();

    // Pointer positions: p is in text-area pixels, with withBorder in view
    // pixels (the left border included).
    void placeCursor(const QPoint &p, bool extendSelection = false, bool changeSelection = true);
    bool isTargetSelected(const QPoint &p);
    Penna::Cursor coordinatesToCursor(const QPoint &p, bool withBorder = true) const;
    void moveCursorToSelectionEdge();
    void mouseMoved();
    void doDrag();
    void fixDropEvent(QDropEvent *event);
    // The position under the pointer as last seen over the text.
    Penna::Cursor mousePosition() const;
    DragState currentDragState() const;
    int currentDragSelectionMode() const;
    Penna::Cursor currentSelectionAnchor() const;

    ZazodViModes::ViMode getCurrentViMode();
    bool eventFilter(QObject *watched, QEvent *event) override;

public Q_SLOTS:
    void updateView(bool changed = false, int viewLinesScrolled = 0);
    void slotIncFontSizes();
    void slotDecFontSizes();
    void scrollLines(int line);
    void scrollViewLines(int offset);
    void scrollAction(int action);
    void scrollNextPage();
    void scrollPrevPage();
    void scrollPrevLine();
    void scrollNextLine();
    void scrollColumns(int x);
    void viewSelectionChanged();
    void tripleClickTimeout();
    void slotRegionVisibilityChanged();
    void slotRegionBeginEndAddedRemoved(unsigned int line);
    void doDragScroll();
    void startDragScroll();
    void stopDragScroll();
    void scrollTimeout();
    void cursorTimeout();
    void textHintTimeout();

Q_SIGNALS:
    void dropEventPass(QDropEvent *event);

protected:
    void showEvent(QShowEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

public:
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    // ---- cursor movement and input
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    const std::unique_ptr<ZazodViewInternalPrivate> d;
};

// Registered with the toolkit's accessibility framework while a text area
// exists: the accessible object of a text area, none for other objects.
QAccessibleInterface *accessibleInterfaceFactory(const QString &key, QObject *object);

#endif
