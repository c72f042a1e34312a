#ifndef ORVIK_SESSIONMANAGER_H
#define ORVIK_SESSIONMANAGER_H

// The editor application's sessions: the active session, the sessions folder,
// activating and saving sessions and the start-up choice. Owned by ZazodApp.

#include "orviksession.h"

#include <QObject>

#include <functional>

class ZazodSessionManager : public QObject
{
    Q_OBJECT
public:
    explicit ZazodSessionManager(QObject *parent);
    ~ZazodSessionManager() override;

    static ZazodSessionManager *self();

    ZazodSession::Ptr activeSession() const { return m_activeSession; }
    QString sessionsDir() const { return m_sessionsDir; }

    // Makes the session the active one; closeLast and saveLast first close
    // and save the previous one, loadNew loads the new one's state.
    bool activateSession(ZazodSession::Ptr session, bool closeLast = true, bool saveLast = true,
                         bool loadNew = true);
    // Writes the active session; rememberAsLast also stores it as "Last Session".
    bool saveActiveSession(bool rememberAsLast = false);
    // The stored session of that name, or a new one with it; empty: a new anonymous session.
    ZazodSession::Ptr giveSession(const QString &name);
    // The start-up choice; false when the application is to exit.
    bool chooseSession();

    // Test seam: when set, chooseSession() returns its answer instead of asking.
    static void setChooseSessionOverride(const std::function<bool()> &answer);

Q_SIGNALS:
    void sessionChanged();

public Q_SLOTS:
    void sessionNew();
    void sessionOpen();
    void sessionSave();
    void sessionSaveAs();
    void sessionManage();

private:
    QString m_sessionsDir;
    ZazodSession::Ptr m_activeSession;
};

#endif
