#ifndef ORVIK_CONFIGPLUGINPAGE_H
#define ORVIK_CONFIGPLUGINPAGE_H

// The "Plugins" page of the configuration dialog: every available
// application plug-in, checked while loaded. Checking or unchecking one loads
// or unloads it at once and adds or removes its pages in the dialog. Lives in
// the dialog, which it does not own.

#include <vvbox.h>

class ZazodConfigDialog;
class ZazodPluginListItem;
class ZazodPluginListView;

class ZazodConfigPluginPage : public VVBox
{
    Q_OBJECT
public:
    ZazodConfigPluginPage(QWidget *parent, ZazodConfigDialog *dialog);
    ~ZazodConfigPluginPage() override;

    ZazodPluginListView *listView() const { return m_listView; }

Q_SIGNALS:
    // A plug-in was loaded or unloaded: the session's record of them is due.
    void changed();

private Q_SLOTS:
    void stateChange(ZazodPluginListItem *item, bool checked);
    void loadPlugin(ZazodPluginListItem *item);
    void unloadPlugin(ZazodPluginListItem *item);

private:
    // Sets the row's check mark without that change reaching stateChange.
    void setChecked(ZazodPluginListItem *item, bool checked);

    ZazodConfigDialog *m_dialog;
    ZazodPluginListView *m_listView;
};

#endif
