#ifndef ORVIK_VIEW_H
#define ORVIK_VIEW_H

// The editor view on a document: its cursor and selection, its part of the
// document's edit transactions, and the delayed update of the lines of
// changed moving ranges. Owned by its document.

#include "orvikcaretstyles.h"
#include "orvikvimodes.h"

#include <memory>

#include <QList>
#include <QSet>
#include <QSharedPointer>

#include <penna/attribute.h>
#include <penna/message.h>

#include <penna/annotationviewinterface.h>
#include <penna/codecompletioninterface.h>
#include <penna/configinterface.h>
#include <penna/coordinatestocursorinterface.h>
#include <penna/cursor.h>
#include <penna/range.h>
#include <penna/sessionconfiginterface.h>
#include <penna/templateinterface2.h>
#include <penna/texthintinterface.h>
#include <penna/view.h>

class QAction;
class QDropEvent;
class QVBoxLayout;
class ZazodBookmarks;
class ZazodCommandLineBar;
class ZazodCompletionWidget;
class ZazodDictionaryBar;
class ZazodDocument;
class ZazodGotoBar;
class ZazodIconBorder;
class ZazodSearchBar;
class ZazodSpellCheckDialog;
class ZazodSpellingMenu;
class ZazodViEmulatedCommandBar;
class ZazodViewBar;
class ZazodViewConfig;
class ZazodViewInternal;
class ZazodViewPrivate;
class ZazodMessageWidget;
class ZazodRenderer;
class ZazodViInputModeManager;

namespace Zazod
{
class TextFolding;
class TextRange;
}

