#ifndef ORVIK_SESSIONOPENDIALOG_H
#define ORVIK_SESSIONOPENDIALOG_H

// The dialog of the session menu's Open command: the stored sessions with
// Cancel and "&Open". Made, run and deleted by the session manager.

#include "orviksession.h"

#include <vdialog.h>

class QTreeWidget;
class QTreeWidgetItem;

class ZazodSessionOpenDialog : public VDialog
{
    Q_OBJECT
public:
    // The dialog's results.
    enum { resultOk = 0, resultCancel = 1 };

    explicit ZazodSessionOpenDialog(QWidget *parent);
    ~ZazodSessionOpenDialog() override;

    // The session of the current row, null when there is none.
    ZazodSession::Ptr selectedSession();

protected Q_SLOTS:
    void slotUser1();
    void slotUser2();
    void selectionChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);

private:
    QTreeWidget *m_sessions;
};

#endif
