#include "vexatest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <vmemoryinfo.h>

#include <linux/capability.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace VexaTest
{
bool writeFile(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size() && f.flush();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray all = f.readAll();
    if (all.isNull())
        all = QByteArray("");
    return all;
}

QString dataPath(const char *sourceDir, const QString &name)
{
    return QDir(QString::fromLocal8Bit(sourceDir)).filePath(QStringLiteral("data/") + name);
}

int runProgram(const QString &program, const QStringList &arguments, const QByteArray &input, QByteArray *output,
               int timeoutMs)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(program, arguments);
    if (!p.waitForStarted(timeoutMs))
        return -1;
    if (!input.isEmpty())
        p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    if (output)
        *output = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

qint64 statusBytes(const char *field)
{
    return VMemoryInfo::processStatusBytes(field);
}

qint64 peakGrowth(const std::function<void()> &body)
{
    // "5" starts the peak anew from what the process holds now.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        return -1;
    clear.close();
    const qint64 before = statusBytes("VmRSS:");
    body();
    const qint64 peak = statusBytes("VmHWM:");
    return before < 0 || peak < 0 ? -1 : peak - before;
}

bool underSanitizer()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

void letToolkitAnimationsEnd()
{
    QTest::qWait(300);
}

int runInChild(const std::function<int()> &body)
{
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0)
        _exit(body());
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool dropPermissionOverrides()
{
    if (geteuid() != 0)
        return true;
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        data[cap / 32].effective &= ~(1u << (cap % 32));
        data[cap / 32].permitted &= ~(1u << (cap % 32));
    }
    return syscall(SYS_capset, &header, data) == 0;
}

bool limitFileSize(qint64 bytes)
{
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit = {rlim_t(bytes), rlim_t(bytes)};
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

namespace
{
// The file permission overrides of the super-user.
const int s_overrides[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};

// Sets the overrides in the calling thread's effective set; the permitted
// set is left alone, so that they can come back.
bool setEffectiveOverrides(bool on)
{
    if (geteuid() != 0)
        return true;
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    for (int cap : s_overrides) {
        if (on)
            data[cap / 32].effective |= data[cap / 32].permitted & (1u << (cap % 32));
        else
            data[cap / 32].effective &= ~(1u << (cap % 32));
    }
    return syscall(SYS_capset, &header, data) == 0;
}

struct SavedFileSizeLimit {
    bool saved = false;
    rlimit limit = {};
    struct sigaction action = {};
};
SavedFileSizeLimit s_fileSizeLimit;
}

bool suspendPermissionOverrides()
{
    return setEffectiveOverrides(false);
}

void restorePermissionOverrides()
{
    setEffectiveOverrides(true);
}

bool lowerFileSizeLimit(qint64 bytes)
{
    if (s_fileSizeLimit.saved || getrlimit(RLIMIT_FSIZE, &s_fileSizeLimit.limit) != 0)
        return false;
    if (s_fileSizeLimit.limit.rlim_max != RLIM_INFINITY && rlim_t(bytes) > s_fileSizeLimit.limit.rlim_max)
        return false;
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    if (sigaction(SIGXFSZ, &ignore, &s_fileSizeLimit.action) != 0)
        return false;
    // Only the soft limit: it can be raised again without privileges.
    rlimit lowered = s_fileSizeLimit.limit;
    lowered.rlim_cur = rlim_t(bytes);
    if (setrlimit(RLIMIT_FSIZE, &lowered) != 0) {
        sigaction(SIGXFSZ, &s_fileSizeLimit.action, nullptr);
        return false;
    }
    s_fileSizeLimit.saved = true;
    return true;
}

void restoreFileSizeLimit()
{
    if (!s_fileSizeLimit.saved)
        return;
    setrlimit(RLIMIT_FSIZE, &s_fileSizeLimit.limit);
    sigaction(SIGXFSZ, &s_fileSizeLimit.action, nullptr);
    s_fileSizeLimit.saved = false;
}
}
