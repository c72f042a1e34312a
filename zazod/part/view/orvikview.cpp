/*
 * Builds and runs one view of a document: it creates the text area, renderer, borders and bars,
 * lays them out, and passes most later calls on to them, the document or the configuration. State
 * sits in a private object, grouped by concern. Changed settings come in through updateConfig,
 * updateRendererConfig and updateDocumentConfig, which push values into the widgets, clear the
 * layout cache and repaint; they return at once while the view is starting up. Actions, the
 * completion popup and several bars are made on first use, so code that can run earlier tests for
 * null or keeps the state for later.
 */
#include "orvikview.h"
#include "orvikview_p.h"

#include "orvikbookmarks.h"
#include "orvikbuffer.h"
#include "orvikcommandlinebar.h"
#include "orvikcompletionwidget.h"
#include "orvikconfig.h"
#include "orvikdictionarybar.h"
#include "orvikdocument.h"
#include "orvikextendedattribute.h"
#include "orvikglobal.h"
#include "orvikgotobar.h"
#include "orvikhighlight.h"
#include "orvikiconborder.h"
#include "orvikkeywordcompletion.h"
#include "orvikwordcompletion.h"
#include "orvikpartpluginmanager.h"
#include "orvikmessagewidget.h"
#include "orviklayoutcache.h"
#include "orvikrendererconfig.h"
#include "orvikscriptactionmenu.h"
#include "orvikscriptmanager.h"
#include "orvikscrollbar.h"
#include "orviksearchbar.h"
#include "orvikswapfile.h"
#include "orvikspellcheckdialog.h"
#include "orvikspellingmenu.h"
#include "orviktemplatehandler.h"
#include "orvikviemulatedcommandbar.h"
#include "orviksnippetglobal.h"
#include "orvikviewbar.h"
#include "orvikviewconfig.h"
#include "orvikviewinternal.h"
#include "orvikviewinternal_p.h"
#include "orvikviinputmodemanager.h"
#include "orvikwordcompletionview.h"
#include "snippetcompletionmodel.h"

#include <penna/annotationmodel.h>
#include <penna/highlightinterface.h>
#include <penna/viewbarcontainer.h>

#include <vactioncollection.h>
#include <vcursor.h>
#include <vlocalizedstring.h>
#include <vmenu.h>
#include <vselectaction.h>
#include <vxmlguifactory.h>

#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>

namespace
{
// The host's view bar container, null when there is none.
Penna::ViewBarContainer *viewBarContainer()
{
    QObject *container = ZazodGlobal::self()->container();
    if (!container)
        return nullptr;
    // The cast gives null for a host object that does not implement the interface, so such a host
    // is treated like no host at all.
    return qobject_cast<Penna::ViewBarContainer *>(container);
}
}

// Runs from the initialiser list of the view's constructor, before its body: configuration,
// renderer and text area do not exist yet, so nothing called from here may ask the view for them.
ZazodViewPrivate::ZazodViewPrivate(ZazodView *view, ZazodDocument *document)
    : q(view)
    , m_doc(document)
    , folding(document->buffer())
    , m_selection(makeSelectionRange(view, document))
{
}

