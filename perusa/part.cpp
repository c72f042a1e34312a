/*
 * Puts the viewer together and drives it: the constructor builds one document, the side bar
 * panels, the message bars, the page view and the actions, and registers the views as observers of
 * that document. User actions reach slots that change the document's viewport or bookmarks, and
 * the notify methods then bring the actions and the bookmark menu up to date. The embed mode,
 * found once at construction, decides which actions exist, so members such as the history and copy
 * actions may be null. The state lives in the private object d, which the destructor frees last.
 */
#include "part.h"
#include "part_p.h"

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
        // Part's constructor fetches this layout through layout() and adds the filter line first
        // and the list second, which gives their order from top to bottom.
        QVBoxLayout *vbox = new QVBoxLayout(this);
        vbox->setMargin(0);
        vbox->setSpacing(6);
    }

    QSize sizeHint() const override { return QSize(); }
};

// Sets the shortcuts of an action as both its active and its default ones.
void setShortcuts(QAction *action, const QList<QKeySequence> &shortcuts)
{
    // The cast comes first so that a VAction gets the call through its own type; a plain QAction,
    // for which the cast gives null, takes the ordinary Qt call.
    if (auto *vaction = qobject_cast<VAction *>(action))
        vaction->setShortcuts(shortcuts);
    else
        action->setShortcuts(shortcuts);
}

void setShortcut(QAction *action, const QKeySequence &shortcut)
{
    // An empty sequence means no shortcut at all, so it becomes an empty list rather than a list
    // holding one empty sequence. Passing QKeySequence() therefore clears whatever a standard
    // action came with.
    setShortcuts(action, shortcut.isEmpty() ? QList<QKeySequence>() : QList<QKeySequence>{shortcut});
}

bool isStringArgument(const QVariant &arg)
{
    // The exact type is checked, since QVariant::toString() would also turn numbers and some other
    // types into text that could then be taken for an option.
    return arg.userType() == QMetaType::QString;
}

// rebuildBookmarkMenu() plugs and unplugs the bookmark actions under this name; both calls must
// use the same one.
const char bookmarkActionListName[] = "bookmarks_currentdocument";
// Object name put on the entries added to a bookmark's context menu, so that
// slotAboutToShowContextMenu() can find and remove its own entries the next time.
const char renameBookmarkActionsName[] = "PerusaPrivateRenameBookmarkActions";

}

