#ifndef PERUSA_PART_H
#define PERUSA_PART_H

// The embeddable document viewer: one per host view, made by the plug-in's
// PartFactory. It owns the document model and every widget that shows it
// (side bar with its panels, page view, message bars, find bar, page bar),
// offers its commands as actions, and answers hosts through the read-write
// part, the document-viewer and viewer interfaces and D-Bus.
//
// The members are spread over three files: part.cpp (construction, actions,
// navigation, bookmarks, find, messages), partopen.cpp (opening, watching,
// reloading, closing, saving, session) and partprint.cpp (printing, the
// host interfaces, export and about); its fields are in PartPrivate
// (part_p.h), which it creates first and deletes last.

#include "document.h"
#include "embedmode.h"
#include "observer.h"
#include "viewerinterface.h"

#include <plexa/readwritepart.h>
#include <vcomponentdata.h>
#include <plexa/vdocumentviewer.h>
#include <vmessagewidget.h>
#include <vmimetype.h>
#include <vurl.h>

#include <qtdbusglobal.h> // Q_NOREPLY
#include <QProcess>
#include <QVariantList>

class QAction;
class QMenu;
class QPoint;
class QPrinter;
class QWidget;
class VConfigDialog;
class VConfigGroup;
class VJob;
class VMenu;

namespace Conduit
{
class Job;
}

namespace Plexa
{
class GUIActivateEvent;
}

namespace Perusa
{

class Document;
class DocumentViewport;
class ExportFormat;
class Page;
class PartPrivate;

class Part : public Plexa::ReadWritePart,
             public Perusa::DocumentObserver,
             public VDocumentViewer,
             public Perusa::ViewerInterface
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.vexa.perusa")
    Q_INTERFACES(VDocumentViewer)
    Q_INTERFACES(Perusa::ViewerInterface)

public:
    Part(QWidget *parentWidget, QObject *parent, const QVariantList &args, VComponentData componentData);
    ~Part() override;

    // The embed mode and settings file a host's parent object and arguments
    // ask for; exposed for the factory and for tests.
    static EmbedMode detectEmbedMode(QWidget *parentWidget, QObject *parent, const QVariantList &args);
    static QString detectConfigFileName(const QVariantList &args);
    // The per-user settings file, copied once from the predecessor's.
    static QString defaultConfigFileName();
    // Components made in this process so far; the D-Bus path suffix.
    static int numberOfParts;

    EmbedMode embedMode() const;
    Perusa::Document *document() const;
    VUrl realUrl() const;

    // DocumentObserver
    void notifySetup(const QVector<Perusa::Page *> &pages, int setupFlags) override;
    void notifyViewportChanged(bool smoothMove) override;
    void notifyPageChanged(int page, int flags) override;

    // VDocumentViewer
    bool openDocument(const VUrl &url, uint page) override;
    void startPresentation() override;
    QStringList supportedMimeTypes() const override;

    // ViewerInterface
    void showSourceLocation(const QString &fileName, int line, int column, bool showGraphically = true) override;
    void clearLastShownSourceLocation() override;
    bool areSourceLocationsShownGraphically() const override;
    void setShowSourceLocationsGraphically(bool show) override;
    bool isWatchFileModeEnabled() const override;
    void setWatchFileModeEnabled(bool enable) override;
    bool openNewFilesInTabs() const override;

    // Read-write part
    bool closeUrl() override;
    bool closeUrl(bool promptToSave) override;
    void setReadWrite(bool readWrite) override;
    bool queryClose() override;
    bool saveAs(const VUrl &saveUrl) override;

