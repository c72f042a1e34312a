#include "part.h"

#include "bookmarklist.h"
#include "bookmarkmanager.h"
#include "findbar.h"
#include "gotopagedialog.h"
#include "guiutils.h"
#include "minibar.h"
#include "minibarlogic.h"
#include "page.h"
#include "pagesizelabel.h"
#include "pageview.h"
#include "embeddedfilesdialog.h"
#include "preferencesdialog.h"
#include "propertiesdialog.h"
#include "annotations.h"
#include "reviews.h"
#include "presentationwidget.h"
#include "searchwidget.h"
#include "settings.h"
#include "sidebar.h"
#include "thumbnaillist.h"
#include "toc.h"

#include <conduit/job.h>
#include <conduit/vbookmarkaction.h>
#include <vactioncollection.h>
#include <vconfigdialog.h>
#include <vdirwatch.h>
#include <vicon.h>
#include <vinputdialog.h>
#include <vlocalizedstring.h>
#include <vmenu.h>
#include <vmessagebox.h>
#include <vservice.h>
#include <vstandardaction.h>
#include <vstandarddirs.h>
#include <vstandardshortcut.h>
#include <vtoggleaction.h>
#include <vtogglefullscreenaction.h>
#include <vxmlguifactory.h>

#include <QApplication>
#include <QDBusConnection>
#include <QFile>
#include <QHBoxLayout>
#include <QMenu>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTemporaryFile>
#include <QTimer>
#include <QVBoxLayout>

namespace
{

// The thumbnails panel: the filter line over the thumbnail list. It asks
// for no size of its own, so that the side bar decides.
class ThumbnailsBox : public QWidget
{
public:
    explicit ThumbnailsBox(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        QVBoxLayout *vbox = new QVBoxLayout(this);
        vbox->setMargin(0);
        vbox->setSpacing(6);
    }

    QSize sizeHint() const override { return QSize(); }
};

// Sets the shortcuts of an action as both its active and its default ones.
void setShortcuts(QAction *action, const QList<QKeySequence> &shortcuts)
{
    if (auto *vaction = qobject_cast<VAction *>(action))
        vaction->setShortcuts(shortcuts);
    else
        action->setShortcuts(shortcuts);
}

void setShortcut(QAction *action, const QKeySequence &shortcut)
{
    setShortcuts(action, shortcut.isEmpty() ? QList<QKeySequence>() : QList<QKeySequence>{shortcut});
}

bool isStringArgument(const QVariant &arg)
{
    return arg.userType() == QMetaType::QString;
}

const char bookmarkActionListName[] = "bookmarks_currentdocument";
const char renameBookmarkActionsName[] = "PerusaPrivateRenameBookmarkActions";

}

