#ifndef ORVIK_VIEWMANAGER_H
#define ORVIK_VIEWMANAGER_H

// The editor views of one main window: a splitter of view spaces, the list of
// every view of the window and the active one, whose actions are merged into
// the window's menus (a new view's right after its text has first painted);
// opens and closes documents for the window through the document manager and
// reports each view to the activity manager. Owned by its main window.

#include "orvikdocumentinfo.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QSplitter>

class QAction;
class QDropEvent;
class VConfig;
class VConfigGroup;
class VToggleAction;
class VUrl;
class ZazodDeferredMerge;
class ZazodMainWindow;
class ZazodViewSpace;

namespace Ambit
{
class ResourceInstance;
}

namespace Penna
{
class Document;
class View;
}

class ZazodViewManager : public QSplitter
{
    Q_OBJECT
public:
    ZazodViewManager(QWidget *parentW, ZazodMainWindow *parent);
    ~ZazodViewManager() override;

    ZazodMainWindow *mainWindow() { return m_mainWindow; }

    // The active view: the one marked active, else the active view space's
    // current view, else the first view; null when the window has none.
    Penna::View *activeView();
    // The view space marked active (the first one is marked when none is).
    ZazodViewSpace *activeViewSpace();

    // A view of the document (of a new empty one when null) in the active
    // view space, activated; false while view creation is blocked.
    bool createView(Penna::Document *doc = nullptr);
    // Deletes one view; with removeEmptyViewSpace a space left empty goes too.
    bool deleteView(Penna::View *view, bool removeEmptyViewSpace);
    // Deletes every view of the document in this window.
    void closeViews(Penna::Document *doc);
    // Stops view creation and activation while documents are closed in bulk.
    void setViewActivationBlocked(bool blocked);

    int viewCount() const;
    int viewSpaceCount() const;
    // Every view of the window, in creation order.
    const QList<Penna::View *> &views() const { return m_viewList; }
    // The view spaces, in creation order.
    const QList<ZazodViewSpace *> &viewSpaces() const { return m_viewSpaceList; }
    // Activation stamps: a smaller stamp is a more recent activation.
    const QHash<Penna::View *, qint64> &lruViews() const { return m_lruViews; }

    void updateViewSpaceActions();

    // Does a merge of the active view's GUI that still waits for the view's
    // first paint, now: for whoever needs the window's menus and tool bars
    // complete at once. Nothing when no merge waits.
    void mergePendingGui();

    Penna::Document *openUrl(const VUrl &url, const QString &encoding, bool activate = true, bool isTempFile = false,
                             const ZazodDocumentInfo &info = ZazodDocumentInfo());
    // Opens all URLs, activates nothing, returns the last document (null when none).
    Penna::Document *openUrls(const QList<VUrl> &urls, const QString &encoding, bool isTempFile = false,
                              const ZazodDocumentInfo &info = ZazodDocumentInfo());
    Penna::View *openUrlWithView(const VUrl &url, const QString &encoding);

    bool isCursorPositionVisible() const;
    bool isCharactersCountVisible() const;
    bool isInsertModeVisible() const;
    bool isSelectModeVisible() const;
    bool isEncodingVisible() const;
    bool isDocumentNameVisible() const;

    void removeViewSpace(ZazodViewSpace *viewspace);

    // The split layout in a session group.
    void saveViewConfiguration(VConfigGroup &group);
    void restoreViewConfiguration(const VConfigGroup &group);
    // One splitter's group "<G>-Splitter N" (numbered depth first) and those below it.
    void saveSplitterConfig(QSplitter *s, VConfig *configBase, const QString &viewConfGrp);
    // depth: how many splitters the restore has entered above this one.
    // Deeper splitters, and view spaces past the most a window holds, are
    // left out.
    void restoreSplitter(const VConfig *configBase, const QString &group, QSplitter *splitter,
                         const QString &viewConfGrp, int depth = 0);
    // The restored space that was active when the layout of the group was
    // saved; the first one when that is not known; null for a negative number.
    ZazodViewSpace *restoredActiveSpace(const VConfigGroup &config) const;
    // Lists the document's file in the window's recent files.
    void addRecentFile(Penna::Document *doc);

