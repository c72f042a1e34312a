#include "confinedprocess.h"

#include <vlocalizedstring.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <cstddef>
#include <cstring>

#include <elf.h>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/landlock.h>
#include <linux/seccomp.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace GuiUtils;

struct ConfinedProcess::ChildReport {
    // 0 when the child confined itself, otherwise the step that failed.
    int step;
    int error;
};

namespace
{

// Landlock's rights by bit, from its first interface version to its sixth;
// the installed kernel header may be older than the running kernel.
enum : quint64 {
    FsExecute = 1ULL << 0,
    FsWriteFile = 1ULL << 1,
    FsReadFile = 1ULL << 2,
    FsReadDir = 1ULL << 3,
    FsRemoveDir = 1ULL << 4,
    FsRemoveFile = 1ULL << 5,
    FsMakeDir = 1ULL << 7,
    FsMakeReg = 1ULL << 8,
    FsRefer = 1ULL << 13,
    FsTruncate = 1ULL << 14,
    FsIoctlDev = 1ULL << 15,
    // Every right of the first version, character devices to symbolic links.
    FsFirstVersion = (1ULL << 13) - 1,
    NetBindTcp = 1ULL << 0,
    NetConnectTcp = 1ULL << 1,
    ScopeAbstractUnixSocket = 1ULL << 0,
    ScopeSignal = 1ULL << 1,
};

// What a rule may grant on a file that is not a folder.
const quint64 fileRights = FsExecute | FsWriteFile | FsReadFile | FsTruncate | FsIoctlDev;
const quint64 readRights = FsReadFile | FsReadDir;
// No devices, sockets, pipes or links: the folder's files are read back by
// the caller, which must find plain files there.
const quint64 writeRights = readRights | FsWriteFile | FsRemoveDir | FsRemoveFile | FsMakeDir | FsMakeReg | FsTruncate;
const quint64 executeRights = FsExecute | FsReadFile;

struct RulesetAttr {
    quint64 handledAccessFs;
    quint64 handledAccessNet;
    quint64 scoped;
};

// The rights a ruleset of this interface version handles, that is refuses
// unless a rule grants them: all it knows.
quint64 handledFsRights(int abi)
{
    quint64 rights = FsFirstVersion;
    if (abi >= 2)
        rights |= FsRefer;
    if (abi >= 3)
        rights |= FsTruncate;
    if (abi >= 5)
        rights |= FsIoctlDev;
    return rights;
}

#if defined(__x86_64__)
#define CONFINED_AUDIT_ARCH AUDIT_ARCH_X86_64
#elif defined(__aarch64__)
#define CONFINED_AUDIT_ARCH AUDIT_ARCH_AARCH64
#endif

#ifdef CONFINED_AUDIT_ARCH
// No socket of any family (Landlock limits TCP only) and no io_uring, whose
// operations would open sockets past this filter. A call through another
// processor interface ends the process.
sock_filter socketFilter[] = {
    BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, CONFINED_AUDIT_ARCH, 1, 0),
    BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
    BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
#ifdef __x86_64__
    BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, 0x40000000U, 0, 1),
    BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
#endif
    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_socket, 0, 1),
    BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EACCES),
    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_io_uring_setup, 0, 1),
    BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
    BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
};
sock_fprog socketFilterProgram = {sizeof(socketFilter) / sizeof(socketFilter[0]), socketFilter};
#endif

QStringList s_testWritable;
QStringList s_testExecutables;
ConfinedProcess::TestFailure s_testFailure = ConfinedProcess::NoTestFailure;

// The dynamic loader an ELF program names, which the kernel starts with it;
// empty for any other file.
QString elfInterpreter(const QString &program)
{
    QFile file(program);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    Elf64_Ehdr header;
    if (file.read(reinterpret_cast<char *>(&header), sizeof header) != qint64(sizeof header)
        || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64
        || header.e_phentsize != sizeof(Elf64_Phdr))
        return QString();
    for (int i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment;
        if (!file.seek(qint64(header.e_phoff + i * sizeof segment))
            || file.read(reinterpret_cast<char *>(&segment), sizeof segment) != qint64(sizeof segment))
            return QString();
        if (segment.p_type != PT_INTERP)
            continue;
        if (segment.p_filesz > 4096 || !file.seek(qint64(segment.p_offset)))
            return QString();
        QByteArray name = file.read(qint64(segment.p_filesz));
        const int end = name.indexOf('\0');
        if (end >= 0)
            name.truncate(end);
        return QFile::decodeName(name);
    }
    return QString();
}

