#ifndef ORVIK_MAINWINDOW_H
#define ORVIK_MAINWINDOW_H

// One main window of the editor application: its view manager, the views of
// the loaded plug-ins, its options and session properties. Registers itself
// with the application when built and unregisters when deleted; deleting a
// window is how the application closes it.

#include <QHash>
#include <QMainWindow>

class VConfig;
class VConfigGroup;
class VUrl;
class VXMLGUIFactory;
class ZazodMwModOnHdDialog;
class ZazodViewManager;

namespace Penna
{
class Document;
}

namespace Zazod
{
class MainWindow;
class Plugin;
class PluginConfigPageInterface;
class PluginView;
}

class ZazodMainWindow : public QMainWindow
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
    VXMLGUIFactory *guiFactory() const;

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

    void saveProperties(VConfigGroup &config);
    void readProperties(const VConfigGroup &config);
    void saveWindowConfig(const VConfigGroup &config);
    void restoreWindowConfig(const VConfigGroup &config);
    void saveGlobalProperties(VConfig *sessionConfig);

    void showPluginConfigPage(Zazod::PluginConfigPageInterface *configpageinterface, uint id);

    // From the platform main window: saves the window's settings into the
    // group whenever they change (with its size when saveWindowSize is set).
    void setAutoSaveSettings(const QString &groupName = QStringLiteral("MainWindow"), bool saveWindowSize = true);

    // The modified-on-disk dialog a window runs from queueModifiedOnDisc, null when none.
    static ZazodMwModOnHdDialog *s_modOnHdDialog;

public Q_SLOTS:
    void queueModifiedOnDisc(Penna::Document *doc);
    void slotDocumentCreated(Penna::Document *doc);
    void slotFileClose();
    void slotFileQuit();
    void slotUpdateTopViewBar();
    void slotUpdateBottomViewBar();

private:
    Zazod::MainWindow *m_mainWindow;
    ZazodViewManager *m_viewManager;
    QHash<Zazod::Plugin *, Zazod::PluginView *> m_pluginViews;
    bool m_modNotification = false;
};

#endif