ZazodView::ZazodView(ZazodDocument *document, QWidget *parent)
    : Penna::View(parent)
    , d(new ZazodViewPrivate(this, document))
{
    // Each step uses what the ones before it made.
    d->m_config = new ZazodViewConfig(this);
    // The renderer works with this view's own folding, which the private object already holds, so
    // two views of one document can fold differently.
    d->m_renderer.reset(new ZazodRenderer(document, d->folding.m_textFolding, this));
    d->m_viewInternal = new ZazodViewInternal(this);
    d->m_spell = new ZazodSpellCheckDialog(this);
    d->m_bookmarks = new ZazodBookmarks(this, ZazodBookmarks::Position);

    // From here until it is cleared near the end, the three configuration updates return early;
    // calls that arrive in between cannot act on a half-built view.
    d->m_startingUp = true;
    d->m_updatingDocumentConfig = false;

    d->m_spellingMenu = new ZazodSpellingMenu(this);

    // Queued, so the slot runs from the event loop after the emitting code has returned, not in
    // the middle of it.
    connect(this, &ZazodView::delayedUpdateOfView, this, &ZazodView::slotDelayedUpdateOfView, Qt::QueuedConnection);

    setComponentData(ZazodGlobal::self()->componentData());

    ZazodGlobal::self()->registerView(this);

    // Bars go into the host's window when it offers a place for them.
    QWidget *bottomBarParent = nullptr;
    QWidget *topBarParent = nullptr;
    Penna::ViewBarContainer *viewBarHost = viewBarContainer();
    if (viewBarHost) {
        bottomBarParent = viewBarHost->getViewBarParent(this, Penna::ViewBarContainer::BottomBar);
        topBarParent = viewBarHost->getViewBarParent(this, Penna::ViewBarContainer::TopBar);
    }
    // The first argument tells the bar whether the host gave it a place. Without one the view
    // becomes its parent and the bar goes into the view's own column layout below.
    d->bars.m_bottomViewBar = new ZazodViewBar(bottomBarParent != nullptr, Penna::ViewBarContainer::BottomBar,
                                               bottomBarParent ? bottomBarParent : this, this);
    d->bars.m_topViewBar = new ZazodViewBar(topBarParent != nullptr, Penna::ViewBarContainer::TopBar,
                                            topBarParent ? topBarParent : this, this);

    // The rows below are filled from the border to the scroll bar. A fixed direction keeps the
    // border on the left also on a right-to-left desktop.
    setLayoutDirection(Qt::LeftToRight);
    d->m_vBox = new QVBoxLayout(this);
    d->m_vBox->setContentsMargins(0, 0, 0, 0);
    d->m_vBox->setSpacing(0);

    // The host pointer needs no test here: topBarParent can only be set in the branch that has
    // checked it. The same holds for the bottom bar further down.
    if (topBarParent)
        viewBarHost->addViewBarToLayout(this, d->bars.m_topViewBar, Penna::ViewBarContainer::TopBar);
    else
        d->m_vBox->addWidget(d->bars.m_topViewBar);

    // Escape in the bottom bar reaches the text area's shortcut handling.
    d->bars.m_bottomViewBar->installEventFilter(d->m_viewInternal);

    // The message areas come with their first message; most views never
    // show one.
    d->messages.m_topChainAnchor = window()->previousInFocusChain();

    auto *hbox = new QHBoxLayout();
    // The stretch of 100 against 0 for the other rows gives the text row the spare height when the
    // view grows.
    d->m_vBox->addLayout(hbox, 100);
    hbox->setContentsMargins(0, 0, 0, 0);
    hbox->setSpacing(0);

    // Some styles draw the frame around the contents only and keep the scroll bars outside it with
    // a gap. Border and text area then share one frame; in other styles they sit directly in the
    // row.
    QStyleOption option;
    option.initFrom(this);
    const bool frameAroundContents = style()->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents, &option, this);
    const int scrollBarSpacing = style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarSpacing, &option, this);
    if (frameAroundContents) {
        auto *frame = new QFrame(this);
        frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        auto *frameLayout = new QHBoxLayout(frame);
        frameLayout->setContentsMargins(0, 0, 0, 0);
        frameLayout->setSpacing(0);
        frameLayout->addWidget(d->m_viewInternal->leftBorder());
        frameLayout->addWidget(d->m_viewInternal);
        hbox->addWidget(frame);
        hbox->addSpacing(scrollBarSpacing);
    } else {
        hbox->addWidget(d->m_viewInternal->leftBorder());
        hbox->addWidget(d->m_viewInternal);
    }
    hbox->addWidget(d->m_viewInternal->verticalScrollBar());

    if (frameAroundContents)
        d->m_vBox->addSpacing(scrollBarSpacing);

    auto *bottomRow = new QHBoxLayout();
    d->m_vBox->addLayout(bottomRow, 0);
    bottomRow->setContentsMargins(0, 0, 0, 0);
    bottomRow->setSpacing(0);
    bottomRow->addWidget(d->m_viewInternal->horizontalScrollBar());
    bottomRow->addWidget(d->m_viewInternal->cornerWidget());

    // Qt's focus chain is a ring, so the widget before the window is the last one in the chain at
    // this moment. The result therefore depends on where in the constructor it is read.
    d->messages.m_bottomChainAnchor = window()->previousInFocusChain();

    if (bottomBarParent)
        viewBarHost->addViewBarToLayout(this, d->bars.m_bottomViewBar, Penna::ViewBarContainer::BottomBar);
    else
        d->m_vBox->addWidget(d->bars.m_bottomViewBar);

    // This layout belongs to the text area and not to the column of the view, so what is put into
    // it lies over the text, 20 pixels in from the edges, and takes no room from it.
    d->messages.m_notificationLayout = new QVBoxLayout(d->m_viewInternal);
    d->messages.m_notificationLayout->setContentsMargins(20, 20, 20, 20);

    d->m_viewInternal->updateView();

    d->m_doc->addView(this);
    // Paired with removeFirstPaintSource in the destructor, which has to run before the text area
    // is deleted.
    d->m_doc->swapFile()->addFirstPaintSource(d->m_viewInternal);
    // A range names the view it is bound to, or none for every view.
    connect(d->m_doc, &ZazodDocument::textRangeChanged, this,
            [this](Penna::View *view, int startLine, int endLine, bool rangeWithAttribute) {
                if (!view || view == this)
                    notifyAboutRangeChange(startLine, endLine, rangeWithAttribute);
            });
    d->m_editable = d->m_doc->isReadWrite();

    setFocusProxy(d->m_viewInternal);
    setFocusPolicy(Qt::StrongFocus);

    d->actions.m_simpleMode = d->m_doc->simpleMode();
    setupConnections();
    // The action table, its GUI file and the word completion are made when
    // they are first needed (makeActions): a new view paints its first
    // screen sooner. Until then the state rules keep what they decide.
    d->makeViewWidgetActions();
    connect(d->m_doc, &ZazodDocument::dictionaryRangesPresent, this,
            [this](bool present) { d->actions.m_dictionaryRangesShown = present; });
    // The focus rule that ends the editing keys' part of the table.
    if (hasFocus())
        slotGotFocus();
    else
        slotLostFocus();
    connect(this, &Penna::View::selectionChanged, this, &ZazodView::slotSelectionChanged);

    // Its actions come with the others.
    d->completion.m_wordCompletionView = new ZazodWordCompletionView(this, nullptr);

    if (ZazodPartPluginManager *plugins = ZazodPartPluginManager::self())
        plugins->addView(this);

    slotUpdateUndo();
    // Cleared before updateConfig, which would otherwise return at once and leave the border and
    // scroll bar without the configured values.
    d->m_startingUp = false;
    updateConfig();
    slotHlChanged();
    VCursor::setAutoHideCursor(d->m_viewInternal, true, false);

    if (viInputMode())
        deactivateEditActions();

    // The folding is exported while the old text is still there and imported again once the new
    // text is in.
    connect(d->m_doc, &Penna::Document::aboutToReload, this, &ZazodView::saveFoldingState);
    connect(d->m_doc, &Penna::Document::reloaded, this, &ZazodView::applyFoldingState);

    d->watchForFirstUse();
}

// QObject deletes remaining children only after this body has run. What needs a whole view,
// document or renderer while it goes is therefore deleted here by hand, in an order where users go
// before what they use.
ZazodView::~ZazodView()
{
    // Nothing that asks for the actions from here on makes them.
    d->actions.m_viewGoing = true;
    // A queued delayed update that arrives later finds nothing to do.
    d->m_delayedUpdateTriggered = false;

    // Takes the view's menus and toolbars out of the host's window while the actions behind them
    // still exist.
    if (factory())
        factory()->removeClient(this);

    // A running template gives back its ranges in one last edit, whose undo
    // notice reaches this view's actions: it goes while they are still there.
    qDeleteAll(findChildren<ZazodTemplateHandler *>(QString(), Qt::FindDirectChildrenOnly));

    // The bar's highlights are bound to this view: they go while it is whole.
    delete d->bars.m_searchBar;
    // Nulled so that hasSearchBar, searchPattern and updateRendererConfig find no bar if one of
    // the later steps calls back into the view.
    d->bars.m_searchBar = nullptr;
    // Unregisters the word model and gives back its range while the view and
    // the document are whole.
    delete d->completion.m_wordCompletionView;
    d->completion.m_wordCompletionView = nullptr;

    // Without a host the bars are children of this view and go with it. With one, the host is
    // asked to delete them, and the pointers are cleared because they would dangle from then on.
    if (Penna::ViewBarContainer *viewBarHost = viewBarContainer()) {
        viewBarHost->deleteViewBarForView(this, Penna::ViewBarContainer::BottomBar);
        d->bars.m_bottomViewBar = nullptr;
        viewBarHost->deleteViewBarForView(this, Penna::ViewBarContainer::TopBar);
        d->bars.m_topViewBar = nullptr;
    }

    if (ZazodPartPluginManager *plugins = ZazodPartPluginManager::self())
        plugins->removeView(this);
    d->m_doc->removeView(this);
    d->m_doc->swapFile()->removeFirstPaintSource(d->m_viewInternal);
    // Qt would cut this connection only in QObject's destructor, so a range changed by the
    // deletions below could still call into a half-gone view.
    disconnect(d->m_doc, &ZazodDocument::textRangeChanged, this, nullptr);

    // The text area goes first, then the renderer it measures and draws with, then the
    // configuration.
    delete d->m_viewInternal;
    d->m_viewInternal = nullptr;
    d->m_renderer.reset();
    delete d->m_config;
    d->m_config = nullptr;

    // Last: giving back the last reference deletes the editor object.
    if (ZazodGlobal::exists())
        ZazodGlobal::self()->deregisterView(this);
}

