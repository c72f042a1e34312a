// framelist: prints the compact unwind information of Mach-O files, one
// architecture slice at a time.

#include "machoformat.h"
#include "regularfile.h"
#include "throwf.h"
#include "unwindprinter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <set>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// A whole file mapped read-only, released on every way out.
struct Mapping {
    // Stays null until mmap has succeeded, so a throw before that point leaves the destructor
    // nothing to unmap.
    const uint8_t *data = nullptr;
    size_t length = 0;
    ~Mapping()
    {
        if (data)
            munmap(const_cast<uint8_t *>(data), length);
    }
};

// Returns false, with nothing printed here, when the bytes are no Mach-O file of architecture A,
// so the caller can try another one. No print call follows make: creating and destroying the
// printer is all the listing takes.
template <typename A> bool printThin(const uint8_t *start, uint64_t length, const char *path, bool showNames)
{
    if (!UnwindPrinter<A>::validFile(start, length))
        return false;
    std::unique_ptr<UnwindPrinter<A>> printer(UnwindPrinter<A>::make(start, length, path, showNames));
    return true;
}

// A fat header has already named the slice's architecture, so contents that do not fit it are an
// error here and not a reason to try the next architecture.
template <typename A> void printSlice(const uint8_t *start, uint64_t length, const char *path, bool showNames)
{
    if (!printThin<A>(start, length, path, showNames))
        throwf("%s", A::fatMismatch);
}

// Lists one file or throws a message without the path, which main appends. A fat file gives its
// chosen slices in file order; a thin file is listed once, for the first chosen architecture that
// accepts it.
void processFile(const char *path, const std::set<int32_t> &archs, bool showNames)
{
    struct stat info;
    bool notRegular = false;
    const int fd = openRegularFile(path, O_RDONLY, &info, &notRegular);
    if (fd == -1 && notRegular)
        throwf("not a regular file");
    if (fd == -1)
        throwf("cannot open file");
    Mapping mapping;
    mapping.length = size_t(info.st_size);
    // The fat magic and slice count below read the first 8 bytes unchecked, and mmap refuses a
    // length of 0. Mapping does not own the descriptor, so it is closed by hand.
    if (mapping.length < 8) {
        close(fd);
        throwf("not a known file type");
    }
    void *data = mmap(nullptr, mapping.length, PROT_READ, MAP_PRIVATE, fd, 0);
    // The mapping outlives the descriptor, and closing before the check covers the failure path
    // too.
    close(fd);
    if (data == MAP_FAILED)
        throwf("cannot map file");
    mapping.data = static_cast<const uint8_t *>(data);
    const uint8_t *file = mapping.data;
    const uint64_t length = mapping.length;

    // Fat headers are big-endian whatever the byte order of the slices.
    if (MachO::BigEndian::get32(file) == MachO::FatMagic) {
        const uint32_t count = MachO::BigEndian::get32(file + MachO::Fat::Count);
        // The product is taken in 64 bits, since a count near 0xFFFFFFFF would wrap in 32 and pass
        // the test.
        if (MachO::Fat::EntriesStart + uint64_t(count) * MachO::Fat::EntrySize > length)
            throwf("fat header lists %u slices, more than the file holds", count);
        for (uint32_t i = 0; i < count; ++i) {
            const uint8_t *entry = file + MachO::Fat::EntriesStart + i * MachO::Fat::EntrySize;
            const int32_t cpuType = int32_t(MachO::BigEndian::get32(entry + MachO::Fat::EntryCpuType));
            // Slices that were not asked for are passed over before their bounds are checked. If
            // none is chosen the file lists nothing and still succeeds.
            if (!archs.count(cpuType))
                continue;
            const uint64_t offset = MachO::BigEndian::get32(entry + MachO::Fat::EntryOffset);
            const uint64_t size = MachO::BigEndian::get32(entry + MachO::Fat::EntrySize_);
            // Testing offset first keeps length - offset from wrapping.
            if (offset > length || size > length - offset)
                throwf("fat slice %u (offset 0x%llX, size 0x%llX) lies outside the file", i, (unsigned long long)offset,
                       (unsigned long long)size);
            const uint8_t *start = file + offset;
            switch (cpuType) {
            case MachO::CpuX86:
                printSlice<x86>(start, size, path, showNames);
                break;
            case MachO::CpuX86_64:
                printSlice<x86_64>(start, size, path, showNames);
                break;
            case MachO::CpuArm:
                printSlice<arm>(start, size, path, showNames);
                break;
            case MachO::CpuArm64:
                printSlice<arm64>(start, size, path, showNames);
                break;
            default:
                break;
            }
        }
        return;
    }

    if (archs.count(x86::cpuType) && printThin<x86>(file, length, path, showNames))
        return;
    if (archs.count(x86_64::cpuType) && printThin<x86_64>(file, length, path, showNames))
        return;
    if (archs.count(arm64::cpuType) && printThin<arm64>(file, length, path, showNames))
        return;
    if (archs.count(arm::cpuType) && printThin<arm>(file, length, path, showNames))
        return;
    // Also reached by a valid thin file whose architecture was not chosen with -arch.
    throwf("not a known file type");
}
}

int main(int argc, const char *argv[])
{
    std::set<int32_t> archs;
    bool showNames = true;
    try {
        std::vector<const char *> files;
        for (int i = 1; i < argc; ++i) {
            const char *arg = argv[i];
            // Files are gathered first and processed after the loop, so an option also applies to
            // files named before it, and a bad option stops the run before any output.
            if (arg[0] != '-') {
                files.push_back(arg);
            } else if (strcmp(arg, "-arch") == 0) {
                if (++i >= argc)
                    throwf("-arch missing architecture name");
                const char *name = argv[i];
                if (strcmp(name, "i386") == 0)
                    archs.insert(MachO::CpuX86);
                else if (strcmp(name, "x86_64") == 0)
                    archs.insert(MachO::CpuX86_64);
                else if (strcmp(name, "arm64") == 0)
                    archs.insert(MachO::CpuArm64);
                else if (strcmp(name, "armv7k") == 0)
                    archs.insert(MachO::CpuArm);
                else
                    throwf("unknown architecture %s", name);
            } else if (strcmp(arg, "-no_symbols") == 0) {
                showNames = false;
            } else {
                throwf("unknown option: %s\n", arg);
            }
        }
        if (archs.empty())
            archs = {MachO::CpuX86, MachO::CpuX86_64, MachO::CpuArm, MachO::CpuArm64};
        for (const char *path : files) {
            try {
                processFile(path, archs, showNames);
            } catch (const char *message) {
                // Adds the path and leaves the loop: the first failing file ends the run.
                throwf("%s in %s", message, path);
            }
        }
    } catch (const char *message) {
        // Puts the listings of earlier files ahead of the message when both streams go to the same
        // place.
        fflush(stdout);
        fprintf(stderr, "FrameList failed: %s\n", message);
        return 1;
    }
    return 0;
}
