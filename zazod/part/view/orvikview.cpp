#include "orvikview.h"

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
#include "orvikspellcheckdialog.h"
#include "orvikspellingmenu.h"
#include "orviktemplatehandler.h"
#include "orvikviemulatedcommandbar.h"
#include "orviksnippetglobal.h"
#include "orvikviewbar.h"
#include "orvikviewconfig.h"
#include "orvikviewinternal.h"
#include "orvikviinputmodemanager.h"
#include "orvikwordcompletionview.h"
#include "snippetcompletionmodel.h"

#include <penna/annotationmodel.h>
#include <penna/highlightinterface.h>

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


ZazodView::ZazodView(ZazodDocument *document, QWidget *parent)
    : Penna::View(parent)
    , m_doc(document)
    , m_textFolding(document->buffer())
{
    // Each step uses what the ones before it made.
    m_config = new ZazodViewConfig(this);
    m_renderer.reset(new ZazodRenderer(document, m_textFolding, this));
    m_viewInternal = new ZazodViewInternal(this);
    m_spell = new ZazodSpellCheckDialog(this);
    m_bookmarks = new ZazodBookmarks(this, ZazodBookmarks::Position);

    m_startingUp = true;
    m_updatingDocumentConfig = false;

    m_spellingMenu = new ZazodSpellingMenu(this);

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
    m_bottomViewBar = new ZazodViewBar(bottomBarParent != nullptr, Penna::ViewBarContainer::BottomBar,
                                       bottomBarParent ? bottomBarParent : this, this);
    m_topViewBar = new ZazodViewBar(topBarParent != nullptr, Penna::ViewBarContainer::TopBar,
                                    topBarParent ? topBarParent : this, this);

    setLayoutDirection(Qt::LeftToRight);
    m_vBox = new QVBoxLayout(this);
    m_vBox->setContentsMargins(0, 0, 0, 0);
    m_vBox->setSpacing(0);

    if (topBarParent)
        viewBarHost->addViewBarToLayout(this, m_topViewBar, Penna::ViewBarContainer::TopBar);
    else
        m_vBox->addWidget(m_topViewBar);

    // Escape in the bottom bar reaches the text area's shortcut handling.
    m_bottomViewBar->installEventFilter(m_viewInternal);

    m_topMessageWidget = createMessageWidget(this, false);
    m_vBox->addWidget(m_topMessageWidget);
    m_topMessageWidget->hide();

    auto *hbox = new QHBoxLayout();
    m_vBox->addLayout(hbox, 100);
    hbox->setContentsMargins(0, 0, 0, 0);
    hbox->setSpacing(0);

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
        frameLayout->addWidget(m_viewInternal->leftBorder());
        frameLayout->addWidget(m_viewInternal);
        hbox->addWidget(frame);
        hbox->addSpacing(scrollBarSpacing);
    } else {
        hbox->addWidget(m_viewInternal->leftBorder());
        hbox->addWidget(m_viewInternal);
    }
    hbox->addWidget(m_viewInternal->verticalScrollBar());

    if (frameAroundContents)
        m_vBox->addSpacing(scrollBarSpacing);

    auto *bottomRow = new QHBoxLayout();
    m_vBox->addLayout(bottomRow, 0);
    bottomRow->setContentsMargins(0, 0, 0, 0);
    bottomRow->setSpacing(0);
    bottomRow->addWidget(m_viewInternal->horizontalScrollBar());
    bottomRow->addWidget(m_viewInternal->cornerWidget());

    m_bottomMessageWidget = createMessageWidget(this, false);
    m_vBox->addWidget(m_bottomMessageWidget);
    m_bottomMessageWidget->hide();

    if (bottomBarParent)
        viewBarHost->addViewBarToLayout(this, m_bottomViewBar, Penna::ViewBarContainer::BottomBar);
    else
        m_vBox->addWidget(m_bottomViewBar);

    m_notificationLayout = new QVBoxLayout(m_viewInternal);
    m_notificationLayout->setContentsMargins(20, 20, 20, 20);

    m_viewInternal->updateView();

    m_doc->addView(this);
    m_editable = m_doc->isReadWrite();

    setFocusProxy(m_viewInternal);
    setFocusPolicy(Qt::StrongFocus);

    setXMLFile(m_doc->simpleMode() ? QStringLiteral("orvikpartsimpleui.rc") : QStringLiteral("orvikpartui.rc"), false,
               true);

    setupConnections();
    setupActions();

    m_wordCompletionView = new ZazodWordCompletionView(this, actionCollection());
    // The word completion's shortcuts too: with two views in one window they
    // would otherwise be ambiguous and neither would fire.
    limitShortcutsToTextArea();

    if (ZazodPartPluginManager *plugins = ZazodPartPluginManager::self())
        plugins->addView(this);

    slotUpdateUndo();
    m_startingUp = false;
    updateConfig();
    slotHlChanged();
    VCursor::setAutoHideCursor(m_viewInternal, true, false);

    if (viInputMode())
        deactivateEditActions();

    // The cursor moves reach the message areas through createMessageWidget.
    connect(this, &ZazodView::displayRangeChanged, m_topMessageWidget, &ZazodMessageWidget::startAutoHideTimer);
    connect(this, &ZazodView::displayRangeChanged, m_bottomMessageWidget, &ZazodMessageWidget::startAutoHideTimer);
    connect(m_doc, &Penna::Document::aboutToReload, this, &ZazodView::saveFoldingState);
    connect(m_doc, &Penna::Document::reloaded, this, &ZazodView::applyFoldingState);
}