Penna::Document *ZazodView::document() const
{
    return d->m_doc;
}

// Const, yet the first call may create the action table; without that a caller would get the
// collection before those actions are in it.
VActionCollection *ZazodView::actionCollection() const
{
    d->makeActions();
    return Penna::View::actionCollection();
}

void ZazodView::aboutToUseGUI() const
{
    d->makeActions();
}

// The state the header's callers read; out of line so that the fields stay
// in the private class.
ZazodDocument *ZazodView::doc() const
{
    return d->m_doc;
}

ZazodRenderer *ZazodView::renderer() const
{
    return d->m_renderer.get();
}

// True from editStart to the matching editEnd. Sessions nest: after two starts and one end the
// count is 1 and the view is still in an edit.
bool ZazodView::isInEdit() const
{
    return d->m_editSessionNumber > 0;
}

// This and the next two getters give what the latest editEnd was told, also when it closed only an
// inner session.
int ZazodView::lastTaggedStart() const
{
    return d->m_tagStart;
}

int ZazodView::lastTaggedEnd() const
{
    return d->m_tagEnd;
}

bool ZazodView::lastTaggedToEnd() const
{
    return d->m_tagToEnd;
}

// The table is made first, because the list is part of it. The reference points into the view's
// private state and must not outlive the view.
const QList<QAction *> &ZazodView::editActions() const
{
    d->makeActions();
    return d->actions.m_editActions;
}

bool ZazodView::undoAvailable() const
{
    return d->m_undoAvailable;
}

bool ZazodView::redoAvailable() const
{
    return d->m_redoAvailable;
}

bool ZazodView::isEditable() const
{
    return d->m_editable;
}

bool ZazodView::isOnTheFlySpellCheckShown() const
{
    return d->m_spellCheckOnTheFly;
}

bool ZazodView::delayedUpdateTriggered() const
{
    return d->m_delayedUpdateTriggered;
}

int ZazodView::lineToUpdateMin() const
{
    return d->m_lineToUpdateMin;
}

int ZazodView::lineToUpdateMax() const
{
    return d->m_lineToUpdateMax;
}

bool ZazodView::isStartingUp() const
{
    return d->m_startingUp;
}

ZazodViewConfig *ZazodView::config() const
{
    return d->m_config;
}

Zazod::TextFolding &ZazodView::textFolding()
{
    return d->folding.m_textFolding;
}

const Zazod::TextFolding &ZazodView::textFolding() const
{
    return d->folding.m_textFolding;
}

ZazodViewInternal *ZazodView::viewInternal() const
{
    return d->m_viewInternal;
}

QVBoxLayout *ZazodView::mainLayout() const
{
    return d->m_vBox;
}

QVBoxLayout *ZazodView::notificationLayout() const
{
    return d->messages.m_notificationLayout;
}

ZazodBookmarks *ZazodView::bookmarks() const
{
    return d->m_bookmarks;
}

ZazodSpellCheckDialog *ZazodView::spellCheckDialog() const
{
    return d->m_spell;
}

ZazodViewBar *ZazodView::bottomViewBar() const
{
    return d->bars.m_bottomViewBar;
}

ZazodViewBar *ZazodView::topViewBar() const
{
    return d->bars.m_topViewBar;
}

bool ZazodView::hasSearchBar() const
{
    return d->bars.m_searchBar != nullptr;
}

ZazodSpellingMenu *ZazodView::spellingMenu() const
{
    return d->m_spellingMenu;
}

bool ZazodView::viInputModeStealKeys() const
{
    return d->vi.m_viInputModeStealKeys;
}

bool ZazodView::viRelativeLineNumbers() const
{
    return d->vi.m_viRelativeLineNumbers;
}

bool ZazodView::blockSelection() const
{
    return d->m_blockSelection;
}

bool ZazodView::dynWordWrap() const
{
    return d->m_hasWrap;
}

// Only sets the flag. The text area's steps before and after a wrap change are not run here;
// updateConfig is where they surround the switch.
void ZazodView::setDynWordWrapState(bool wrap)
{
    d->m_hasWrap = wrap;
}

const QSet<Zazod::TextRange *> &ZazodView::rangesMouseIn() const
{
    return d->m_rangesMouseIn;
}

const QSet<Zazod::TextRange *> &ZazodView::rangesCaretIn() const
{
    return d->m_rangesCaretIn;
}

// The old menu is unhooked before the new one is taken, so a replaced menu that lives on elsewhere
// no longer triggers this view's signals.
void ZazodView::setContextMenu(QMenu *menu)
{
    if (d->m_contextMenu)
        d->watchContextMenu(d->m_contextMenu.data(), false);
    d->m_contextMenu = menu;
    // From now on the host decides, also when it asked for no menu.
    d->m_userContextMenuSet = true;
    if (d->m_contextMenu)
        d->watchContextMenu(d->m_contextMenu.data(), true);
}

// Passes the menu's show and hide on as the view's own signals, by connecting signal to signal
// with no slot in between.
void ZazodViewPrivate::watchContextMenu(QMenu *menu, bool watch)
{
    // Never connected twice: out first, then in again.
    QObject::disconnect(menu, &QMenu::aboutToShow, q, &ZazodView::aboutToShowContextMenu);
    // Both disconnects name the exact signal and receiver, so other connections the host has made
    // to the menu stay.
    QObject::disconnect(menu, &QMenu::aboutToHide, q, &ZazodView::aboutToHideContextMenu);
    if (!watch)
        return;
    QObject::connect(menu, &QMenu::aboutToShow, q, &ZazodView::aboutToShowContextMenu);
    QObject::connect(menu, &QMenu::aboutToHide, q, &ZazodView::aboutToHideContextMenu);
}

