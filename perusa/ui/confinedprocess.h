#ifndef GUIUTILS_CONFINEDPROCESS_H
#define GUIUTILS_CONFINEDPROCESS_H

// A child process that the kernel confines before its program starts: it
// reads only the paths it was given, writes only below the folders it was
// given, starts no program but the ones it was given (and their dynamic
// loader), opens no socket and signals no process outside itself. Where the
// system cannot confine it, it does not run at all. Made and owned by the
// code that runs an untrusted job through an external program.
//
// On Linux the file system, TCP and signal limits are Landlock's, which any
// process may apply to itself and its children without privilege; a seccomp
// filter refuses every socket, as Landlock covers TCP only.

#include "vprocess.h"

#include <QString>
#include <QStringList>

namespace GuiUtils
{

class ConfinedProcess : public VProcess
{
    Q_OBJECT
public:
    explicit ConfinedProcess(QObject *parent = nullptr);
    ~ConfinedProcess() override;

    // Files, and folders with everything below them, the program may read.
    void addReadable(const QString &path);
    // Folders the program may read, create, change and remove files in.
    void addWritable(const QString &path);
    // Programs it may start (the one set with setProgram() among them).
    void addExecutable(const QString &path);

    // Starts the program set before, confined. False, with the reason in
    // confinementError(), where the confinement cannot be set up; then
    // nothing was started.
    bool startConfined();
    // Why the program did not run confined: the set-up failed, or the child
    // could not confine itself and ended before starting the program. Empty
    // when it ran confined (or has not been started).
    QString confinementError() const;

    // For tests: what every confined process may use besides its own grants
    // (a stand-in script's interpreter, tools and log folder), and a failure
    // as on a system that cannot confine, before the start or in the child.
    enum TestFailure { NoTestFailure, FailsToSetUp, FailsInChild };
    static void setTestGrants(const QStringList &writable, const QStringList &executables);
    static void setTestFailure(TestFailure failure);

protected:
    void setupChildProcess() override;

private:
    Q_DISABLE_COPY(ConfinedProcess)

    bool prepare();

    QStringList m_readable;
    QStringList m_writable;
    QStringList m_executables;
    QString m_error;
    // The kernel's rule set, made before the child is forked, so that the
    // child has only to apply it.
    int m_rulesetFd = -1;
    // A page shared with the child, where it leaves why it could not confine
    // itself before it ends.
    struct ChildReport;
    ChildReport *m_report = nullptr;
};

}

#endif