ZazodView::~ZazodView()
{
    // A queued delayed update that arrives later finds nothing to do.
    m_delayedUpdateTriggered = false;

    if (factory())
        factory()->removeClient(this);

    // A running template gives back its ranges in one last edit, whose undo
    // notice reaches this view's actions: it goes while they are still there.
    qDeleteAll(findChildren<ZazodTemplateHandler *>(QString(), Qt::FindDirectChildrenOnly));

    // The bar's highlights are bound to this view: they go while it is whole.
    delete m_searchBar;
    m_searchBar = nullptr;
    // Unregisters the word model and gives back its range while the view and
    // the document are whole.
    delete m_wordCompletionView;
    m_wordCompletionView = nullptr;

    if (Penna::ViewBarContainer *viewBarHost = viewBarContainer()) {
        viewBarHost->deleteViewBarForView(this, Penna::ViewBarContainer::BottomBar);
        m_bottomViewBar = nullptr;
        viewBarHost->deleteViewBarForView(this, Penna::ViewBarContainer::TopBar);
        m_topViewBar = nullptr;
    }

    if (ZazodPartPluginManager *plugins = ZazodPartPluginManager::self())
        plugins->removeView(this);
    m_doc->removeView(this);

    delete m_viewInternal;
    m_viewInternal = nullptr;
    m_renderer.reset();
    delete m_config;
    m_config = nullptr;

    // Last: giving back the last reference deletes the editor object.
    if (ZazodGlobal::exists())
        ZazodGlobal::self()->deregisterView(this);
}

Penna::Document *ZazodView::document() const
{
    return m_doc;
}

void ZazodView::setContextMenu(QMenu *menu)
{
    if (m_contextMenu)
        watchContextMenu(m_contextMenu.data(), false);
    m_contextMenu = menu;
    // From now on the host decides, also when it asked for no menu.
    m_userContextMenuSet = true;
    if (m_contextMenu)
        watchContextMenu(m_contextMenu.data(), true);
}

void ZazodView::watchContextMenu(QMenu *menu, bool watch)
{
    // Never connected twice: out first, then in again.
    disconnect(menu, &QMenu::aboutToShow, this, &ZazodView::aboutToShowContextMenu);
    disconnect(menu, &QMenu::aboutToHide, this, &ZazodView::aboutToHideContextMenu);
    if (!watch)
        return;
    connect(menu, &QMenu::aboutToShow, this, &ZazodView::aboutToShowContextMenu);
    connect(menu, &QMenu::aboutToHide, this, &ZazodView::aboutToHideContextMenu);
}

QMenu *ZazodView::contextMenu() const
{
    if (m_userContextMenuSet)
        return m_contextMenu.data();

    const VXMLGUIClient *client = this;
    while (client->parentClient())
        client = client->parentClient();
    VXMLGUIFactory *guiFactory = client->factory();
    if (!guiFactory)
        return nullptr;

    auto *self = const_cast<ZazodView *>(this);
    const QList<QWidget *> menus = guiFactory->containers(QStringLiteral("menu"));
    for (QWidget *widget : menus) {
        auto *menu = qobject_cast<QMenu *>(widget);
        if (!menu || menu->objectName() != QLatin1String("penna_popup"))
            continue;
        // Connected once, however often the menu is asked for.
        self->watchContextMenu(menu, true);
        return menu;
    }
    return nullptr;
}

