// rebase: gives Mach-O dylibs and bundles new, non-overlapping load addresses,
// packing them per architecture, and rewrites each file through a copy.

#include "machoformat.h"
#include "multiarchrebaser.h"
#include "regularfile.h"
#include "throwf.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <exception>
#include <fcntl.h>
#include <iterator>
#include <set>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
bool verbose = false;

// One slice to move, filled in two steps: the survey in main stores the architecture, size and
// present base, and the plan then sets newBase, which is 0 until that point. vmSize comes from
// getVMSize and is already a multiple of 4096, so adding sizes up needs no further rounding.
struct archInfo {
    int32_t arch;
    uint64_t vmSize;
    uint64_t orgBase;
    uint64_t newBase;
};

// archs gets one entry for each slice whose architecture was selected; when it stays empty, main
// leaves the file alone. path points at the argument string itself, not at a copy.
struct fileInfo {
    explicit fileInfo(const char *p)
        : path(p)
    {
    }
    const char *path;
    std::vector<archInfo> archs;
};

struct ArchName {
    const char *name;
    int32_t cpuType;
    int32_t cpuSubType;
    const char *triplePrefix;
    const char *alternativePrefix;
    bool flag1;
    bool flag2;
};

// The -arch option searches by name and stops at the row whose name is null, so that row has to
// stay last. What goes into the selection is the cpuType: "-arch armv7s" selects CpuArm, and with
// it each slice whose rebaser reports CpuArm, whatever its subtype.
const ArchName archInfoArray[] = {
    {"x86_64", MachO::CpuX86_64, 3, "x86_64-", "", true, false},
    {"x86_64h", MachO::CpuX86_64, 8, "x86_64h-", "", true, false},
    {"i386", MachO::CpuX86, 3, "i386-", "", false, false},
    {"armv6", MachO::CpuArm, 6, "armv6-", "", true, false},
    {"armv7", MachO::CpuArm, 9, "thumbv7-", "armv7-", true, true},
    {"armv7k", MachO::CpuArm, 12, "thumbv7k-", "", true, true},
    {"armv7s", MachO::CpuArm, 11, "thumbv7s-", "armv7s", true, true},
    {"armv7m", MachO::CpuArm, 15, "thumbv7m-", "armv7m", true, true},
    {"arm64", MachO::CpuArm64, 0, "arm64-", "aarch64-", false, false},
    {nullptr, 0, 0, nullptr, nullptr, false, false},
};

const char *nameForArch(int32_t arch)
{
    switch (arch) {
    case MachO::CpuX86:
        return "i386";
    case MachO::CpuArm:
        return "arm";
    case MachO::CpuPowerPC:
        return "ppc";
    case MachO::CpuX86_64:
        return "x86_64";
    case MachO::CpuPowerPC64:
        return "ppca64";
    default:
        return "unknown";
    }
}

// Decides which architectures the 4 GiB limit of the plan applies to. A 32-bit type left out here
// could be given addresses that its pointers cannot hold.
bool is32Bit(int32_t arch)
{
    return arch == MachO::CpuX86 || arch == MachO::CpuArm || arch == MachO::CpuPowerPC;
}

void usage()
{
    fprintf(stderr, "rebase [-low_address] [-high_address] [-v] [-arch <arch>] files...\n");
}

// At the limit, 64 slices with 64 planned addresses make 64 * 64 = 4096 calls of setBaseAddress
// for one architecture of one file.
constexpr size_t maxSlicesOfOneArchitecture = 64;

constexpr size_t copyBufferSize = 0x20000;
// Mapped by the first copyFile that gets as far as copying and reused for the files after it; it
// stays mapped until the process ends.
uint8_t *copyBuffer = nullptr;

// The path of the temporary copy that exists right now, for the signal
// handler: a run that is interrupted or dies of a fault removes it too.
char pendingTemporary[4096];
// Says whether the name in pendingTemporary counts. setPath raises it after the name has been
// copied, so the handler does not act on half a name.
volatile sig_atomic_t havePendingTemporary = 0;

// previousActions runs parallel to this list: entry i there is the action that was in force for
// signal i here. Both release and the handler restore by that index.
const int cleanupSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction previousActions[std::size(cleanupSignals)];

// Restricted to calls that POSIX allows in a signal handler: unlink, sigaction and raise. The flag
// is lowered before the unlink, so that a different signal arriving meanwhile does not start the
// removal again.
void removePendingTemporary(int signal)
{
    if (havePendingTemporary) {
        havePendingTemporary = 0;
        unlink(pendingTemporary);
    }
    // Then whatever would have happened without this handler.
    for (size_t i = 0; i < std::size(cleanupSignals); ++i) {
        if (cleanupSignals[i] == signal)
            sigaction(signal, &previousActions[i], nullptr);
    }
    // A signal is blocked while its own handler runs, so this one stays pending and is delivered,
    // with the restored action, once the handler returns. An interrupted run thus ends with the
    // status its parent expects of that signal.
    raise(signal);
}