// The shared libraries the dynamic loader maps for a program, as it lists
// them itself; granted file by file, so that the loader, which may be
// started, finds no other program to run among them. Empty when the listing
// fails. Listed once per program.
QStringList sharedLibraries(const QString &interpreter, const QString &program)
{
    static QHash<QString, QStringList> known;
    const auto it = known.constFind(program);
    if (it != known.constEnd())
        return it.value();
    QProcess listing;
    listing.start(interpreter, QStringList{QStringLiteral("--list"), program});
    if (!listing.waitForFinished(5000) || listing.exitStatus() != QProcess::NormalExit || listing.exitCode() != 0)
        return QStringList();
    // "name => path (address)" for each library, "path (address)" for the
    // loader itself.
    QStringList libraries;
    const QList<QByteArray> lines = listing.readAllStandardOutput().split('\n');
    for (const QByteArray &line : lines) {
        QByteArray path = line.trimmed();
        const int arrow = path.indexOf("=> ");
        if (arrow >= 0)
            path = path.mid(arrow + 3);
        const int address = path.lastIndexOf(" (");
        if (address >= 0)
            path.truncate(address);
        if (!path.startsWith('/'))
            continue;
        const QString library = QFileInfo(QFile::decodeName(path)).canonicalFilePath();
        if (!library.isEmpty() && !libraries.contains(library))
            libraries << library;
    }
    if (!libraries.isEmpty())
        known.insert(program, libraries);
    return libraries;
}

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

}