QMenu *ZazodView::defaultContextMenu(QMenu *menu) const
{
    if (!menu)
        menu = new VMenu(const_cast<ZazodView *>(this));

    if (m_editUndo)
        menu->addAction(m_editUndo);
    if (m_editRedo)
        menu->addAction(m_editRedo);
    menu->addSeparator();
    menu->addAction(m_cut);
    menu->addAction(m_copy);
    menu->addAction(m_paste);
    menu->addSeparator();
    menu->addAction(m_selectAll);
    menu->addAction(m_deSelect);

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

bool ZazodView::setMouseTrackingEnabled(bool)
{
    return true;
}

void ZazodView::editStart()
{
    ++m_editSessionNumber;
    m_viewInternal->editStart();
}

void ZazodView::editEnd(int editTagLineStart, int editTagLineEnd, bool tagFrom)
{
    if (m_editSessionNumber == 0)
        return;
    --m_editSessionNumber;
    m_tagStart = editTagLineStart;
    m_tagEnd = editTagLineEnd;
    m_tagToEnd = tagFrom;
    m_viewInternal->editEnd(editTagLineStart, editTagLineEnd, tagFrom);
}

void ZazodView::updateDocumentConfig()
{
    if (m_startingUp)
        return;

    // Pushing the values into the selectors must not write them back.
    m_updatingDocumentConfig = true;
    if (m_setEndOfLine)
        m_setEndOfLine->setCurrentItem(m_doc->config()->eol());
    if (m_addBom)
        m_addBom->setChecked(m_doc->config()->bom());
    m_updatingDocumentConfig = false;

    ensureCursorColumnValid();

    m_renderer->setTabWidth(m_doc->config()->tabWidth());
    m_renderer->setIndentWidth(m_doc->config()->indentationWidth());

    m_viewInternal->cache()->clear();
    tagAll();
    updateView(true);
    m_viewInternal->leftBorder()->update();
}

void ZazodView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (m_doc)
        m_doc->setActiveView(this);
    emit focusIn(this);
}

// ---------------------------------------------------------------- view object, configuration, text area, view bars

Penna::ViewBarContainer *ZazodView::viewBarContainer()
{
    QObject *container = ZazodGlobal::self()->container();
    if (!container)
        return nullptr;
    return qobject_cast<Penna::ViewBarContainer *>(container);
}

void ZazodView::setupConnections()
{
    connect(m_doc, &ZazodDocument::undoChanged, this, &ZazodView::slotUpdateUndo);
    connect(m_doc, &Penna::Document::highlightingModeChanged, this, &ZazodView::slotHlChanged);
    connect(m_viewInternal, &ZazodViewInternal::dropEventPass, this, &ZazodView::dropEventPass);
    // A browser view hands dropped URLs to its host instead of inserting them.
    if (m_doc->isBrowserView())
        connect(this, &ZazodView::dropEventPass, this, &ZazodView::slotDropEventPass);
    connect(m_doc, &Plexa::ReadOnlyPart::canceled, this, &ZazodView::slotSaveCanceled);
    connect(m_doc, &ZazodDocument::annotationModelChanged, m_viewInternal->leftBorder(),
            &ZazodIconBorder::annotationModelChanged);
}

