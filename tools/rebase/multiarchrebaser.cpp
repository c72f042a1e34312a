/*
 * Maps a Mach-O file, finds its slices and builds a Rebaser for each one that can be moved.
 * Meanwhile fGuard collects the byte ranges of the headers and load commands, those of slices left
 * in place included, and is sealed once all are known. In a fat file the fat header goes in first
 * and then one range per slice, because the overlap messages turn range numbers back into slice
 * numbers. Errors inside a slice reach the constructor's catch block, which unmaps the file and
 * adds the path to the text.
 */
#include "multiarchrebaser.h"

#include "archtraits.h"
#include "machoformat.h"
#include "rebaser.h"
#include "regularfile.h"
#include "throwf.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

// For slices that are left out while the rest of the file is still handled; errors that end the
// work go through throwf.
static void warn(const char *message, const char *path)
{
    fprintf(stderr, "rebase warning: %s for %s\n", message, path);
}

MultiArchRebaser::MultiArchRebaser(const char *path, bool writable)
{
    struct stat info;
    bool notRegular = false;
    const int fd = openRegularFile(path, writable ? O_RDWR : O_RDONLY, &info, &notRegular);
    if (fd == -1 && notRegular)
        throwf("%s is not a regular file", path);
    if (fd == -1)
        throwf("can't open file %s, errno=%d", path, errno);
    // Checked before mapping, so that the magic number and the word at offset 4, a slice count or
    // a CPU type, can be read without further tests.
    if (info.st_size < 20) {
        close(fd);
        throwf("file too small %s", path);
    }
    fLength = size_t(info.st_size);
    void *mapping = mmap(nullptr, fLength, PROT_READ | (writable ? PROT_WRITE : 0), writable ? MAP_SHARED : MAP_PRIVATE,
                         fd, 0);
    if (mapping == MAP_FAILED) {
        // Saved first, since close may change errno.
        const int error = errno;
        close(fd);
        throwf("can't map file %s, errno=%d", path, error);
    }
    // The mapping stays valid without the descriptor.
    close(fd);
    fMapping = static_cast<uint8_t *>(mapping);

    try {
        const uint32_t magic = MachO::BigEndian::get32(fMapping);
        if (magic == MachO::FatMagic) {
            const uint32_t count = MachO::BigEndian::get32(fMapping + MachO::Fat::Count);
            // Multiplied in 64 bits: a count of 214748365 gives 4294967300 bytes, which would wrap
            // to 4 in 32 bits and pass.
            if (MachO::Fat::EntriesStart + uint64_t(count) * MachO::Fat::EntrySize > fLength)
                throwf("fat header lists %u slices, more than the file holds", count);
            fGuard.add(fMapping, fMapping + MachO::Fat::EntriesStart + uint64_t(count) * MachO::Fat::EntrySize);
            for (uint32_t i = 0; i < count; ++i) {
                const uint8_t *entry = fMapping + MachO::Fat::EntriesStart + i * MachO::Fat::EntrySize;
                const int32_t cpuType = int32_t(MachO::BigEndian::get32(entry + MachO::Fat::EntryCpuType));
                // Each slice is held to its own bytes, so that a damaged one can
                // neither read nor change its neighbours.
                const uint64_t offset = MachO::BigEndian::get32(entry + MachO::Fat::EntryOffset);
                const uint64_t size = MachO::BigEndian::get32(entry + MachO::Fat::EntrySize_);
                // The subtraction runs only when offset is within the file, so it cannot wrap. In
                // a file of 0x3000 bytes, offset 0x2000 allows a size up to 0x1000.
                if (offset > fLength || size > fLength - offset)
                    throwf("fat slice %u (offset 0x%llX, size 0x%llX) lies outside the file", i,
                           (unsigned long long)offset, (unsigned long long)size);
                uint8_t *header = fMapping + offset;
                uint8_t *end = header + size;
                // The CPU type comes from the fat entry, not from the slice's own header.
                switch (cpuType) {
                case MachO::CpuPowerPC:
                    addRebaser<ppc>(header, end, path);
                    break;
                case MachO::CpuPowerPC64:
                    addRebaser<ppc64>(header, end, path);
                    break;
                case MachO::CpuX86:
                    addRebaser<x86>(header, end, path);
                    break;
                case MachO::CpuX86_64:
                    addRebaser<x86_64>(header, end, path);
                    break;
                case MachO::CpuArm:
                    addRebaser<arm>(header, end, path);
                    break;
                default:
                    // Left in place, but its range must still be added: it protects the slice and
                    // keeps range i + 1 in step with slice i.
                    protectHeader(header, end);
                    warn("unknown file format", path);
                    break;
                }
            }
            // Moving one slice writes its own load commands; two slices whose
            // headers share bytes would change each other's. Range 0 is the
            // fat header, range i + 1 the header of slice i.
            std::size_t first = 0, second = 0;
            // Has to come after the loop, when all ranges are in. Ranges 1 and 3 overlapping are
            // reported as slices 0 and 2.
            if (fGuard.seal(&first, &second)) {
                if (first == 0)
                    throwf("the fat header and the header and load commands of fat slice %zu overlap", second - 1);
                throwf("the headers and load commands of fat slices %zu and %zu overlap", first - 1, second - 1);
            }
        } else {
            // Read in both byte orders, as the magic number decides which one counts: the bytes 07
            // 00 00 01 are 0x01000007 for x86_64 but 0x07000001 big-endian.
            const int32_t littleCpu = int32_t(MachO::LittleEndian::get32(fMapping + MachO::Header::CpuType));
            const int32_t bigCpu = int32_t(MachO::BigEndian::get32(fMapping + MachO::Header::CpuType));
            if (magic == MachO::Magic32 && bigCpu == MachO::CpuPowerPC)
                addRebaser<ppc>(fMapping, fMapping + fLength, path);
            else if (magic == MachO::Magic64 && bigCpu == MachO::CpuPowerPC64)
                addRebaser<ppc64>(fMapping, fMapping + fLength, path);
            else if (magic == 0xCEFAEDFE && littleCpu == MachO::CpuX86)
                addRebaser<x86>(fMapping, fMapping + fLength, path);
            else if (magic == 0xCFFAEDFE && littleCpu == MachO::CpuX86_64)
                addRebaser<x86_64>(fMapping, fMapping + fLength, path);
            else if (magic == 0xCEFAEDFE && littleCpu == MachO::CpuArm)
                addRebaser<arm>(fMapping, fMapping + fLength, path);
            else
                warn("unknown file format", path);
            std::size_t first = 0, second = 0;
            // A thin file adds at most one range, so there is no overlap to report, but the guard
            // is sealed as for a fat file.
            fGuard.seal(&first, &second);
        }
    } catch (const char *message) {
        // The destructor does not run when the constructor throws, so the mapping is released
        // here, after the rebasers that point into it.
        fRebasers.clear();
        munmap(fMapping, fLength);
        fMapping = nullptr;
        throwf("%s in %s", message, path);
    }
}