class ZazodView : public Penna::View,
                  public Penna::TextHintInterface,
                  public Penna::SessionConfigInterface,
                  public Penna::TemplateInterface2,
                  public Penna::CodeCompletionInterface,
                  public Penna::ConfigInterface,
                  public Penna::AnnotationViewInterface,
                  public Penna::CoordinatesToCursorInterface
{
    Q_OBJECT
    Q_INTERFACES(Penna::TextHintInterface)
    Q_INTERFACES(Penna::SessionConfigInterface)
    Q_INTERFACES(Penna::TemplateInterface)
    Q_INTERFACES(Penna::TemplateInterface2)
    Q_INTERFACES(Penna::CodeCompletionInterface)
    Q_INTERFACES(Penna::ConfigInterface)
    Q_INTERFACES(Penna::AnnotationViewInterface)
    Q_INTERFACES(Penna::CoordinatesToCursorInterface)

public:
    explicit ZazodView(ZazodDocument *document, QWidget *parent = nullptr);
    ~ZazodView() override;

    ZazodDocument *doc() const;
    // The view's line painter, with its own renderer settings.
    ZazodRenderer *renderer() const;
    // The view as the editor interface hands it out (and as moving ranges
    // bound to this view hold it).
    Penna::View *pennaView() const { return const_cast<ZazodView *>(this); }

    Penna::Document *document() const override;
    // The view's actions, made on first use: by a call here (and so by
    // action(name) and a GUI factory's merge), by its GUI document, by the
    // first input reaching the view, or from the event loop after the text
    // area's first paint. Made late, they show the view's state as if they
    // had been made with it.
    VActionCollection *actionCollection() const override;
    QString viewMode() const override;
    EditMode viewEditMode() const override;
    void setContextMenu(QMenu *menu) override;
    QMenu *contextMenu() const override;
    QMenu *defaultContextMenu(QMenu *menu = nullptr) const override;

    // Mouse tracking is always on.
    bool mouseTrackingEnabled() const override { return true; }
    bool setMouseTrackingEnabled(bool enable) override;

    // Records a pending update of the lines of a changed range; only ranges
    // with an attribute widen the span of lines to repaint.
    void notifyAboutRangeChange(int startLine, int endLine, bool rangeWithAttribute);

    // The document's outermost edit transaction: the view holds its updates
    // from editStart and tags the changed lines at editEnd.
    void editStart();
    void editEnd(int editTagLineStart, int editTagLineEnd, bool tagFrom);
    bool isInEdit() const;
    // The lines tagged for repainting by the last transaction (-1 for none);
    // with tagFrom everything from the first line down is tagged.
    int lastTaggedStart() const;
    int lastTaggedEnd() const;
    bool lastTaggedToEnd() const;

    // The actions that follow the keyboard focus and vi input mode, in the
    // order setupEditActions made them.
    const QList<QAction *> &editActions() const;

    // Whether the undo and redo commands are available now.
    bool undoAvailable() const;
    bool redoAvailable() const;
    // Whether the view lets the user edit (follows the document).
    bool isEditable() const;
    bool isOnTheFlySpellCheckShown() const;

    bool delayedUpdateTriggered() const;
    int lineToUpdateMin() const;
    int lineToUpdateMax() const;

    // ------------------------------------------------------------ view object, configuration, text area, view bars
    // Settings application, called back by the settings objects; each
    // returns at once while the view is being built.
    void updateConfig();
    void updateRendererConfig();
    bool isStartingUp() const;

    ZazodViewConfig *config() const;
    Zazod::TextFolding &textFolding();
    const Zazod::TextFolding &textFolding() const;
    ZazodViewInternal *viewInternal() const;
    QVBoxLayout *mainLayout() const;
    QVBoxLayout *notificationLayout() const;
    ZazodBookmarks *bookmarks() const;
    ZazodSpellCheckDialog *spellCheckDialog() const;
    // The cursor is bounded by line ends unless block selection is on.
    bool wrapCursor() const { return !blockSelection(); }

    ZazodViewBar *bottomViewBar() const;
    ZazodViewBar *topViewBar() const;
    // Bar widgets, each created on first use.
    ZazodCommandLineBar *cmdLineBar();
    ZazodGotoBar *gotoBar();
    ZazodDictionaryBar *dictionaryBar();
    ZazodSearchBar *searchBar(bool initHintAsPower = false);
    bool hasSearchBar() const;
    // The pattern of the search bar; empty while the view has none.
    QString searchPattern() const;
    // Creates the search bar on first use.
    void setSearchPattern(const QString &pattern);
    ZazodViEmulatedCommandBar *viModeEmulatedCommandBar();
    // Whether the vi command bar exists and is taking keys now.
    bool viModeEmulatedCommandBarActive() const;
    ZazodSpellingMenu *spellingMenu() const;
    ZazodViInputModeManager *getViInputModeManager();
    ZazodViInputModeManager *resetViInputModeManager();
    // The completion popup, made on first use.
    ZazodCompletionWidget *completionWidget() const;
    // Announce an executed item (with the start of its range before the
    // execution) and an ended completion.
    void sendCompletionExecuted(const Penna::Cursor &position, Penna::CodeCompletionModel *model,
                                const QModelIndex &index);
    void sendCompletionAborted();

    // Thin forwards to the text area.
    void tagLine(const Penna::Cursor &virtualCursor);
    void tagLines(Penna::Cursor start, Penna::Cursor end, bool realCursors = false);
    void tagLines(Penna::Range range, bool realRange = false);
    void tagRange(const Penna::Range &range, bool realRange = false);
    void editSetCursor(const Penna::Cursor &cursor);
    void setCaretStyle(ZazodCaretStyles::caretStyles style, bool repaint = false);

    // The state of the left border, the scroll bar and vi input mode.
    int getEol() const;
    bool iconBorder() const;
    bool lineNumbersOn() const;
    bool foldingMarkersOn() const;
    int dynWrapIndicators() const;
    bool scrollBarMarks() const;
    bool scrollBarMiniMap() const;
    bool viInputMode() const;
    bool viInputModeStealKeys() const;
    bool viRelativeLineNumbers() const;
    // Whether a message area above or below the text is shown now.
    bool messageWidgetsVisible() const;

    void notifyMousePositionChanged(const Penna::Cursor &newPosition);

    // Penna::TextHintInterface
    void enableTextHints(int timeout) override;
    void disableTextHints() override;
    // Penna::SessionConfigInterface
    void readSessionConfig(const VConfigGroup &config) override;
    void writeSessionConfig(VConfigGroup &config) override;
    // Penna::TemplateInterface2
    bool insertTemplateTextImplementation(const Penna::Cursor &insertPosition, const QString &templateString,
                                          const QMap<QString, QString> &initialValues) override;
    bool insertTemplateTextImplementation(const Penna::Cursor &insertPosition, const QString &templateString,
                                          const QMap<QString, QString> &initialValues,
                                          Penna::TemplateScript *templateScript) override;
    // Penna::CodeCompletionInterface
    bool isCompletionActive() const override;
    void startCompletion(const Penna::Range &word, Penna::CodeCompletionModel *model) override;
    void abortCompletion() override;
    void forceCompletion() override;
    void registerCompletionModel(Penna::CodeCompletionModel *model) override;
    void unregisterCompletionModel(Penna::CodeCompletionModel *model) override;
    bool isAutomaticInvocationEnabled() const override;
    void setAutomaticInvocationEnabled(bool enabled = true) override;
    // Penna::ConfigInterface
    QStringList configKeys() const override;
    QVariant configValue(const QString &key) override;
    void setConfigValue(const QString &key, const QVariant &value) override;
    // Penna::AnnotationViewInterface
    void setAnnotationModel(Penna::AnnotationModel *model) override;
    Penna::AnnotationModel *annotationModel() const override;
    void setAnnotationBorderVisible(bool visible) override;
    bool isAnnotationBorderVisible() const override;
    // Penna::CoordinatesToCursorInterface
    Penna::Cursor coordinatesToCursor(const QPoint &coord) const override;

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
    // The selection: no selection is the invalid range; in block mode its
    // start and end are corners of a rectangle whose columns may lie past
    // line ends.
    using Penna::View::setSelection;
    bool setSelection(const Penna::Range &selection) override;
    bool selection() const override;
    // Refreshed on each call; the reference stays valid until the next one.
    const Penna::Range &selectionRange() const override;
    QString selectionText() const override;
    bool removeSelection() override;
    bool removeSelectionText() override;
    bool setBlockSelection(bool on) override;
    bool blockSelection() const override;
    // Invalidates the selection and marks its lines; with redraw the text area
    // repaints at once, with finishedChangingSelection selectionChanged is
    // emitted. False when there was no selection.
    bool clearSelection(bool redraw = true, bool finishedChangingSelection = true);
    // Removes the selected text as one edit; a block selection leaves an
    // empty block at its left edge. False without a selection.
    bool removeSelectedText();
    // Block selection off, then the whole document selected; true.
    bool selectAll();
    // Marks the lines that differ between an old selection and the current one.
    void tagSelection(const Penna::Range &oldSelection);
    bool cursorSelected(const Penna::Cursor &cursor) const;
    bool lineSelected(int line) const;
    void selectWord(const Penna::Cursor &cursor);
    void selectLine(const Penna::Cursor &cursor);

    // The cursor belongs to the text area; these check and convert the
    // position and hand it over.
    bool setCursorPosition(Penna::Cursor position) override;
    bool setCursorPositionVisual(const Penna::Cursor &position);
    // A position whose line does not exist is refused; columns count tabs
    // as tabwidth (below 1 counts as 1).
    bool setCursorPositionInternal(const Penna::Cursor &position, uint tabwidth = 1, bool calledExternally = false);
    Penna::Cursor cursorPosition() const override;
    Penna::Cursor cursorPositionVirtual() const override;
    int virtualCursorColumn() const;
    // Without block selection: a cursor past its line's end goes to the end.
    void ensureCursorColumnValid();
    QPoint cursorToCoordinate(const Penna::Cursor &cursor) const override;
    QPoint cursorPositionCoordinates() const override;
    QString currentTextLine();
    Penna::Range visibleRange();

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
    bool dynWordWrap() const;
    void setDynWordWrapState(bool wrap);
    // Outside block mode: whether the selection runs over the end of the view
    // line that ends at the cursor (column -1 is the end of the document line).
    bool lineEndSelected(const Penna::Cursor &lineEndPos) const;
    bool lineHasSelected(int line) const;
    bool lineIsSelection(int line) const;
    // The attributed moving ranges that hold the mouse position and the
    // caret; the renderer paints their dynamic attributes of that kind.
    const QSet<Zazod::TextRange *> &rangesMouseIn() const;
    const QSet<Zazod::TextRange *> &rangesCaretIn() const;
    void setRangesIn(Penna::Attribute::ActivationType activationType, const QSet<Zazod::TextRange *> &ranges);

    // ---- cursor movement and input
    // Brings the set of ranges holding the pointer position (mouse-in) or
    // the caret (caret-in) up to date, telling entered and left ranges.
    void updateRangesIn(Penna::Attribute::ActivationType activationType);

    // Overwrite mode of the document's settings.
    bool isOverwriteMode() const;
    // The vi controller's mode (through the text area).
    ZazodViModes::ViMode getCurrentViMode();
    // Exchanges the columns of a range whose end column lies before its
    // start column; the lines stay.
    static void blockFix(Penna::Range &range);
    // Gives an action of a view's collection the context all of them have:
    // its shortcut works only while the text area (or a child of it) has the
    // focus, so that two views in one window do not make it ambiguous. Given
    // before the shortcut, the shortcut is registered once.
    static void limitToTextArea(QAction *action);

public Q_SLOTS:
    // ---- clipboard and selection
    // Pastes text, or the clipboard's text for null; automatic completion
    // stays off during the paste.
    void paste(const QString *text = nullptr);
    // Without a selection and with smart copy/cut on, the cursor line with
    // its line break; otherwise the selection.
    void cut();
    void copy() const;
    void toggleBlockSelection();

    // ---- editing commands (the document refuses them while not read-write)
    void applyWordWrap();
    void align();
    void uppercase();
    void lowercase();
    // Lower case first, then capitals, as one edit.
    void capitalize();
    void joinLines();
    void createSnippet();
    void showSnippetsDialog();
    void userInvokedCompletion();

    // ---- keys and cursor movement, forwarded to the text area
    void keyReturn();
    void smartNewline();
    void backspace();
    void deleteWordLeft();
    void keyDelete();
    void deleteWordRight();
    void transpose();
    void insertTab();
    // Left and right, and the word moves, follow the reading direction of
    // the cursor line.
    void cursorLeft();
    void shiftCursorLeft();
    void cursorRight();
    void shiftCursorRight();
    void wordLeft();
    void shiftWordLeft();
    void wordRight();
    void shiftWordRight();
    void home();
    void shiftHome();
    void end();
    void shiftEnd();
    void up();
    void shiftUp();
    void down();
    void shiftDown();
    void scrollUp();
    void scrollDown();
    void topOfView();
    void shiftTopOfView();
    void bottomOfView();
    void shiftBottomOfView();
    void pageUp();
    void shiftPageUp();
    void pageDown();
    void shiftPageDown();
    void top();
    void shiftTop();
    void bottom();
    void shiftBottom();
    void toMatchingBracket();
    void shiftToMatchingBracket();

    // ---- navigation, bars and search
    // To column 0 of the nearest modified or saved line above or below.
    void toPrevModifiedLine();
    void toNextModifiedLine();
    void gotoLine();
    void changeDictionary();
    // The search bar in its incremental (find) or power (replace) form,
    // shown in the bottom bar and focused.
    void find();
    void replace();
    // Search with the search bar's settings without showing it.
    void findNext();
    void findPrevious();
    void findSelectedForwards();
    void findSelectedBackwards();
    // The classic command line, with the selected lines as its range.
    void switchToCmdLine();
    void showViModeEmulatedCommandBar();

    // ---- settings switches (written to the settings objects; the view
    // follows through its configuration application)
    void setFoldingMarkersOn(bool enable);
    void toggleFoldingMarkers();
    void setIconBorder(bool enable);
    void toggleIconBorder();
    void setLineNumbersOn(bool enable);
    void toggleLineNumbersOn();
    void setScrollBarMarks(bool enable);
    void toggleScrollBarMarks();
    void setScrollBarMiniMap(bool enable);
    void toggleScrollBarMiniMap();
    void setScrollBarMiniMapAll(bool enable);
    void toggleScrollBarMiniMapAll();
    void setScrollBarMiniMapWidth(int width);
    void toggleDynWordWrap();
    // 0 off, 1 follow line numbers, 2 always on.
    void setDynWrapIndicators(int mode);
    void toggleWWMarker();

    // ---- other state
    void toggleInsert();
    void toggleViInputMode();
    void toggleWriteLock();
    // 0 Unix, 1 Windows/DOS, 2 Macintosh; a change marks the document
    // modified. Both are ignored while the document is not read-write.
    void setEol(int eol);
    void setAddBom(bool enabled);
    void reloadFile();
    void toggleOnTheFlySpellCheck(bool on);
    void slotConfigDialog();

    // ---- folding
    // Folds every top-level range that can be folded, line by line.
    void slotFoldToplevelNodes();
    void slotCollapseLocal();
    void slotExpandLocal();
    void slotCollapseLevel();
    void slotExpandLevel();

    // ---- reactions
    void aboutToShowContextMenu();
    void aboutToHideContextMenu();
    // A drop of URLs into a browser view asks the host to open the first.
    void slotDropEventPass(QDropEvent *event);
    void slotSaveCanceled(const QString &error);

    // Indentation of the selected lines, or of the cursor line: one level
    // in, one level out, or cleaned to the document's tab settings.
    void indent();
    void unIndent();
    void cleanIndent();
    // Comment markers for the cursor position or the selection.
    void comment();
    void uncomment();
    void toggleComment();
    // Removes the selected lines, or the cursor line without a selection.
    void killLine();

    // The edit actions follow the focus; vi input mode switches them off.
    void activateEditActions();
    void deactivateEditActions();

    // The state rules of the actions: selection, read-write state, undo
    // counts, clipboard history, comment markers and folding markers.
    void slotSelectionChanged();
    void slotUpdateUndo();
    void slotReadWriteChanged();
    void slotClipboardHistoryChanged();
    void updateFoldingConfig();
    void updateDocumentConfig();
    void reflectOnTheFlySpellCheckStatus(bool enabled);

    // view object, configuration, text area, view bars
    void slotTextInserted(Penna::View *view, const Penna::Cursor &position, const QString &text);
    void updateViModeBarMode();
    void updateViModeBarCmd();
    void foldLine(int line);
    void unfoldLine(int line);
    void slotHlChanged();
    void saveFoldingState();
    void applyFoldingState();

    // selection and cursor interface
    // The text area got or lost the focus: the edit actions follow (unless
    // vi input mode owns the keys) and focusIn or focusOut is emitted.
    void slotGotFocus();
    void slotLostFocus();

Q_SIGNALS:
    void delayedUpdateOfView();
    // view object, configuration, text area, view bars
    void configChanged();
    void completionExecuted(Penna::View *view, const Penna::Cursor &position, Penna::CodeCompletionModel *model,
                            const QModelIndex &index);
    void completionAborted(Penna::View *view);
    void needTextHint(const Penna::Cursor &position, QString &text) override;
    void annotationContextMenuAboutToShow(Penna::View *view, QMenu *menu, int line) override;
    void annotationActivated(Penna::View *view, int line) override;
    void annotationBorderVisibilityChanged(Penna::View *view, bool visible) override;
    void navigateLeft();
    void navigateRight();
    void navigateUp();
    void navigateDown();
    void navigateAccept();
    void navigateBack();
    void dropEventPass(QDropEvent *event);
    // The visible part of the document moved, or the text area was resized.
    void displayRangeChanged(ZazodView *view);
    void verticalScrollPositionChanged(ZazodView *view, const Penna::Cursor &newPos);
    void horizontalScrollPositionChanged(ZazodView *view);

protected:
    // The GUI file is named with the actions.
    void aboutToUseGUI() const override;
    void focusInEvent(QFocusEvent *event) override;
    // With a browser extension, the host builds and shows the menu.
    void contextMenuEvent(QContextMenuEvent *event) override;

private Q_SLOTS:
    void slotDelayedUpdateOfView();

private:
    // The action table, built once when it is first needed; setupActions
    // ends with the other two.
    void setupActions();
    void setupEditActions();
    void setupCodeFolding();
    void setupConnections();

    friend class ZazodViewPrivate;
    const std::unique_ptr<ZazodViewPrivate> d;
};

#endif
