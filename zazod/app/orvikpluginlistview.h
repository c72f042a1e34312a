#ifndef ORVIK_PLUGINLISTVIEW_H
#define ORVIK_PLUGINLISTVIEW_H

// The list of the plug-in list page: one checkable row per available
// application plug-in. It reports every change of a row with the row's
// check state.

#include <QTreeWidget>

class ZazodPluginListItem;

class ZazodPluginListView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit ZazodPluginListView(QWidget *parent = nullptr);
    ~ZazodPluginListView() override;

Q_SIGNALS:
    // The row changed; checked: its first column carries the check mark.
    void stateChange(ZazodPluginListItem *item, bool checked);

public Q_SLOTS:
    void stateChanged(QTreeWidgetItem *item);
};

#endif