namespace Perusa
{

// Counts the parts created in this process. The destructor does not lower it, so a number used for
// a D-Bus path is not handed out again.
int Part::numberOfParts = 0;

// Works out the host from the parent first and from the arguments second, so a recognised parent
// wins over any argument. The first argument that matches decides; without a match the mode is
// EmbedUnknown, which still gets the full set of actions.
EmbedMode Part::detectEmbedMode(QWidget *parentWidget, QObject *parent, const QVariantList &args)
{
    Q_UNUSED(parentWidget)
    // Only the parent object counts: a shell hands itself in as the parent,
    // while its widgets may carry any name.
    if (parent) {
        const QString name = parent->objectName();
        if (name == QLatin1String("perusa::Shell") || name == QLatin1String("perusa/perusa__Shell"))
            return EmbedNativeShell;
        // The class name is compared as text, so the browser part's type need not be known here.
        // Only the object's own class counts: a subclass with another name does not match.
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

// Returns the value of the first string argument of the form ConfigFileName=value. Only the first
// equals sign separates, so ConfigFileName=a=b gives a=b. On an empty result the constructor falls
// back to defaultConfigFileName().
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
    // The older file is looked at only while the new one is missing, so existing settings are not
    // replaced. The path is returned even if neither file exists.
    if (!QFile::exists(configFile)) {
        // Settings of the predecessor are taken over once; a failed copy
        // leaves the defaults.
        const QString legacy = VStandardDirs::locateLocal("config", QStringLiteral("foliumpartrc"));
        if (QFile::exists(legacy))
            QFile::copy(legacy, configFile);
    }
    return configFile;
}

// The order of the steps matters: settings before the code that reads them, the document before
// the views that take it, the widgets before the actions connected to them, and the actions before
// anything that calls updateViewActions(), which uses many of them without a null check.
Part::Part(QWidget *parentWidget, QObject *parent, const QVariantList &args, VComponentData componentData)
    : Plexa::ReadWritePart(parent)
    , d(new PartPrivate)
{
    d->m_embedMode = detectEmbedMode(parentWidget, parent, args);
    // Page indices start at 0, so -1 stands for no page.
    d->m_reloadViewport.pageNumber = -1;

    QString configFileName = detectConfigFileName(args);
    if (configFileName.isEmpty())
        configFileName = defaultConfigFileName();
    // Names the settings file, so it has to come before the first use of Settings::self() and the
    // static getters further down.
    Settings::instance(configFileName);

    numberOfParts++;
    // The first part gets /perusa, the second /perusa2, the third /perusa3, so several parts in
    // one process do not clash on the bus.
    const QString dbusPath = numberOfParts == 1 ? QStringLiteral("/perusa")
                                                : QStringLiteral("/perusa%1").arg(numberOfParts);
    QDBusConnection::sessionBus().registerObject(dbusPath, this, QDBusConnection::ExportScriptableSlots);

    connect(this, &Plexa::ReadOnlyPart::started, this, &Part::slotJobStarted);
    connect(this, &Plexa::ReadOnlyPart::completed, this, &Part::setWindowTitleFromDocument);
    connect(this, &Plexa::ReadOnlyPart::canceled, this, &Part::loadCancelled);

    createExtensions();

    setComponentData(componentData);
    // Kept in d because the destructor has to take the same loader out of GuiUtils again.
    d->m_iconLoader = iconLoader();
    GuiUtils::addIconLoader(d->m_iconLoader);

    d->m_sidebar = new Sidebar(parentWidget);
    setWidget(d->m_sidebar);
    connect(d->m_sidebar, &Sidebar::urlsDropped, this, &Part::handleDroppedUrls);

    d->m_document = new Perusa::Document(widget());
    connect(d->m_document, &Document::linkFind, this, &Part::slotFind);
    connect(d->m_document, &Document::linkGoToPage, this, &Part::slotGoToPage);
    connect(d->m_document, &Document::linkPresentation, this, &Part::slotShowPresentation);
    connect(d->m_document, &Document::linkEndPresentation, this, &Part::slotHidePresentation);
    connect(d->m_document, &Document::openUrl, this, &Part::openUrlFromDocument);
    connect(d->m_document->bookmarkManager(), &BookmarkManager::openUrl, this, &Part::openUrlFromBookmarks);
    connect(d->m_document, &Document::close, this, &Part::close);
    // The parent is known only as a QObject, so its meta object is asked whether it has a
    // slotQuit() slot. If so, a quit request from the document goes there through a string-based
    // connection; otherwise cannotQuit() receives it.
    if (parent && parent->metaObject()->indexOfSlot(QMetaObject::normalizedSignature("slotQuit()")) != -1)
        connect(d->m_document, SIGNAL(quit()), parent, SLOT(slotQuit()));
    else
        connect(d->m_document, &Document::quit, this, &Part::cannotQuit);

    // The panels are addressed by position: 0 contents, 1 thumbnails, 2 reviews, 3 bookmarks.
    // enableTOC(), unsetDummyMode() and slotNewConfig() rely on these numbers, so a new order of
    // the addItem() calls means changing them too. The contents panel starts disabled and is
    // switched by TOC::hasTOC.
    d->m_toc = new TOC(nullptr, d->m_document);
    connect(d->m_toc.data(), &TOC::hasTOC, this, &Part::enableTOC);
    const bool rightToLeft = QApplication::layoutDirection() == Qt::RightToLeft;
    d->m_sidebar->addItem(
        d->m_toc, VIcon(rightToLeft ? QStringLiteral("format-justify-right") : QStringLiteral("format-justify-left")),
        i18n("Contents"));
    d->m_sidebar->setItemEnabled(0, false);

    ThumbnailsBox *thumbsBox = new ThumbnailsBox;
    d->m_thumbnailFilter = new SearchWidget(thumbsBox, d->m_document);
    thumbsBox->layout()->addWidget(d->m_thumbnailFilter);
    d->m_thumbnailList = new ThumbnailList(thumbsBox, d->m_document);
    thumbsBox->layout()->addWidget(d->m_thumbnailList);
    connect(d->m_thumbnailList.data(), &ThumbnailList::rightClick, this, &Part::slotShowMenu);
    int tbIndex = d->m_sidebar->addItem(thumbsBox, VIcon(QStringLiteral("view-preview")), i18n("Thumbnails"));
    // The other three panels start disabled, so the thumbnails are the panel to begin with.
    d->m_sidebar->setCurrentIndex(tbIndex, Sidebar::ExpandIfCollapsed);

    d->m_reviews = new Reviews(nullptr, d->m_document);
    d->m_sidebar->addItem(d->m_reviews, VIcon(QStringLiteral("draw-freehand")), i18n("Reviews"));
    // unsetDummyMode() enables this panel and the bookmarks panel; the constructor calls it
    // neither for a print preview nor for a viewer widget.
    d->m_sidebar->setItemEnabled(2, false);

    d->m_bookmarkList = new BookmarkList(d->m_document, nullptr);
    d->m_sidebar->addItem(d->m_bookmarkList, VIcon(QStringLiteral("bookmarks")), i18n("Bookmarks"));
    d->m_sidebar->setItemEnabled(3, false);

    // From top to bottom the right side holds the embedded files bar, the forms bar, the info bar,
    // the page view, the find bar and the bottom bar. The three message bars are hidden here, and
    // a hidden widget takes no room in the layout.
    QWidget *rightContainer = new QWidget(nullptr);
    d->m_sidebar->setMainWidget(rightContainer);
    QVBoxLayout *rightLayout = new QVBoxLayout(rightContainer);
    rightLayout->setMargin(0);
    rightLayout->setSpacing(0);

    d->m_embeddedFilesBar = new VMessageWidget(rightContainer);
    d->m_embeddedFilesBar->setObjectName(QStringLiteral("embeddedFilesBar"));
    d->m_embeddedFilesBar->setHidden(true);
    d->m_embeddedFilesBar->setWordWrap(true);
    d->m_embeddedFilesBar->setMessageType(VMessageWidget::Information);
    d->m_embeddedFilesBar->setText(
        i18n("This document has embedded files. <a href=\"perusa:/embeddedfiles\">Click here to see them</a> "
             "or go to File -> Embedded Files."));
    d->m_embeddedFilesBar->setIcon(VIcon(QStringLiteral("mail-attachment")));
    // The address of the link is not looked at: any link in this bar opens the embedded files
    // dialog.
    connect(d->m_embeddedFilesBar, &VMessageWidget::linkActivated, this, &Part::slotShowEmbeddedFiles);
    rightLayout->addWidget(d->m_embeddedFilesBar);

    d->m_formsBar = new VMessageWidget(rightContainer);
    d->m_formsBar->setObjectName(QStringLiteral("formsBar"));
    d->m_formsBar->setHidden(true);
    d->m_formsBar->setWordWrap(true);
    d->m_formsBar->setMessageType(VMessageWidget::Information);
    rightLayout->addWidget(d->m_formsBar);

    d->m_infoBar = new VMessageWidget(rightContainer);
    d->m_infoBar->setObjectName(QStringLiteral("infoBar"));
    d->m_infoBar->setHidden(true);
    d->m_infoBar->setWordWrap(true);
    d->m_infoBar->setMessageType(VMessageWidget::Information);
    rightLayout->addWidget(d->m_infoBar);

    // Has no parent, so the destructor deletes it. displayInfoMessage() starts it with the time a
    // message should stay, and its timeout hides the bar again.
    d->m_infoTimer = new QTimer();
    d->m_infoTimer->setSingleShot(true);
    connect(d->m_infoTimer, &QTimer::timeout, d->m_infoBar, &VMessageWidget::animatedHide);

    d->m_pageView = new PageView(rightContainer, d->m_document);
    // The page view takes the focus once the host has shown the widget.
    QMetaObject::invokeMethod(d->m_pageView, "setFocus", Qt::QueuedConnection);
    connect(d->m_pageView.data(), &PageView::rightClick, this, &Part::slotShowMenu);
    connect(d->m_document, &Document::error, this, QOverload<const QString &, int>::of(&Part::errorMessage));
    connect(d->m_document, &Document::warning, this, QOverload<const QString &, int>::of(&Part::warningMessage));
    connect(d->m_document, &Document::notice, this, QOverload<const QString &, int>::of(&Part::noticeMessage));
    connect(d->m_document, &Document::sourceReferenceActivated, this, &Part::slotHandleActivatedSourceReference);
    rightLayout->addWidget(d->m_pageView);

    d->m_findBar = new FindBar(d->m_document, rightContainer);
    rightLayout->addWidget(d->m_findBar);

    d->m_bottomBar = new QWidget(rightContainer);
    QHBoxLayout *bottomBarLayout = new QHBoxLayout(d->m_bottomBar);
    d->m_pageSizeLabel = new PageSizeLabel(d->m_bottomBar, d->m_document);
    bottomBarLayout->setMargin(0);
    bottomBarLayout->setSpacing(0);
    bottomBarLayout->addItem(new QSpacerItem(5, 5, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // One logic object serves both page bars, the one at the bottom and the one for the tool bar
    // made below. It, and not the bars, is registered as an observer of the document.
    d->m_pageBarLogic = new MiniBarLogic(this, d->m_document);
    d->m_pageBar = new MiniBar(d->m_bottomBar, d->m_pageBarLogic);
    bottomBarLayout->addWidget(d->m_pageBar);
    bottomBarLayout->addWidget(d->m_pageSizeLabel);
    rightLayout->addWidget(d->m_bottomBar);

    // Made without a parent; setupViewerActions() hands it to the page number action as its
    // default widget.
    d->m_pageNumberTool = new MiniBar(nullptr, d->m_pageBarLogic);

    // Key events that the find bar and both page bars forward end up in the page view, so keyboard
    // handling there goes on while one of the bars has the focus.
    connect(d->m_findBar, SIGNAL(forwardKeyPressEvent(QKeyEvent *)), d->m_pageView,
            SLOT(externalKeyPressEvent(QKeyEvent *)));
    connect(d->m_findBar, SIGNAL(onCloseButtonPressed()), d->m_pageView, SLOT(setFocus()));
    connect(d->m_pageBar, SIGNAL(forwardKeyPressEvent(QKeyEvent *)), d->m_pageView,
            SLOT(externalKeyPressEvent(QKeyEvent *)));
    connect(d->m_pageNumberTool, SIGNAL(forwardKeyPressEvent(QKeyEvent *)), d->m_pageView,
            SLOT(externalKeyPressEvent(QKeyEvent *)));
    connect(d->m_pageView.data(), &PageView::escPressed, d->m_findBar, &FindBar::resetSearch);
    connect(d->m_reviews.data(), &Reviews::openAnnotationWindow, d->m_pageView.data(), &PageView::openAnnotationWindow);

    // Makes the document call the notify methods below. The destructor removes this observer by
    // hand, before the members those methods use are deleted.
    d->m_document->addObserver(this);
    d->m_document->addObserver(d->m_thumbnailList);
    d->m_document->addObserver(d->m_pageView);
    d->m_document->registerView(d->m_pageView);
    d->m_document->addObserver(d->m_toc);
    d->m_document->addObserver(d->m_pageBarLogic);
    d->m_document->addObserver(d->m_reviews);
    d->m_document->addObserver(d->m_pageSizeLabel);
    d->m_document->addObserver(d->m_bookmarkList);
    connect(d->m_document->bookmarkManager(), &BookmarkManager::saved, this, &Part::slotRebuildBookmarkMenu);

    // The common actions come first, since both branches build on them: setViewerShortcuts()
    // changes their shortcuts, and setupActions() fills in members that setupViewerActions() has
    // set to null. In the opposite order these pointers would be overwritten with null again.
    setupViewerActions();
    if (d->m_embedMode == EmbedViewerWidget)
        setViewerShortcuts();
    else
        setupActions();

    d->m_watcher = new VDirWatch(this);
    connect(d->m_watcher, &VDirWatch::dirty, this, &Part::slotFileDirty);
    // Starting a running QTimer again restarts its interval, so several starts in quick succession
    // lead to a single slotDoFileDirty() call.
    d->m_dirtyTimer = new QTimer(this);
    d->m_dirtyTimer->setSingleShot(true);
    connect(d->m_dirtyTimer, &QTimer::timeout, this, &Part::slotDoFileDirty);

    // Applies the current settings once by hand, then connects for later changes. The views and
    // panels have to exist by now, since slotNewConfig() passes the settings on to them.
    slotNewConfig();
    connect(Settings::self(), &VConfigSkeleton::configChanged, this, &Part::slotNewConfig);

    // Stores whether the vttsd service can be found at this start, so the setting follows the
    // installation rather than the last saved value.
    Settings::setUseVTTSD(bool(VService::serviceByDesktopName(QStringLiteral("vttsd"))));
    Settings::self()->writeConfig();

    // Nothing has been plugged yet, so there is nothing to unplug.
    rebuildBookmarkMenu(false);

    setXMLFile(d->m_embedMode == EmbedViewerWidget ? QStringLiteral("part-viewermode.rc") : QStringLiteral("part.rc"));

    // A print preview stops after the base actions of the page view, viewer widget mode adds the
    // viewer actions, and the remaining modes also run unsetDummyMode(). The side bar is hidden
    // here whatever setupActions() made of it; unsetDummyMode() then shows it again if the setting
    // says so.
    d->m_pageView->setupBaseActions(actionCollection());
    d->m_sidebar->setSidebarVisibility(false);
    if (d->m_embedMode != EmbedPrintPreview) {
        d->m_pageView->setupViewerActions(actionCollection());
        if (d->m_embedMode != EmbedViewerWidget)
            unsetDummyMode();
    }

    // Run here for the modes that did not pass through unsetDummyMode() as well, so that the
    // actions start disabled while there is no document.
    updateViewActions();
    d->m_pageView->updateActionState(false, false, false);

    if (d->m_embedMode == EmbedNativeShell)
        d->m_sidebar->setAutoFillBackground(false);
}

// Cuts the notifications to this object first, closes an open document while the widgets still
// exist, then deletes the widgets, and only after them the document, since they were built with a
// pointer to it.
Part::~Part()
{
    GuiUtils::removeIconLoader(d->m_iconLoader);
    d->m_document->removeObserver(this);

    // Part:: names this class's version outright, which is also what a virtual call would reach
    // here, since the subclass part of an object is already gone inside this destructor.
    if (d->m_document->isOpened())
        Part::closeUrl(false);

    delete d->m_toc;
    delete d->m_pageView;
    delete d->m_thumbnailList;
    delete d->m_pageBar;
    delete d->m_pageNumberTool;
    delete d->m_pageBarLogic;
    delete d->m_bottomBar;
    delete d->m_pageSizeLabel;
    delete d->m_reviews;
    delete d->m_bookmarkList;
    delete d->m_infoTimer;

    delete d->m_document;

    delete d->m_decompressedFile;

    // The list owns the actions of the last rebuildBookmarkMenu() run; earlier ones were deleted
    // there.
    qDeleteAll(d->m_bookmarkActions);

    // The menu was created without a parent, and its two format actions are its children and go
    // with it. In viewer widget mode the pointer is null, which delete accepts.
    delete d->m_exportMenu;

    delete d;
}

EmbedMode Part::embedMode() const
{
    return d->m_embedMode;
}

Perusa::Document *Part::document() const
{
    return d->m_document;
}

// Lets code that has only a Part reach the private state held in d.
PartPrivate *PartPrivate::get(Part *part)
{
    return part->d;
}

void Part::notifySetup(const QVector<Perusa::Page *> &, int setupFlags)
{
    // Setups without the NewDocument flag leave the bookmark menu and the find bar as they are.
    // For a new document the menu is rebuilt for its address, the find bar is reset, and the
    // thumbnail filter is enabled only if the document can be searched.
    if (!(setupFlags & DocumentObserver::NewDocument))
        return;

    rebuildBookmarkMenu(true);
    updateAboutBackendAction();
    d->m_findBar->resetSearch();
    d->m_thumbnailFilter->setEnabled(d->m_document->supportsSearching());
}

void Part::notifyViewportChanged(bool)
{
    // A viewport change can reach the first or last page or land on a bookmark, so navigation and
    // bookmark actions are all recomputed. The argument makes no difference.
    updateViewActions();
}

void Part::notifyPageChanged(int page, int flags)
{
    // The two flags are handled independently, so one call can both mark the part as modified and
    // refresh the bookmarks.
    if (flags & DocumentObserver::SaveAsNeeded)
        setModified();

    if (!(flags & DocumentObserver::BookmarkChanged))
        return;

    rebuildBookmarkMenu(true);
    // The menu lists the bookmarks of the whole document and is rebuilt for a change on any page.
    // The add and rename actions depend on the current viewport, so they are refreshed only if the
    // change was on the current page.
    if (page == d->m_document->viewport().pageNumber)
        updateBookmarksActions();
}

void Part::guiActivateEvent(Plexa::GUIActivateEvent *event)
{
    updateViewActions();
    Plexa::ReadWritePart::guiActivateEvent(event);
}

void Part::setReadWrite(bool readWrite)
{
    // Both have to change together: the document is told whether annotations may be edited, while
    // the base class keeps the read-write state of the part.
    d->m_document->setAnnotationEditingEnabled(readWrite);
    Plexa::ReadWritePart::setReadWrite(readWrite);
}

void Part::enableTOC(bool enable)
{
    // The panel is enabled before it is made current below. When there is no table of contents it
    // is only disabled, and no other panel is chosen here.
    d->m_sidebar->setItemEnabled(0, enable);

    // If present, show the TOC when a document is opened
    if (enable && d->m_sidebar->currentIndex() != 0)
        d->m_sidebar->setCurrentIndex(0, Sidebar::KeepCollapsed);
}

void Part::updateAboutBackendAction()
{
    // The action is created in setupViewerActions(), so it is tested here; null component data
    // means there is no backend to describe.
    if (d->m_aboutBackendAction)
        d->m_aboutBackendAction->setEnabled(d->m_document->componentData() != nullptr);
}

// Lets the document fill the dialog and shows it without waiting for an answer. The dialog deletes
// itself on closing, so a caller may use the returned pointer only while it is open.
VConfigDialog *Part::slotGeneratorPreferences()
{
    VConfigDialog *dialog = new VConfigDialog(d->m_pageView, QStringLiteral("generator_prefs"), Settings::self());
    dialog->setAttribute(Qt::WA_DeleteOnClose);

    if (d->m_embedMode == EmbedViewerWidget)
        dialog->setCaption(i18n("Configure Viewer Backends"));
    else
        dialog->setCaption(i18n("Configure Backends"));

    d->m_document->fillConfigDialog(dialog);

    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();

    return dialog;
}

// Messages

void Part::displayInfoMessage(const QString &message, VMessageWidget::MessageType type, int duration)
{
    // With showOSD off, errors still get through as a message box, while warnings and other types
    // are dropped.
    if (!Settings::showOSD()) {
        if (type == VMessageWidget::Error)
            VMessageBox::error(widget(), message);
        return;
    }

    // An empty text is the request to hide what is shown now.
    if (message.isEmpty()) {
        d->m_infoBar->animatedHide();
        return;
    }

    // A negative duration asks for a time that grows with the text: 20 characters give 500 + 100 *
    // 20 = 2500 milliseconds. Starting the timer again replaces what was left from an earlier
    // message.
    if (duration < 0)
        duration = 500 + 100 * message.length();
    d->m_infoTimer->start(duration);
    d->m_infoBar->setText(message);
    d->m_infoBar->setMessageType(type);
    d->m_infoBar->setVisible(true);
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
    d->m_pageView->displayMessage(message, QString(), PageViewMessage::Info, duration);
}

// Actions

QAction *Part::actionForExportFormat(const Perusa::ExportFormat &format, QObject *parent)
{
    // The caller names the owner; setupActions() passes the export menu, so the actions are
    // deleted together with it.
    QAction *action = new QAction(format.description(), parent);
    if (!format.icon().isNull())
        action->setIcon(format.icon());
    return action;
}

// Creates the actions that all modes have, print preview included, and sets the pointers of the
// optional ones to null. updateViewActions() relies on this split: it uses the first group
// directly and tests the others. The page bars and the find bar must exist, as signals and actions
// are attached to them.
void Part::setupViewerActions()
{
    VActionCollection *ac = actionCollection();

    d->m_gotoPageAction = ac->addAction(VStandardAction::GotoPage, this, SLOT(slotGoToPage()));
    setShortcut(d->m_gotoPageAction, QKeySequence(Qt::CTRL + Qt::Key_G));
    // The bars only emit signals. Routing these through the action gives menu, shortcut and both
    // bars one common path to slotGoToPage(); the previous and next actions are wired the same
    // way.
    for (MiniBar *bar : {d->m_pageBar.data(), d->m_pageNumberTool.data()})
        connect(bar, &MiniBar::gotoPage, d->m_gotoPageAction, &QAction::trigger);

    d->m_prevPageAction = ac->addAction(VStandardAction::Prior, this, SLOT(slotPreviousPage()));
    d->m_prevPageAction->setIconText(i18nc("Previous page", "Previous"));
    d->m_prevPageAction->setToolTip(i18n("Go back to the Previous Page"));
    d->m_prevPageAction->setWhatsThis(i18n("Moves to the previous page of the document"));
    // Clears any shortcut the standard action brings; the next page action below is treated alike.
    setShortcut(d->m_prevPageAction, QKeySequence());
    for (MiniBar *bar : {d->m_pageBar.data(), d->m_pageNumberTool.data()})
        connect(bar, &MiniBar::prevPage, d->m_prevPageAction, &QAction::trigger);

    d->m_nextPageAction = ac->addAction(VStandardAction::Next, this, SLOT(slotNextPage()));
    d->m_nextPageAction->setIconText(i18nc("Next page", "Next"));
    d->m_nextPageAction->setToolTip(i18n("Advance to the Next Page"));
    d->m_nextPageAction->setWhatsThis(i18n("Moves to the next page of the document"));
    setShortcut(d->m_nextPageAction, QKeySequence());
    for (MiniBar *bar : {d->m_pageBar.data(), d->m_pageNumberTool.data()})
        connect(bar, &MiniBar::nextPage, d->m_nextPageAction, &QAction::trigger);

    d->m_firstPageAction = ac->addAction(VStandardAction::FirstPage, QStringLiteral("first_page"), this,
                                         SLOT(slotGotoFirst()));
    d->m_firstPageAction->setText(i18n("Beginning of the document"));
    d->m_firstPageAction->setWhatsThis(i18n("Moves to the beginning of the document"));

    d->m_lastPageAction = ac->addAction(VStandardAction::LastPage, QStringLiteral("last_page"), this,
                                        SLOT(slotGotoLast()));
    d->m_lastPageAction->setText(i18n("End of the document"));
    d->m_lastPageAction->setWhatsThis(i18n("Moves to the end of the document"));

    // we do not want back and next in history in the dummy mode
    d->m_historyBackAction = nullptr;
    d->m_historyNextAction = nullptr;

    d->m_addBookmarkAction = ac->addAction(VStandardAction::AddBookmark, this, SLOT(slotAddBookmark()));
    // updateBookmarksActions() turns this one action into Remove Bookmark and back, so the
    // original text and icon are kept to restore them.
    d->m_addBookmarkText = d->m_addBookmarkAction->text();
    d->m_addBookmarkIcon = d->m_addBookmarkAction->icon();

    d->m_renameBookmarkAction = ac->addAction(QStringLiteral("rename_bookmark"), this,
                                              SLOT(slotRenameCurrentViewportBookmark()));
    d->m_renameBookmarkAction->setText(i18n("Rename Bookmark"));
    d->m_renameBookmarkAction->setIcon(VIcon(QStringLiteral("edit-rename")));
    d->m_renameBookmarkAction->setWhatsThis(i18n("Rename the current bookmark"));

    d->m_prevBookmarkAction = ac->addAction(QStringLiteral("previous_bookmark"), this, SLOT(slotPreviousBookmark()));
    d->m_prevBookmarkAction->setText(i18n("Previous Bookmark"));
    d->m_prevBookmarkAction->setIcon(VIcon(QStringLiteral("go-up-search")));
    d->m_prevBookmarkAction->setWhatsThis(i18n("Go to the previous bookmark"));

    d->m_nextBookmarkAction = ac->addAction(QStringLiteral("next_bookmark"), this, SLOT(slotNextBookmark()));
    d->m_nextBookmarkAction->setText(i18n("Next Bookmark"));
    d->m_nextBookmarkAction->setIcon(VIcon(QStringLiteral("go-down-search")));
    d->m_nextBookmarkAction->setWhatsThis(i18n("Go to the next bookmark"));

    // These are created by setupActions(), which does not run in viewer widget mode, so code that
    // runs in all modes must test them.
    d->m_copyAction = nullptr;
    d->m_selectAllAction = nullptr;

    // Find and other actions
    d->m_findAction = ac->addAction(VStandardAction::Find, this, SLOT(slotShowFindBar()));
    // The slash joins the standard shortcuts instead of taking their place.
    QList<QKeySequence> findShortcuts = d->m_findAction->shortcuts();
    findShortcuts.append(QKeySequence(Qt::Key_Slash));
    setShortcuts(d->m_findAction, findShortcuts);
    d->m_findAction->setEnabled(false);

    d->m_findNextAction = ac->addAction(VStandardAction::FindNext, this, SLOT(slotFindNext()));
    d->m_findNextAction->setEnabled(false);

    d->m_findPrevAction = ac->addAction(VStandardAction::FindPrev, this, SLOT(slotFindPrev()));
    d->m_findPrevAction->setEnabled(false);

    d->m_saveCopyAsAction = nullptr;
    d->m_saveAsAction = nullptr;

    QAction *prefs = ac->addAction(VStandardAction::Preferences, this, SLOT(slotPreferences()));
    if (d->m_embedMode == EmbedNativeShell)
        prefs->setText(i18n("Configure Perusa..."));
    else
        prefs->setText(i18n("Configure Viewer..."));

    QAction *genPrefs = ac->addAction(QStringLiteral("options_configure_generators"));
    if (d->m_embedMode == EmbedViewerWidget)
        genPrefs->setText(i18n("Configure Viewer Backends..."));
    else
        genPrefs->setText(i18n("Configure Backends..."));
    genPrefs->setIcon(VIcon(QStringLiteral("configure")));
    // Computed once here from the number of backends that can be configured; updateViewActions()
    // does not touch it.
    genPrefs->setEnabled(d->m_document->configurableGenerators() > 0);
    connect(genPrefs, &QAction::triggered, this, &Part::slotGeneratorPreferences);

    d->m_printPreviewAction = ac->addAction(VStandardAction::PrintPreview, this, SLOT(slotPrintPreview()));
    d->m_printPreviewAction->setEnabled(false);

    d->m_showLeftPanelAction = nullptr;
    d->m_showBottomBarAction = nullptr;

    d->m_propertiesAction = ac->addAction(QStringLiteral("properties"), this, SLOT(slotShowProperties()));
    d->m_propertiesAction->setText(i18n("&Properties"));
    d->m_propertiesAction->setIcon(VIcon(QStringLiteral("document-properties")));
    d->m_propertiesAction->setEnabled(false);

    // Also left to setupActions(). The export menu must be null rather than unset, since the
    // destructor deletes it in every mode.
    d->m_embeddedFilesAction = nullptr;
    d->m_exportAsAction = nullptr;
    d->m_exportAsTextAction = nullptr;
    d->m_exportAsArchiveAction = nullptr;
    d->m_exportMenu = nullptr;
    d->m_presentationAction = nullptr;

    d->m_aboutBackendAction = ac->addAction(QStringLiteral("help_about_backend"), this, SLOT(slotAboutBackend()));
    d->m_aboutBackendAction->setText(i18n("About Backend"));
    d->m_aboutBackendAction->setEnabled(false);

    d->m_reloadAction = ac->addAction(QStringLiteral("file_reload"), this, SLOT(slotReload()));
    d->m_reloadAction->setText(i18n("Reloa&d"));
    d->m_reloadAction->setIcon(VIcon(QStringLiteral("view-refresh")));
    d->m_reloadAction->setWhatsThis(i18n("Reload the current document from disk."));
    setShortcuts(d->m_reloadAction, VStandardShortcut::reload());

    d->m_closeFindBarAction = ac->addAction(QStringLiteral("close_find_bar"), this, SLOT(slotHideFindBar()));
    d->m_closeFindBarAction->setText(i18n("Close &Find Bar"));
    setShortcut(d->m_closeFindBarAction, QKeySequence(Qt::Key_Escape));
    // Disabled until slotShowFindBar() runs, which leaves Escape free for the page view while the
    // bar is closed.
    d->m_closeFindBarAction->setEnabled(false);
    // On the bar itself, so that Escape works in every host, also one that
    // puts none of the component's actions into its menus.
    d->m_findBar->addAction(d->m_closeFindBarAction);

    // Wraps the second page bar in an action, so that it can be placed by name like any other
    // action.
    VAction *pageno = new VAction(i18n("Page Number"), ac);
    pageno->setDefaultWidget(d->m_pageNumberTool);
    ac->addAction(QStringLiteral("page_number"), pageno);
}

void Part::setViewerShortcuts()
{
    // Has to run after setupViewerActions(), whose shortcuts it replaces: the find actions lose
    // their keys and the others get combinations with Alt, which leaves the plainer keys to the
    // host.
    VActionCollection *ac = actionCollection();

    setShortcut(d->m_gotoPageAction, QKeySequence(Qt::CTRL + Qt::ALT + Qt::Key_G));
    setShortcut(d->m_findAction, QKeySequence());
    setShortcut(d->m_findNextAction, QKeySequence());
    setShortcut(d->m_findPrevAction, QKeySequence());
    setShortcut(d->m_addBookmarkAction, QKeySequence(Qt::CTRL + Qt::ALT + Qt::Key_B));
    setShortcut(d->m_firstPageAction, QKeySequence(Qt::CTRL + Qt::ALT + Qt::Key_Home));
    setShortcut(d->m_lastPageAction, QKeySequence(Qt::CTRL + Qt::ALT + Qt::Key_End));

    if (QAction *action = ac->action(QStringLiteral("file_reload")))
        setShortcut(action, QKeySequence(Qt::ALT + Qt::Key_F5));
}

void Part::setupActions()
{
    // Adds what viewer widget mode does without, such as copying, saving, exporting and
    // presenting; a print preview gets these actions as well. The page view, side bar and bottom
    // bar must exist already, since two slots that change them are called at once.
    VActionCollection *ac = actionCollection();

    d->m_copyAction = ac->addAction(VStandardAction::Copy, d->m_pageView, SLOT(copyTextSelection()));
    d->m_selectAllAction = ac->addAction(VStandardAction::SelectAll, d->m_pageView, SLOT(selectAll()));

    d->m_saveCopyAsAction = ac->addAction(VStandardAction::SaveAs, QStringLiteral("file_save_copy"), this,
                                          SLOT(slotSaveCopyAs()));
    d->m_saveCopyAsAction->setText(i18n("Save &Copy As..."));
    setShortcut(d->m_saveCopyAsAction, QKeySequence());
    d->m_saveCopyAsAction->setEnabled(false);

    d->m_saveAsAction = ac->addAction(VStandardAction::SaveAs, this, SLOT(slotSaveFileAs()));
    d->m_saveAsAction->setEnabled(false);

    d->m_showLeftPanelAction = ac->add<VToggleAction>(QStringLiteral("show_leftpanel"));
    d->m_showLeftPanelAction->setText(i18n("Show &Navigation Panel"));
    d->m_showLeftPanelAction->setIcon(VIcon(QStringLiteral("view-sidetree")));
    setShortcut(d->m_showLeftPanelAction, QKeySequence(Qt::Key_F7));
    // The stored state is set before the connection is made, so loading it does not call the slot;
    // the direct call afterwards applies it to the side bar. The page bar action below follows the
    // same order.
    d->m_showLeftPanelAction->setChecked(Settings::showLeftPanel());
    connect(d->m_showLeftPanelAction, &QAction::toggled, this, &Part::slotShowLeftPanel);
    slotShowLeftPanel();

    d->m_showBottomBarAction = ac->add<VToggleAction>(QStringLiteral("show_bottombar"));
    d->m_showBottomBarAction->setText(i18n("Show &Page Bar"));
    d->m_showBottomBarAction->setChecked(Settings::showBottomBar());
    connect(d->m_showBottomBarAction, &QAction::toggled, this, &Part::slotShowBottomBar);
    slotShowBottomBar();

    d->m_embeddedFilesAction = ac->addAction(QStringLiteral("embedded_files"), this, SLOT(slotShowEmbeddedFiles()));
    d->m_embeddedFilesAction->setText(i18n("&Embedded Files"));
    d->m_embeddedFilesAction->setIcon(VIcon(QStringLiteral("mail-attachment")));
    d->m_embeddedFilesAction->setEnabled(false);

    d->m_exportAsAction = ac->addAction(QStringLiteral("file_export_as"));
    d->m_exportAsAction->setText(i18n("E&xport As"));
    d->m_exportAsAction->setIcon(VIcon(QStringLiteral("document-export")));
    d->m_exportMenu = new QMenu();
    // One connection on the menu covers all formats, since triggered() hands over the chosen
    // action. Entries added later need no connection of their own.
    connect(d->m_exportMenu, &QMenu::triggered, this, &Part::slotExportAs);
    d->m_exportAsAction->setMenu(d->m_exportMenu);
    d->m_exportAsTextAction = actionForExportFormat(
        Perusa::ExportFormat::standardFormat(Perusa::ExportFormat::PlainTextExport), d->m_exportMenu);
    d->m_exportMenu->addAction(d->m_exportAsTextAction);
    d->m_exportAsArchiveAction = actionForExportFormat(
        Perusa::ExportFormat(i18nc("A document format, Perusa-specific", "Document Archive"),
                             VMimeType::mimeType(QStringLiteral("application/vnd.vexa.perusa-archive"))),
        d->m_exportMenu);
    d->m_exportMenu->addAction(d->m_exportAsArchiveAction);
    d->m_exportAsAction->setEnabled(false);
    d->m_exportAsTextAction->setEnabled(false);
    d->m_exportAsArchiveAction->setEnabled(false);

    d->m_presentationAction = ac->addAction(QStringLiteral("presentation"), this, SLOT(slotShowPresentation()));
    d->m_presentationAction->setText(i18n("P&resentation"));
    d->m_presentationAction->setIcon(VIcon(QStringLiteral("view-presentation")));
    setShortcut(d->m_presentationAction, QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    d->m_presentationAction->setEnabled(false);

    QAction *importPS = ac->addAction(QStringLiteral("import_ps"), this, SLOT(slotImportPSFile()));
    importPS->setText(i18n("&Import PostScript as PDF..."));
    importPS->setIcon(VIcon(QStringLiteral("document-import")));

    // This action and the drawing, erase and play/pause actions start disabled, with no slot
    // connected here. The presentation widget is given the same action collection and can find
    // them there by name.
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
    // Leads from the reduced viewer to the full one: the remaining panels, the side bar, the
    // history actions and the page view's own actions. The test keeps a print preview reduced even
    // if a caller asks for more.
    if (d->m_embedMode == EmbedPrintPreview)
        return;

    d->m_sidebar->setItemEnabled(2, true);
    d->m_sidebar->setItemEnabled(3, true);
    d->m_sidebar->setSidebarVisibility(Settings::showLeftPanel());

    // add back and next in history
    d->m_historyBackAction = VStandardAction::documentBack(this, SLOT(slotHistoryBack()), actionCollection());
    actionCollection()->addAction(d->m_historyBackAction->objectName(), d->m_historyBackAction);
    d->m_historyBackAction->setWhatsThis(i18n("Go to the place you were before"));
    // The extra mouse buttons trigger the action itself, so they take the same path as the menu
    // entry.
    connect(d->m_pageView.data(), &PageView::mouseBackButtonClick, d->m_historyBackAction, &QAction::trigger);

    d->m_historyNextAction = VStandardAction::documentForward(this, SLOT(slotHistoryNext()), actionCollection());
    actionCollection()->addAction(d->m_historyNextAction->objectName(), d->m_historyNextAction);
    d->m_historyNextAction->setWhatsThis(i18n("Go to the place you were after"));
    connect(d->m_pageView.data(), &PageView::mouseForwardButtonClick, d->m_historyNextAction, &QAction::trigger);

    d->m_pageView->setupActions(actionCollection());

    // attach the actions of the children widgets too
    QAction *formsAction = d->m_pageView->toggleFormsAction();
    if (formsAction)
        d->m_formsBar->addAction(formsAction);
    d->m_formsBar->setVisible(formsAction != nullptr);

    // ensure history actions are in the correct state
    updateViewActions();
}

void Part::updateViewActions()
{
    // States are derived afresh from the document and the scroll bar, so this may be called at any
    // time once setupViewerActions() has run. A document counts as open when it has at least one
    // page.
    const bool opened = d->m_document->pages() > 0;
    if (opened) {
        const int pages = int(d->m_document->pages());
        const int current = d->m_document->currentPage();
        const QScrollBar *scrollBar = d->m_pageView->verticalScrollBar();
        // With a single page there is no other page to go to.
        d->m_gotoPageAction->setEnabled(pages > 1);

        // Check if you are at the beginning or not
        if (current != 0) {
            d->m_firstPageAction->setEnabled(true);
            d->m_prevPageAction->setEnabled(true);
        } else {
            // The first page may still be scrolled below its top.
            d->m_firstPageAction->setEnabled(scrollBar->value() != 0);
            d->m_prevPageAction->setEnabled(false);
        }

        // Indices start at 0, so with 5 pages the last one is current at index 4: 5 == 4 + 1. In a
        // one-page document this branch and the first-page branch above both apply; the previous
        // and next actions are then off, and the scroll position alone decides about beginning and
        // end.
        if (pages == current + 1) {
            // The last page may not be scrolled to its bottom yet.
            d->m_lastPageAction->setEnabled(scrollBar->value() != scrollBar->maximum());
            d->m_nextPageAction->setEnabled(false);
        } else {
            d->m_lastPageAction->setEnabled(true);
            d->m_nextPageAction->setEnabled(true);
        }

        // The history actions are null until unsetDummyMode() has created them.
        if (d->m_historyBackAction)
            d->m_historyBackAction->setEnabled(!d->m_document->historyAtBegin());
        if (d->m_historyNextAction)
            d->m_historyNextAction->setEnabled(!d->m_document->historyAtEnd());
        d->m_reloadAction->setEnabled(true);
        if (d->m_copyAction)
            d->m_copyAction->setEnabled(true);
    } else {
        d->m_gotoPageAction->setEnabled(false);
        d->m_firstPageAction->setEnabled(false);
        d->m_lastPageAction->setEnabled(false);
        d->m_prevPageAction->setEnabled(false);
        d->m_nextPageAction->setEnabled(false);
        if (d->m_historyBackAction)
            d->m_historyBackAction->setEnabled(false);
        if (d->m_historyNextAction)
            d->m_historyNextAction->setEnabled(false);
        d->m_reloadAction->setEnabled(false);
        if (d->m_copyAction)
            d->m_copyAction->setEnabled(false);
    }

    if (d->m_selectAllAction)
        d->m_selectAllAction->setEnabled(opened);

    // The containers come from the host's GUI factory, so there may be no factory yet, or no
    // container of that name; both cases are passed over.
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
    if (d->m_document->pages() > 0) {
        d->m_addBookmarkAction->setEnabled(true);
        // slotAddBookmark() makes the same test when the action is triggered, so the label tells
        // the truth as long as this method runs after each change of viewport or bookmarks.
        if (d->m_document->bookmarkManager()->isBookmarked(d->m_document->viewport())) {
            d->m_addBookmarkAction->setText(i18n("Remove Bookmark"));
            d->m_addBookmarkAction->setIcon(VIcon(QStringLiteral("edit-delete-bookmark")));
            d->m_renameBookmarkAction->setEnabled(true);
        } else {
            d->m_addBookmarkAction->setText(d->m_addBookmarkText);
            d->m_addBookmarkAction->setIcon(d->m_addBookmarkIcon);
            d->m_renameBookmarkAction->setEnabled(false);
        }
    } else {
        // Text and icon are put back too, so that a closed document does not leave Remove Bookmark
        // behind on a disabled action.
        d->m_addBookmarkAction->setEnabled(false);
        d->m_addBookmarkAction->setText(d->m_addBookmarkText);
        d->m_addBookmarkAction->setIcon(d->m_addBookmarkIcon);
        d->m_renameBookmarkAction->setEnabled(false);
    }
}

void Part::slotNewConfig()
{
    // Watch File
    setWatchFileModeEnabled(Settings::watchFile());

    // Main View (pageView)
    d->m_pageView->reparseConfig();

    // update document settings
    d->m_document->reparseConfig();

    // update TOC settings
    if (d->m_sidebar->isItemEnabled(0))
        d->m_toc->reparseConfig();

    // update ThumbnailList contents
    if (Settings::showLeftPanel() && !d->m_thumbnailList->isHidden())
        d->m_thumbnailList->updateWidgets();

    // update Reviews settings
    if (d->m_sidebar->isItemEnabled(2))
        d->m_reviews->reparseConfig();

    setWindowTitleFromDocument();
}

void Part::slotShowLeftPanel()
{
    // The toggle action holds the new state. It is saved at once, because setupActions() and
    // unsetDummyMode() read the setting back when a part is built.
    const bool showLeft = d->m_showLeftPanelAction->isChecked();
    Settings::setShowLeftPanel(showLeft);
    Settings::self()->writeConfig();
    d->m_sidebar->setSidebarVisibility(showLeft);
}

void Part::slotShowBottomBar()
{
    // Saved at once like the side bar state, for setupActions() to read when the next part is
    // built.
    const bool showBottom = d->m_showBottomBarAction->isChecked();
    Settings::setShowBottomBar(showBottom);
    Settings::self()->writeConfig();
    d->m_bottomBar->setVisible(showBottom);
}

void Part::slotPreferences()
{
    PreferencesDialog *dialog = new PreferencesDialog(d->m_pageView, Settings::self(), d->m_embedMode);
    // show() returns at once, so the dialog has to outlive this method and delete itself when
    // closed. The annotation variant below differs only in the page it opens on.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

void Part::slotAnnotationPreferences()
{
    PreferencesDialog *dialog = new PreferencesDialog(d->m_pageView, Settings::self(), d->m_embedMode);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->switchToAnnotationsPage();
    dialog->show();
}

void Part::slotShowProperties()
{
    // exec() returns only when the dialog is closed, so a local object is enough here and in
    // slotShowEmbeddedFiles().
    PropertiesDialog dialog(widget(), d->m_document);
    dialog.exec();
}

void Part::slotShowEmbeddedFiles()
{
    EmbeddedFilesDialog dialog(widget(), d->m_document);
    dialog.exec();
}

void Part::slotTogglePresentation()
{
    if (!d->m_document->isOpened())
        return;

    // The pointer doubles as the state: null means no presentation is running, so one is created;
    // otherwise the running one is deleted, which ends it. slotFind() uses the same test.
    if (!d->m_presentationWidget)
        d->m_presentationWidget = new PresentationWidget(widget(), d->m_document, actionCollection());
    else
        delete d->m_presentationWidget.data();
}

void Part::slotGetNewStuff() { }

// Navigation

void Part::slotGoToPage()
{
    // The document counts pages from 0 and the dialog from 1: at index 4 of 10 pages the dialog
    // opens with 5, and an answer of 10 goes to index 9. Cancelling leaves the viewport alone.
    GotoPageDialog pageDialog(d->m_pageView, d->m_document->currentPage() + 1, int(d->m_document->pages()));
    if (pageDialog.exec() == QDialog::Accepted)
        d->m_document->setViewportPage(pageDialog.getPage() - 1);
}

void Part::slotPreviousPage()
{
    // The bound is tested here as well as in updateViewActions(), so a call that does not come
    // through the action still stays inside the document; at index 0 nothing happens.
    if (d->m_document->isOpened() && d->m_document->currentPage() >= 1)
        d->m_document->setViewportPage(d->m_document->currentPage() - 1);
}

void Part::slotNextPage()
{
    // With 10 pages, index 8 still moves on to 9, while 9 is not less than 9 and stays. The cast
    // keeps the subtraction in signed numbers.
    if (d->m_document->isOpened() && d->m_document->currentPage() < int(d->m_document->pages()) - 1)
        d->m_document->setViewportPage(d->m_document->currentPage() + 1);
}

void Part::slotGotoFirst()
{
    if (d->m_document->isOpened()) {
        d->m_document->setViewportPage(0);
        // For page 0 updateViewActions() goes by the scroll bar, which may not have reached the
        // top when the viewport change is reported, so the action is switched off by hand.
        // slotGotoLast() does the same for its own action.
        d->m_firstPageAction->setEnabled(false);
    }
}

void Part::slotGotoLast()
{
    if (d->m_document->isOpened()) {
        // A bare page number would not say where on the page to go. The position is switched on
        // and set to x = 0.0, y = 1.0, the bottom left of the last page, so the view aims for the
        // end of the document. With 10 pages the page index is 9.
        DocumentViewport endPage(int(d->m_document->pages()) - 1);
        endPage.position.enabled = true;
        endPage.position.x = 0.0;
        endPage.position.y = 1.0;
        endPage.position.anchor = DocumentViewport::AnchorTopLeft;
        d->m_document->setViewport(endPage);
        d->m_lastPageAction->setEnabled(false);
    }
}

void Part::slotHistoryBack()
{
    d->m_document->setPrevViewport();
}

void Part::slotHistoryNext()
{
    d->m_document->setNextViewport();
}

// Bookmarks

void Part::slotAddBookmark()
{
    const DocumentViewport vp = d->m_document->viewport();
    BookmarkManager *manager = d->m_document->bookmarkManager();
    if (manager->isBookmarked(vp))
        manager->removeBookmark(vp);
    else
        manager->addBookmark(vp);
}

void Part::slotRenameBookmark(const DocumentViewport &viewport)
{
    BookmarkManager *manager = d->m_document->bookmarkManager();
    // Without a bookmark at this place there is nothing to rename, so no question is asked.
    if (!manager->isBookmarked(viewport))
        return;

    VBookmark bookmark = manager->bookmark(viewport);
    const QString newName = VInputDialog::getText(i18n("Rename Bookmark"), i18n("Enter the new name of the bookmark:"),
                                                  bookmark.fullText(), nullptr, widget());
    // No success flag is requested from the dialog, so an empty answer is the only sign of
    // cancelling. Clearing the field counts the same: the old name stays.
    if (!newName.isEmpty())
        manager->renameBookmark(&bookmark, newName);
}

void Part::slotRenameCurrentViewportBookmark()
{
    slotRenameBookmark(d->m_document->viewport());
}

void Part::slotRenameBookmarkFromMenu()
{
    // Works only when called through a signal, as sender() is null on a direct call. The action
    // carries the bookmark's place as text, put there by slotAboutToShowContextMenu(), and
    // DocumentViewport is built from that text.
    QAction *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    slotRenameBookmark(DocumentViewport(action->data().toString()));
}

void Part::slotPreviousBookmark()
{
    // The reference part of the bookmark's URL holds the place, from which the new viewport is
    // built. A null bookmark means there is none to go to, and the view stays; slotNextBookmark()
    // works the same way forwards.
    const VBookmark bookmark = d->m_document->bookmarkManager()->previousBookmark(d->m_document->viewport());
    if (!bookmark.isNull())
        d->m_document->setViewport(DocumentViewport(bookmark.url().htmlRef()));
}

void Part::slotNextBookmark()
{
    const VBookmark bookmark = d->m_document->bookmarkManager()->nextBookmark(d->m_document->viewport());
    if (!bookmark.isNull())
        d->m_document->setViewport(DocumentViewport(bookmark.url().htmlRef()));
}

void Part::rebuildBookmarkMenu(bool unplugActions)
{
    // The actions must be unplugged before they are deleted, or menus would be told to drop
    // actions that no longer exist. The list is cleared as well, because without a valid document
    // address it is not assigned anew below and would keep dangling pointers.
    if (unplugActions) {
        unplugActionList(QLatin1String(bookmarkActionListName));
        qDeleteAll(d->m_bookmarkActions);
        d->m_bookmarkActions.clear();
    }
    const VUrl u = d->m_document->currentDocument();
    if (u.isValid())
        d->m_bookmarkActions = d->m_document->bookmarkManager()->actionsForUrl(u);

    const bool haveBookmarks = !d->m_bookmarkActions.isEmpty();
    // A disabled placeholder keeps the menu from being empty, and it guarantees that first() in
    // the search below has an element to return.
    if (!haveBookmarks) {
        QAction *a = new QAction(nullptr);
        a->setText(i18n("No Bookmarks"));
        a->setEnabled(false);
        d->m_bookmarkActions.append(a);
    }
    plugActionList(QLatin1String(bookmarkActionListName), d->m_bookmarkActions);

    if (VXMLGUIFactory *guiFactory = factory()) {
        const QList<VXMLGUIClient *> clients = guiFactory->clients();
        for (VXMLGUIClient *client : clients) {
            QWidget *container = guiFactory->container(QStringLiteral("bookmarks"), client);
            // Several clients may have a container of this name; the one that holds our first
            // action is the one the list was plugged into.
            if (container && container->actions().contains(d->m_bookmarkActions.first())) {
                VMenu *menu = qobject_cast<VMenu *>(container);
                if (menu) {
                    // This code runs on each rebuild, so the earlier connection is removed first;
                    // otherwise one context menu would call the slot several times.
                    disconnect(menu, nullptr, this, nullptr);
                    connect(menu, &VMenu::aboutToShowContextMenu, this, &Part::slotAboutToShowContextMenu);
                }
                break;
            }
        }
    }

    // haveBookmarks was taken before the placeholder was added, so a menu with nothing but the
    // placeholder leaves both actions disabled.
    d->m_prevBookmarkAction->setEnabled(haveBookmarks);
    d->m_nextBookmarkAction->setEnabled(haveBookmarks);
}

void Part::slotRebuildBookmarkMenu()
{
    rebuildBookmarkMenu(true);
}

void Part::slotAboutToShowContextMenu(VMenu *, QAction *action, QMenu *contextMenu)
{
    // The same menu object may be shown again, so the entries of the last time are removed first
    // or they would pile up. They are found by object name, which leaves the menu's other actions
    // alone.
    const QList<QAction *> previous = contextMenu->findChildren<QAction *>(QLatin1String(renameBookmarkActionsName));
    for (QAction *a : previous) {
        contextMenu->removeAction(a);
        delete a;
    }

    // Only bookmark actions get the rename entry. For another action, such as the placeholder for
    // no bookmarks, the cast gives null and nothing is added.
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
    if (d->m_presentationWidget)
        d->m_presentationWidget->slotFind();
    else
        slotShowFindBar();
}

void Part::slotShowFindBar()
{
    d->m_findBar->show();
    d->m_findBar->focusAndSetCursor();
    d->m_closeFindBarAction->setEnabled(true);
}

void Part::slotHideFindBar()
{
    // The bar may decline to hide. Focus and action then stay as they are, so that Escape can be
    // pressed again.
    if (d->m_findBar->maybeHide()) {
        d->m_pageView->setFocus(Qt::OtherFocusReason);
        d->m_closeFindBarAction->setEnabled(false);
    }
}

void Part::slotFindNext()
{
    // While the bar is hidden the first call only opens it, and the next one searches.
    // slotFindPrev() does the same in the other direction.
    if (d->m_findBar->isHidden())
        slotShowFindBar();
    else
        d->m_findBar->findNext();
}

void Part::slotFindPrev()
{
    if (d->m_findBar->isHidden())
        slotShowFindBar();
    else
        d->m_findBar->findPrev();
}

// The page context menu

void Part::findHostActions()
{
    // Looks once through the GUI clients for the toggles that slotShowMenu() offers. The flag is
    // set before the search, so later menus use the stored result, whether something was found or
    // not.
    if (d->m_hostActionsSearched)
        return;
    d->m_hostActionsSearched = true;
    VXMLGUIFactory *guiFactory = factory();
    if (!guiFactory)
        return;
    const QList<VXMLGUIClient *> clients = guiFactory->clients();
    for (VXMLGUIClient *client : clients) {
        // The first client with a fitting action wins. A missing action and one of another type
        // both give null from the cast, and the search goes on with the next client.
        if (!d->m_hostShowMenuBarAction)
            d->m_hostShowMenuBarAction = qobject_cast<VToggleAction *>(
                client->actionCollection()->action(QStringLiteral("options_show_menubar")));
        if (!d->m_hostFullScreenAction)
            d->m_hostFullScreenAction = qobject_cast<VToggleFullScreenAction *>(
                client->actionCollection()->action(QStringLiteral("fullscreen")));
        if (d->m_hostShowMenuBarAction && d->m_hostFullScreenAction)
            break;
    }
}

void Part::slotShowMenu(const Perusa::Page *page, const QPoint &point)
{
    // Serves both the page view and the thumbnail list, which connect their right clicks here. A
    // null page means that no page was hit; a print preview has no menu at all.
    if (d->m_embedMode == EmbedPrintPreview)
        return;

    // The menu runs its own event loop, in which a reload of the watched
    // file may delete the page: only its number is used after exec().
    const int pageNumber = page ? page->number() : -1;
    // For the current page the bookmark calls below use the exact viewport, for another page just
    // its number. Testing, adding and removing must follow the same choice, or an entry would act
    // on something other than what it was shown for.
    const bool currentPage = page && pageNumber == int(d->m_document->viewport().pageNumber);

    findHostActions();

    VMenu *popup = new VMenu(widget());
    // These stay null unless their entry is added; add and remove exclude each other, so at least
    // one of the two is null.
    QAction *addBookmark = nullptr;
    QAction *removeBookmark = nullptr;
    QAction *fitPageWidth = nullptr;
    BookmarkManager *manager = d->m_document->bookmarkManager();
    if (page) {
        popup->addTitle(i18n("Page %1", page->number() + 1));
        if ((!currentPage && manager->isBookmarked(page->number()))
            || (currentPage && manager->isBookmarked(d->m_document->viewport())))
            removeBookmark = popup->addAction(VIcon(QStringLiteral("edit-delete-bookmark")), i18n("Remove Bookmark"));
        else
            addBookmark = popup->addAction(VIcon(QStringLiteral("bookmark-new")), i18n("Add Bookmark"));
        if (d->m_pageView->canFitPageWidth())
            fitPageWidth = popup->addAction(VIcon(QStringLiteral("zoom-fit-best")), i18n("Fit Width"));
        popup->addAction(d->m_prevBookmarkAction);
        popup->addAction(d->m_nextBookmarkAction);
    }

    // The host's toggles are offered only where they bring something back: the menu bar entry
    // while that toggle is off, the full screen entry while full screen is on. This gives a way
    // out when the usual menus are not visible.
    const bool showMenuBarEntry = d->m_hostShowMenuBarAction && !d->m_hostShowMenuBarAction->isChecked();
    const bool fullScreenEntry = d->m_hostFullScreenAction && d->m_hostFullScreenAction->isChecked();
    if (showMenuBarEntry || fullScreenEntry) {
        popup->addTitle(i18n("Tools"));
        if (showMenuBarEntry)
            popup->addAction(d->m_hostShowMenuBarAction);
        if (fullScreenEntry)
            popup->addAction(d->m_hostFullScreenAction);
    } else if (!page) {
        // With neither a page nor a host entry the menu would be empty, so it is dropped without
        // being shown.
        delete popup;
        return;
    }

    QAction *res = popup->exec(point);
    // A menu closed without a choice gives null. This test has to come first, because an entry
    // that was not added is null too and would compare equal to it.
    if (res) {
        if (res == addBookmark) {
            if (currentPage)
                manager->addBookmark(d->m_document->viewport());
            else
                manager->addBookmark(pageNumber);
        } else if (res == removeBookmark) {
            if (currentPage)
                manager->removeBookmark(d->m_document->viewport());
            else
                manager->removeBookmark(pageNumber);
        } else if (res == fitPageWidth) {
            d->m_pageView->fitPageWidth(pageNumber);
        }
    }
    // The menu is a child of the part's widget and would otherwise stay until that widget goes,
    // one more for each right click.
    delete popup;
}

}