// A temporary file that goes away unless it was renamed into place, also when
// the program is stopped by a signal while it exists.
struct TemporaryFile {
    std::string path;
    bool keep = false;
    bool handlersSet = false;

    void setPath(const char *name)
    {
        path = name;
        // The name must fit with its terminator: 4095 characters are recorded, 4096 are not. A
        // longer name is unknown to the handler, but the destructor still removes the file, as it
        // works from path.
        if (path.size() < sizeof(pendingTemporary)) {
            memcpy(pendingTemporary, path.c_str(), path.size() + 1);
            havePendingTemporary = 1;
        }
        // Installing twice would save removePendingTemporary as its own previous action, and its
        // raise would then lead back to itself instead of ending the program.
        if (!handlersSet) {
            struct sigaction action;
            memset(&action, 0, sizeof(action));
            action.sa_handler = removePendingTemporary;
            sigemptyset(&action.sa_mask);
            for (size_t i = 0; i < std::size(cleanupSignals); ++i)
                sigaction(cleanupSignals[i], &action, &previousActions[i]);
            handlersSet = true;
        }
    }
    // Runs twice for a file that succeeds, from rebaseFile after the rename and from the
    // destructor; handlersSet keeps the second call from touching the signal actions.
    void release()
    {
        havePendingTemporary = 0;
        if (handlersSet) {
            for (size_t i = 0; i < std::size(cleanupSignals); ++i)
                sigaction(cleanupSignals[i], &previousActions[i], nullptr);
            handlersSet = false;
        }
    }
    ~TemporaryFile()
    {
        release();
        // path is still empty when copyFile threw before it had created a file.
        if (!path.empty() && !keep)
            unlink(path.c_str());
    }
};

// Copies from to a new file beside resolvedPath, with from's permission bits
// and owner. The copy is created under a unique name, exclusively (it never
// follows a link planted in its place); temporary.path names it as soon as it
// exists, so that the caller removes it on every failure.
void copyFile(const char *from, const std::string &resolvedPath, TemporaryFile &temporary)
{
    struct stat info;
    bool notRegular = false;
    const int in = openRegularFile(from, O_RDONLY, &info, &notRegular);
    if (in == -1 && notRegular)
        throwf("%s is not a regular file", from);
    if (in == -1)
        throwf("can't open file %s, errno=%d", from, errno);
    std::vector<char> name(resolvedPath.begin(), resolvedPath.end());
    static const char suffix[] = "_rebase.XXXXXX";
    // sizeof counts the terminating null, which mkstemp needs behind the six X characters. It
    // overwrites those in place, so name holds the real file name afterwards.
    name.insert(name.end(), suffix, suffix + sizeof(suffix));
    const int out = mkstemp(name.data());
    if (out == -1) {
        const int error = errno;
        close(in);
        throwf("can't create temp file %s, errnor=%d", name.data(), error);
    }
    temporary.setPath(name.data());
    const char *to = temporary.path.c_str();
    // The error number is a parameter because close may change errno: the argument is evaluated
    // before either descriptor is closed. Each format takes the name of the copy first, then the
    // number.
    auto fail = [&](const char *format, int error) {
        close(in);
        close(out);
        throwf(format, to, error);
    };
#ifdef POSIX_FADV_NOREUSE
    posix_fadvise(in, 0, 0, POSIX_FADV_NOREUSE);
#endif
    // The owner first: changing it clears the set-user-id and set-group-id bits.
    if (fchown(out, info.st_uid, info.st_gid) == -1)
        fail("can't chown temp file %s, errno=%d", errno);
    if (fchmod(out, info.st_mode & 07777) == -1)
        fail("can't chmod temp file %s, errno=%d", errno);
    if (!copyBuffer) {
        void *buffer = mmap(nullptr, copyBufferSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (buffer == MAP_FAILED) {
            close(in);
            close(out);
            throwf("can't allcoate copy buffer");
        }
        copyBuffer = static_cast<uint8_t *>(buffer);
    }
    for (;;) {
        const ssize_t got = read(in, copyBuffer, copyBufferSize);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            close(in);
            close(out);
            throwf("read failure copying file %s, errno=%d", from, error);
        }
        // write may take less than it was offered. If 0x5000 bytes of a full buffer of 0x20000 go
        // out, the next turn offers the remaining 0x1B000 from where the first one stopped.
        ssize_t written = 0;
        while (written < got) {
            const ssize_t now = write(out, copyBuffer + written, size_t(got - written));
            if (now < 0 && errno == EINTR)
                continue;
            // A write of 0 bytes sets no errno, so ENOSPC is reported for it; retrying it could go
            // on forever.
            if (now <= 0)
                fail("write failure copying feil %s, errno=%d", now < 0 ? errno : ENOSPC);
            written += now;
        }
    }
    // Both descriptors are closed before either result is looked at, so that a failure of the
    // first does not leave the second open. Some file systems report a failed write only at close.
    const int inResult = close(in);
    const int outResult = close(out);
    if (inResult != 0 || outResult != 0)
        throwf("can't close file");
}

