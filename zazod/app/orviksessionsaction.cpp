/*
 * Fills the menu with one entry per stored session each time it is about to show, and switches to
 * the session whose entry is triggered. An entry carries only its index into the manager's sorted
 * list, which openSession() looks up again. The whole action is enabled only while sessions exist,
 * checked at construction and on each sessionChanged().
 */
#include "orviksessionsaction.h"

#include "orviksessionmanager.h"

#include <vmenu.h>

#include <QActionGroup>
#include <QPointer>

ZazodSessionsAction::ZazodSessionsAction(const QString &text, QObject *parent)
    : VActionMenu(text, parent)
{
    connect(menu(), &QMenu::aboutToShow, this, &ZazodSessionsAction::slotAboutToShow);

    sessionsGroup = new QActionGroup(menu());
    // Opened from the event loop, once the menu has closed; an entry deleted
    // meanwhile (the menu rebuilt) opens nothing.
    connect(sessionsGroup, &QActionGroup::triggered, this, [this](QAction *entry) {
        QPointer<QAction> guard(entry);
        QMetaObject::invokeMethod(
            this,
            [this, guard]() {
                if (guard) {
                    openSession(guard);
                }
            },
            Qt::QueuedConnection);
    });

    connect(ZazodSessionManager::self(), &ZazodSessionManager::sessionChanged, this,
            &ZazodSessionsAction::slotSessionChanged);
    slotSessionChanged();
}

ZazodSessionsAction::~ZazodSessionsAction() = default;

void ZazodSessionsAction::slotAboutToShow()
{
    // Deleting an action also takes it out of the menu and the group, so reopening adds no
    // duplicates.
    qDeleteAll(sessionsGroup->actions());

    ZazodSessionManager *manager = ZazodSessionManager::self();
    manager->updateSessionList();
    const QList<ZazodSession::Ptr> &sessions = manager->sessionList();
    for (int i = 0; i < sessions.size(); ++i) {
        // Doubled, every "&" is shown as it is and makes no accelerator.
        QString name = sessions.at(i)->sessionName();
        name.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction *entry = new QAction(name, sessionsGroup);
        entry->setData(QVariant(i));
        menu()->addAction(entry);
    }
}

void ZazodSessionsAction::openSession(QAction *entry)
{
    ZazodSessionManager *manager = ZazodSessionManager::self();
    manager->updateSessionList();
    // A null entry gives -1 and fails the range check below, as does an index past the end of a
    // shorter list.
    const int i = entry ? entry->data().toInt() : -1;
    // Copied, not referenced: activating a session can emit sessionChanged(), whose slot here
    // relists the manager's sessions.
    const QList<ZazodSession::Ptr> sessions = manager->sessionList();
    if (i < 0 || i >= sessions.size()) {
        return;
    }
    manager->activateSession(sessions.at(i), true, true, true);
}

void ZazodSessionsAction::slotSessionChanged()
{
    ZazodSessionManager *manager = ZazodSessionManager::self();
    manager->updateSessionList();
    setEnabled(!manager->sessionList().isEmpty());
}
