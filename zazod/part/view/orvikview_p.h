#ifndef ORVIK_VIEW_P_H
#define ORVIK_VIEW_P_H

// The state of a ZazodView, kept out of its public header so that a change
// here rebuilds only the view's own sources. Owned by its view; each group
// of the view's features keeps its state in a helper object of its own. The
// helpers that only the view's sources call are members of the private class.

#include "orvikrenderer.h"
#include "orviktextfolding.h"
#include "orviktextrange.h"

#include <penna/codecompletionmodel.h>
#include <penna/range.h>

#include <memory>

#include <QList>
#include <QPointer>
#include <QSet>
#include <QVariantList>

class QAction;
class QMenu;
class QVBoxLayout;
class VSelectAction;
class ZazodBookmarks;
class ZazodCommandLineBar;
class ZazodCompletionWidget;
class ZazodDictionaryBar;
class ZazodDocument;
class ZazodGotoBar;
class ZazodMessageWidget;
class ZazodSearchBar;
class ZazodSpellCheckDialog;
class ZazodSpellingMenu;
class ZazodViEmulatedCommandBar;
class ZazodView;
class ZazodViewBar;
class ZazodViewConfig;
class ZazodViewInternal;
class ZazodWordCompletionView;

namespace Penna
{
class AnnotationModel;
}

// The view's actions, filled by the action table when they are first
// needed; null until then, and skipped. What the state rules decide before
// the actions exist is kept here, so that actions made late show it.
struct ZazodViewActionTable {
    enum class Made { No, Making, Yes };
    Made m_made = Made::No;
    // Set when the view starts going: nothing makes the actions then.
    bool m_viewGoing = false;
    // The GUI file and the bookmark actions follow the simple mode the
    // document had when the view was made.
    bool m_simpleMode = false;
    // Watches the view's widgets for the first input and the first paint.
    QObject *m_trigger = nullptr;

    // Whether the edit-action list is enabled, as the focus and vi input
    // mode last left it.
    bool m_editActionsOn = false;
    bool m_onTheFlySpellCheckChecked = false;
    // Whether Cut is enabled, as the rules that decide it last did: for a
    // document created read-only the selection rule leaves it alone.
    bool m_cutOn = false;
    bool m_dictionaryRangesShown = false;
    // The word wrap marker toggle follows the renderer's settings only from
    // their first change on.
    bool m_wordWrapMarkerFollows = false;
    // When the rules that share actions with one another last ran (0 for
    // never), so that actions made late get them in the same order.
    int m_ruleClock = 0;
    int m_selectionRuleAt = 0;
    int m_readWriteRuleAt = 0;
    int m_highlightingRuleAt = 0;

    // The search commands, on the view widget from the start: they join
    // the collection in their place when it is made.
    QAction *m_find = nullptr;
    QAction *m_findNext = nullptr;
    QAction *m_findPrev = nullptr;

    // The actions that follow the keyboard focus and vi input mode.
    QList<QAction *> m_editActions;
    QAction *m_editUndo = nullptr;
    QAction *m_editRedo = nullptr;
    QAction *m_pasteMenu = nullptr;
    QAction *m_toggleFoldingMarkers = nullptr;
    QAction *m_toggleIconBar = nullptr;
    QAction *m_toggleLineNumbers = nullptr;
    QAction *m_toggleScrollBarMarks = nullptr;
    QAction *m_toggleScrollBarMiniMap = nullptr;
    QAction *m_toggleDynWrap = nullptr;
    VSelectAction *m_setDynWrapIndicators = nullptr;
    QAction *m_toggleWWMarker = nullptr;
    QAction *m_switchCmdLine = nullptr;
    QAction *m_viInputModeAction = nullptr;
    VSelectAction *m_setEndOfLine = nullptr;
    QAction *m_addBom = nullptr;
    QAction *m_cut = nullptr;
    QAction *m_copy = nullptr;
    QAction *m_paste = nullptr;
    QAction *m_selectAll = nullptr;
    QAction *m_deSelect = nullptr;
    QAction *m_toggleBlockSelection = nullptr;
    QAction *m_toggleInsert = nullptr;
    QAction *m_toggleWriteLock = nullptr;
    QAction *m_toggleOnTheFlySpellCheck = nullptr;
};

// The bar containers and the bar widgets in them; every bar widget is made
// on first use.
struct ZazodViewBars {
    ZazodViewBar *m_bottomViewBar = nullptr;
    ZazodViewBar *m_topViewBar = nullptr;
    ZazodCommandLineBar *m_cmdLine = nullptr;
    ZazodSearchBar *m_searchBar = nullptr;
    ZazodGotoBar *m_gotoBar = nullptr;
    ZazodDictionaryBar *m_dictionaryBar = nullptr;
};

// The completion popup and the word completion of the view.
struct ZazodViewCompletion {
    ZazodCompletionWidget *m_completionWidget = nullptr;
    // Registered before the popup was made, in their order: it takes them
    // when it is made, at the first edit or completion.
    QList<QPointer<Penna::CodeCompletionModel>> m_pendingModels;
    QPointer<ZazodWordCompletionView> m_wordCompletionView;
};

