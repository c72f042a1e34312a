#ifndef ORVIK_SESSION_H
#define ORVIK_SESSION_H

// One editor session: a name and its session file in the sessions folder, or
// an anonymous session kept in the application configuration. Shared by
// reference count through VSharedPtr; the session manager holds the active
// one and the list, dialogs and menus the ones they show.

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
    // The documents of "Open Documents" that the file holds, as read when
    // the object was made or by create(); not the number of documents open now.
    int documents() const { return m_documents; }

    // Gives the session the name and a new, empty file. Without force an
    // empty name or a named session is refused. False also when the file
    // exists (the session keeps its old name and file) or cannot be written;
    // only in the latter case *errorString is set, to the file and the
    // system's reason.
    bool create(const QString &name, bool force = false, QString *errorString = nullptr);
    // Renames the session and moves its file. False for an empty name, an
    // anonymous session, an existing target (*errorString stays empty) or a
    // failed move (*errorString names it).
    bool rename(const QString &name, QString *errorString = nullptr);

    // Where the session is read from and written to; never owned by the
    // caller. For an anonymous session both are the application configuration.
    VConfig *configRead();
    VConfig *configWrite();

    // From now on the session is anonymous; no file is touched.
    void makeAnonymous();

    // The name of the file a session name is stored in, and back: the name
    // percent-encoded as UTF-8 (letters, digits, "-", "_" and "~" kept, the
    // full stop encoded too) plus ".orviksession".
    static QString fileNameForName(const QString &name);
    static QString nameForFileName(const QString &fileName);

    // How many of the count numbered entries of a session configuration
    // really are there: one past the highest number below count that names
    // a group ("Document 7", or with wholeName false also "MainWindow7 ..."
    // and "MainWindow7-..."), 0 when none does. A count that a damaged or
    // crafted file claims costs nothing beyond what the file holds.
    static int heldEntries(const VConfig *config, const QString &prefix, int count, bool wholeName = true);

private:
    void init();
    void dropConfigs();

    QString m_sessionFileRel;
    QString m_sessionName;
    int m_documents = 0;
    ZazodSessionManager *m_manager;
    VConfig *m_readConfig = nullptr;
    VConfig *m_writeConfig = nullptr;
};

// The order of session lists: natural and case-sensitive by name ("x2" before "x10").
bool orviksessions_compare_sessions_ptr(const VSharedPtr<ZazodSession> &a, const VSharedPtr<ZazodSession> &b);

#endif
