#ifndef ORVIK_CONFIGDIALOG_H
#define ORVIK_CONFIGDIALOG_H

// The editor application's settings dialog: the application's own pages
// (general behaviour, sessions, the plug-in list), the pages of the loaded
// plug-ins and those of the editor component. Made, run modally and deleted
// by a main window; the window is its parent.

#include <vpagedialog.h>

#include <QList>
#include <QMap>

class QCheckBox;
class QRadioButton;
class QSpinBox;
class VPageWidgetItem;
class VVBox;
class ZazodMainWindow;

namespace Penna
{
class ConfigPage;
class View;
}

namespace Zazod
{
class Plugin;
class PluginConfigPage;
class PluginConfigPageInterface;
}

// One configuration page a loaded plug-in offers; owned by the dialog.
class PluginPageListItem
{
public:
    Zazod::Plugin *plugin = nullptr;
    Zazod::PluginConfigPageInterface *configPageInterface = nullptr;
    uint idInPlugin = 0;
    // Made inside pageParent when the page is first shown; null until then.
    Zazod::PluginConfigPage *pluginPage = nullptr;
    VVBox *pageParent = nullptr;
    VPageWidgetItem *pageWidgetItem = nullptr;
    // The plug-in was asked for the page (it may have given none).
    bool pageRequested = false;
};

class ZazodConfigDialog : public VPageDialog
{
    Q_OBJECT
public:
    ZazodConfigDialog(ZazodMainWindow *parent, Penna::View *view);
    ~ZazodConfigDialog() override;

    // The page items of one loaded plug-in, under "Application"; nothing for
    // a plug-in without configuration pages.
    void addPluginPage(Zazod::Plugin *plugin);
    // Takes every page of the plug-in out of the dialog, while it still exists.
    void removePluginPage(Zazod::Plugin *plugin);
    // Makes that page of the interface the current one; nothing when it has none.
    void showAppPluginPage(Zazod::PluginConfigPageInterface *configpageinterface, uint id);

protected Q_SLOTS:
    void slotOk();
    void slotApply();
    void slotChanged();
    void slotCurrentPageChanged(VPageWidgetItem *current, VPageWidgetItem *before);

private:
    void addEditorPages();
    void updateDaysSuffix();
    void showHandbook();

    ZazodMainWindow *m_mainWindow;
    Penna::View *m_view;
    bool m_dataChanged = false;

    QCheckBox *m_modNotifications = nullptr;
    QCheckBox *m_saveMetaInfos = nullptr;
    QSpinBox *m_daysMetaInfos = nullptr;
    QCheckBox *m_restoreVC = nullptr;
    QRadioButton *m_startNewSessionRadioButton = nullptr;
    QRadioButton *m_loadLastUserSessionRadioButton = nullptr;
    QRadioButton *m_manuallyChooseSessionRadioButton = nullptr;

    QMap<VPageWidgetItem *, PluginPageListItem *> m_pluginPages;
    QList<Penna::ConfigPage *> m_editorPages;
    VPageWidgetItem *m_applicationPage = nullptr;
    VPageWidgetItem *m_editorPage = nullptr;
};

#endif