namespace Perusa
{

int Part::numberOfParts = 0;

EmbedMode Part::detectEmbedMode(QWidget *parentWidget, QObject *parent, const QVariantList &args)
{
    Q_UNUSED(parentWidget)
    // Only the parent object counts: a shell hands itself in as the parent,
    // while its widgets may carry any name.
    if (parent) {
        const QString name = parent->objectName();
        if (name == QLatin1String("perusa::Shell") || name == QLatin1String("perusa/perusa__Shell"))
            return EmbedNativeShell;
        if (qstrcmp(parent->metaObject()->className(), "VHTMLPart") == 0)
            return EmbedBrowserPart;
    }
    for (const QVariant &arg : args) {
        if (!isStringArgument(arg))
            continue;
        const QString text = arg.toString();
        if (text == QLatin1String("Print/Preview"))
            return EmbedPrintPreview;
        if (text == QLatin1String("ViewerWidget"))
            return EmbedViewerWidget;
    }
    return EmbedUnknown;
}

QString Part::detectConfigFileName(const QVariantList &args)
{
    for (const QVariant &arg : args) {
        if (!isStringArgument(arg))
            continue;
        const QString text = arg.toString();
        const int separator = text.indexOf(QLatin1Char('='));
        if (separator >= 0 && text.leftRef(separator) == QLatin1String("ConfigFileName"))
            return text.mid(separator + 1);
    }
    return QString();
}

QString Part::defaultConfigFileName()
{
    const QString configFile = VStandardDirs::locateLocal("config", QStringLiteral("perusapartrc"));
    if (!QFile::exists(configFile)) {
        // Settings of the predecessor are taken over once; a failed copy
        // leaves the defaults.
        const QString legacy = VStandardDirs::locateLocal("config", QStringLiteral("foliumpartrc"));
        if (QFile::exists(legacy))
            QFile::copy(legacy, configFile);
    }
    return configFile;
}

Part::Part(QWidget *parentWidget, QObject *parent, const QVariantList &args, VComponentData componentData)
    : Plexa::ReadWritePart(parent)
    , m_embedMode(detectEmbedMode(parentWidget, parent, args))
{
    m_reloadViewport.pageNumber = -1;

    QString configFileName = detectConfigFileName(args);
    if (configFileName.isEmpty())
        configFileName = defaultConfigFileName();
    Settings::instance(configFileName);

    numberOfParts++;
    const QString dbusPath = numberOfParts == 1 ? QStringLiteral("/perusa")
                                                : QStringLiteral("/perusa%1").arg(numberOfParts);
    QDBusConnection::sessionBus().registerObject(dbusPath, this, QDBusConnection::ExportScriptableSlots);

    connect(this, &Plexa::ReadOnlyPart::started, this, &Part::slotJobStarted);
    connect(this, &Plexa::ReadOnlyPart::completed, this, &Part::setWindowTitleFromDocument);
    connect(this, &Plexa::ReadOnlyPart::canceled, this, &Part::loadCancelled);

    createExtensions();

    setComponentData(componentData);
    m_iconLoader = iconLoader();
    GuiUtils::addIconLoader(m_iconLoader);

    m_sidebar = new Sidebar(parentWidget);
    setWidget(m_sidebar);
    connect(m_sidebar, &Sidebar::urlsDropped, this, &Part::handleDroppedUrls);

    m_document = new Perusa::Document(widget());
    connect(m_document, &Document::linkFind, this, &Part::slotFind);
    connect(m_document, &Document::linkGoToPage, this, &Part::slotGoToPage);
    connect(m_document, &Document::linkPresentation, this, &Part::slotShowPresentation);
    connect(m_document, &Document::linkEndPresentation, this, &Part::slotHidePresentation);
    connect(m_document, &Document::openUrl, this, &Part::openUrlFromDocument);
    connect(m_document->bookmarkManager(), &BookmarkManager::openUrl, this, &Part::openUrlFromBookmarks);
    connect(m_document, &Document::close, this, &Part::close);
    if (parent && parent->metaObject()->indexOfSlot(QMetaObject::normalizedSignature("slotQuit()")) != -1)
        connect(m_document, SIGNAL(quit()), parent, SLOT(slotQuit()));
    else
        connect(m_document, &Document::quit, this, &Part::cannotQuit);

    m_toc = new TOC(nullptr, m_document);
    connect(m_toc.data(), &TOC::hasTOC, this, &Part::enableTOC);
    const bool rightToLeft = QApplication::layoutDirection() == Qt::RightToLeft;
    m_sidebar->addItem(
        m_toc, VIcon(rightToLeft ? QStringLiteral("format-justify-right") : QStringLiteral("format-justify-left")),
        i18n("Contents"));
    m_sidebar->setItemEnabled(0, false);

    ThumbnailsBox *thumbsBox = new ThumbnailsBox;
    m_thumbnailFilter = new SearchWidget(thumbsBox, m_document);
    thumbsBox->layout()->addWidget(m_thumbnailFilter);
    m_thumbnailList = new ThumbnailList(thumbsBox, m_document);
    thumbsBox->layout()->addWidget(m_thumbnailList);
    connect(m_thumbnailList.data(), &ThumbnailList::rightClick, this, &Part::slotShowMenu);
    int tbIndex = m_sidebar->addItem(thumbsBox, VIcon(QStringLiteral("view-preview")), i18n("Thumbnails"));
    m_sidebar->setCurrentIndex(tbIndex, Sidebar::ExpandIfCollapsed);

    m_reviews = new Reviews(nullptr, m_document);
    m_sidebar->addItem(m_reviews, VIcon(QStringLiteral("draw-freehand")), i18n("Reviews"));
    m_sidebar->setItemEnabled(2, false);

    m_bookmarkList = new BookmarkList(m_document, nullptr);
    m_sidebar->addItem(m_bookmarkList, VIcon(QStringLiteral("bookmarks")), i18n("Bookmarks"));
    m_sidebar->setItemEnabled(3, false);

    QWidget *rightContainer = new QWidget(nullptr);
    m_sidebar->setMainWidget(rightContainer);
    QVBoxLayout *rightLayout = new QVBoxLayout(rightContainer);
    rightLayout->setMargin(0);
    rightLayout->setSpacing(0);

    m_embeddedFilesBar = new VMessageWidget(rightContainer);
    m_embeddedFilesBar->setObjectName(QStringLiteral("embeddedFilesBar"));
    m_embeddedFilesBar->setHidden(true);
    m_embeddedFilesBar->setWordWrap(true);
    m_embeddedFilesBar->setMessageType(VMessageWidget::Information);
    m_embeddedFilesBar->setText(
        i18n("This document has embedded files. <a href=\"perusa:/embeddedfiles\">Click here to see them</a> "
             "or go to File -> Embedded Files."));
    m_embeddedFilesBar->setIcon(VIcon(QStringLiteral("mail-attachment")));
    connect(m_embeddedFilesBar, &VMessageWidget::linkActivated, this, &Part::slotShowEmbeddedFiles);
    rightLayout->addWidget(m_embeddedFilesBar);

    m_formsBar = new VMessageWidget(rightContainer);
    m_formsBar->setObjectName(QStringLiteral("formsBar"));
    m_formsBar->setHidden(true);
    m_formsBar->setWordWrap(true);
    m_formsBar->setMessageType(VMessageWidget::Information);
    rightLayout->addWidget(m_formsBar);

    m_infoBar = new VMessageWidget(rightContainer);
    m_infoBar->setObjectName(QStringLiteral("infoBar"));
    m_infoBar->setHidden(true);
    m_infoBar->setWordWrap(true);
    m_infoBar->setMessageType(VMessageWidget::Information);
    rightLayout->addWidget(m_infoBar);

    m_infoTimer = new QTimer();
    m_infoTimer->setSingleShot(true);
    connect(m_infoTimer, &QTimer::timeout, m_infoBar, &VMessageWidget::animatedHide);

    m_pageView = new PageView(rightContainer, m_document);
    // The page view takes the focus once the host has shown the widget.
    QMetaObject::invokeMethod(m_pageView, "setFocus", Qt::QueuedConnection);
    connect(m_pageView.data(), &PageView::rightClick, this, &Part::slotShowMenu);
    connect(m_document, &Document::error, this, QOverload<const QString &, int>::of(&Part::errorMessage));
    connect(m_document, &Document::warning, this, QOverload<const QString &, int>::of(&Part::warningMessage));
    connect(m_document, &Document::notice, this, QOverload<const QString &, int>::of(&Part::noticeMessage));
    connect(m_document, &Document::sourceReferenceActivated, this, &Part::slotHandleActivatedSourceReference);
    rightLayout->addWidget(m_pageView);

    m_findBar = new FindBar(m_document, rightContainer);
    rightLayout->addWidget(m_findBar);

    m_bottomBar = new QWidget(rightContainer);
    QHBoxLayout *bottomBarLayout = new QHBoxLayout(m_bottomBar);
    m_pageSizeLabel = new PageSizeLabel(m_bottomBar, m_document);
    bottomBarLayout->setMargin(0);
    bottomBarLayout->setSpacing(0);
    bottomBarLayout->addItem(new QSpacerItem(5, 5, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pageBarLogic = new MiniBarLogic(this, m_document);
    m_pageBar = new MiniBar(m_bottomBar, m_pageBarLogic);
    bottomBarLayout->addWidget(m_pageBar);
    bottomBarLayout->addWidget(m_pageSizeLabel);
    rightLayout->addWidget(m_bottomBar);

    m_pageNumberTool = new MiniBar(nullptr, m_pageBarLogic);

    connect(m_findBar, SIGNAL(forwardKeyPressEvent(QKeyEvent *)), m_pageView, SLOT(externalKeyPressEvent(QKeyEvent *)));
    connect(m_findBar, SIGNAL(onCloseButtonPressed()), m_pageView, SLOT(setFocus()));
    connect(m_pageBar, SIGNAL(forwardKeyPressEvent(QKeyEvent *)), m_pageView, SLOT(externalKeyPressEvent(QKeyEvent *)));
    connect(m_pageNumberTool, SIGNAL(forwardKeyPressEvent(QKeyEvent *)), m_pageView,
            SLOT(externalKeyPressEvent(QKeyEvent *)));
    connect(m_pageView.data(), &PageView::escPressed, m_findBar, &FindBar::resetSearch);
    connect(m_reviews.data(), &Reviews::openAnnotationWindow, m_pageView.data(), &PageView::openAnnotationWindow);

    m_document->addObserver(this);
    m_document->addObserver(m_thumbnailList);
    m_document->addObserver(m_pageView);
    m_document->registerView(m_pageView);
    m_document->addObserver(m_toc);
    m_document->addObserver(m_pageBarLogic);
    m_document->addObserver(m_reviews);
    m_document->addObserver(m_pageSizeLabel);
    m_document->addObserver(m_bookmarkList);
    connect(m_document->bookmarkManager(), &BookmarkManager::saved, this, &Part::slotRebuildBookmarkMenu);

    setupViewerActions();
    if (m_embedMode == EmbedViewerWidget)
        setViewerShortcuts();
    else
        setupActions();

    m_watcher = new VDirWatch(this);
    connect(m_watcher, &VDirWatch::dirty, this, &Part::slotFileDirty);
    m_dirtyTimer = new QTimer(this);
    m_dirtyTimer->setSingleShot(true);
    connect(m_dirtyTimer, &QTimer::timeout, this, &Part::slotDoFileDirty);

    slotNewConfig();
    connect(Settings::self(), &VConfigSkeleton::configChanged, this, &Part::slotNewConfig);

    Settings::setUseVTTSD(bool(VService::serviceByDesktopName(QStringLiteral("vttsd"))));
    Settings::self()->writeConfig();

    rebuildBookmarkMenu(false);

    setXMLFile(m_embedMode == EmbedViewerWidget ? QStringLiteral("part-viewermode.rc") : QStringLiteral("part.rc"));

    m_pageView->setupBaseActions(actionCollection());
    m_sidebar->setSidebarVisibility(false);
    if (m_embedMode != EmbedPrintPreview) {
        m_pageView->setupViewerActions(actionCollection());
        if (m_embedMode != EmbedViewerWidget)
            unsetDummyMode();
    }

    updateViewActions();
    m_pageView->updateActionState(false, false, false);

    if (m_embedMode == EmbedNativeShell)
        m_sidebar->setAutoFillBackground(false);
}

Part::~Part()
{
    GuiUtils::removeIconLoader(m_iconLoader);
    m_document->removeObserver(this);

    if (m_document->isOpened())
        Part::closeUrl(false);

    delete m_toc;
    delete m_pageView;
    delete m_thumbnailList;
    delete m_pageBar;
    delete m_pageNumberTool;
    delete m_pageBarLogic;
    delete m_bottomBar;
    delete m_pageSizeLabel;
    delete m_reviews;
    delete m_bookmarkList;
    delete m_infoTimer;

    delete m_document;

    delete m_decompressedFile;

    qDeleteAll(m_bookmarkActions);

    delete m_exportMenu;
}

void Part::notifySetup(const QVector<Perusa::Page *> &, int setupFlags)
{
    if (!(setupFlags & DocumentObserver::NewDocument))
        return;

    rebuildBookmarkMenu(true);
    updateAboutBackendAction();
    m_findBar->resetSearch();
    m_thumbnailFilter->setEnabled(m_document->supportsSearching());
}

void Part::notifyViewportChanged(bool)
{
    updateViewActions();
}

void Part::notifyPageChanged(int page, int flags)
{
    if (flags & DocumentObserver::SaveAsNeeded)
        setModified();

    if (!(flags & DocumentObserver::BookmarkChanged))
        return;

    rebuildBookmarkMenu(true);
    if (page == m_document->viewport().pageNumber)
        updateBookmarksActions();
}

void Part::guiActivateEvent(Plexa::GUIActivateEvent *event)
{
    updateViewActions();
    Plexa::ReadWritePart::guiActivateEvent(event);
}

void Part::setReadWrite(bool readWrite)
{
    m_document->setAnnotationEditingEnabled(readWrite);
    Plexa::ReadWritePart::setReadWrite(readWrite);
}

void Part::enableTOC(bool enable)
{
    m_sidebar->setItemEnabled(0, enable);

    // If present, show the TOC when a document is opened
    if (enable && m_sidebar->currentIndex() != 0)
        m_sidebar->setCurrentIndex(0, Sidebar::KeepCollapsed);
}

void Part::updateAboutBackendAction()
{
    if (m_aboutBackendAction)
        m_aboutBackendAction->setEnabled(m_document->componentData() != nullptr);
}

VConfigDialog *Part::slotGeneratorPreferences()
{
    VConfigDialog *dialog = new VConfigDialog(m_pageView, QStringLiteral("generator_prefs"), Settings::self());
    dialog->setAttribute(Qt::WA_DeleteOnClose);

    if (m_embedMode == EmbedViewerWidget)
        dialog->setCaption(i18n("Configure Viewer Backends"));
    else
        dialog->setCaption(i18n("Configure Backends"));

    m_document->fillConfigDialog(dialog);

    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();

    return dialog;
}

// Messages

void Part::displayInfoMessage(const QString &message, VMessageWidget::MessageType type, int duration)
{
    if (!Settings::showOSD()) {
        if (type == VMessageWidget::Error)
            VMessageBox::error(widget(), message);
        return;
    }

    if (message.isEmpty()) {
        m_infoBar->animatedHide();
        return;
    }

    if (duration < 0)
        duration = 500 + 100 * message.length();
    m_infoTimer->start(duration);
    m_infoBar->setText(message);
    m_infoBar->setMessageType(type);
    m_infoBar->setVisible(true);
}

void Part::errorMessage(const QString &message, int duration)
{
    displayInfoMessage(message, VMessageWidget::Error, duration);
}

void Part::warningMessage(const QString &message, int duration)
{
    displayInfoMessage(message, VMessageWidget::Warning, duration);
}

void Part::noticeMessage(const QString &message, int duration)
{
    // less important message -> simpler display widget in the PageView
    m_pageView->displayMessage(message, QString(), PageViewMessage::Info, duration);
}

// Actions

QAction *Part::actionForExportFormat(const Perusa::ExportFormat &format, QObject *parent)
{
    QAction *action = new QAction(format.description(), parent);
    if (!format.icon().isNull())
        action->setIcon(format.icon());
    return action;
}

void Part::setupViewerActions()
{
    VActionCollection *ac = actionCollection();

    m_gotoPageAction = ac->addAction(VStandardAction::GotoPage, this, SLOT(slotGoToPage()));
    setShortcut(m_gotoPageAction, QKeySequence(Qt::CTRL + Qt::Key_G));
    for (MiniBar *bar : {m_pageBar.data(), m_pageNumberTool.data()})
        connect(bar, &MiniBar::gotoPage, m_gotoPageAction, &QAction::trigger);

    m_prevPageAction = ac->addAction(VStandardAction::Prior, this, SLOT(slotPreviousPage()));
    m_prevPageAction->setIconText(i18nc("Previous page", "Previous"));
    m_prevPageAction->setToolTip(i18n("Go back to the Previous Page"));
    m_prevPageAction->setWhatsThis(i18n("Moves to the previous page of the document"));
    setShortcut(m_prevPageAction, QKeySequence());
    for (MiniBar *bar : {m_pageBar.data(), m_pageNumberTool.data()})
        connect(bar, &MiniBar::prevPage, m_prevPageAction, &QAction::trigger);

    m_nextPageAction = ac->addAction(VStandardAction::Next, this, SLOT(slotNextPage()));
    m_nextPageAction->setIconText(i18nc("Next page", "Next"));
    m_nextPageAction->setToolTip(i18n("Advance to the Next Page"));
    m_nextPageAction->setWhatsThis(i18n("Moves to the next page of the document"));
    setShortcut(m_nextPageAction, QKeySequence());
    for (MiniBar *bar : {m_pageBar.data(), m_pageNumberTool.data()})
        connect(bar, &MiniBar::nextPage, m_nextPageAction, &QAction::trigger);

    m_firstPageAction = ac->addAction(VStandardAction::FirstPage, QStringLiteral("first_page"), this,
                                      SLOT(slotGotoFirst()));
    m_firstPageAction->setText(i18n("Beginning of the document"));
    m_firstPageAction->setWhatsThis(i18n("Moves to the beginning of the document"));

    m_lastPageAction = ac->addAction(VStandardAction::LastPage, QStringLiteral("last_page"), this,
                                     SLOT(slotGotoLast()));
    m_lastPageAction->setText(i18n("End of the document"));
    m_lastPageAction->setWhatsThis(i18n("Moves to the end of the document"));

    // we do not want back and next in history in the dummy mode
    m_historyBackAction = nullptr;
    m_historyNextAction = nullptr;

    m_addBookmarkAction = ac->addAction(VStandardAction::AddBookmark, this, SLOT(slotAddBookmark()));
    m_addBookmarkText = m_addBookmarkAction->text();
    m_addBookmarkIcon = m_addBookmarkAction->icon();

    m_renameBookmarkAction = ac->addAction(QStringLiteral("rename_bookmark"), this,
                                           SLOT(slotRenameCurrentViewportBookmark()));
    m_renameBookmarkAction->setText(i18n("Rename Bookmark"));
    m_renameBookmarkAction->setIcon(VIcon(QStringLiteral("edit-rename")));
    m_renameBookmarkAction->setWhatsThis(i18n("Rename the current bookmark"));

    m_prevBookmarkAction = ac->addAction(QStringLiteral("previous_bookmark"), this, SLOT(slotPreviousBookmark()));
    m_prevBookmarkAction->setText(i18n("Previous Bookmark"));
    m_prevBookmarkAction->setIcon(VIcon(QStringLiteral("go-up-search")));
    m_prevBookmarkAction->setWhatsThis(i18n("Go to the previous bookmark"));

    m_nextBookmarkAction = ac->addAction(QStringLiteral("next_bookmark"), this, SLOT(slotNextBookmark()));
    m_nextBookmarkAction->setText(i18n("Next Bookmark"));
    m_nextBookmarkAction->setIcon(VIcon(QStringLiteral("go-down-search")));
    m_nextBookmarkAction->setWhatsThis(i18n("Go to the next bookmark"));

    m_copyAction = nullptr;
    m_selectAllAction = nullptr;

    // Find and other actions
    m_findAction = ac->addAction(VStandardAction::Find, this, SLOT(slotShowFindBar()));
    QList<QKeySequence> findShortcuts = m_findAction->shortcuts();
    findShortcuts.append(QKeySequence(Qt::Key_Slash));
    setShortcuts(m_findAction, findShortcuts);
    m_findAction->setEnabled(false);

    m_findNextAction = ac->addAction(VStandardAction::FindNext, this, SLOT(slotFindNext()));
    m_findNextAction->setEnabled(false);

    m_findPrevAction = ac->addAction(VStandardAction::FindPrev, this, SLOT(slotFindPrev()));
    m_findPrevAction->setEnabled(false);

    m_saveCopyAsAction = nullptr;
    m_saveAsAction = nullptr;

    QAction *prefs = ac->addAction(VStandardAction::Preferences, this, SLOT(slotPreferences()));
    if (m_embedMode == EmbedNativeShell)
        prefs->setText(i18n("Configure Perusa..."));
    else
        prefs->setText(i18n("Configure Viewer..."));

    QAction *genPrefs = ac->addAction(QStringLiteral("options_configure_generators"));
    if (m_embedMode == EmbedViewerWidget)
        genPrefs->setText(i18n("Configure Viewer Backends..."));
    else
        genPrefs->setText(i18n("Configure Backends..."));
    genPrefs->setIcon(VIcon(QStringLiteral("configure")));
    genPrefs->setEnabled(m_document->configurableGenerators() > 0);
    connect(genPrefs, &QAction::triggered, this, &Part::slotGeneratorPreferences);

    m_printPreviewAction = ac->addAction(VStandardAction::PrintPreview, this, SLOT(slotPrintPreview()));
    m_printPreviewAction->setEnabled(false);

    m_showLeftPanelAction = nullptr;
    m_showBottomBarAction = nullptr;

    m_propertiesAction = ac->addAction(QStringLiteral("properties"), this, SLOT(slotShowProperties()));
    m_propertiesAction->setText(i18n("&Properties"));
    m_propertiesAction->setIcon(VIcon(QStringLiteral("document-properties")));
    m_propertiesAction->setEnabled(false);

    m_embeddedFilesAction = nullptr;
    m_exportAsAction = nullptr;
    m_exportAsTextAction = nullptr;
    m_exportAsArchiveAction = nullptr;
    m_exportMenu = nullptr;
    m_presentationAction = nullptr;

    m_aboutBackendAction = ac->addAction(QStringLiteral("help_about_backend"), this, SLOT(slotAboutBackend()));
    m_aboutBackendAction->setText(i18n("About Backend"));
    m_aboutBackendAction->setEnabled(false);

    m_reloadAction = ac->addAction(QStringLiteral("file_reload"), this, SLOT(slotReload()));
    m_reloadAction->setText(i18n("Reloa&d"));
    m_reloadAction->setIcon(VIcon(QStringLiteral("view-refresh")));
    m_reloadAction->setWhatsThis(i18n("Reload the current document from disk."));
    setShortcuts(m_reloadAction, VStandardShortcut::reload());

    m_closeFindBarAction = ac->addAction(QStringLiteral("close_find_bar"), this, SLOT(slotHideFindBar()));
    m_closeFindBarAction->setText(i18n("Close &Find Bar"));
    setShortcut(m_closeFindBarAction, QKeySequence(Qt::Key_Escape));
    m_closeFindBarAction->setEnabled(false);
    // On the bar itself, so that Escape works in every host, also one that
    // puts none of the component's actions into its menus.
    m_findBar->addAction(m_closeFindBarAction);

    VAction *pageno = new VAction(i18n("Page Number"), ac);
    pageno->setDefaultWidget(m_pageNumberTool);
    ac->addAction(QStringLiteral("page_number"), pageno);
}

void Part::setViewerShortcuts()
{
    VActionCollection *ac = actionCollection();

    setShortcut(m_gotoPageAction, QKeySequence(Qt::CTRL + Qt::ALT + Qt::Key_G));
    setShortcut(m_findAction, QKeySequence());
    setShortcut(m_findNextAction, QKeySequence());
    setShortcut(m_findPrevAction, QKeySequence());
    setShortcut(m_addBookmarkAction, QKeySequence(Qt::CTRL + Qt::ALT + Qt::Key_B));
    setShortcut(m_firstPageAction, QKeySequence(Qt::CTRL + Qt::ALT + Qt::Key_Home));
    setShortcut(m_lastPageAction, QKeySequence(Qt::CTRL + Qt::ALT + Qt::Key_End));

    if (QAction *action = ac->action(QStringLiteral("file_reload")))
        setShortcut(action, QKeySequence(Qt::ALT + Qt::Key_F5));
}

void Part::setupActions()
{
    VActionCollection *ac = actionCollection();

    m_copyAction = ac->addAction(VStandardAction::Copy, m_pageView, SLOT(copyTextSelection()));
    m_selectAllAction = ac->addAction(VStandardAction::SelectAll, m_pageView, SLOT(selectAll()));

    m_saveCopyAsAction = ac->addAction(VStandardAction::SaveAs, QStringLiteral("file_save_copy"), this,
                                       SLOT(slotSaveCopyAs()));
    m_saveCopyAsAction->setText(i18n("Save &Copy As..."));
    setShortcut(m_saveCopyAsAction, QKeySequence());
    m_saveCopyAsAction->setEnabled(false);

    m_saveAsAction = ac->addAction(VStandardAction::SaveAs, this, SLOT(slotSaveFileAs()));
    m_saveAsAction->setEnabled(false);

    m_showLeftPanelAction = ac->add<VToggleAction>(QStringLiteral("show_leftpanel"));
    m_showLeftPanelAction->setText(i18n("Show &Navigation Panel"));
    m_showLeftPanelAction->setIcon(VIcon(QStringLiteral("view-sidetree")));
    setShortcut(m_showLeftPanelAction, QKeySequence(Qt::Key_F7));
    m_showLeftPanelAction->setChecked(Settings::showLeftPanel());
    connect(m_showLeftPanelAction, &QAction::toggled, this, &Part::slotShowLeftPanel);
    slotShowLeftPanel();

    m_showBottomBarAction = ac->add<VToggleAction>(QStringLiteral("show_bottombar"));
    m_showBottomBarAction->setText(i18n("Show &Page Bar"));
    m_showBottomBarAction->setChecked(Settings::showBottomBar());
    connect(m_showBottomBarAction, &QAction::toggled, this, &Part::slotShowBottomBar);
    slotShowBottomBar();

    m_embeddedFilesAction = ac->addAction(QStringLiteral("embedded_files"), this, SLOT(slotShowEmbeddedFiles()));
    m_embeddedFilesAction->setText(i18n("&Embedded Files"));
    m_embeddedFilesAction->setIcon(VIcon(QStringLiteral("mail-attachment")));
    m_embeddedFilesAction->setEnabled(false);

    m_exportAsAction = ac->addAction(QStringLiteral("file_export_as"));
    m_exportAsAction->setText(i18n("E&xport As"));
    m_exportAsAction->setIcon(VIcon(QStringLiteral("document-export")));
    m_exportMenu = new QMenu();
    connect(m_exportMenu, &QMenu::triggered, this, &Part::slotExportAs);
    m_exportAsAction->setMenu(m_exportMenu);
    m_exportAsTextAction = actionForExportFormat(
        Perusa::ExportFormat::standardFormat(Perusa::ExportFormat::PlainTextExport), m_exportMenu);
    m_exportMenu->addAction(m_exportAsTextAction);
    m_exportAsArchiveAction = actionForExportFormat(
        Perusa::ExportFormat(i18nc("A document format, Perusa-specific", "Document Archive"),
                             VMimeType::mimeType(QStringLiteral("application/vnd.vexa.perusa-archive"))),
        m_exportMenu);
    m_exportMenu->addAction(m_exportAsArchiveAction);
    m_exportAsAction->setEnabled(false);
    m_exportAsTextAction->setEnabled(false);
    m_exportAsArchiveAction->setEnabled(false);

    m_presentationAction = ac->addAction(QStringLiteral("presentation"), this, SLOT(slotShowPresentation()));
    m_presentationAction->setText(i18n("P&resentation"));
    m_presentationAction->setIcon(VIcon(QStringLiteral("view-presentation")));
    setShortcut(m_presentationAction, QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    m_presentationAction->setEnabled(false);

    QAction *importPS = ac->addAction(QStringLiteral("import_ps"), this, SLOT(slotImportPSFile()));
    importPS->setText(i18n("&Import PostScript as PDF..."));
    importPS->setIcon(VIcon(QStringLiteral("document-import")));

    VToggleAction *blackscreenAction = ac->add<VToggleAction>(QStringLiteral("switch_blackscreen_mode"));
    blackscreenAction->setText(i18n("Switch Blackscreen Mode"));
    setShortcut(blackscreenAction, QKeySequence(Qt::Key_B));
    blackscreenAction->setIcon(VIcon(QStringLiteral("view-presentation")));
    blackscreenAction->setEnabled(false);

    VToggleAction *drawingAction = ac->add<VToggleAction>(QStringLiteral("presentation_drawing_mode"));
    drawingAction->setText(i18n("Toggle Drawing Mode"));
    drawingAction->setIcon(VIcon(QStringLiteral("draw-freehand")));
    drawingAction->setEnabled(false);

    QAction *eraseDrawingAction = ac->addAction(QStringLiteral("presentation_erase_drawings"));
    eraseDrawingAction->setText(i18n("Erase Drawings"));
    eraseDrawingAction->setIcon(VIcon(QStringLiteral("draw-eraser")));
    eraseDrawingAction->setEnabled(false);

    QAction *configureAnnotations = ac->addAction(QStringLiteral("options_configure_annotations"), this,
                                                  SLOT(slotAnnotationPreferences()));
    configureAnnotations->setText(i18n("Configure Annotations..."));
    configureAnnotations->setIcon(VIcon(QStringLiteral("configure")));

    QAction *playPauseAction = ac->addAction(QStringLiteral("presentation_play_pause"));
    playPauseAction->setText(i18n("Play/Pause Presentation"));
    playPauseAction->setEnabled(false);
}

void Part::unsetDummyMode()
{
    if (m_embedMode == EmbedPrintPreview)
        return;

    m_sidebar->setItemEnabled(2, true);
    m_sidebar->setItemEnabled(3, true);
    m_sidebar->setSidebarVisibility(Settings::showLeftPanel());

    // add back and next in history
    m_historyBackAction = VStandardAction::documentBack(this, SLOT(slotHistoryBack()), actionCollection());
    actionCollection()->addAction(m_historyBackAction->objectName(), m_historyBackAction);
    m_historyBackAction->setWhatsThis(i18n("Go to the place you were before"));
    connect(m_pageView.data(), &PageView::mouseBackButtonClick, m_historyBackAction, &QAction::trigger);

    m_historyNextAction = VStandardAction::documentForward(this, SLOT(slotHistoryNext()), actionCollection());
    actionCollection()->addAction(m_historyNextAction->objectName(), m_historyNextAction);
    m_historyNextAction->setWhatsThis(i18n("Go to the place you were after"));
    connect(m_pageView.data(), &PageView::mouseForwardButtonClick, m_historyNextAction, &QAction::trigger);

    m_pageView->setupActions(actionCollection());

    // attach the actions of the children widgets too
    QAction *formsAction = m_pageView->toggleFormsAction();
    if (formsAction)
        m_formsBar->addAction(formsAction);
    m_formsBar->setVisible(formsAction != nullptr);

    // ensure history actions are in the correct state
    updateViewActions();
}

void Part::updateViewActions()
{
    const bool opened = m_document->pages() > 0;
    if (opened) {
        const int pages = int(m_document->pages());
        const int current = m_document->currentPage();
        const QScrollBar *scrollBar = m_pageView->verticalScrollBar();
        m_gotoPageAction->setEnabled(pages > 1);

        // Check if you are at the beginning or not
        if (current != 0) {
            m_firstPageAction->setEnabled(true);
            m_prevPageAction->setEnabled(true);
        } else {
            // The first page may still be scrolled below its top.
            m_firstPageAction->setEnabled(scrollBar->value() != 0);
            m_prevPageAction->setEnabled(false);
        }

        if (pages == current + 1) {
            // The last page may not be scrolled to its bottom yet.
            m_lastPageAction->setEnabled(scrollBar->value() != scrollBar->maximum());
            m_nextPageAction->setEnabled(false);
        } else {
            m_lastPageAction->setEnabled(true);
            m_nextPageAction->setEnabled(true);
        }

        if (m_historyBackAction)
            m_historyBackAction->setEnabled(!m_document->historyAtBegin());
        if (m_historyNextAction)
            m_historyNextAction->setEnabled(!m_document->historyAtEnd());
        m_reloadAction->setEnabled(true);
        if (m_copyAction)
            m_copyAction->setEnabled(true);
    } else {
        m_gotoPageAction->setEnabled(false);
        m_firstPageAction->setEnabled(false);
        m_lastPageAction->setEnabled(false);
        m_prevPageAction->setEnabled(false);
        m_nextPageAction->setEnabled(false);
        if (m_historyBackAction)
            m_historyBackAction->setEnabled(false);
        if (m_historyNextAction)
            m_historyNextAction->setEnabled(false);
        m_reloadAction->setEnabled(false);
        if (m_copyAction)
            m_copyAction->setEnabled(false);
    }

    if (m_selectAllAction)
        m_selectAllAction->setEnabled(opened);

    if (factory()) {
        for (const QString &name : {QStringLiteral("menu_perusa_part_viewer"), QStringLiteral("view_orientation")}) {
            if (QWidget *container = factory()->container(name, this))
                container->setEnabled(opened);
        }
    }
    emit viewerMenuStateChange(opened);

    updateBookmarksActions();
}

void Part::updateBookmarksActions()
{
    if (m_document->pages() > 0) {
        m_addBookmarkAction->setEnabled(true);
        if (m_document->bookmarkManager()->isBookmarked(m_document->viewport())) {
            m_addBookmarkAction->setText(i18n("Remove Bookmark"));
            m_addBookmarkAction->setIcon(VIcon(QStringLiteral("edit-delete-bookmark")));
            m_renameBookmarkAction->setEnabled(true);
        } else {
            m_addBookmarkAction->setText(m_addBookmarkText);
            m_addBookmarkAction->setIcon(m_addBookmarkIcon);
            m_renameBookmarkAction->setEnabled(false);
        }
    } else {
        m_addBookmarkAction->setEnabled(false);
        m_addBookmarkAction->setText(m_addBookmarkText);
        m_addBookmarkAction->setIcon(m_addBookmarkIcon);
        m_renameBookmarkAction->setEnabled(false);
    }
}

void Part::slotNewConfig()
{
    // Watch File
    setWatchFileModeEnabled(Settings::watchFile());

    // Main View (pageView)
    m_pageView->reparseConfig();

    // update document settings
    m_document->reparseConfig();

    // update TOC settings
    if (m_sidebar->isItemEnabled(0))
        m_toc->reparseConfig();

    // update ThumbnailList contents
    if (Settings::showLeftPanel() && !m_thumbnailList->isHidden())
        m_thumbnailList->updateWidgets();

    // update Reviews settings
    if (m_sidebar->isItemEnabled(2))
        m_reviews->reparseConfig();

    setWindowTitleFromDocument();
}

void Part::slotShowLeftPanel()
{
    const bool showLeft = m_showLeftPanelAction->isChecked();
    Settings::setShowLeftPanel(showLeft);
    Settings::self()->writeConfig();
    m_sidebar->setSidebarVisibility(showLeft);
}

void Part::slotShowBottomBar()
{
    const bool showBottom = m_showBottomBarAction->isChecked();
    Settings::setShowBottomBar(showBottom);
    Settings::self()->writeConfig();
    m_bottomBar->setVisible(showBottom);
}

void Part::slotPreferences()
{
    PreferencesDialog *dialog = new PreferencesDialog(m_pageView, Settings::self(), m_embedMode);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

void Part::slotAnnotationPreferences()
{
    PreferencesDialog *dialog = new PreferencesDialog(m_pageView, Settings::self(), m_embedMode);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->switchToAnnotationsPage();
    dialog->show();
}

void Part::slotShowProperties()
{
    PropertiesDialog dialog(widget(), m_document);
    dialog.exec();
}

void Part::slotShowEmbeddedFiles()
{
    EmbeddedFilesDialog dialog(widget(), m_document);
    dialog.exec();
}

void Part::slotTogglePresentation()
{
    if (!m_document->isOpened())
        return;

    if (!m_presentationWidget)
        m_presentationWidget = new PresentationWidget(widget(), m_document, actionCollection());
    else
        delete m_presentationWidget.data();
}

void Part::slotGetNewStuff() { }

// Navigation

void Part::slotGoToPage()
{
    GotoPageDialog pageDialog(m_pageView, m_document->currentPage() + 1, int(m_document->pages()));
    if (pageDialog.exec() == QDialog::Accepted)
        m_document->setViewportPage(pageDialog.getPage() - 1);
}

void Part::slotPreviousPage()
{
    if (m_document->isOpened() && m_document->currentPage() >= 1)
        m_document->setViewportPage(m_document->currentPage() - 1);
}

void Part::slotNextPage()
{
    if (m_document->isOpened() && m_document->currentPage() < int(m_document->pages()) - 1)
        m_document->setViewportPage(m_document->currentPage() + 1);
}

void Part::slotGotoFirst()
{
    if (m_document->isOpened()) {
        m_document->setViewportPage(0);
        m_firstPageAction->setEnabled(false);
    }
}

void Part::slotGotoLast()
{
    if (m_document->isOpened()) {
        DocumentViewport endPage(int(m_document->pages()) - 1);
        endPage.position.enabled = true;
        endPage.position.x = 0.0;
        endPage.position.y = 1.0;
        endPage.position.anchor = DocumentViewport::AnchorTopLeft;
        m_document->setViewport(endPage);
        m_lastPageAction->setEnabled(false);
    }
}

void Part::slotHistoryBack()
{
    m_document->setPrevViewport();
}

void Part::slotHistoryNext()
{
    m_document->setNextViewport();
}

// Bookmarks

void Part::slotAddBookmark()
{
    const DocumentViewport vp = m_document->viewport();
    BookmarkManager *manager = m_document->bookmarkManager();
    if (manager->isBookmarked(vp))
        manager->removeBookmark(vp);
    else
        manager->addBookmark(vp);
}

void Part::slotRenameBookmark(const DocumentViewport &viewport)
{
    BookmarkManager *manager = m_document->bookmarkManager();
    if (!manager->isBookmarked(viewport))
        return;

    VBookmark bookmark = manager->bookmark(viewport);
    const QString newName = VInputDialog::getText(i18n("Rename Bookmark"), i18n("Enter the new name of the bookmark:"),
                                                  bookmark.fullText(), nullptr, widget());
    if (!newName.isEmpty())
        manager->renameBookmark(&bookmark, newName);
}

void Part::slotRenameCurrentViewportBookmark()
{
    slotRenameBookmark(m_document->viewport());
}

void Part::slotRenameBookmarkFromMenu()
{
    QAction *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    slotRenameBookmark(DocumentViewport(action->data().toString()));
}

void Part::slotPreviousBookmark()
{
    const VBookmark bookmark = m_document->bookmarkManager()->previousBookmark(m_document->viewport());
    if (!bookmark.isNull())
        m_document->setViewport(DocumentViewport(bookmark.url().htmlRef()));
}

void Part::slotNextBookmark()
{
    const VBookmark bookmark = m_document->bookmarkManager()->nextBookmark(m_document->viewport());
    if (!bookmark.isNull())
        m_document->setViewport(DocumentViewport(bookmark.url().htmlRef()));
}

void Part::rebuildBookmarkMenu(bool unplugActions)
{
    if (unplugActions) {
        unplugActionList(QLatin1String(bookmarkActionListName));
        qDeleteAll(m_bookmarkActions);
        m_bookmarkActions.clear();
    }
    const VUrl u = m_document->currentDocument();
    if (u.isValid())
        m_bookmarkActions = m_document->bookmarkManager()->actionsForUrl(u);

    const bool haveBookmarks = !m_bookmarkActions.isEmpty();
    if (!haveBookmarks) {
        QAction *a = new QAction(nullptr);
        a->setText(i18n("No Bookmarks"));
        a->setEnabled(false);
        m_bookmarkActions.append(a);
    }
    plugActionList(QLatin1String(bookmarkActionListName), m_bookmarkActions);

    if (VXMLGUIFactory *guiFactory = factory()) {
        const QList<VXMLGUIClient *> clients = guiFactory->clients();
        for (VXMLGUIClient *client : clients) {
            QWidget *container = guiFactory->container(QStringLiteral("bookmarks"), client);
            if (container && container->actions().contains(m_bookmarkActions.first())) {
                VMenu *menu = qobject_cast<VMenu *>(container);
                if (menu) {
                    disconnect(menu, nullptr, this, nullptr);
                    connect(menu, &VMenu::aboutToShowContextMenu, this, &Part::slotAboutToShowContextMenu);
                }
                break;
            }
        }
    }

    m_prevBookmarkAction->setEnabled(haveBookmarks);
    m_nextBookmarkAction->setEnabled(haveBookmarks);
}

void Part::slotRebuildBookmarkMenu()
{
    rebuildBookmarkMenu(true);
}

void Part::slotAboutToShowContextMenu(VMenu *, QAction *action, QMenu *contextMenu)
{
    const QList<QAction *> previous = contextMenu->findChildren<QAction *>(QLatin1String(renameBookmarkActionsName));
    for (QAction *a : previous) {
        contextMenu->removeAction(a);
        delete a;
    }

    VBookmarkAction *ba = qobject_cast<VBookmarkAction *>(action);
    if (ba) {
        QAction *separatorAction = contextMenu->addSeparator();
        separatorAction->setObjectName(QLatin1String(renameBookmarkActionsName));
        QAction *renameAction = contextMenu->addAction(VIcon(QStringLiteral("edit-rename")),
                                                       i18n("Rename this Bookmark"), this,
                                                       SLOT(slotRenameBookmarkFromMenu()));
        renameAction->setData(ba->property("htmlRef").toString());
        renameAction->setObjectName(QLatin1String(renameBookmarkActionsName));
    }
}

// Find

void Part::slotFind()
{
    // when in presentation mode, there's already a search bar, taking care of
    // the 'find' requests
    if (m_presentationWidget)
        m_presentationWidget->slotFind();
    else
        slotShowFindBar();
}

void Part::slotShowFindBar()
{
    m_findBar->show();
    m_findBar->focusAndSetCursor();
    m_closeFindBarAction->setEnabled(true);
}

void Part::slotHideFindBar()
{
    if (m_findBar->maybeHide()) {
        m_pageView->setFocus(Qt::OtherFocusReason);
        m_closeFindBarAction->setEnabled(false);
    }
}

void Part::slotFindNext()
{
    if (m_findBar->isHidden())
        slotShowFindBar();
    else
        m_findBar->findNext();
}

void Part::slotFindPrev()
{
    if (m_findBar->isHidden())
        slotShowFindBar();
    else
        m_findBar->findPrev();
}

// The page context menu

void Part::findHostActions()
{
    if (m_hostActionsSearched)
        return;
    m_hostActionsSearched = true;
    VXMLGUIFactory *guiFactory = factory();
    if (!guiFactory)
        return;
    const QList<VXMLGUIClient *> clients = guiFactory->clients();
    for (VXMLGUIClient *client : clients) {
        if (!m_hostShowMenuBarAction)
            m_hostShowMenuBarAction = qobject_cast<VToggleAction *>(
                client->actionCollection()->action(QStringLiteral("options_show_menubar")));
        if (!m_hostFullScreenAction)
            m_hostFullScreenAction = qobject_cast<VToggleFullScreenAction *>(
                client->actionCollection()->action(QStringLiteral("fullscreen")));
        if (m_hostShowMenuBarAction && m_hostFullScreenAction)
            break;
    }
}

void Part::slotShowMenu(const Perusa::Page *page, const QPoint &point)
{
    if (m_embedMode == EmbedPrintPreview)
        return;

    // The menu runs its own event loop, in which a reload of the watched
    // file may delete the page: only its number is used after exec().
    const int pageNumber = page ? page->number() : -1;
    const bool currentPage = page && pageNumber == int(m_document->viewport().pageNumber);

    findHostActions();

    VMenu *popup = new VMenu(widget());
    QAction *addBookmark = nullptr;
    QAction *removeBookmark = nullptr;
    QAction *fitPageWidth = nullptr;
    BookmarkManager *manager = m_document->bookmarkManager();
    if (page) {
        popup->addTitle(i18n("Page %1", page->number() + 1));
        if ((!currentPage && manager->isBookmarked(page->number()))
            || (currentPage && manager->isBookmarked(m_document->viewport())))
            removeBookmark = popup->addAction(VIcon(QStringLiteral("edit-delete-bookmark")), i18n("Remove Bookmark"));
        else
            addBookmark = popup->addAction(VIcon(QStringLiteral("bookmark-new")), i18n("Add Bookmark"));
        if (m_pageView->canFitPageWidth())
            fitPageWidth = popup->addAction(VIcon(QStringLiteral("zoom-fit-best")), i18n("Fit Width"));
        popup->addAction(m_prevBookmarkAction);
        popup->addAction(m_nextBookmarkAction);
    }

    const bool showMenuBarEntry = m_hostShowMenuBarAction && !m_hostShowMenuBarAction->isChecked();
    const bool fullScreenEntry = m_hostFullScreenAction && m_hostFullScreenAction->isChecked();
    if (showMenuBarEntry || fullScreenEntry) {
        popup->addTitle(i18n("Tools"));
        if (showMenuBarEntry)
            popup->addAction(m_hostShowMenuBarAction);
        if (fullScreenEntry)
            popup->addAction(m_hostFullScreenAction);
    } else if (!page) {
        delete popup;
        return;
    }

    QAction *res = popup->exec(point);
    if (res) {
        if (res == addBookmark) {
            if (currentPage)
                manager->addBookmark(m_document->viewport());
            else
                manager->addBookmark(pageNumber);
        } else if (res == removeBookmark) {
            if (currentPage)
                manager->removeBookmark(m_document->viewport());
            else
                manager->removeBookmark(pageNumber);
        } else if (res == fitPageWidth) {
            m_pageView->fitPageWidth(pageNumber);
        }
    }
    delete popup;
}

}