    // The most nested splitters, and view spaces, a restore builds.
    static const int MaxSplitDepth;
    static const int MaxViewSpaces;

Q_SIGNALS:
    void viewChanged();
    void viewCreated(Penna::View *view);
    void cursorPositionItemVisibilityChanged(bool visible);
    void charactersCountItemVisibilityChanged(bool visible);
    void insertModeItemVisibilityChanged(bool visible);
    void selectModeItemVisibilityChanged(bool visible);
    void encodingItemVisibilityChanged(bool visible);
    void documentNameItemVisibilityChanged(bool visible);

public Q_SLOTS:
    void openUrl(const VUrl &url);
    void activateView(Penna::View *view);
    void activateSpace(Penna::View *v);
    void slotDocumentNew();
    void slotDocumentOpen();
    void slotDocumentClose();
    void slotDocumentClose(Penna::Document *document);
    void setActiveSpace(ZazodViewSpace *vs);
    void setActiveView(Penna::View *view);
    void activateNextView();
    void activatePrevView();
    void slotViewChanged();
    void documentCreated(Penna::Document *doc);
    void documentDeleted(Penna::Document *doc);
    void documentSavedOrUploaded(Penna::Document *document, bool saveAs);
    void splitViewSpace(ZazodViewSpace *vs = nullptr, Qt::Orientation o = Qt::Horizontal);
    Penna::View *activateView(Penna::Document *doc);
    void slotSplitViewSpaceHoriz();
    void slotSplitViewSpaceVert();
    void moveSplitter(Qt::Key key, int repeats = 1);
    void moveSplitterRight();
    void moveSplitterLeft();
    void moveSplitterUp();
    void moveSplitterDown();
    void slotCloseCurrentViewSpace();
    void slotCloseOtherViews();
    void reactivateActiveView();

private:
    void setupActions();
    // Makes the space at that index of the view-space list the active one.
    void activateSpaceAt(int index);
    // The view flagged active, null when none is.
    Penna::View *flaggedView() const;
    // The view space that holds the view (the view lies in its stack).
    static ZazodViewSpace *viewSpaceOf(Penna::View *view);
    // Takes one view's GUI out of the window and puts another's in (either
    // may be null), with the window's updates off and its tool bar hidden
    // around the swap.
    void swapGui(Penna::View *leaving, Penna::View *coming);
    // The waiting merge of a view that has become due; nothing when the
    // view is no longer the active one.
    void mergeDeferredGui(Penna::View *view);

    // The view whose GUI is merged into the window, or whose merge waits.
    QPointer<Penna::View> m_guiMergedView;
    ZazodDeferredMerge *m_deferredMerge = nullptr;
    ZazodMainWindow *m_mainWindow;
    QAction *m_closeView = nullptr;
    QAction *m_closeOtherViews = nullptr;
    QAction *goNext = nullptr;
    QAction *goPrev = nullptr;
    VToggleAction *m_cursorPosToggle = nullptr;
    VToggleAction *m_charCountToggle = nullptr;
    VToggleAction *m_insertModeToggle = nullptr;
    VToggleAction *m_selectModeToggle = nullptr;
    VToggleAction *m_encodingToggle = nullptr;
    VToggleAction *m_docNameToggle = nullptr;
    QList<ZazodViewSpace *> m_viewSpaceList;
    QList<Penna::View *> m_viewList;
    QSet<Penna::View *> m_views; // m_viewList's views, for look-ups
    Penna::View *m_flaggedView = nullptr; // the one view flagged active, if any
    QHash<Penna::View *, Ambit::ResourceInstance *> m_activityResources;
    bool m_blockViewCreationAndActivation = false;
    bool m_activeViewRunning = false;
    QHash<Penna::View *, qint64> m_lruViews;
    qint64 m_minAge = 0;
    int m_splitterIndex = 0;
    // The groups a restore has read, so a damaged file cannot loop.
    QSet<QString> m_restoredGroups;
};

#endif
