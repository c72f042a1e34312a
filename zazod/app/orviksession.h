#ifndef ORVIK_SESSION_H
#define ORVIK_SESSION_H

// One editor session: a name and its session file in the sessions folder, or
// an anonymous session kept in the application configuration. Shared by
// reference count through VSharedPtr.

#include <vsharedptr.h>

#include <QString>

class VConfig;
class ZazodSessionManager;

class ZazodSession : public VShared
{
public:
    typedef VSharedPtr<ZazodSession> Ptr;

    // fileName is relative to the sessions folder; empty: a new anonymous session.
    ZazodSession(ZazodSessionManager *manager, const QString &fileName);
    ~ZazodSession();

    QString sessionName() const { return m_sessionName; }
    QString sessionFileRelative() const { return m_sessionFileRel; }
    // Full path of the session file, empty for an anonymous session.
    QString sessionFile() const;
    int documents() const { return m_documents; }

    // Where the session is read from and written to; never owned by the caller.
    VConfig *configRead();
    VConfig *configWrite();

private:
    void init();

    QString m_sessionFileRel;
    QString m_sessionName;
    int m_documents = 0;
    ZazodSessionManager *m_manager;
    VConfig *m_readConfig = nullptr;
    VConfig *m_writeConfig = nullptr;
};

#endif