// Returns the menu set by the host, or else looks up the popup in the window's GUI. It gives null
// when the host set none or the view is not part of a GUI.
QMenu *ZazodView::contextMenu() const
{
    d->makeActions();
    if (d->m_userContextMenuSet)
        return d->m_contextMenu.data();

    // The search needs the factory of the outermost client, so it climbs the parents to the top
    // first and does not ask the view's own factory.
    const VXMLGUIClient *client = this;
    while (client->parentClient())
        client = client->parentClient();
    VXMLGUIFactory *guiFactory = client->factory();
    if (!guiFactory)
        return nullptr;

    auto *self = const_cast<ZazodView *>(this);
    // The factory lists menu containers from the whole window; the object name picks out the
    // popup, and the first match is taken.
    const QList<QWidget *> menus = guiFactory->containers(QStringLiteral("menu"));
    for (QWidget *widget : menus) {
        auto *menu = qobject_cast<QMenu *>(widget);
        if (!menu || menu->objectName() != QLatin1String("penna_popup"))
            continue;
        // Connected once, however often the menu is asked for.
        self->d->watchContextMenu(menu, true);
        return menu;
    }
    return nullptr;
}

// Appends to the menu it is given and removes nothing, so the caller clears a reused menu first.
// For null it makes a new menu on each call; that one is a child of the view and lives until the
// view goes or the caller deletes it.
QMenu *ZazodView::defaultContextMenu(QMenu *menu) const
{
    d->makeActions();
    if (!menu)
        menu = new VMenu(const_cast<ZazodView *>(this));

    if (d->actions.m_editUndo)
        menu->addAction(d->actions.m_editUndo);
    if (d->actions.m_editRedo)
        menu->addAction(d->actions.m_editRedo);
    menu->addSeparator();
    menu->addAction(d->actions.m_cut);
    menu->addAction(d->actions.m_copy);
    menu->addAction(d->actions.m_paste);
    menu->addSeparator();
    menu->addAction(d->actions.m_selectAll);
    menu->addAction(d->actions.m_deSelect);

    // The optional entries bring their own separator, so a missing action leaves no doubled line
    // in the menu.
    if (QAction *spelling = actionCollection()->action(QStringLiteral("spelling_suggestions"))) {
        menu->addSeparator();
        menu->addAction(spelling);
    }
    if (QAction *bookmarksAction = actionCollection()->action(QStringLiteral("bookmarks"))) {
        menu->addSeparator();
        menu->addAction(bookmarksAction);
    }
    return menu;
}

// The argument has no effect; callers get true for either value.
bool ZazodView::setMouseTrackingEnabled(bool)
{
    return true;
}

void ZazodView::editStart()
{
    // The popup follows what is typed from the first edit on, to invoke
    // completion by itself: it is made before the edit reaches the buffer.
    completionWidget();
    // Counted rather than flagged, because edits can start inside one another. The text area is
    // told of each start, not just the outermost.
    ++d->m_editSessionNumber;
    d->m_viewInternal->editStart();
}

void ZazodView::editEnd(int editTagLineStart, int editTagLineEnd, bool tagFrom)
{
    // An end without a start is ignored, so the count cannot drop below zero and make a later edit
    // look closed.
    if (d->m_editSessionNumber == 0)
        return;
    --d->m_editSessionNumber;
    d->m_tagStart = editTagLineStart;
    d->m_tagEnd = editTagLineEnd;
    d->m_tagToEnd = tagFrom;
    d->m_viewInternal->editEnd(editTagLineStart, editTagLineEnd, tagFrom);
}

// Brings the view in line with the document's own settings: line ending, byte order mark, tab
// width and indentation width.
void ZazodView::updateDocumentConfig()
{
    if (d->m_startingUp)
        return;

    // Pushing the values into the selectors must not write them back.
    d->m_updatingDocumentConfig = true;
    // The selectors exist only once the action table has been made, so both are tested; the rest
    // of the update does not depend on them.
    if (d->actions.m_setEndOfLine)
        d->actions.m_setEndOfLine->setCurrentItem(d->m_doc->config()->eol());
    if (d->actions.m_addBom)
        d->actions.m_addBom->setChecked(d->m_doc->config()->bom());
    d->m_updatingDocumentConfig = false;

    ensureCursorColumnValid();

    d->m_renderer->setTabWidth(d->m_doc->config()->tabWidth());
    d->m_renderer->setIndentWidth(d->m_doc->config()->indentationWidth());

    // Tab and indentation widths move the characters of a line, so cached line layouts no longer
    // fit. They are dropped before the text is tagged and laid out again.
    d->m_viewInternal->cache()->clear();
    tagAll();
    updateView(true);
    d->m_viewInternal->leftBorder()->update();
}

void ZazodView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (d->m_doc)
        d->m_doc->setActiveView(this);
    emit focusIn(this);
}

// ---------------------------------------------------------------- view object, configuration, text area, view bars

void ZazodView::setupConnections()
{
    // No code here undoes these connections: Qt cuts them when either end is deleted.
    connect(d->m_doc, &ZazodDocument::undoChanged, this, &ZazodView::slotUpdateUndo);
    connect(d->m_doc, &Penna::Document::highlightingModeChanged, this, &ZazodView::slotHlChanged);
    connect(d->m_viewInternal, &ZazodViewInternal::dropEventPass, this, &ZazodView::dropEventPass);
    // A browser view hands dropped URLs to its host instead of inserting them.
    if (d->m_doc->isBrowserView())
        connect(this, &ZazodView::dropEventPass, this, &ZazodView::slotDropEventPass);
    connect(d->m_doc, &Plexa::ReadOnlyPart::canceled, this, &ZazodView::slotSaveCanceled);
    connect(d->m_doc, &ZazodDocument::annotationModelChanged, d->m_viewInternal->leftBorder(),
            &ZazodIconBorder::annotationModelChanged);
}