// What vi input mode keeps in the view: its command bar and the settings
// last applied.
struct ZazodViewViMode {
    ZazodViEmulatedCommandBar *m_viModeEmulatedCommandBar = nullptr;
    bool m_viInputModeStealKeys = false;
    bool m_viRelativeLineNumbers = false;
};

// The view's own folding of the document, and its ranges kept across a
// reload.
struct ZazodViewFolding {
    explicit ZazodViewFolding(Zazod::TextBuffer &buffer)
        : m_textFolding(buffer)
    {
    }
    Zazod::TextFolding m_textFolding;
    QVariantList m_savedFoldingState;
};

// The message areas above and below the text and the floating ones inside
// the text area, with the layout that holds those.
struct ZazodViewMessageAreas {
    // Both made with their first message.
    ZazodMessageWidget *m_topMessageWidget = nullptr;
    ZazodMessageWidget *m_bottomMessageWidget = nullptr;
    // The last widget of the window's focus chain when the view's layout
    // reached each area's place: an area made later goes in there, and takes
    // its turn in the tab order as if it had been made with the view.
    QPointer<QWidget> m_topChainAnchor;
    QPointer<QWidget> m_bottomChainAnchor;
    // The last widget the top area was made with.
    QPointer<QWidget> m_topChainEnd;
    ZazodMessageWidget *m_floatTopMessageWidget = nullptr;
    ZazodMessageWidget *m_floatBottomMessageWidget = nullptr;
    QVBoxLayout *m_notificationLayout = nullptr;
};

class ZazodViewPrivate
{
public:
    ZazodViewPrivate(ZazodView *view, ZazodDocument *document);

    // The selection range of a new view, bound to it.
    static Zazod::TextRange *makeSelectionRange(ZazodView *view, ZazodDocument *document);

    // Gives every action of the collection the text area's shortcut scope.
    void limitShortcutsToTextArea();
    // The search commands, which sit on the view widget from its
    // construction on.
    void makeViewWidgetActions();
    bool actionsMade() const { return actions.m_made == ZazodViewActionTable::Made::Yes; }
    // Makes the actions, the GUI file and the word completion, once; then
    // gives the actions the state the view's rules left them.
    void makeActions();
    // Watches the view's widgets: the first input makes the actions, and
    // the text area's first paint makes them from the event loop.
    void watchForFirstUse();
    // The action parts of the state rules, each in one place for the rule
    // and for actions made late.
    void applyConfigToActions();
    void applySelectionToActions();
    void applyReadWriteToActions();
    void applyHighlightingToActions();
    void applyEditActionsState();
    int stampRule() { return ++actions.m_ruleClock; }
    // The rule for Cut: a writable document, and a selection or smart cut.
    bool cutAllowed() const;
    bool copyAllowed() const;
    // Follows (or stops following) a context menu's show and hide.
    void watchContextMenu(QMenu *menu, bool watch);
    // comment or toggleComment with the selection growing at both edges.
    void commentWithGrowth(int change);
    // Whether line 0's first non-space character lies in a comment.
    bool firstLineStartsInComment();
    Penna::Range currentSelection() const;
    void storeSelection(const Penna::Range &range);
    // The widget that holds the floating message areas and their layout.
    QWidget *messageTextArea();
    // The area above (top) or below the text, made on first use in its place
    // in the view's layout and in the window's focus chain.
    ZazodMessageWidget *outerMessageArea(bool top);

    ZazodView *const q;
    ZazodDocument *m_doc;
    // Set by the host; the guard clears it when the menu goes.
    QPointer<QMenu> m_contextMenu;
    bool m_delayedUpdateTriggered = false;
    int m_lineToUpdateMin = -1;
    int m_lineToUpdateMax = -1;
    int m_editSessionNumber = 0;
    int m_tagStart = -1;
    int m_tagEnd = -1;
    bool m_tagToEnd = false;
    bool m_undoAvailable = false;
    bool m_redoAvailable = false;
    bool m_editable = true;
    bool m_spellCheckOnTheFly = false;
    std::unique_ptr<ZazodRenderer> m_renderer;

    Penna::AnnotationModel *m_annotationModel = nullptr;
    ZazodViewActionTable actions;
    ZazodViewFolding folding;
    ZazodViewConfig *m_config = nullptr;
    ZazodViewInternal *m_viewInternal = nullptr;
    ZazodSpellCheckDialog *m_spell = nullptr;
    ZazodBookmarks *m_bookmarks = nullptr;
    QVBoxLayout *m_vBox = nullptr;
    bool m_startingUp = true;
    bool m_updatingDocumentConfig = false;
    ZazodViewBars bars;
    ZazodViewCompletion completion;
    ZazodViewViMode vi;
    ZazodSpellingMenu *m_spellingMenu = nullptr;
    bool m_userContextMenuSet = false;

    // The selection, bound to this view; it follows every edit.
    std::unique_ptr<Zazod::TextRange> m_selection;
    Penna::Range m_holdSelectionRange = Penna::Range::invalid();
    bool m_blockSelection = false;

    ZazodViewMessageAreas messages;

    // Used by the renderer and the layout cache.
    bool m_hasWrap = false;
    QSet<Zazod::TextRange *> m_rangesMouseIn;
    QSet<Zazod::TextRange *> m_rangesCaretIn;
};

#endif