void ZazodView::updateConfig()
{
    if (m_startingUp)
        return;

    ZazodIconBorder *border = m_viewInternal->leftBorder();
    ZazodScrollBar *scrollBar = m_viewInternal->verticalScrollBar();

    if (m_hasWrap != m_config->dynWordWrap()) {
        m_viewInternal->prepareForDynWrapChange();
        m_hasWrap = m_config->dynWordWrap();
        m_viewInternal->dynWrapChanged();
        if (m_setDynWrapIndicators)
            m_setDynWrapIndicators->setEnabled(m_config->dynWordWrap());
        if (m_toggleDynWrap)
            m_toggleDynWrap->setChecked(m_config->dynWordWrap());
    }

    border->setDynWrapIndicators(m_config->dynWordWrapIndicators());
    if (m_setDynWrapIndicators)
        m_setDynWrapIndicators->setCurrentItem(m_config->dynWordWrapIndicators());

    border->setLineNumbersOn(m_config->lineNumbers());
    if (m_toggleLineNumbers)
        m_toggleLineNumbers->setChecked(m_config->lineNumbers());
    border->setIconBorderOn(m_config->iconBar());
    if (m_toggleIconBar)
        m_toggleIconBar->setChecked(m_config->iconBar());

    scrollBar->setMarksShown(m_config->scrollBarMarks());
    scrollBar->update();
    if (m_toggleScrollBarMarks)
        m_toggleScrollBarMarks->setChecked(m_config->scrollBarMarks());
    scrollBar->setShowMiniMap(m_config->scrollBarMiniMap());
    if (m_toggleScrollBarMiniMap)
        m_toggleScrollBarMiniMap->setChecked(m_config->scrollBarMiniMap());
    scrollBar->setWholeDocumentMap(m_config->scrollBarMiniMapAll());
    scrollBar->setMapWidth(m_config->scrollBarMiniMapWidth());

    if (m_toggleBlockSelection)
        m_toggleBlockSelection->setChecked(blockSelection());
    if (m_toggleInsert)
        m_toggleInsert->setChecked(m_doc->config()->ovr());
    if (m_viInputModeAction)
        m_viInputModeAction->setChecked(m_config->viInputMode());

    border->setFoldingMarkersOn(m_config->foldingBar());
    if (m_toggleFoldingMarkers)
        m_toggleFoldingMarkers->setChecked(m_config->foldingBar());

    m_bookmarks->setSorting(ZazodBookmarks::Sorting(m_config->bookmarkSort()));
    m_viewInternal->setAutoCenterLines(m_config->autoCenterLines(), true);

    // Vi input mode owns the editing keys: switched on or off through the
    // settings (not only with its toggle) the edit actions follow.
    const bool viModeSwitched = m_viewInternal->viInputModeOn != m_config->viInputMode();
    m_viewInternal->viInputModeOn = m_config->viInputMode();
    if (viModeSwitched) {
        if (m_config->viInputMode())
            deactivateEditActions();
        else
            activateEditActions();
    }
    m_viInputModeStealKeys = m_config->viInputModeStealKeys();
    m_viRelativeLineNumbers = m_config->viRelativeLineNumbers();
    border->setViRelLineNumbersOn(m_config->viRelativeLineNumbers());

    m_spellingMenu->setVisible(m_doc->isOnTheFlySpellCheckingEnabled());
    if (m_toggleOnTheFlySpellCheck)
        m_toggleOnTheFlySpellCheck->setChecked(m_doc->isOnTheFlySpellCheckingEnabled());

    // The editor's own models follow the settings.
    ZazodGlobal *editor = ZazodGlobal::self();
    Penna::CodeCompletionModel *wordModel = editor->wordCompletionModel();
    Penna::CodeCompletionModel *keywordModel = editor->keywordCompletionModel();
    unregisterCompletionModel(wordModel);
    unregisterCompletionModel(keywordModel);
    if (m_config->wordCompletion())
        registerCompletionModel(wordModel);
    if (m_config->keywordCompletion())
        registerCompletionModel(keywordModel);
    // Never registered twice: out first, then in again.
    Penna::CodeCompletionModel *snippetModel = editor->snippetGlobal()->completionModel();
    unregisterCompletionModel(snippetModel);
    registerCompletionModel(snippetModel);

    if (m_cut)
        m_cut->setEnabled(cutAllowed());
    if (m_copy)
        m_copy->setEnabled(copyAllowed());

    m_viewInternal->cache()->clear();
    tagAll();
    updateView(true);
    border->update();

    if (firstLineStartsInComment()) {
        if (m_config->foldFirstLine())
            foldLine(0);
        else
            unfoldLine(0);
    }

    emit configChanged();
}

void ZazodView::updateRendererConfig()
{
    if (m_startingUp)
        return;

    if (m_toggleWWMarker)
        m_toggleWWMarker->setChecked(m_renderer->config()->wordWrapMarker());

    m_viewInternal->updateBracketMarkAttributes();
    m_viewInternal->updateBracketMarks();

    if (m_searchBar)
        m_searchBar->updateHighlightColors();

    m_viewInternal->cache()->clear();
    tagAll();
    m_viewInternal->updateView(true);

    m_viewInternal->leftBorder()->updateFont();
    m_viewInternal->leftBorder()->repaint();

    m_viewInternal->verticalScrollBar()->pixmapRebuildTimer().start();

    emit configChanged();
}

