#ifndef ORVIK_MAINWINDOW_H
#define ORVIK_MAINWINDOW_H

// One main window of the editor application: its view manager with the split
// panes of editor views, the bars of the active view above and below them,
// the views of the loaded plug-ins, its options, caption and session
// properties. Registers itself with the application when built and
// unregisters when deleted; deleting a window is how the application closes it.

#include "orvikmdi.h"

#include <conduit/udsentry.h>
#include <penna/viewbarcontainer.h>

#include <QHash>

class QDropEvent;
namespace Conduit
{
class Job;
}
class QAction;
class QMenuBar;
class QStackedWidget;
class QToolBar;
class VConfig;
class VConfigGroup;
class VRecentFilesAction;
class VActionMenu;
class VToggleAction;
class VUrl;
class VXMLGUIFactory;
class ZazodContainerStackedLayout;
class ZazodMwModOnHdDialog;
class ZazodQuickOpen;
class ZazodViewManager;

namespace Penna
{
class Document;
class View;
}

namespace Zazod
{
class MainWindow;
class Plugin;
class PluginConfigPageInterface;
class PluginView;
}

class ZazodMainWindow : public ZazodMDI::MainWindow
{
    Q_OBJECT
public:
    // The per-view state of a view bar.
    struct BarState {
        QWidget *bar = nullptr;
        bool shown = false;
    };

    ZazodMainWindow(VConfig *sconfig, const QString &sgroup);
    ~ZazodMainWindow() override;

    ZazodViewManager *viewManager() { return m_viewManager; }
    Zazod::MainWindow *mainWindow() { return m_mainWindow; }
    // The window's GUI as its users read it: a merge of the active view that
    // still waits for the view's first paint is done first, so that they find
    // the view's menus and tool bar actions in place.
    VXMLGUIFactory *guiFactory() const;
    QMenuBar *menuBar() const;
    QToolBar *toolBar(const QString &name = QString());

    // The URL of the active view's document; empty when the window has no view.
    VUrl activeDocumentUrl();

    // Only the plug-in manager inserts and removes entries.
    QHash<Zazod::Plugin *, Zazod::PluginView *> &pluginViews() { return m_pluginViews; }
    Zazod::PluginView *pluginView(const QString &name);

    // Whether the window's documents may be closed (asks about changes on
    // disk and unsaved changes of all but doc); closes nothing itself.
    bool queryClose_internal(Penna::Document *doc = nullptr);
    bool showModOnDiskPrompt();

    void readOptions();
    void saveOptions();

    bool modNotificationEnabled() const { return m_modNotification; }
    void setModNotificationEnabled(bool enabled) { m_modNotification = enabled; }
    // Whether the show-status-bar option is on.
    bool showStatusBar();
    // The window's "Open Recent" action.
    VRecentFilesAction *fileOpenRecent() const { return m_fileOpenRecent; }

    void saveProperties(VConfigGroup &config) override;
    void readProperties(const VConfigGroup &config) override;
    // The window's recent files, kept beside its session group windowGroup.
    void loadRecentFiles(const VConfig *config, const QString &windowGroup);
    void saveRecentFiles(VConfig *config, const QString &windowGroup);
    void saveWindowConfig(const VConfigGroup &config);
    void restoreWindowConfig(const VConfigGroup &config);
    void saveGlobalProperties(VConfig *sessionConfig) override;

    // From the platform main window: saves the window's settings into the
    // group whenever it closes (with its size when saveWindowSize is set).
    void setAutoSaveSettings(const QString &groupName = QStringLiteral("MainWindow"), bool saveWindowSize = true);

    // The view-bar area: the editor's views place their top and bottom bars
    // here through the container object. Other positions are ignored.
    QWidget *viewBarContainer(Penna::ViewBarContainer::Position position);
    void addViewBar(Penna::View *view, QWidget *bar, Penna::ViewBarContainer::Position position);
    void showViewBar(Penna::View *view, Penna::ViewBarContainer::Position position);
    void hideViewBar(Penna::View *view, Penna::ViewBarContainer::Position position);
    void deleteViewBar(Penna::View *view, Penna::ViewBarContainer::Position position);

