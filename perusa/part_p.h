#ifndef PERUSA_PART_P_H
#define PERUSA_PART_P_H

#include "documentviewport.h"
#include "embedmode.h"
#include "exportformat.h"

#include <vurl.h>

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QProcess>
#include <QString>

class QAction;
class QMenu;
class QTemporaryFile;
class QTimer;
class QWidget;
class VDirWatch;
class VIconLoader;
class VMessageWidget;
class VToggleAction;
class VToggleFullScreenAction;
class VXMLGUIClient;
class BookmarkList;
class FindBar;
class MiniBar;
class MiniBarLogic;
class PageSizeLabel;
class PageView;
class PresentationWidget;
class Reviews;
class SearchWidget;
class Sidebar;
class ThumbnailList;
class TOC;

namespace Perusa
{

class BrowserExtension;
class Document;
class Part;

// The fields of one Part. The Part makes this record before anything else
// and deletes it last, after the objects its destructor deletes by hand.
class PartPrivate
{
public:
    // The record of a part, for the tests' access header.
    static PartPrivate *get(Part *part);

    QTemporaryFile *m_decompressedFile = nullptr;
    Perusa::Document *m_document = nullptr;
    QString m_convertedFilePath;
    bool m_openedAsArchive = false;
    Sidebar *m_sidebar = nullptr;
    SearchWidget *m_thumbnailFilter = nullptr;
    FindBar *m_findBar = nullptr;
    VMessageWidget *m_embeddedFilesBar = nullptr;
    VMessageWidget *m_formsBar = nullptr;
    VMessageWidget *m_infoBar = nullptr;
    QPointer<ThumbnailList> m_thumbnailList;
    QPointer<PageView> m_pageView;
    QPointer<TOC> m_toc;
    QPointer<MiniBarLogic> m_pageBarLogic;
    QPointer<MiniBar> m_pageBar;
    QPointer<MiniBar> m_pageNumberTool;
    QPointer<QWidget> m_bottomBar;
    QPointer<PresentationWidget> m_presentationWidget;
    QPointer<PageSizeLabel> m_pageSizeLabel;
    QPointer<Reviews> m_reviews;
    QPointer<BookmarkList> m_bookmarkList;
    VDirWatch *m_watcher = nullptr;
    QTimer *m_dirtyTimer = nullptr;
    VUrl m_reloadUrl;
    Perusa::DocumentViewport m_reloadViewport;
    bool m_reloadPresentationOpen = false;
    int m_reloadPanelIndex = 0;
    bool m_reloadSidebarVisible = false;
    bool m_reloadSidebarCollapsed = false;
    bool m_fileWasRemoved = false;
    int m_reloadRotation = 0;

    // The actions
    QAction *m_gotoPageAction = nullptr;
    QAction *m_prevPageAction = nullptr;
    QAction *m_nextPageAction = nullptr;
    QAction *m_firstPageAction = nullptr;
    QAction *m_lastPageAction = nullptr;
    QAction *m_historyBackAction = nullptr;
    QAction *m_historyNextAction = nullptr;
    QAction *m_addBookmarkAction = nullptr;
    QAction *m_renameBookmarkAction = nullptr;
    QAction *m_prevBookmarkAction = nullptr;
    QAction *m_nextBookmarkAction = nullptr;
    QAction *m_copyAction = nullptr;
    QAction *m_selectAllAction = nullptr;
    QAction *m_findAction = nullptr;
    QAction *m_findNextAction = nullptr;
    QAction *m_findPrevAction = nullptr;
    QAction *m_saveAsAction = nullptr;
    QAction *m_saveCopyAsAction = nullptr;
    QAction *m_printPreviewAction = nullptr;
    QAction *m_propertiesAction = nullptr;
    QAction *m_embeddedFilesAction = nullptr;
    QAction *m_exportAsAction = nullptr;
    QAction *m_exportAsTextAction = nullptr;
    QAction *m_exportAsArchiveAction = nullptr;
    QAction *m_presentationAction = nullptr;
    VToggleAction *m_hostShowMenuBarAction = nullptr;
    VToggleAction *m_showLeftPanelAction = nullptr;
    VToggleAction *m_showBottomBarAction = nullptr;
    VToggleFullScreenAction *m_hostFullScreenAction = nullptr;
    QAction *m_aboutBackendAction = nullptr;
    QAction *m_reloadAction = nullptr;
    QMenu *m_exportMenu = nullptr;
    QAction *m_closeFindBarAction = nullptr;
    bool m_hostActionsSearched = false;
    Perusa::BrowserExtension *m_browserExtension = nullptr;

    QList<Perusa::ExportFormat> m_exportFormats;
    QList<QAction *> m_bookmarkActions;
    bool m_startInPresentation = false;
    bool m_startWithPrint = false;
    QString m_addBookmarkText;
    QIcon m_addBookmarkIcon;
    EmbedMode m_embedMode = EmbedUnknown;
    VUrl m_realUrl;
    VXMLGUIClient *m_backendGuiClient = nullptr;
    QTimer *m_infoTimer = nullptr;
    VIconLoader *m_iconLoader = nullptr;
    // The local path an open in progress reads: a converted file at that
    // path is kept by the closes inside that open.
    QString m_openingLocalPath;
    // The converted PDF now shown, deleted when its document is closed for good.
    QString m_shownConvertedPath;
    // A PostScript import: the local path before it, its input, its process.
    QString m_psPreviousLocalPath;
    QString m_psSourcePath;
    QPointer<QProcess> m_psProcess;
};

}

#endif