// Applies the whole view configuration, not a difference: apart from wrapping and the switch of vi
// mode, values are set again even when they are unchanged. A caller therefore need not say which
// setting has changed.
void ZazodView::updateConfig()
{
    if (d->m_startingUp)
        return;

    ZazodIconBorder *border = d->m_viewInternal->leftBorder();
    ZazodScrollBar *scrollBar = d->m_viewInternal->verticalScrollBar();

    // The text area is called once while the old wrap state still holds and once after the flag
    // has changed, since dynWordWrap reads this flag. Without a change both steps are skipped.
    if (d->m_hasWrap != d->m_config->dynWordWrap()) {
        d->m_viewInternal->prepareForDynWrapChange();
        d->m_hasWrap = d->m_config->dynWordWrap();
        d->m_viewInternal->dynWrapChanged();
    }

    border->setDynWrapIndicators(d->m_config->dynWordWrapIndicators());

    border->setLineNumbersOn(d->m_config->lineNumbers());
    border->setIconBorderOn(d->m_config->iconBar());

    scrollBar->setMarksShown(d->m_config->scrollBarMarks());
    scrollBar->update();
    scrollBar->setShowMiniMap(d->m_config->scrollBarMiniMap());
    scrollBar->setWholeDocumentMap(d->m_config->scrollBarMiniMapAll());
    scrollBar->setMapWidth(d->m_config->scrollBarMiniMapWidth());

    border->setFoldingMarkersOn(d->m_config->foldingBar());

    d->m_bookmarks->setSorting(ZazodBookmarks::Sorting(d->m_config->bookmarkSort()));
    d->m_viewInternal->setAutoCenterLines(d->m_config->autoCenterLines(), true);

    // Vi input mode owns the editing keys: switched on or off through the
    // settings (not only with its toggle) the edit actions follow.
    const bool viModeSwitched = d->m_viewInternal->d->vi.viInputModeOn != d->m_config->viInputMode();
    // Written only after the comparison above, which needs the old value, and before the edit
    // actions are switched.
    d->m_viewInternal->d->vi.viInputModeOn = d->m_config->viInputMode();
    if (viModeSwitched) {
        if (d->m_config->viInputMode())
            deactivateEditActions();
        else
            activateEditActions();
    }
    d->vi.m_viInputModeStealKeys = d->m_config->viInputModeStealKeys();
    d->vi.m_viRelativeLineNumbers = d->m_config->viRelativeLineNumbers();
    border->setViRelLineNumbersOn(d->m_config->viRelativeLineNumbers());

    d->m_spellingMenu->setVisible(d->m_doc->isOnTheFlySpellCheckingEnabled());
    d->actions.m_onTheFlySpellCheckChecked = d->m_doc->isOnTheFlySpellCheckingEnabled();

    // The editor's own models follow the settings.
    ZazodGlobal *editor = ZazodGlobal::self();
    Penna::CodeCompletionModel *wordModel = editor->wordCompletionModel();
    Penna::CodeCompletionModel *keywordModel = editor->keywordCompletionModel();
    // Both models are taken out whatever the settings say: one that was switched off is then gone,
    // and one that stays on is not entered twice. While models still wait for the popup, taking
    // out an absent one removes nothing.
    unregisterCompletionModel(wordModel);
    unregisterCompletionModel(keywordModel);
    if (d->m_config->wordCompletion())
        registerCompletionModel(wordModel);
    if (d->m_config->keywordCompletion())
        registerCompletionModel(keywordModel);
    // Never registered twice: out first, then in again.
    Penna::CodeCompletionModel *snippetModel = editor->snippetGlobal()->completionModel();
    unregisterCompletionModel(snippetModel);
    registerCompletionModel(snippetModel);

    // The toggles' checked states, the wrap indicators and the Cut and Copy
    // rules; actions made later take the same.
    d->actions.m_cutOn = d->cutAllowed();
    d->applyConfigToActions();

    // Wrapping may have changed, which makes cached line layouts useless, so the cache is cleared
    // before the text is laid out again.
    d->m_viewInternal->cache()->clear();
    tagAll();
    updateView(true);
    border->update();

    // Unfolding changes nothing while no range starts on the first line:
    // the look at its highlighting is left to the paint then.
    const bool firstLineFolds = d->m_config->foldFirstLine() || !textFolding().foldingRangesStartingOnLine(0).isEmpty();
    // Only a comment at the top of the document, such as a licence header, is folded or unfolded
    // by this setting; a first line of code stays as it is.
    if (firstLineFolds && d->firstLineStartsInComment()) {
        if (d->m_config->foldFirstLine())
            foldLine(0);
        else
            unfoldLine(0);
    }

    // Sent last, so that a listener that reads the view back finds the new state.
    emit configChanged();
}

// Applies changed colours and fonts. Parts that keep something derived from them, such as bracket
// marks, search highlights, the border's font and the scroll bar's map, are refreshed one by one
// before listeners are told.
void ZazodView::updateRendererConfig()
{
    if (d->m_startingUp)
        return;

    d->actions.m_wordWrapMarkerFollows = true;
    if (d->actions.m_toggleWWMarker)
        d->actions.m_toggleWWMarker->setChecked(d->m_renderer->config()->wordWrapMarker());

    // The attributes come first, because the marks are then drawn with them.
    d->m_viewInternal->updateBracketMarkAttributes();
    d->m_viewInternal->updateBracketMarks();

    // A search bar that does not exist yet needs nothing here, and asking through searchBar()
    // would create it.
    if (d->bars.m_searchBar)
        d->bars.m_searchBar->updateHighlightColors();

    d->m_viewInternal->cache()->clear();
    tagAll();
    d->m_viewInternal->updateView(true);

    d->m_viewInternal->leftBorder()->updateFont();
    d->m_viewInternal->leftBorder()->repaint();

    // The map is rebuilt through the timer and not here. Starting a running timer begins its wait
    // anew, so a quick series of changes ends in one rebuild.
    d->m_viewInternal->verticalScrollBar()->pixmapRebuildTimer().start();

    emit configChanged();
}

bool ZazodViewPrivate::firstLineStartsInComment()
{
    Zazod::TextLine line = m_doc->zazodTextLine(0);
    if (!line)
        return false;
    const int column = line->firstChar();
    if (column < 0)
        return false;
    ZazodHighlighting *highlighting = m_doc->buffer().highlighting();
    if (!highlighting)
        return false;
    // The number stored in the line is an index into this list, which is fetched for the schema in
    // use.
    QList<ZazodExtendedAttribute::Ptr> attributes;
    highlighting->getZazodExtendedAttributeList(m_renderer->config()->schema(), attributes);
    const int attribute = line->attribute(column);
    // The index comes from the line and the list from the highlighting, so they are checked
    // against each other; QList's at() requires an index within the list.
    if (attribute < 0 || attribute >= attributes.size())
        return false;
    return attributes.at(attribute)->defaultStyleIndex() == Penna::HighlightInterface::dsComment;
}

// Works in two steps: ranges already known to start on the line are folded, then the range the
// buffer computes for the line is added in folded state. A line where nothing can fold yields an
// invalid range and is left alone.
void ZazodView::foldLine(int line)
{
    if (line < 0)
        return;

    // Held by value, so folding a range inside the loop cannot disturb the iteration. The first
    // member of an entry is the id that foldRange expects.
    const auto startingRanges = d->folding.m_textFolding.foldingRangesStartingOnLine(line);
    for (const auto &range : startingRanges)
        d->folding.m_textFolding.foldRange(range.first);

    const Penna::Range foldingRange = d->m_doc->buffer().computeFoldingRangeForStartLine(line);
    if (foldingRange.isValid())
        d->folding.m_textFolding.newFoldingRange(foldingRange, Zazod::TextFolding::IsFolded);
}

// Opens only ranges that start on this very line. A range that starts further up and covers the
// line is not touched, so the line can stay hidden.
void ZazodView::unfoldLine(int line)
{
    if (line < 0)
        return;

    const auto startingRanges = d->folding.m_textFolding.foldingRangesStartingOnLine(line);
    for (const auto &range : startingRanges)
        d->folding.m_textFolding.unfoldRange(range.first, false);
}