// Leaves i on the address, so that the loop in main continues behind it. The digits are
// hexadecimal with or without a prefix: "10000" and "0x10000" both give 65536.
uint64_t parseAddress(int &i, int argc, const char *argv[])
{
    if (i + 1 >= argc)
        throwf("%s missing address", argv[i]);
    return strtoull(argv[++i], nullptr, 16);
}

// All changes go to the copy, and file.path is replaced by the rename only after commit, so a
// throw before that leaves the original as it was. temporary is declared outside the try block, so
// the rebasers are destroyed before the copy is removed.
void rebaseFile(const fileInfo &file)
{
    char *resolved = realpath(file.path, nullptr);
    if (!resolved)
        throwf("realpath() failed on %s, errno=%d", file.path, errno);
    const std::string resolvedPath(resolved);
    free(resolved);

    TemporaryFile temporary;
    copyFile(file.path, resolvedPath, temporary);
    try {
        MultiArchRebaser copy(temporary.path.c_str(), true);
        for (const archInfo &info : file.archs) {
            for (const auto &rebaser : copy.rebasers()) {
                if (rebaser->getArchitecture() != info.arch)
                    continue;
                rebaser->setBaseAddress(info.newBase);
                if (verbose)
                    printf("%8s 0x%0llX -> 0x%0llX  %s\n", nameForArch(info.arch), (unsigned long long)info.orgBase,
                           (unsigned long long)info.newBase, file.path);
            }
        }
        copy.commit();
        if (rename(temporary.path.c_str(), file.path) == -1)
            throwf("can't swap temporary rebased file: rename(%s,%s) returned errno=%d", temporary.path.c_str(),
                   file.path, errno);
        // The temporary name no longer exists after the rename, so neither the destructor nor the
        // handler may unlink it. If flush throws, the failure is reported, but the new file is
        // already in place.
        temporary.keep = true;
        temporary.release();
        copy.flush();
    } catch (const char *message) {
        throwf("%s for file %s", message, file.path);
    } catch (const std::exception &error) {
        throwf("%s for file %s", error.what(), file.path);
    }
}
}