// Adds one range to fGuard for the slice, whether it is moved or refused, or throws. The length
// test comes first because refusal is handed only the start of the header and no end.
template <typename A> void MultiArchRebaser::addRebaser(uint8_t *header, uint8_t *end, const char *path)
{
    if (uint64_t(end - header) < Rebaser<A>::headerSize)
        throwf("Mach-O header at offset 0x%llX is cut off by the end of the %s",
               (unsigned long long)(header - fMapping), end == fMapping + fLength ? "file" : "slice");
    if (const char *reason = Rebaser<A>::refusal(header)) {
        protectHeader(header, end);
        warn(reason, path);
        return;
    }
    // The rebaser is built first because it supplies the end of the load commands for the range.
    // It keeps company with a guard that is still being filled and is sealed only after the last
    // slice.
    auto rebaser = std::make_unique<Rebaser<A>>(header, end, &fGuard);
    fGuard.add(header, rebaser->loadCommandsEnd());
    fRebasers.push_back(std::move(rebaser));
}

void MultiArchRebaser::protectHeader(const uint8_t *header, const uint8_t *end)
{
    // A slice that is not moved is still no place for another slice's data:
    // its header and load commands as far as they can be read, else its
    // first bytes.
    const uint64_t available = uint64_t(end - header);
    // The fallback for a slice shorter than 32 bytes: all it has.
    uint64_t length = std::min<uint64_t>(available, MachO::Header::Size64);
    if (available >= MachO::Header::Size64) {
        const uint32_t magic = MachO::BigEndian::get32(header);
        uint64_t commands = 0;
        if (magic == MachO::Magic32 || magic == MachO::Magic64)
            commands = MachO::BigEndian::get32(header + MachO::Header::SizeOfCmds);
        else if (magic == 0xCEFAEDFE || magic == 0xCFFAEDFE)
            commands = MachO::LittleEndian::get32(header + MachO::Header::SizeOfCmds);
        const uint64_t size = (magic == MachO::Magic32 || magic == 0xCEFAEDFE) ? MachO::Header::Size32
                                                                               : MachO::Header::Size64;
        // The command size is taken from the file unchecked, so the sum is made in 64 bits and cut
        // to the slice. A 64-bit header with 0x200 bytes of commands gives 32 + 512 = 544; an
        // unknown magic number gives 32.
        length = std::min<uint64_t>(available, size + commands);
    }
    fGuard.add(header, header + length);
}

MultiArchRebaser::~MultiArchRebaser()
{
    // Members are destroyed only after this body, so the rebasers are cleared by hand while their
    // mapping still exists.
    fRebasers.clear();
    if (fMapping)
        munmap(fMapping, fLength);
}

void MultiArchRebaser::commit()
{
    // Only schedules the writing and returns at once; flush is the call that waits.
    msync(fMapping, fLength, MS_ASYNC);
}

void MultiArchRebaser::flush()
{
    msync(fMapping, fLength, MS_SYNC);
}