void ZazodView::saveFoldingState()
{
    d->folding.m_savedFoldingState = d->folding.m_textFolding.exportFoldingRanges();
}

void ZazodView::applyFoldingState()
{
    d->folding.m_textFolding.importFoldingRanges(d->folding.m_savedFoldingState);
    // Cleared after use, so a later reload signal without a save before it does not bring back old
    // ranges.
    d->folding.m_savedFoldingState.clear();
}

// Made on the first call, kept afterwards and placed in the bottom bar, so this must not be called
// once the destructor has given that bar up. The goto and dictionary bars follow the same pattern.
ZazodCommandLineBar *ZazodView::cmdLineBar()
{
    if (!d->bars.m_cmdLine) {
        d->bars.m_cmdLine = new ZazodCommandLineBar(this, d->bars.m_bottomViewBar);
        d->bars.m_bottomViewBar->addBarWidget(d->bars.m_cmdLine);
    }
    return d->bars.m_cmdLine;
}

ZazodGotoBar *ZazodView::gotoBar()
{
    if (!d->bars.m_gotoBar) {
        d->bars.m_gotoBar = new ZazodGotoBar(this);
        d->bars.m_bottomViewBar->addBarWidget(d->bars.m_gotoBar);
    }
    return d->bars.m_gotoBar;
}

ZazodDictionaryBar *ZazodView::dictionaryBar()
{
    if (!d->bars.m_dictionaryBar) {
        d->bars.m_dictionaryBar = new ZazodDictionaryBar(this);
        d->bars.m_bottomViewBar->addBarWidget(d->bars.m_dictionaryBar);
    }
    return d->bars.m_dictionaryBar;
}

// The hint counts only on the call that creates the bar; later calls return the existing bar
// whatever they pass. Unlike the bars above, it is not added to the bottom bar here.
ZazodSearchBar *ZazodView::searchBar(bool initHintAsPower)
{
    if (!d->bars.m_searchBar)
        d->bars.m_searchBar = new ZazodSearchBar(initHintAsPower, this, ZazodGlobal::self()->viewConfig());
    return d->bars.m_searchBar;
}

// Reading the pattern does not create the bar; without one the answer is an empty string. Setting
// a pattern does create it.
QString ZazodView::searchPattern() const
{
    return d->bars.m_searchBar ? d->bars.m_searchBar->searchPattern() : QString();
}

void ZazodView::setSearchPattern(const QString &pattern)
{
    searchBar()->presetSearchPattern(pattern);
}

ZazodViEmulatedCommandBar *ZazodView::viModeEmulatedCommandBar()
{
    if (!d->vi.m_viModeEmulatedCommandBar) {
        d->vi.m_viModeEmulatedCommandBar = new ZazodViEmulatedCommandBar(this, this);
        // Hidden at first, so that asking for the bar does not yet show it.
        d->vi.m_viModeEmulatedCommandBar->hide();
    }
    return d->vi.m_viModeEmulatedCommandBar;
}

// Tests the pointer and does not call viModeEmulatedCommandBar, which would build the bar just to
// answer no.
bool ZazodView::viModeEmulatedCommandBarActive() const
{
    return d->vi.m_viModeEmulatedCommandBar && d->vi.m_viModeEmulatedCommandBar->isActive();
}

ZazodViInputModeManager *ZazodView::getViInputModeManager()
{
    return d->m_viewInternal->getViInputModeManager();
}

ZazodViInputModeManager *ZazodView::resetViInputModeManager()
{
    return d->m_viewInternal->resetViInputModeManager();
}

// Creates the popup on first use, hence the const_cast in a const method, and hands it the models
// that were registered before it existed.
ZazodCompletionWidget *ZazodView::completionWidget() const
{
    if (!d->completion.m_completionWidget) {
        d->completion.m_completionWidget = new ZazodCompletionWidget(const_cast<ZazodView *>(this));
        // The waiting list is copied and emptied before the first model is handed over. A
        // registration made during the loop goes straight to the popup, since its pointer is
        // already set, and cannot disturb the iteration.
        const QList<QPointer<Penna::CodeCompletionModel>> pending = d->completion.m_pendingModels;
        d->completion.m_pendingModels.clear();
        // The entries are guarded pointers: a model deleted while it waited reads as null and is
        // skipped.
        for (Penna::CodeCompletionModel *model : pending) {
            if (model)
                d->completion.m_completionWidget->registerCompletionModel(model);
        }
    }
    return d->completion.m_completionWidget;
}

void ZazodView::tagAll()
{
    d->m_viewInternal->tagAll();
}

void ZazodView::tagLine(const Penna::Cursor &virtualCursor)
{
    d->m_viewInternal->tagLine(virtualCursor);
}

bool ZazodView::tagLines(int start, int end, bool realLines)
{
    return d->m_viewInternal->tagLines(start, end, realLines);
}

void ZazodView::tagLines(Penna::Cursor start, Penna::Cursor end, bool realCursors)
{
    d->m_viewInternal->tagLines(start, end, realCursors);
}

// Splits the range into its ends and leaves the work to the overload for cursors.
void ZazodView::tagLines(Penna::Range range, bool realRange)
{
    tagLines(range.start(), range.end(), realRange);
}

void ZazodView::tagRange(const Penna::Range &range, bool realRange)
{
    d->m_viewInternal->tagRange(range, realRange);
}

void ZazodView::updateView(bool changed)
{
    d->m_viewInternal->updateView(changed);
    // The border is a widget of its own, so updating the text area does not repaint it; line
    // numbers and folding markers would lag behind the text.
    d->m_viewInternal->leftBorder()->update();
}

// The full update schedules the whole text area; the dirty one is the narrower path, meant for
// callers that have tagged lines before.
void ZazodView::repaintText(bool paintOnlyDirty)
{
    if (paintOnlyDirty)
        d->m_viewInternal->updateDirty();
    else
        d->m_viewInternal->update();
}

void ZazodView::clear()
{
    // An invalid range stands for no selection. The range object itself is kept and used again for
    // the next one.
    if (d->m_selection)
        d->m_selection->setRange(Penna::Range::invalid());
    d->m_viewInternal->clear();
}

void ZazodView::editSetCursor(const Penna::Cursor &cursor)
{
    d->m_viewInternal->editSetCursor(cursor);
}

void ZazodView::setCaretStyle(ZazodRenderer::caretStyles style, bool repaint)
{
    d->m_viewInternal->setCaretStyle(style, repaint);
}

int ZazodView::getEol() const
{
    return d->m_doc->config()->eol();
}

