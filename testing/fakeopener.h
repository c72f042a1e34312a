#ifndef FAKEOPENER_H
#define FAKEOPENER_H

// The desktop's opener for tests that show files: an "xdg-open" written into
// a temporary folder put first on the PATH (or a PATH without any opener),
// which records the file it was given and then exits with success, exits
// with failure or sleeps until the test ends it. Without an opener the PATH
// holds only diff, which the tests of differences still need. The PATH comes
// back when the object goes.

#include <QByteArray>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>
#include <sys/types.h>

class FakeOpener
{
public:
    enum Behaviour { Succeeds, Fails, NeverExits, NoneInstalled };

    explicit FakeOpener(Behaviour behaviour)
        : m_behaviour(behaviour)
        , m_oldPath(qgetenv("PATH"))
    {
        if (behaviour == NoneInstalled) {
            QFile::link(QStandardPaths::findExecutable(QStringLiteral("diff")), m_dir.filePath(QStringLiteral("diff")));
            qputenv("PATH", QFile::encodeName(m_dir.path()));
            return;
        }
        const QString script = m_dir.filePath(QStringLiteral("xdg-open"));
        QFile file(script);
        if (!file.open(QIODevice::WriteOnly)) {
            return;
        }
        const QByteArray end = behaviour == Succeeds ? "exit 0\n"
                               : behaviour == Fails  ? "exit 1\n"
                                                     : "exec sleep 100000\n";
        // The file first, then the process id, so a test that sees the id
        // finds the file too.
        file.write("#!/bin/sh\nprintf '%s' \"$1\" > \"" + QFile::encodeName(recordFile()) + "\"\necho $$ > \""
                   + QFile::encodeName(pidFile()) + ".part\"\nmv \"" + QFile::encodeName(pidFile()) + ".part\" \""
                   + QFile::encodeName(pidFile()) + "\"\n" + end);
        file.close();
        file.setPermissions(file.permissions() | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_oldPath);
    }

    ~FakeOpener()
    {
        stop();
        qputenv("PATH", m_oldPath);
    }

    // The rows of a test table over the four openers: "behaviour" (int) and
    // "fails" (whether the opener is known to have failed without the test
    // ending it).
    static void addRows()
    {
        QTest::addColumn<int>("behaviour");
        QTest::addColumn<bool>("fails");
        QTest::newRow("exits with success") << int(Succeeds) << false;
        QTest::newRow("exits with failure") << int(Fails) << true;
        QTest::newRow("none installed") << int(NoneInstalled) << true;
        QTest::newRow("never exits") << int(NeverExits) << false;
    }

    // Whether the opener has been started (and written what it was given).
    bool started() const { return QFile::exists(pidFile()); }

    // The file the opener was given; empty before it starts.
    QString opened() const
    {
        QFile file(recordFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    }

    // Ends an opener that never exits; nothing when none runs. An opener
    // that exited is left alone: its number may be another process's now.
    void stop()
    {
        if (m_behaviour != NeverExits) {
            return;
        }
        QFile file(pidFile());
        if (!file.open(QIODevice::ReadOnly)) {
            return;
        }
        const pid_t pid = pid_t(file.readAll().trimmed().toLongLong());
        if (pid > 0) {
            ::kill(pid, SIGKILL);
        }
        file.close();
        file.remove();
    }

private:
    QString recordFile() const { return m_dir.filePath(QStringLiteral("opened")); }
    QString pidFile() const { return m_dir.filePath(QStringLiteral("pid")); }

    Behaviour m_behaviour;
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};

#endif
