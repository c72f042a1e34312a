#ifndef ORVIK_SESSIONCHOOSER_H
#define ORVIK_SESSIONCHOOSER_H

// The session chooser shown at start-up: the stored sessions, Quit, Open
// Session, New Session (with "Use selected session as template" in its
// drop-down) and "&Always use this choice". Made, run and deleted by the
// session manager, which acts on its result.

#include "orviksession.h"

#include <vdialog.h>

class QCheckBox;
class QTreeWidget;
class QTreeWidgetItem;

class ZazodSessionChooser : public VDialog
{
    Q_OBJECT
public:
    // The dialog's results.
    enum { resultQuit = 0, resultOpen = 1, resultNew = 2, resultNone = 3, resultCopy = 4 };

    // lastSession: the file name of the last session, whose row starts current.
    ZazodSessionChooser(QWidget *parent, const QString &lastSession);
    ~ZazodSessionChooser() override;

    // The session of the current row, null when there is none.
    ZazodSession::Ptr selectedSession();
    // Whether "&Always use this choice" is checked.
    bool reopenLastSession();

protected Q_SLOTS:
    void slotUser1();
    void slotUser2();
    void slotUser3();
    void slotCopySession();
    void selectionChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);

private:
    QTreeWidget *m_sessions;
    QCheckBox *m_useLast;
};

#endif
