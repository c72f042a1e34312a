#ifndef ORVIKMDI_H
#define ORVIKMDI_H

// The tool-view frame under every editor main window: a central box that
// holds the editor area, framed by four sidebars in which the plug-ins' tool
// views sit behind tabs; the Tool Views menu with one toggle per tool view;
// and the saved layout that a window reads back in its restore phase.

#include <plexa/mainwindow.h>
#include <vmultitabbar.h>
#include <vtoggleaction.h>
#include <vvbox.h>
#include <vxmlguiclient.h>

#include <QList>
#include <QMap>
#include <QPixmap>
#include <QPointer>
#include <QScopedPointer>
#include <QSize>

class QSplitter;
class VActionMenu;
class VConfig;
class VConfigGroup;

namespace Zazod
{
class Plugin;
class PluginConfigPageInterface;
}

namespace ZazodMDI
{

class MainWindow;
class Sidebar;
class ToolView;

class ToggleToolViewAction : public VToggleAction
{
    Q_OBJECT
public:
    ToggleToolViewAction(const QString &text, ToolView *tv, QObject *parent);
    ~ToggleToolViewAction() override;

protected Q_SLOTS:
    void slotToggled(bool t) override;

public Q_SLOTS:
    void toolVisibleChanged(bool);

private:
    ToolView *m_tv;
};

// Contributes the Tool Views sub-menu to the window's View menu.
class GUIClient : public QObject, public VXMLGUIClient
{
    Q_OBJECT
public:
    explicit GUIClient(MainWindow *mw);
    ~GUIClient() override;

    void registerToolView(ToolView *tv);
    void unregisterToolView(ToolView *tv);
    void updateSidebarsVisibleAction();

    VToggleAction *showSidebarsAction() const;
    VActionMenu *toolViewMenu() const;
    QAction *toggleAction(ToolView *tv) const;

public Q_SLOTS:
    void clientAdded(VXMLGUIClient *client);
    void updateActions();

private:
    MainWindow *m_mainWindow;
    VToggleAction *m_showSidebarsAction;
    QList<QAction *> m_toolViewActions;
    QMap<ToolView *, QAction *> m_toolToAction;
    VActionMenu *m_toolMenuAction;
};

// One tool view: a box the plug-in fills; its parent widget is the own
// splitter of its sidebar.
class ToolView : public VVBox
{
    Q_OBJECT
    friend class Sidebar;
    friend class MainWindow;
    friend class GUIClient;
    friend class ToggleToolViewAction;
    friend class ToolViewState;

public:
    ToolView(MainWindow *mainwin, Sidebar *sidebar, QWidget *parent);
    ~ToolView() override;

    MainWindow *mainWindow() const;
    Sidebar *sidebar() const;
    QString id() const;
    QString text() const;
    QPixmap icon() const;
    Zazod::Plugin *plugin() const;
    VMultiTabBar::VMultiTabBarPosition position() const;

    bool toolVisible() const;
    void setToolVisible(bool visible);
    bool persistent() const;

Q_SIGNALS:
    void toolVisibleChanged(bool visible);

protected:
    void childEvent(QChildEvent *event) override;

private:
    MainWindow *m_mainWin;
    Sidebar *m_sidebar;
    QPointer<Zazod::Plugin> m_plugin;
    QString m_id;
    bool m_toolVisible = false;
    bool persistent_ = false;
    QPixmap icon_;
    QString text_;
};

// The record a sidebar sorts its tabs by when it restores their order.
class TmpToolViewSorter
{
public:
    ToolView *tv;
    unsigned int pos;
};

class Sidebar : public VMultiTabBar
{
    Q_OBJECT
public:
    Sidebar(VMultiTabBar::VMultiTabBarPosition pos, MainWindow *mainwin, QWidget *parent);
    ~Sidebar() override;

    void setSplitter(QSplitter *sp);
    QSplitter *ownSplitter() const;

    ToolView *addWidget(const QPixmap &icon, const QString &text, ToolView *widget);
    bool removeWidget(ToolView *widget);
    bool showWidget(ToolView *widget);
    bool hideWidget(ToolView *widget);

    void setLastSize(int s);
    int lastSize() const;
    void updateLastSize();

    // The tool views in tab order, and the tab id of one.
    QList<ToolView *> toolViews() const;
    int tabId(ToolView *widget) const;

    void restoreSession(VConfigGroup &config);
    void saveSession(VConfigGroup &config);

    bool eventFilter(QObject *obj, QEvent *ev) override;

public Q_SLOTS:
    void setVisible(bool visible) override;

private Q_SLOTS:
    void tabClicked(int id);
    void buttonPopupActivate(QAction *action);

Q_SIGNALS:
    void sigShowPluginConfigPage(Zazod::PluginConfigPageInterface *configpageinterface, uint id);

private:
    void connectTab(int id);

    MainWindow *m_mainWin;
    QSplitter *m_splitter = nullptr;
    QSplitter *m_ownSplit = nullptr;
    QMap<int, ToolView *> m_idToWidget;
    QMap<ToolView *, int> m_widgetToId;
    QMap<ToolView *, QSize> m_widgetToSize;
    QList<ToolView *> m_toolview;
    int m_lastSize = 0;
    QSize m_splitterSize = QSize(-1, -1);
    int m_popupButton = 0;
};

class MainWindowPrivate;

class MainWindow : public Plexa::MainWindow
{
    Q_OBJECT
    friend class ToolView;

public:
    explicit MainWindow(QWidget *parentWidget = nullptr);
    ~MainWindow() override;

    // The box under the tool views that holds the editor area; its children
    // are laid out top to bottom in the order they are created.
    QWidget *centralWidget() const;

    // A new hidden tool view; null when one with that identifier exists.
    ToolView *createToolView(Zazod::Plugin *plugin, const QString &identifier, VMultiTabBar::VMultiTabBarPosition pos,
                             const QPixmap &icon, const QString &text);
    ToolView *toolView(const QString &identifier) const;
    bool moveToolView(ToolView *widget, VMultiTabBar::VMultiTabBarPosition pos);
    // Both do nothing (and answer true) while the restore phase is open.
    bool showToolView(ToolView *widget);
    bool hideToolView(ToolView *widget);

    bool sidebarsVisible() const;

    void setToolViewStyle(int style);
    int toolViewStyle() const;

    // The restore phase: opened for a stored group, closed by finishRestore.
    void startRestore(VConfig *config, const QString &group);
    void finishRestore();
    bool isRestoring() const;
    // Writes the window's layout and settings into the group.
    void saveSession(VConfigGroup &config);

    Sidebar *sidebar(VMultiTabBar::VMultiTabBarPosition pos) const;
    GUIClient *toolViewGuiClient() const;
    QSplitter *horizontalSplitter() const;
    QSplitter *verticalSplitter() const;
    QList<ToolView *> toolViews() const;

public Q_SLOTS:
    void setSidebarsVisible(bool visible);

Q_SIGNALS:
    void sigShowPluginConfigPage(Zazod::PluginConfigPageInterface *configpageinterface, uint id);

private:
    void toolViewDeleted(ToolView *widget);
    QScopedPointer<MainWindowPrivate> d;
};

}

#endif
