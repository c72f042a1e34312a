#ifndef ORVIK_VIEWINTERNAL_P_H
#define ORVIK_VIEWINTERNAL_P_H

// The state of a ZazodViewInternal, kept out of its public header so that a
// change here rebuilds only the text area's own sources. Owned by its text
// area, with the helpers that only the text area's sources call.

#include "orvikviewinternal.h"

#include "orviktextcursor.h"

#include <penna/cursor.h>
#include <penna/movingcursor.h>
#include <penna/movingrange.h>
#include <penna/range.h>

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QTime>
#include <QTimer>

class QScrollBar;
class ZazodIconBorder;
class ZazodLayoutCache;
class ZazodPendingScroll;
class ZazodScrollBar;
class ZazodTextAnimation;
class ZazodView;
class ZazodViInputModeManager;

// The marks on the bracket pair at the cursor, and where the last bracket
// flash was; owned by the text area, which deletes them.
struct ZazodViewBracketMarks {
    Penna::MovingRange *bracketRange = nullptr;
    Penna::MovingRange *bracketStartMark = nullptr;
    Penna::MovingRange *bracketEndMark = nullptr;
    Penna::MovingCursor *lastBracketFlash = nullptr;
};

// Drag and drop: whether a drag is starting, where, and the timer that
// scrolls while a drag hovers near an edge.
struct ZazodViewDragStart {
    ZazodViewInternal::DragState dragState = ZazodViewInternal::noDrag;
    QPoint dragStartPoint;
    QTimer dragEdgeTimer;
};

// Text hints: on or off, their delay and the pointer position they are
// asked for.
struct ZazodViewTextHints {
    QTimer hintDelayTimer;
    bool textHintsEnabled = false;
    int textHintDelay = 500;
    QPoint textHintPosition = QPoint(-1, -1);
};

// The input method's pre-edit text and its attributed pieces (owned).
struct ZazodViewPreedit {
    Penna::MovingRange *preeditRange = nullptr;
    QList<Penna::MovingRange *> preeditRangeChildren;
};

// Vi input mode in the text area: on or off, and the controller made on
// first use (owned).
struct ZazodViewViController {
    bool viInputModeOn = false;
    ZazodViInputModeManager *viController = nullptr;
};

class ZazodViewInternalPrivate
{
public:
    ZazodViewInternalPrivate(ZazodViewInternal *area, ZazodView *view);

    // The x of the text cursor in its view line.
    int cursorX() const;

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

    ZazodViewInternal *const q;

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

    ZazodViewBracketMarks brackets;

    ZazodViewDragStart drag;

    ZazodScrollBar *lineScrollBar = nullptr;
    QWidget *cornerBox = nullptr;

    Zazod::TextCursor startPosition;
    unsigned int requestedViewLines = 0;
    bool paintedOnce = false;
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

    QTimer selectionScrollTimer;
    QTimer caretBlinkTimer;
    ZazodViewTextHints textHints;
    ZazodViewPreedit preedit;
    ZazodViewViController vi;

    // Wheel units not yet making a whole step (120 units a step).
    int wheelRemainder = 0;
};

#endif
