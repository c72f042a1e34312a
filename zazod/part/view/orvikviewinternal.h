#ifndef ORVIK_VIEWINTERNAL_H
#define ORVIK_VIEWINTERNAL_H

// The text area of an editor view: the widget that shows the document
// through the view's renderer and its own layout cache, scrolls by view
// lines, keeps the cursor visible and takes the view's input. It makes the
// scroll bars, the corner box and the left border, which the view places in
// its layout. Created by its view, which it lives and dies with.

#include "orvikrenderer.h"
#include "orviktextcursor.h"
#include "orvikviinputmodemanager.h"

#include <penna/attribute.h>
#include <penna/cursor.h>
#include <penna/movingcursor.h>
#include <penna/movingrange.h>
#include <penna/range.h>

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QTime>
#include <QTimer>
#include <QWidget>

class QContextMenuEvent;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QKeyEvent;
class QMouseEvent;
class QScrollBar;
class QWheelEvent;
class ZazodIconBorder;
class ZazodLayoutCache;
class ZazodScrollBar;
class ZazodTextAnimation;
class ZazodTextLayout;
class ZazodView;
class ZazodPendingScroll;

class QAccessibleInterface;

class ZazodViewInternal : public QWidget
{
    Q_OBJECT

    friend class ZazodView;
    friend class ZazodIconBorder;
    friend class ZazodScrollBar;
    friend class ZazodViewAccessible;

public:
    enum DragState { noDrag, dragPending, dragActive };

    explicit ZazodViewInternal(ZazodView *view);
    ~ZazodViewInternal() override;

    ZazodView *view() const { return m_view; }
    ZazodRenderer *renderer() const;
    ZazodLayoutCache *cache() const { return lineLayoutCache; }

    // The children the view places in its layout.
    ZazodIconBorder *leftBorder() const { return iconBorder; }
    ZazodScrollBar *verticalScrollBar() const { return lineScrollBar; }
    QScrollBar *horizontalScrollBar() const { return columnScrollBar; }
    QWidget *cornerWidget() const { return cornerBox; }

    // ------------------------------------------------------------ positions
    // The text cursor, a real position.
    Penna::Cursor getCursor() const { return textCursor.toCursor(); }
    // The text cursor as a virtual position (visible line, column).
    Penna::Cursor getVirtualCursor() const { return visualCursor; }
    // The first shown position, a virtual one.
    Penna::Cursor startPos() const { return startPosition.toCursor(); }
    int startLine() const { return startPosition.line(); }
    int horizontalScrollOffset() const { return horizontalOffset; }
    int autoCenterLines() const { return autoCenterLineCount; }
    int scrollMarginInForce() const { return scrollMargin; }
    bool isCursorMadeVisible() const { return cursorMadeVisible; }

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
    int requestedLineCount() const { return int(requestedViewLines); }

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
    const Penna::MovingRange *bracketPair() const { return bracketRange; }
    const Penna::MovingRange *openingBracketMark() const { return bracketStartMark; }
    const Penna::MovingRange *closingBracketMark() const { return bracketEndMark; }
    bool textHintsOn() const { return textHintsEnabled; }
    QTimer &textHintTimer() { return hintDelayTimer; }
    void setCaretStyle(ZazodRenderer::caretStyles style, bool repaint = false);
    void enableTextHints(int timeout);
    void disableTextHints();

    // The caret blink timer (running while the area has the focus).
    QTimer &caretTimer() { return caretBlinkTimer; }
    QTimer &dragScrollTimer() { return dragEdgeTimer; }

    // ------------------------------------------------------------ vi input mode
    bool viInputMode() const { return viInputModeOn; }
    ZazodViInputModeManager *getViInputModeManager();
    ZazodViInputModeManager *resetViInputModeManager();