    void displayInfoMessage(const QString &message, VMessageWidget::MessageType type = VMessageWidget::Information,
                            int duration = -1);
    void rebuildBookmarkMenu(bool unplugActions = true);
    void updateAboutBackendAction();
    void slotRenameBookmark(const Perusa::DocumentViewport &viewport);
    void setupPrint(QPrinter &printer);
    // False when the back-end failed, after the error box.
    bool doPrint(QPrinter &printer);
    void resetStartArguments();

Q_SIGNALS:
    void enablePrintAction(bool enable);
    void openSourceReference(const QString &absFileName, int line, int column);
    void viewerMenuStateChange(bool enabled);
    void enableCloseAction(bool enable);
    void mimeTypeChanged(VMimeType::Ptr mimeType);
    void urlsDropped(const VUrl::List &urls);

public Q_SLOTS:
    bool openUrl(const VUrl &url) override;
    Q_SCRIPTABLE Q_NOREPLY void goToPage(uint page) override;
    Q_SCRIPTABLE Q_NOREPLY void openDocument(const QString &doc);
    Q_SCRIPTABLE uint pages();
    Q_SCRIPTABLE uint currentPage();
    Q_SCRIPTABLE QString currentDocument();
    Q_SCRIPTABLE QString documentMetaData(const QString &metaData) const;
    Q_SCRIPTABLE void slotPreferences();
    Q_SCRIPTABLE void slotFind();
    Q_SCRIPTABLE void slotPrintPreview();
    Q_SCRIPTABLE void slotPreviousPage();
    Q_SCRIPTABLE void slotNextPage();
    Q_SCRIPTABLE void slotGotoFirst();
    Q_SCRIPTABLE void slotGotoLast();
    Q_SCRIPTABLE void slotTogglePresentation();
    Q_SCRIPTABLE Q_NOREPLY void reload();
    Q_SCRIPTABLE Q_NOREPLY void enableStartWithPrint();

    void saveDocumentRestoreInfo(VConfigGroup &group);
    void restoreDocument(const VConfigGroup &group);
    void slotPrint();
    void updateViewActions();
    void updateBookmarksActions();
    void enableTOC(bool enable);
    VConfigDialog *slotGeneratorPreferences();
    void errorMessage(const QString &message, int duration = -1);
    void warningMessage(const QString &message, int duration = -1);
    void noticeMessage(const QString &message, int duration = -1);

protected:
    void guiActivateEvent(Plexa::GUIActivateEvent *event) override;
    bool openFile() override;
    bool saveFile() override;
    Perusa::Document::OpenResult doOpenFile(const VMimeType::Ptr &mime, const QString &fileName,
                                            bool *isCompressedFile);
    bool handleCompressed(QString &destPath, const QString &path, const QString &compressedMimetype);

protected Q_SLOTS:
    // Opening, watching, closing, saving
    void openUrlFromDocument(const VUrl &url);
    void openUrlFromBookmarks(const VUrl &url);
    void handleDroppedUrls(const VUrl::List &urls);
    bool slotImportPSFile();
    void psTransformEnded(int exitCode, QProcess::ExitStatus exitStatus);
    void slotJobStarted(Conduit::Job *job);
    void slotJobFinished(VJob *job);
    void loadCancelled(const QString &reason);
    void setWindowTitleFromDocument();
    void slotShowPresentation();
    void slotHidePresentation();
    void slotFileDirty(const QString &path);
    void slotDoFileDirty();
    void slotReload();
    void close();
    void cannotQuit();
    void slotSaveFileAs();
    void slotSaveCopyAs();

    // Navigation, bookmarks, find, the page context menu
    void slotGoToPage();
    void slotHistoryBack();
    void slotHistoryNext();
    void slotAddBookmark();
    void slotRenameCurrentViewportBookmark();
    void slotRenameBookmarkFromMenu();
    void slotPreviousBookmark();
    void slotNextBookmark();
    void slotRebuildBookmarkMenu();
    void slotAboutToShowContextMenu(VMenu *menu, QAction *action, QMenu *contextMenu);
    void slotShowFindBar();
    void slotHideFindBar();
    void slotFindNext();
    void slotFindPrev();
    void slotShowMenu(const Perusa::Page *page, const QPoint &point);

    // Settings and command slots of the actions
    void slotNewConfig();
    void slotShowLeftPanel();
    void slotShowBottomBar();
    void slotAnnotationPreferences();
    void slotShowProperties();
    void slotShowEmbeddedFiles();
    void slotGetNewStuff();

    // Export, about, host interfaces
    void slotExportAs(QAction *action);
    void slotAboutBackend();
    void slotHandleActivatedSourceReference(const QString &absFileName, int line, int col, bool *handled);

private:
    // One entry of the export menu.
    static QAction *actionForExportFormat(const Perusa::ExportFormat &format, QObject *parent);
    void setupViewerActions();
    void setupActions();
    void setViewerShortcuts();
    void unsetDummyMode();
    // The browser and live-connect extensions (construction step 6).
    void createExtensions();
    // Looks up the host's show-menu-bar and full-screen actions once.
    void findHostActions();

    PartPrivate *d;
    friend class PartPrivate;
};

}

#endif