bool ZazodView::firstLineStartsInComment()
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
    QList<ZazodExtendedAttribute::Ptr> attributes;
    highlighting->getZazodExtendedAttributeList(m_renderer->config()->schema(), attributes);
    const int attribute = line->attribute(column);
    if (attribute < 0 || attribute >= attributes.size())
        return false;
    return attributes.at(attribute)->defaultStyleIndex() == Penna::HighlightInterface::dsComment;
}

void ZazodView::foldLine(int line)
{
    if (line < 0)
        return;

    const auto startingRanges = m_textFolding.foldingRangesStartingOnLine(line);
    for (const auto &range : startingRanges)
        m_textFolding.foldRange(range.first);

    const Penna::Range foldingRange = m_doc->buffer().computeFoldingRangeForStartLine(line);
    if (foldingRange.isValid())
        m_textFolding.newFoldingRange(foldingRange, Zazod::TextFolding::IsFolded);
}

void ZazodView::unfoldLine(int line)
{
    if (line < 0)
        return;

    const auto startingRanges = m_textFolding.foldingRangesStartingOnLine(line);
    for (const auto &range : startingRanges)
        m_textFolding.unfoldRange(range.first, false);
}

void ZazodView::saveFoldingState()
{
    m_savedFoldingState = m_textFolding.exportFoldingRanges();
}

void ZazodView::applyFoldingState()
{
    m_textFolding.importFoldingRanges(m_savedFoldingState);
    m_savedFoldingState.clear();
}

ZazodCommandLineBar *ZazodView::cmdLineBar()
{
    if (!m_cmdLine) {
        m_cmdLine = new ZazodCommandLineBar(this, m_bottomViewBar);
        m_bottomViewBar->addBarWidget(m_cmdLine);
    }
    return m_cmdLine;
}

ZazodGotoBar *ZazodView::gotoBar()
{
    if (!m_gotoBar) {
        m_gotoBar = new ZazodGotoBar(this);
        m_bottomViewBar->addBarWidget(m_gotoBar);
    }
    return m_gotoBar;
}

ZazodDictionaryBar *ZazodView::dictionaryBar()
{
    if (!m_dictionaryBar) {
        m_dictionaryBar = new ZazodDictionaryBar(this);
        m_bottomViewBar->addBarWidget(m_dictionaryBar);
    }
    return m_dictionaryBar;
}

ZazodSearchBar *ZazodView::searchBar(bool initHintAsPower)
{
    if (!m_searchBar)
        m_searchBar = new ZazodSearchBar(initHintAsPower, this, ZazodGlobal::self()->viewConfig());
    return m_searchBar;
}

QString ZazodView::searchPattern() const
{
    return m_searchBar ? m_searchBar->searchPattern() : QString();
}

void ZazodView::setSearchPattern(const QString &pattern)
{
    searchBar()->presetSearchPattern(pattern);
}

ZazodViEmulatedCommandBar *ZazodView::viModeEmulatedCommandBar()
{
    if (!m_viModeEmulatedCommandBar) {
        m_viModeEmulatedCommandBar = new ZazodViEmulatedCommandBar(this, this);
        m_viModeEmulatedCommandBar->hide();
    }
    return m_viModeEmulatedCommandBar;
}

bool ZazodView::viModeEmulatedCommandBarActive() const
{
    return m_viModeEmulatedCommandBar && m_viModeEmulatedCommandBar->isActive();
}

ZazodViInputModeManager *ZazodView::getViInputModeManager()
{
    return m_viewInternal->getViInputModeManager();
}

ZazodViInputModeManager *ZazodView::resetViInputModeManager()
{
    return m_viewInternal->resetViInputModeManager();
}

ZazodCompletionWidget *ZazodView::completionWidget() const
{
    if (!m_completionWidget)
        m_completionWidget = new ZazodCompletionWidget(const_cast<ZazodView *>(this));
    return m_completionWidget;
}

void ZazodView::tagAll()
{
    m_viewInternal->tagAll();
}