    // The views' text areas alive now; the accessibility factory is
    // installed while there is one.
    static int liveTextAreas();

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
    Penna::Cursor mousePosition() const { return pointerPosition; }
    DragState currentDragState() const { return dragState; }
    int currentDragSelectionMode() const { return dragSelectionMode; }
    Penna::Cursor currentSelectionAnchor() const { return selectionAnchor; }

    ZazodViInputModeManager::ViMode getCurrentViMode();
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
    // The x of the text cursor in its view line.
    int cursorX() const;

    int editSessionDepth = 0;
    Penna::Cursor editStartCursor;
    Penna::Range editStartSelection;

    ZazodView *m_view;
    ZazodIconBorder *iconBorder = nullptr;

    int pointerX = 0;
    int pointerY = 0;
    int autoScrollX = 0;
    int autoScrollY = 0;
    Qt::CursorShape pointerShape = Qt::IBeamCursor;

    Zazod::TextCursor textCursor;
    Penna::Cursor pointerPosition;
    Penna::Cursor visualCursor = Penna::Cursor(0, 0);

    bool tripleClickPossible = false;
    bool completionRowExpanded = false;
    QTime altPressTime;

    Penna::MovingRange *bracketRange = nullptr;
    Penna::MovingRange *bracketStartMark = nullptr;
    Penna::MovingRange *bracketEndMark = nullptr;
    Penna::MovingCursor *lastBracketFlash = nullptr;

    DragState dragState = noDrag;
    QPoint dragStartPoint;

    ZazodScrollBar *lineScrollBar = nullptr;
    QWidget *cornerBox = nullptr;

    Zazod::TextCursor startPosition;
    unsigned int requestedViewLines = 0;
    bool cursorMadeVisible = false;
    bool shiftHeld = false;
    int autoCenterLineCount = 0;
    int scrollMargin = 0;

    QScrollBar *columnScrollBar = nullptr;
    int horizontalOffset = 0;

    bool userChangedSelection = false;
    Penna::Cursor selectionAnchor = Penna::Cursor::invalid();
    unsigned int dragSelectionMode = 0;
    Penna::Range clickSelection = Penna::Range::invalid();

    ZazodLayoutCache *lineLayoutCache = nullptr;
    ZazodPendingScroll *pendingScroll = nullptr;

    bool keepStickyX = false;
    int stickyX = 0;
    int viewLineBeforeWrapChange = -1;
    Penna::Cursor maxStartCache = Penna::Cursor(-1, -1);

    // The running flash animation; it clears itself when the animation dies.
    QPointer<ZazodTextAnimation> runningFlash;

    QTimer dragEdgeTimer;
    QTimer selectionScrollTimer;
    QTimer caretBlinkTimer;
    QTimer hintDelayTimer;
    bool textHintsEnabled = false;
    int textHintDelay = 500;
    QPoint textHintPosition = QPoint(-1, -1);

    Penna::MovingRange *preeditRange = nullptr;
    QList<Penna::MovingRange *> preeditRangeChildren;

    bool viInputModeOn = false;
    ZazodViInputModeManager *viController = nullptr;

    // ---- cursor movement and input
    bool isWordCharacter(QChar c) const;
    QChar characterAt(int line, int column) const;
    void growSelection(Penna::Cursor target);
    // Puts the cursor on the screen row viewLine below start, at stickyX.
    void moveToScreenRow(const Penna::Cursor &start, int viewLine, bool extend);
    void deleteWord(bool backwards);
    void copySelectionToSelectionClipboard();
    // A copy of a key event for the view, delivered after this one.
    void postKeyToView(const QKeyEvent *event);
    bool isOwnDrag(const QDropEvent *event) const;
    // Every drop, taken or not, ends the drag and its edge scrolling.
    void endDrop();
    // Wheel units not yet making a whole step (120 units a step).
    int wheelRemainder = 0;
};

// Registered with the toolkit's accessibility framework while a text area
// exists: the accessible object of a text area, none for other objects.
QAccessibleInterface *accessibleInterfaceFactory(const QString &key, QObject *object);

#endif