int main(int argc, const char *argv[])
{
    std::vector<fileInfo> files;
    std::set<int32_t> onlyArchs;
    uint64_t lowAddress = 0;
    uint64_t highAddress = 0;
    // Past a file size limit a write fails with EFBIG instead of ending the
    // program, so that the failure is reported and the copy removed.
    signal(SIGXFSZ, SIG_IGN);

    try {
        for (int i = 1; i < argc; ++i) {
            const char *arg = argv[i];
            if (arg[0] != '-') {
                files.emplace_back(arg);
                continue;
            }
            if (strcmp(arg, "-v") == 0) {
                verbose = true;
            } else if (strcmp(arg, "-low_address") == 0) {
                lowAddress = parseAddress(i, argc, argv);
            } else if (strcmp(arg, "-high_address") == 0) {
                highAddress = parseAddress(i, argc, argv);
            } else if (strcmp(arg, "-arch") == 0) {
                if (++i >= argc)
                    throwf("-arch missing architecture name");
                const ArchName *row = archInfoArray;
                while (row->name && strcmp(row->name, argv[i]) != 0)
                    ++row;
                if (!row->name)
                    throwf("unknown architecture %s", argv[i]);
                onlyArchs.insert(row->cpuType);
            } else {
                usage();
                throwf("unknown option: %s\n", arg);
            }
        }
        if (files.empty())
            throwf("no files specified");
        // arm64 is not in this default set: its slices move only with "-arch arm64", and the plan
        // then needs a low or high address, because it has no default region for that type.
        if (onlyArchs.empty())
            onlyArchs = {MachO::CpuPowerPC, MachO::CpuPowerPC64, MachO::CpuX86, MachO::CpuX86_64, MachO::CpuArm};

        // Survey: sizes and current addresses of every slice to move.
        for (fileInfo &file : files) {
            // All files are surveyed and planned before the first is rewritten, so a malformed
            // file or a plan that does not fit ends the run with no file changed.
            MultiArchRebaser image(file.path, false);
            try {
                for (int32_t arch : onlyArchs) {
                    size_t slices = 0;
                    for (const auto &rebaser : image.rebasers()) {
                        if (rebaser->getArchitecture() == arch) {
                            file.archs.push_back({arch, rebaser->getVMSize(), rebaser->getBaseAddress(), 0});
                            ++slices;
                        }
                    }
                    // Each slice of an architecture is moved to the address
                    // planned for each of them in turn: the work grows with
                    // the square of their number. Real fat files hold a few.
                    if (slices > maxSlicesOfOneArchitecture)
                        throwf("fat file holds %zu slices of %s, more than the %zu of one architecture that can be "
                               "moved",
                               slices, nameForArch(arch), maxSlicesOfOneArchitecture);
                }
            } catch (const char *message) {
                throwf("%s in %s", message, file.path);
            }
        }

        // Plan: pack each architecture's images one after the other.
        for (int32_t arch : onlyArchs) {
            uint64_t total = 0;
            for (const fileInfo &file : files) {
                for (const archInfo &info : file.archs) {
                    if (info.arch != arch)
                        continue;
                    if (info.vmSize > ~uint64_t(0) - total)
                        throwf("total size of images of %s passes the end of the address space", nameForArch(arch));
                    total += info.vmSize;
                }
            }
            uint64_t address;
            // 0 stands for an option that was not given, and the low address wins when both are.
            // The same start is used for each architecture, since images of different
            // architectures are never loaded into one process together.
            if (lowAddress != 0) {
                address = lowAddress;
            } else if (highAddress != 0) {
                if (total > highAddress)
                    throwf("cannot use -high_address 0x%X because total size of images is greater: 0x%X",
                           unsigned(highAddress), unsigned(total));
                address = highAddress - total;
            } else if (arch == MachO::CpuX86 || arch == MachO::CpuPowerPC) {
                if (total > 0x8FE00000)
                    throwf("total size of images (0x%X) does not fit below 0x8FE00000", unsigned(total));
                // Packs the images so that the last one ends at the limit. With sizes 0x3000 and
                // 0x5000 the total is 0x8000: the first goes to 0x8FDF8000, the second to
                // 0x8FDFB000, and that one ends at 0x8FE00000.
                address = 0x8FE00000 - total;
            } else if (arch == MachO::CpuArm) {
                if (total > 0x2FE00000)
                    throwf("total size of images (0x%X) does not fit below 0x2FE00000", unsigned(total));
                address = 0x2FE00000 - total;
            } else if (arch == MachO::CpuX86_64 || arch == MachO::CpuPowerPC64) {
                address = 0x200000000ULL;
            } else {
                throwf("unknown architecture");
            }
            for (fileInfo &file : files) {
                for (archInfo &info : file.archs) {
                    if (info.arch != arch)
                        continue;
                    info.newBase = address;
                    const uint64_t end = address + info.vmSize;
                    // The first test catches a sum that wrapped around. The second keeps the
                    // rounding below from wrapping, as it adds up to 4095 to end.
                    if (end < address || end > ~uint64_t(4095))
                        throwf("images of %s do not fit below the end of the address space", nameForArch(arch));
                    // A 32-bit image cannot reach past 4 GiB: its addresses would wrap
                    // around and overlap other images.
                    if (is32Bit(arch) && end > 0x100000000ULL)
                        throwf("images of %s do not fit below 4 GiB: the image of %s would end at 0x%llX",
                               nameForArch(arch), file.path, (unsigned long long)end);
                    // The next image starts on a page boundary: an end of 0x12345 gives 0x13000,
                    // and an end of 0x13000 stays as it is.
                    address = (end + 4095) & ~uint64_t(4095);
                }
            }
        }

        // Rewrite each file that has something to move.
        for (const fileInfo &file : files) {
            // Files are replaced one at a time: when the third fails, the first two keep their new
            // addresses.
            if (!file.archs.empty())
                rebaseFile(file);
        }
    } catch (const char *message) {
        fprintf(stderr, "rebase failed: %s\n", message);
        return 1;
    } catch (const std::exception &error) {
        // Out of memory, for one: reported like every other failure, after
        // the temporary copy has been removed on the way here.
        fprintf(stderr, "rebase failed: %s\n", error.what());
        return 1;
    }
    return 0;
}