void ZazodView::tagLine(const Penna::Cursor &virtualCursor)
{
    m_viewInternal->tagLine(virtualCursor);
}

bool ZazodView::tagLines(int start, int end, bool realLines)
{
    return m_viewInternal->tagLines(start, end, realLines);
}

void ZazodView::tagLines(Penna::Cursor start, Penna::Cursor end, bool realCursors)
{
    m_viewInternal->tagLines(start, end, realCursors);
}

void ZazodView::tagLines(Penna::Range range, bool realRange)
{
    tagLines(range.start(), range.end(), realRange);
}

void ZazodView::tagRange(const Penna::Range &range, bool realRange)
{
    m_viewInternal->tagRange(range, realRange);
}

void ZazodView::updateView(bool changed)
{
    m_viewInternal->updateView(changed);
    m_viewInternal->leftBorder()->update();
}

void ZazodView::repaintText(bool paintOnlyDirty)
{
    if (paintOnlyDirty)
        m_viewInternal->updateDirty();
    else
        m_viewInternal->update();
}

void ZazodView::clear()
{
    if (m_selection)
        m_selection->setRange(Penna::Range::invalid());
    m_viewInternal->clear();
}

void ZazodView::editSetCursor(const Penna::Cursor &cursor)
{
    m_viewInternal->editSetCursor(cursor);
}

void ZazodView::setCaretStyle(ZazodRenderer::caretStyles style, bool repaint)
{
    m_viewInternal->setCaretStyle(style, repaint);
}

int ZazodView::getEol() const
{
    return m_doc->config()->eol();
}

bool ZazodView::iconBorder() const
{
    return m_viewInternal->leftBorder()->iconBorderOn();
}

bool ZazodView::lineNumbersOn() const
{
    return m_viewInternal->leftBorder()->lineNumbersOn();
}

bool ZazodView::foldingMarkersOn() const
{
    return m_viewInternal->leftBorder()->foldingMarkersOn();
}

int ZazodView::dynWrapIndicators() const
{
    return m_viewInternal->leftBorder()->dynWrapIndicators();
}

bool ZazodView::scrollBarMarks() const
{
    return m_viewInternal->verticalScrollBar()->marksShown();
}

bool ZazodView::scrollBarMiniMap() const
{
    return m_viewInternal->verticalScrollBar()->miniMapShown();
}

bool ZazodView::viInputMode() const
{
    return m_viewInternal->viInputMode();
}

bool ZazodView::messageWidgetsVisible() const
{
    return (m_topMessageWidget && m_topMessageWidget->isVisible())
           || (m_bottomMessageWidget && m_bottomMessageWidget->isVisible());
}

void ZazodView::notifyMousePositionChanged(const Penna::Cursor &newPosition)
{
    emit mousePositionChanged(this, newPosition);
}

void ZazodView::slotTextInserted(Penna::View *view, const Penna::Cursor &position, const QString &text)
{
    emit textInserted(view, position, text);
}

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
    m_viewInternal->enableTextHints(timeout);
}

void ZazodView::disableTextHints()
{
    m_viewInternal->disableTextHints();
}

void ZazodView::readSessionConfig(const VConfigGroup &config)
{
    // A line that no longer exists leaves the cursor; a column past the end
    // of its line is cut to the line's length.
    const Penna::Cursor position(config.readEntry("CursorLine", 0), config.readEntry("CursorColumn", 0));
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

bool ZazodView::insertTemplateTextImplementation(const Penna::Cursor &insertPosition, const QString &templateString,
                                                 const QMap<QString, QString> &initialValues,
                                                 Penna::TemplateScript *templateScript)
{
    if (templateString.isEmpty() || !m_doc->isReadWrite())
        return false;
    ZazodTemplateScript *script = ZazodGlobal::self()->scriptManager()->templateScript(templateScript);
    // The handler lives on as a child of the view while its fields are
    // edited; one that has nothing to edit ends at once.
    auto *handler = new ZazodTemplateHandler(this, insertPosition, templateString, initialValues,
                                             m_doc->undoManager(), script);
    if (handler->hasEnded())
        delete handler;
    return true;
}

bool ZazodView::isCompletionActive() const
{
    return m_completionWidget && m_completionWidget->isCompletionActive();
}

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
    if (m_completionWidget)
        m_completionWidget->abortCompletion();
}