// This getter and the ones after it, down to the mini-map, ask the widgets and not the
// configuration. They tell what is in effect now, even if a setting has changed since the last
// updateConfig.
bool ZazodView::iconBorder() const
{
    return d->m_viewInternal->leftBorder()->iconBorderOn();
}

bool ZazodView::lineNumbersOn() const
{
    return d->m_viewInternal->leftBorder()->lineNumbersOn();
}

bool ZazodView::foldingMarkersOn() const
{
    return d->m_viewInternal->leftBorder()->foldingMarkersOn();
}

int ZazodView::dynWrapIndicators() const
{
    return d->m_viewInternal->leftBorder()->dynWrapIndicators();
}

bool ZazodView::scrollBarMarks() const
{
    return d->m_viewInternal->verticalScrollBar()->marksShown();
}

bool ZazodView::scrollBarMiniMap() const
{
    return d->m_viewInternal->verticalScrollBar()->miniMapShown();
}

bool ZazodView::viInputMode() const
{
    return d->m_viewInternal->viInputMode();
}

// Either area may not have been made, so each pointer is tested first. Qt's isVisible is also
// false when a parent is hidden, so a view in a background tab reports no visible message.
bool ZazodView::messageWidgetsVisible() const
{
    return (d->messages.m_topMessageWidget && d->messages.m_topMessageWidget->isVisible())
           || (d->messages.m_bottomMessageWidget && d->messages.m_bottomMessageWidget->isVisible());
}

void ZazodView::notifyMousePositionChanged(const Penna::Cursor &newPosition)
{
    emit mousePositionChanged(this, newPosition);
}

void ZazodView::slotTextInserted(Penna::View *view, const Penna::Cursor &position, const QString &text)
{
    emit textInserted(view, position, text);
}

// Listeners are told in two steps: first that the mode has changed, then which mode it is now.
void ZazodView::updateViModeBarMode()
{
    emit viewModeChanged(this);
    emit viewEditModeChanged(this, viewEditMode());
}

void ZazodView::updateViModeBarCmd()
{
    emit viewModeChanged(this);
    emit viewEditModeChanged(this, viewEditMode());
}

void ZazodView::enableTextHints(int timeout)
{
    d->m_viewInternal->enableTextHints(timeout);
}

void ZazodView::disableTextHints()
{
    d->m_viewInternal->disableTextHints();
}

void ZazodView::readSessionConfig(const VConfigGroup &config)
{
    // A line that no longer exists leaves the cursor; a column past the end
    // of its line is cut to the line's length.
    const Penna::Cursor position(config.readEntry("CursorLine", 0), config.readEntry("CursorColumn", 0));
    // Missing entries read as 0, so a session without them starts at the top of the document. The
    // two key names must stay the same as in writeSessionConfig.
    setCursorPositionInternal(position, 1, false);

    getViInputModeManager()->readSessionConfig(config);
}

void ZazodView::writeSessionConfig(VConfigGroup &config)
{
    const Penna::Cursor position = cursorPosition();
    config.writeEntry("CursorLine", position.line());
    config.writeEntry("CursorColumn", position.column());

    getViInputModeManager()->writeSessionConfig(config);
}

bool ZazodView::insertTemplateTextImplementation(const Penna::Cursor &insertPosition, const QString &templateString,
                                                 const QMap<QString, QString> &initialValues)
{
    return insertTemplateTextImplementation(insertPosition, templateString, initialValues, nullptr);
}

// Returns false only when nothing was started, for an empty template or a document that cannot be
// written. True also covers a handler that ended at once.
bool ZazodView::insertTemplateTextImplementation(const Penna::Cursor &insertPosition, const QString &templateString,
                                                 const QMap<QString, QString> &initialValues,
                                                 Penna::TemplateScript *templateScript)
{
    if (templateString.isEmpty() || !d->m_doc->isReadWrite())
        return false;
    ZazodTemplateScript *script = ZazodGlobal::self()->scriptManager()->templateScript(templateScript);
    // The handler lives on as a child of the view while its fields are
    // edited; one that has nothing to edit ends at once.
    auto *handler = new ZazodTemplateHandler(this, insertPosition, templateString, initialValues,
                                             d->m_doc->undoManager(), script);
    if (handler->hasEnded())
        delete handler;
    return true;
}

// No popup means no completion is running, so the question is answered without creating one.
// abortCompletion does the same.
bool ZazodView::isCompletionActive() const
{
    return d->completion.m_completionWidget && d->completion.m_completionWidget->isCompletionActive();
}

// If this call is the one that creates the popup, the waiting models are registered before
// completion starts, so they are already there the first time.
void ZazodView::startCompletion(const Penna::Range &word, Penna::CodeCompletionModel *model)
{
    completionWidget()->startCompletion(word, model, Penna::CodeCompletionModel::ManualInvocation);
}

void ZazodView::sendCompletionExecuted(const Penna::Cursor &position, Penna::CodeCompletionModel *model,
                                       const QModelIndex &index)
{
    emit completionExecuted(this, position, model, index);
}

void ZazodView::sendCompletionAborted()
{
    emit completionAborted(this);
}

void ZazodView::abortCompletion()
{
    if (d->completion.m_completionWidget)
        d->completion.m_completionWidget->abortCompletion();
}

void ZazodView::forceCompletion()
{
    completionWidget()->execute();
}

// Before the popup exists, models wait in the pending list in order of registration: registering
// A, B and A again leaves A, B. Null is not queued. Once there is a popup, the call goes straight
// to it.
void ZazodView::registerCompletionModel(Penna::CodeCompletionModel *model)
{
    if (d->completion.m_completionWidget) {
        d->completion.m_completionWidget->registerCompletionModel(model);
    } else if (model && !d->completion.m_pendingModels.contains(model)) {
        d->completion.m_pendingModels.append(model);
    }
}

// A model taken out while it still waits never reaches the popup, because completionWidget only
// hands over what is left in the list.
void ZazodView::unregisterCompletionModel(Penna::CodeCompletionModel *model)
{
    if (d->completion.m_completionWidget)
        d->completion.m_completionWidget->unregisterCompletionModel(model);
    else
        d->completion.m_pendingModels.removeAll(model);
}

bool ZazodView::isAutomaticInvocationEnabled() const
{
    return d->m_config->automaticCompletionInvocation();
}

void ZazodView::setAutomaticInvocationEnabled(bool enabled)
{
    d->m_config->setAutomaticCompletionInvocation(enabled);
}