ConfinedProcess::ConfinedProcess(QObject *parent)
    : VProcess(parent)
{
    void *page = mmap(nullptr, sizeof(ChildReport), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (page != MAP_FAILED)
        m_report = static_cast<ChildReport *>(page);
}

ConfinedProcess::~ConfinedProcess()
{
    // A running child is ended while the shared page still exists.
    if (state() != NotRunning) {
        kill();
        waitForFinished(5000);
    }
    if (m_rulesetFd >= 0)
        ::close(m_rulesetFd);
    if (m_report)
        munmap(m_report, sizeof(ChildReport));
}

void ConfinedProcess::addReadable(const QString &path)
{
    m_readable << path;
}

void ConfinedProcess::addWritable(const QString &path)
{
    m_writable << path;
}

void ConfinedProcess::addExecutable(const QString &path)
{
    m_executables << path;
}

void ConfinedProcess::setTestGrants(const QStringList &writable, const QStringList &executables)
{
    s_testWritable = writable;
    s_testExecutables = executables;
}

void ConfinedProcess::setTestFailure(TestFailure failure)
{
    s_testFailure = failure;
}

bool ConfinedProcess::prepare()
{
    if (m_rulesetFd >= 0) {
        ::close(m_rulesetFd);
        m_rulesetFd = -1;
    }
    m_error.clear();
    if (!m_report) {
        m_error = i18n("No memory could be shared with the child process.");
        return false;
    }
    m_report->step = 0;
    m_report->error = 0;
#ifndef CONFINED_AUDIT_ARCH
    m_error = i18n("Sockets cannot be refused on this processor.");
    return false;
#else
    const int abi = s_testFailure == FailsToSetUp
                        ? -1
                        : int(syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION));
    if (abi < 1) {
        m_error = i18n("The kernel offers no Landlock (%1).",
                       s_testFailure == FailsToSetUp ? QStringLiteral("switched off for a test") : errorText(errno));
        return false;
    }
    const RulesetAttr attributes = {handledFsRights(abi), abi >= 4 ? NetBindTcp | NetConnectTcp : 0,
                                    abi >= 6 ? ScopeAbstractUnixSocket | ScopeSignal : 0};
    const size_t size = abi >= 6 ? sizeof attributes : abi >= 4 ? 2 * sizeof(quint64) : sizeof(quint64);
    m_rulesetFd = int(syscall(SYS_landlock_create_ruleset, &attributes, size, 0));
    if (m_rulesetFd < 0) {
        m_error = i18n("The kernel refused a Landlock rule set (%1).", errorText(errno));
        return false;
    }

    auto grant = [this, &attributes](const QString &path, quint64 rights, bool folderOnly) {
        const int pathFd = ::open(QFile::encodeName(path).constData(), O_PATH | O_CLOEXEC);
        struct stat status;
        if (pathFd < 0 || fstat(pathFd, &status) != 0) {
            m_error = i18n("%1 cannot be opened for the confinement (%2).", path, errorText(errno));
            if (pathFd >= 0)
                ::close(pathFd);
            return false;
        }
        if (!S_ISDIR(status.st_mode)) {
            if (folderOnly) {
                ::close(pathFd);
                m_error = i18n("%1 is not a folder.", path);
                return false;
            }
            rights &= fileRights;
        }
        landlock_path_beneath_attr rule = {rights & attributes.handledAccessFs, pathFd};
        const bool added = syscall(SYS_landlock_add_rule, m_rulesetFd, LANDLOCK_RULE_PATH_BENEATH, &rule, 0) == 0;
        if (!added)
            m_error = i18n("The kernel refused a Landlock rule for %1 (%2).", path, errorText(errno));
        ::close(pathFd);
        return added;
    };

    bool ok = true;
    bool loader = false;
    for (const QString &path : qAsConst(m_readable))
        ok = ok && grant(path, readRights, false);
    for (const QString &path : m_writable + s_testWritable)
        ok = ok && grant(path, writeRights, true);
    for (const QString &path : m_executables + s_testExecutables) {
        ok = ok && grant(path, executeRights, false);
        const QString interpreter = elfInterpreter(path);
        if (!ok || interpreter.isEmpty())
            continue;
        ok = grant(interpreter, executeRights, false);
        loader = true;
        const QStringList libraries = sharedLibraries(interpreter, path);
        if (libraries.isEmpty()) {
            m_error = i18n("The shared libraries of %1 cannot be listed.", path);
            ok = false;
        }
        for (const QString &library : libraries)
            ok = ok && grant(library, FsReadFile, false);
    }
    // The loader's index of the libraries.
    if (ok && loader && QFile::exists(QStringLiteral("/etc/ld.so.cache")))
        ok = grant(QStringLiteral("/etc/ld.so.cache"), FsReadFile, false);
    if (!ok) {
        ::close(m_rulesetFd);
        m_rulesetFd = -1;
        return false;
    }
    if (s_testFailure == FailsInChild) {
        ::close(m_rulesetFd);
        m_rulesetFd = -1;
    }
    return true;
#endif
}

bool ConfinedProcess::startConfined()
{
    if (!prepare())
        return false;
    // The child is forked here, and takes the rule set with it.
    start();
    if (m_rulesetFd >= 0) {
        ::close(m_rulesetFd);
        m_rulesetFd = -1;
    }
    return true;
}

QString ConfinedProcess::confinementError() const
{
    if (!m_error.isEmpty() || !m_report || m_report->step == 0)
        return m_error;
    static const char *const steps[] = {"", "no new privileges", "Landlock", "the socket filter"};
    const int step = qBound(0, m_report->step, 3);
    return i18n("The child process could not confine itself: %1 failed (%2).", QString::fromLatin1(steps[step]),
                errorText(m_report->error));
}

void ConfinedProcess::setupChildProcess()
{
    // In the child, between fork and exec of a threaded program: nothing but
    // system calls. Whatever fails ends the child before the program starts.
    ChildReport *report = m_report;
    auto fail = [report](int step) {
        if (report) {
            report->error = errno;
            report->step = step;
        }
        _exit(127);
    };
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        fail(1);
    if (syscall(SYS_landlock_restrict_self, m_rulesetFd, 0) != 0)
        fail(2);
#ifdef CONFINED_AUDIT_ARCH
    if (prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &socketFilterProgram) != 0)
        fail(3);
#else
    fail(3);
#endif
}