void ZazodView::forceCompletion()
{
    completionWidget()->execute();
}

void ZazodView::registerCompletionModel(Penna::CodeCompletionModel *model)
{
    completionWidget()->registerCompletionModel(model);
}

void ZazodView::unregisterCompletionModel(Penna::CodeCompletionModel *model)
{
    completionWidget()->unregisterCompletionModel(model);
}

bool ZazodView::isAutomaticInvocationEnabled() const
{
    return m_config->automaticCompletionInvocation();
}

void ZazodView::setAutomaticInvocationEnabled(bool enabled)
{
    m_config->setAutomaticCompletionInvocation(enabled);
}

namespace {

// The keys of the configuration interface in the order configKeys lists
// them; the last two are readable and writable, but not listed.
enum class ConfigKey {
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
    Unknown
};

const char *const configKeyNames[] = {
    "icon-bar",          "line-numbers",         "dynamic-word-wrap",    "background-color",
    "selection-color",   "search-highlight-color", "replace-highlight-color", "folding-bar",
    "icon-border-color", "folding-marker-color", "line-number-color",    "modification-markers",
    "default-mark-type", "allow-mark-menu",
};

const int listedConfigKeys = 12;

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

QVariant ZazodView::configValue(const QString &key)
{
    ZazodRendererConfig *colors = m_renderer->config();
    switch (configKey(key)) {
    case ConfigKey::IconBar:
        return m_config->iconBar();
    case ConfigKey::LineNumbers:
        return m_config->lineNumbers();
    case ConfigKey::DynamicWordWrap:
        return m_config->dynWordWrap();
    case ConfigKey::BackgroundColor:
        return colors->backgroundColor();
    case ConfigKey::SelectionColor:
        return colors->selectionColor();
    case ConfigKey::SearchHighlightColor:
        return colors->searchHighlightColor();
    case ConfigKey::ReplaceHighlightColor:
        return colors->replaceHighlightColor();
    case ConfigKey::FoldingBar:
        return m_config->foldingBar();
    case ConfigKey::IconBorderColor:
        return colors->iconBarColor();
    case ConfigKey::FoldingMarkerColor:
        return colors->foldingColor();
    case ConfigKey::LineNumberColor:
        return colors->lineNumberColor();
    case ConfigKey::ModificationMarkers:
        return m_config->lineModification();
    case ConfigKey::DefaultMarkType:
        return m_config->defaultMarkType();
    case ConfigKey::AllowMarkMenu:
        return m_config->allowMarkMenu();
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

    if (value.canConvert<QColor>()) {
        const QColor color = value.value<QColor>();
        // An invalid colour would paint the area black.
        if (!color.isValid())
            return;
        ZazodRendererConfig *colors = m_renderer->config();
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
        default:
            break;
        }
        return;
    }

    if (value.type() == QVariant::Bool) {
        const bool on = value.toBool();
        switch (which) {
        case ConfigKey::IconBar:
            m_config->setIconBar(on);
            break;
        case ConfigKey::LineNumbers:
            m_config->setLineNumbers(on);
            break;
        case ConfigKey::DynamicWordWrap:
            m_config->setDynWordWrap(on);
            break;
        case ConfigKey::AllowMarkMenu:
            m_config->setAllowMarkMenu(on);
            break;
        case ConfigKey::FoldingBar:
            m_config->setFoldingBar(on);
            break;
        case ConfigKey::ModificationMarkers:
            m_config->setLineModification(on);
            break;
        default:
            break;
        }
        return;
    }

    if (value.canConvert<uint>() && which == ConfigKey::DefaultMarkType)
        m_config->setDefaultMarkType(value.toUInt());
}

void ZazodView::setAnnotationModel(Penna::AnnotationModel *model)
{
    Penna::AnnotationModel *oldModel = m_annotationModel;
    m_annotationModel = model;
    m_viewInternal->leftBorder()->annotationModelChanged(oldModel, m_annotationModel);
}

Penna::AnnotationModel *ZazodView::annotationModel() const
{
    return m_annotationModel;
}

void ZazodView::setAnnotationBorderVisible(bool visible)
{
    m_viewInternal->leftBorder()->setAnnotationBorderOn(visible);
}

bool ZazodView::isAnnotationBorderVisible() const
{
    return m_viewInternal->leftBorder()->annotationBorderOn();
}

