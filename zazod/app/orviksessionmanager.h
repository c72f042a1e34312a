#ifndef ORVIK_SESSIONMANAGER_H
#define ORVIK_SESSIONMANAGER_H

// The editor application's sessions: the sessions folder and its sorted
// list, the active session, switching between sessions (saving and closing
// the old one, loading plug-ins, documents and windows of the new one),
// saving, the start-up choice and the session menu's commands. Owned by ZazodApp.

#include "orviksession.h"

#include <QList>
#include <QObject>

#include <functional>

class ZazodSessionManager : public QObject
{
    Q_OBJECT
public:
    explicit ZazodSessionManager(QObject *parent);
    ~ZazodSessionManager() override;

    static ZazodSessionManager *self();

    // Never null; anonymous until a session is activated.
    ZazodSession::Ptr activeSession() const { return m_activeSession; }
    // The stored sessions as last listed, sorted by name.
    const QList<ZazodSession::Ptr> &sessionList() const { return m_sessionList; }
    QString sessionsDir() const { return m_sessionsDir; }

    // Lists the sessions folder anew; the active session is listed as itself.
    void updateSessionList();

    // Makes the session the active one; closeLast and saveLast first close
    // and save the previous one, loadNew loads the new one's plug-ins,
    // documents and windows. False when the switch did not happen.
    bool activateSession(ZazodSession::Ptr session, bool closeLast = true, bool saveLast = true, bool loadNew = true);
    // Writes the active session and flushes its file; rememberAsLast also
    // stores it as "Last Session". False (after an error box) when the
    // configuration could not be written.
    bool saveActiveSession(bool rememberAsLast = false);
    // The stored session of that name, or a new one with it and its file;
    // empty: a new anonymous session.
    ZazodSession::Ptr giveSession(const QString &name);
    // The start-up choice; false when the application is to exit.
    bool chooseSession();
    // Asks for a new name for the active session and gives it a new file;
    // false when the user cancels.
    bool newSessionName();

    // Test seam: when set, chooseSession() returns its answer instead of asking.
    static void setChooseSessionOverride(const std::function<bool()> &answer);

Q_SIGNALS:
    // The active session, or its name or file, changed.
    void sessionChanged();

public Q_SLOTS:
    void sessionNew();
    void sessionOpen();
    void sessionSave();
    void sessionSaveAs();
    void sessionManage();
    void dirty(const QString &path);

private:
    // Asks whether another instance should switch instead; false when this
    // one must not activate the session.
    bool checkOtherInstances(const ZazodSession::Ptr &session);

    QString m_sessionsDir;
    QList<ZazodSession::Ptr> m_sessionList;
    ZazodSession::Ptr m_activeSession;
};

#endif
