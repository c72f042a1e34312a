#ifndef ORVIK_SESSIONMANAGEDIALOG_H
#define ORVIK_SESSIONMANAGEDIALOG_H

// The "Manage Sessions" dialog: the stored sessions with Close, "&Open",
// "&Rename..." and Delete. Made, run and deleted by the session manager.

#include <vdialog.h>

class QTreeWidget;
class QTreeWidgetItem;
class VPushButton;

class ZazodSessionManageDialog : public VDialog
{
    Q_OBJECT
public:
    explicit ZazodSessionManageDialog(QWidget *parent);
    ~ZazodSessionManageDialog() override;

    // Refills the list from a freshly rebuilt session list.
    void updateSessionList();

protected Q_SLOTS:
    void slotUser1();
    void selectionChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void rename();
    void del();
    void open();

private:
    QTreeWidget *m_sessions;
    VPushButton *m_rename;
    VPushButton *m_del;
};

#endif