    // The modified-on-disk dialog a window runs from queueModifiedOnDisc, null when none.
    static ZazodMwModOnHdDialog *s_modOnHdDialog;
    // The number the next window gets; never reused in a process.
    static int uniqueID;

Q_SIGNALS:
    void statusBarToggled();
    void unhandledShortcutOverride(QEvent *e);

public Q_SLOTS:
    void queueModifiedOnDisc(Penna::Document *doc);
    void slotDocumentCreated(Penna::Document *doc);
    void slotFileClose();
    void slotFileQuit();
    void newWindow();
    void slotConfigure();
    void slotFullScreen(bool on);
    void slotOpenDocument(VUrl url);
    void openUrl(const QString &name);
    void tipOfTheDay();
    void pluginHelp();
    void aboutEditor();
    void editKeys();
    void slotEditToolbars();
    void slotNewToolbarConfig();
    void mSlotFixOpenWithMenu();
    void slotOpenWithMenuAction(QAction *a);
    void slotListRecursiveEntries(Conduit::Job *job, const Conduit::UDSEntryList &list);
    void slotDocumentCloseAll();
    void slotDocumentCloseOther();
    void slotDocumentCloseOther(Penna::Document *document);
    void slotDocumentCloseSelected(const QList<Penna::Document *> &docList);
    void addMenuBarActionToContextMenu();
    void removeMenuBarActionFromContextMenu();
    void slotUpdateTopViewBar();
    void slotUpdateBottomViewBar();
    void slotWindowActivated();
    // Brings the quick-open popup, freshly filled, in front of the views.
    void slotQuickOpen();
    void slotUpdateOpenWith();
    void slotDropEvent(QDropEvent *event);
    void updateCaption(Penna::Document *doc);
    void updateCaption();
    void showPluginConfigPage(Zazod::PluginConfigPageInterface *configpageinterface, uint id);
    void toggleShowMenuBar(bool showMessage = true);
    void toggleShowStatusBar();

protected:
    bool event(QEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool queryClose() override;

private:
    void setupImportantActions();
    void setupMainWindow();
    void setupActions();
    void setupSessionActions();
    void connectDocument(Penna::Document *doc);
    void updateViewBar(const QHash<Penna::View *, BarState> &mapping, ZazodContainerStackedLayout *stack,
                       QWidget *container);
    // The table, stack and container of a position; all null for positions other than top and bottom.
    struct BarArea {
        QHash<Penna::View *, BarState> *mapping = nullptr;
        ZazodContainerStackedLayout *stack = nullptr;
        QWidget *container = nullptr;
    };
    BarArea viewBarArea(Penna::ViewBarContainer::Position position);

    int myID;
    Zazod::MainWindow *m_mainWindow = nullptr;
    bool m_modNotification = false;
    QStackedWidget *m_mainStackedWidget = nullptr;
    ZazodQuickOpen *m_quickOpen = nullptr;
    ZazodViewManager *m_viewManager = nullptr;
    VRecentFilesAction *m_fileOpenRecent = nullptr;
    VActionMenu *documentOpenWith = nullptr;
    bool m_modignore = false;
    QHash<Zazod::Plugin *, Zazod::PluginView *> m_pluginViews;
    VToggleAction *m_paShowPath = nullptr;
    VToggleAction *m_paShowStatusBar = nullptr;
    VToggleAction *m_paShowMenuBar = nullptr;
    QWidget *m_bottomViewBarContainer = nullptr;
    ZazodContainerStackedLayout *m_bottomContainerStack = nullptr;
    QWidget *m_topViewBarContainer = nullptr;
    ZazodContainerStackedLayout *m_topContainerStack = nullptr;
    QHash<Penna::View *, BarState> m_bottomViewBarMapping;
    QHash<Penna::View *, BarState> m_topViewBarMapping;
};

#endif
