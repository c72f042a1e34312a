#ifndef VXMLGUIWINDOW_H
#define VXMLGUIWINDOW_H

// A main window whose menu bar and tool bars are built from its GUI
// description file, and into which other GUI clients (an editor view, a
// plug-in) merge their actions while they are active.

#include "vmainwindow.h"
#include "vxmlguiclient.h"

class VXMLGUIFactory;
class VXmlGuiWindowPrivate;

class VXmlGuiWindow : public VMainWindow, public VXMLGUIClient
{
    Q_OBJECT
public:
    explicit VXmlGuiWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~VXmlGuiWindow() override;

    // The factory the window's own GUI and the merged clients go through.
    VXMLGUIFactory *guiFactory() const;

    // Builds (true) or removes (false) the window's own menus and tool bars
    // from its GUI description: "Menu" elements under "MenuBar", "ToolBar"
    // elements, "ActionList" places for plugActionList. The menus of child
    // clients are merged into the window's menus of the same name.
    void createShellGUI(bool create = true);

    // A "Toolbars Shown" menu ("options_show_toolbar") with one toggle per tool bar.
    void setStandardToolBarMenuEnabled(bool enable);
    bool isStandardToolBarMenuEnabled() const;

    // Puts actions at the "ActionList" place of that name; unplugging takes them out.
    void plugActionList(const QString &name, const QList<QAction *> &actions) override;
    void unplugActionList(const QString &name) override;

    void applyMainWindowSettings(const VConfigGroup &config, bool force = false) override;

private:
    void mergeClient(VXMLGUIClient *client);
    void unmergeClient(VXMLGUIClient *client);
    QScopedPointer<VXmlGuiWindowPrivate> d;
};

#endif
