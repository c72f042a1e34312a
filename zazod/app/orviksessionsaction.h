#ifndef ORVIK_SESSIONSACTION_H
#define ORVIK_SESSIONSACTION_H

// The main windows' "&Quick Open Session" menu: one entry per stored session,
// rebuilt whenever the menu opens; choosing one switches to that session.
// Owned by its main window.

#include <vactionmenu.h>

class QActionGroup;

class ZazodSessionsAction : public VActionMenu
{
    Q_OBJECT
public:
    ZazodSessionsAction(const QString &text, QObject *parent);
    ~ZazodSessionsAction() override;

public Q_SLOTS:
    void slotAboutToShow();
    // entry's data is the session's index in the list rebuilt at that moment.
    void openSession(QAction *entry);
    void slotSessionChanged();

private:
    QActionGroup *sessionsGroup;
};

#endif
