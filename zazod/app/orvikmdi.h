#ifndef ORVIKMDI_H
#define ORVIKMDI_H

// The tool-view frame under every editor main window: the central box that
// holds the editor area, the tool views of the plug-ins, and the restore phase
// in which a window reads its stored layout back.

#include <plexa/mainwindow.h>
#include <vmultitabbar.h>
#include <vvbox.h>

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QScopedPointer>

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

// One tool view: a box the plug-in fills; owned by its main window.
class ToolView : public VVBox
{
    Q_OBJECT
public:
    ToolView(MainWindow *mainwin, const QString &identifier, Zazod::Plugin *plugin, const QPixmap &icon,
             const QString &text, QWidget *parent);
    ~ToolView() override;

    MainWindow *mainWindow() const;
    QString id() const;
    QString text() const;
    QPixmap icon() const;
    Zazod::Plugin *plugin() const;
    VMultiTabBar::VMultiTabBarPosition position() const;
    void setPosition(VMultiTabBar::VMultiTabBarPosition position);

private:
    MainWindow *m_mainWin;
    QString m_id;
    Zazod::Plugin *m_plugin;
    QPixmap m_icon;
    QString m_text;
    VMultiTabBar::VMultiTabBarPosition m_position = VMultiTabBar::Left;
};

class MainWindowPrivate;

class MainWindow : public Plexa::MainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parentWidget = nullptr);
    ~MainWindow() override;

    // The box under the tool views that holds the editor area; its children
    // are laid out top to bottom in the order they are created.
    QWidget *centralWidget() const;

    // A new tool view; null when one with that identifier exists.
    ToolView *createToolView(Zazod::Plugin *plugin, const QString &identifier,
                             VMultiTabBar::VMultiTabBarPosition pos, const QPixmap &icon, const QString &text);
    ToolView *toolView(const QString &identifier) const;
    bool moveToolView(ToolView *widget, VMultiTabBar::VMultiTabBarPosition pos);
    // Both do nothing (false) while the restore phase is open.
    bool showToolView(ToolView *widget);
    bool hideToolView(ToolView *widget);

    void setToolViewStyle(int style);
    int toolViewStyle() const;

    // The restore phase: opened for a stored group, closed by finishRestore.
    void startRestore(VConfig *config, const QString &group);
    void finishRestore();
    bool isRestoring() const;
    // Writes the window's layout and settings into the group.
    void saveSession(VConfigGroup &config);

Q_SIGNALS:
    void sigShowPluginConfigPage(Zazod::PluginConfigPageInterface *configpageinterface, uint id);

private:
    QScopedPointer<MainWindowPrivate> d;
};

}

#endif