namespace
{

// The keys of the configuration interface in the order configKeys lists
// them; the last two are readable and writable, but not listed.
enum class ConfigKey {
    // The values serve as indexes into configKeyNames, counted from 0, so a new key has to go into
    // the same position in both.
    IconBar,
    LineNumbers,
    DynamicWordWrap,
    BackgroundColor,
    SelectionColor,
    SearchHighlightColor,
    ReplaceHighlightColor,
    FoldingBar,
    IconBorderColor,
    FoldingMarkerColor,
    LineNumberColor,
    ModificationMarkers,
    DefaultMarkType,
    AllowMarkMenu,
    // Has to stay last: its value, 14, equals the number of names and is the loop bound in
    // configKey.
    Unknown
};

// No entry stands for Unknown, so that value must not be used as an index here.
const char *const configKeyNames[] = {
    "icon-bar",          "line-numbers",           "dynamic-word-wrap",       "background-color",
    "selection-color",   "search-highlight-color", "replace-highlight-color", "folding-bar",
    "icon-border-color", "folding-marker-color",   "line-number-color",       "modification-markers",
    "default-mark-type", "allow-mark-menu",
};

// Covers the names from icon-bar to modification-markers. A new listed key goes before
// default-mark-type and raises this number by one.
const int listedConfigKeys = 12;

// The comparison is exact and respects case: "folding-bar" matches at index 7 and gives
// FoldingBar, while "Folding-Bar" runs through the list and gives Unknown.
ConfigKey configKey(const QString &name)
{
    for (int i = 0; i < int(ConfigKey::Unknown); ++i) {
        if (name == QLatin1String(configKeyNames[i]))
            return ConfigKey(i);
    }
    return ConfigKey::Unknown;
}

} // namespace

QStringList ZazodView::configKeys() const
{
    QStringList keys;
    for (int i = 0; i < listedConfigKeys; ++i)
        keys.append(QLatin1String(configKeyNames[i]));
    return keys;
}

// Colours come from the renderer's configuration, the switches and mark type from the view's. An
// unknown key gives an invalid QVariant, which a caller can tell from false or 0.
QVariant ZazodView::configValue(const QString &key)
{
    ZazodRendererConfig *colors = d->m_renderer->config();
    switch (configKey(key)) {
    case ConfigKey::IconBar:
        return d->m_config->iconBar();
    case ConfigKey::LineNumbers:
        return d->m_config->lineNumbers();
    case ConfigKey::DynamicWordWrap:
        return d->m_config->dynWordWrap();
    case ConfigKey::BackgroundColor:
        return colors->backgroundColor();
    case ConfigKey::SelectionColor:
        return colors->selectionColor();
    case ConfigKey::SearchHighlightColor:
        return colors->searchHighlightColor();
    case ConfigKey::ReplaceHighlightColor:
        return colors->replaceHighlightColor();
    case ConfigKey::FoldingBar:
        return d->m_config->foldingBar();
    case ConfigKey::IconBorderColor:
        return colors->iconBarColor();
    case ConfigKey::FoldingMarkerColor:
        return colors->foldingColor();
    case ConfigKey::LineNumberColor:
        return colors->lineNumberColor();
    case ConfigKey::ModificationMarkers:
        return d->m_config->lineModification();
    case ConfigKey::DefaultMarkType:
        return d->m_config->defaultMarkType();
    case ConfigKey::AllowMarkMenu:
        return d->m_config->allowMarkMenu();
    case ConfigKey::Unknown:
        break;
    }
    return QVariant();
}

void ZazodView::setConfigValue(const QString &key, const QVariant &value)
{
    // The value's type chooses the keys: anything that converts to a colour
    // (colour names too) only reaches the colour keys, an exact bool the
    // switches, and a number the default mark type.
    const ConfigKey which = configKey(key);

    // Strings pass this test too, since QVariant can turn a string into a colour. The text "true"
    // for icon-bar therefore ends in this block, as an invalid colour, and never reaches the
    // switches below.
    if (value.canConvert<QColor>()) {
        const QColor color = value.value<QColor>();
        // An invalid colour would paint the area black.
        if (!color.isValid())
            return;
        ZazodRendererConfig *colors = d->m_renderer->config();
        switch (which) {
        case ConfigKey::BackgroundColor:
            colors->setBackgroundColor(color);
            break;
        case ConfigKey::SelectionColor:
            colors->setSelectionColor(color);
            break;
        case ConfigKey::SearchHighlightColor:
            colors->setSearchHighlightColor(color);
            break;
        case ConfigKey::ReplaceHighlightColor:
            colors->setReplaceHighlightColor(color);
            break;
        case ConfigKey::IconBorderColor:
            colors->setIconBarColor(color);
            break;
        case ConfigKey::FoldingMarkerColor:
            colors->setFoldingColor(color);
            break;
        case ConfigKey::LineNumberColor:
            colors->setLineNumberColor(color);
            break;
        // A valid colour for a key that takes none, such as line-numbers, is dropped silently.
        default:
            break;
        }
        return;
    }

    // Compares the stored type and not what it could convert to, so the number 1 does not turn a
    // switch on.
    if (value.type() == QVariant::Bool) {
        const bool on = value.toBool();
        switch (which) {
        case ConfigKey::IconBar:
            d->m_config->setIconBar(on);
            break;
        case ConfigKey::LineNumbers:
            d->m_config->setLineNumbers(on);
            break;
        case ConfigKey::DynamicWordWrap:
            d->m_config->setDynWordWrap(on);
            break;
        case ConfigKey::AllowMarkMenu:
            d->m_config->setAllowMarkMenu(on);
            break;
        case ConfigKey::FoldingBar:
            d->m_config->setFoldingBar(on);
            break;
        case ConfigKey::ModificationMarkers:
            d->m_config->setLineModification(on);
            break;
        default:
            break;
        }
        // Returns here even when no switch matched: a bool also converts to uint, and true for
        // default-mark-type would otherwise be stored as mark type 1.
        return;
    }

    if (value.canConvert<uint>() && which == ConfigKey::DefaultMarkType)
        d->m_config->setDefaultMarkType(value.toUInt());
}

// The border is given the old model along with the new one, so the old pointer is saved before the
// field is overwritten. Neither model is deleted here; they stay with whoever made them.
void ZazodView::setAnnotationModel(Penna::AnnotationModel *model)
{
    Penna::AnnotationModel *oldModel = d->m_annotationModel;
    d->m_annotationModel = model;
    d->m_viewInternal->leftBorder()->annotationModelChanged(oldModel, d->m_annotationModel);
}

Penna::AnnotationModel *ZazodView::annotationModel() const
{
    return d->m_annotationModel;
}

// The border holds this state alone. The view keeps no copy, so the setter and the getter below
// both go to the border and cannot disagree.
void ZazodView::setAnnotationBorderVisible(bool visible)
{
    d->m_viewInternal->leftBorder()->setAnnotationBorderOn(visible);
}

bool ZazodView::isAnnotationBorderVisible() const
{
    return d->m_viewInternal->leftBorder()->annotationBorderOn();
}
