#ifndef VAPPLICATION_H
#define VAPPLICATION_H

// The platform's graphical application object: the toolkit application built
// from the command line kept by VCmdLineArgs, which also claims the process's
// name on the session bus ("org.vexa.<component>-<pid>") and gives the
// configuration of a session-management restart.

#include <QApplication>

class QSessionManager;

class VConfig;

class VApplication : public QApplication
{
    Q_OBJECT
public:
    explicit VApplication(bool GUIenabled = true);
    ~VApplication() override;

    static VApplication *vApplication();

    // The configuration the platform's session management saves this
    // process's state into and restores it from; owned by the application.
    VConfig *sessionConfig();

    // Whether main window number (1, 2, ...) was saved by the last session
    // and can be restored from sessionConfig().
    static bool canBeRestored(int number);

    // Whether the desktop session is being saved right now.
    bool sessionSaving() const;
    // Takes this process out of the desktop session: it is neither saved
    // nor restarted by the session manager.
    void disableSessionManagement();
    bool isSessionManagementEnabled() const;

private:
    void commitData(QSessionManager &manager);

    bool m_sessionManagement = true;
    VConfig *m_sessionConfig = nullptr;
};

#endif
