/*
 * Moves an image by adding one slide, the new base minus the lowest segment address, to the places
 * that hold addresses of the image. The constructor validates the load commands, after which the
 * base and size can be read and setBaseAddress can be called, more than once if need be. That call
 * first records what depends on the old addresses, then changes the load commands, the symbol
 * values and finally the data, through the rebase opcodes if the image has dyld info and through
 * local relocations and non-lazy pointers otherwise. The steps share the slide, the segment cache
 * and the record of slid locations. A throw part way leaves the slice half moved, so the caller
 * should work on a copy.
 */
#ifndef REBASER_H
#define REBASER_H

// One slice of a mapped Mach-O file of architecture A, moved in place: load
// commands, symbols and the pointers its rebase information names. Every field
// is read through a bounds check against the end of the mapping.

#include "abstractrebaser.h"
#include "archtraits.h"
#include "protectedbytes.h"
#include "slidlocations.h"
#include "throwf.h"
#include "uleb128.h"

#include <algorithm>
#include <vector>

// A supplies the pointer width, the byte order and the relocation rules, so these are fixed at
// compile time; the virtual functions let slices of different architectures be handled through one
// interface.
template <typename A> class Rebaser : public AbstractRebaser
{
public:
    using P = typename A::P;
    using E = typename P::Endian;
    using pint_t = typename P::uint_t;
    using spint_t = typename P::sint_t;

    // The pointer width selects one set of layouts. A 64-bit slice therefore looks only for
    // LcSegment64 and a 32-bit one only for LcSegment; a segment command of the other width is
    // walked over like an unknown kind.
    static constexpr bool is64 = P::size == 8;
    static constexpr uint32_t headerSize = is64 ? MachO::Header::Size64 : MachO::Header::Size32;
    static constexpr uint32_t segmentCommand = is64 ? MachO::LcSegment64 : MachO::LcSegment;
    static constexpr uint32_t routinesCommand = is64 ? MachO::LcRoutines64 : MachO::LcRoutines;
    static constexpr uint32_t segmentSize = is64 ? MachO::Segment64::Size : MachO::Segment32::Size;
    static constexpr uint32_t sectionSize = is64 ? MachO::Section64::Size : MachO::Section32::Size;
    static constexpr uint32_t nlistSize = is64 ? MachO::Nlist::Size64 : MachO::Nlist::Size32;

    // The file-type check of a slice; its failures are warnings of the caller.
    // Returns nullptr when the slice is accepted, else the reason.
    static const char *refusal(const uint8_t *header)
    {
        const uint32_t fileType = E::get32(header + MachO::Header::FileType);
        const uint32_t flags = E::get32(header + MachO::Header::Flags);
        if (fileType == MachO::FileDylib) {
            if (flags & MachO::FlagSplitSegs)
                return "split-seg dylibs cannot be rebased";
            return nullptr;
        }
        if (fileType == MachO::FileBundle)
            return nullptr;
        return "file is not a dylib or bundle";
    }

    // header points at a slice of a mapping that ends at sliceEnd; the caller
    // has made sure that the header itself lies inside it. Throws on malformed
    // load commands. Data that moving the slice changes must not touch the
    // bytes of guard, which outlives the rebaser.
    Rebaser(uint8_t *header, uint8_t *sliceEnd, const ProtectedBytes *guard)
        : fHeader(header)
        , fLength(uint64_t(sliceEnd - header))
        , fGuard(guard)
    {
        // Besides the sizes this establishes that there is at least one segment, which getVMSize
        // depends on: it reads the highest segment without a null test.
        checkLoadCommands();
    }

    // The end of the load commands, which the constructor has checked to lie
    // inside the slice.
    uint8_t *loadCommandsEnd() const { return fHeader + headerSize + get32(fHeader + MachO::Header::SizeOfCmds); }

    int32_t getArchitecture() const override { return A::cpuType; }

    // Read from the load commands at each call, so it gives the new base once adjustLoadCommands
    // has run. Whatever needs the old base has to ask before that.
    uint64_t getBaseAddress() const override
    {
        uint64_t lowest = 0x7FFFFFFFFFFFFFFFULL;
        forEachSegment([&](uint8_t *segment) {
            const uint64_t address = segAddr(segment);
            if (address < lowest)
                lowest = address;
        });
        return lowest;
    }

    // Measures from the base to the end of the segment with the highest address. Segments at
    // 0x1000 with size 0x3000 and at 0x4000 with size 0x1234 end at 0x5234; less the base 0x1000
    // that is 0x4234, rounded up to 0x5000.
    uint64_t getVMSize() const override
    {
        const uint8_t *highest = nullptr;
        forEachSegment([&](uint8_t *segment) {
            if (!highest || segAddr(segment) > segAddr(highest))
                highest = segment;
        });
        // Sizes near 2^64 would wrap to a small size, or to 0, and two images
        // would be planned at the same address.
        const uint64_t address = segAddr(highest);
        const uint64_t size = segSize(highest);
        const uint64_t base = getBaseAddress();
        if (size > ~uint64_t(0) - address)
            throwf("segment at 0x%llX of size 0x%llX ends beyond the end of the address space",
                   (unsigned long long)address, (unsigned long long)size);
        const uint64_t span = address + size - base;
        if (span > ~uint64_t(4095))
            throwf("image size 0x%llX from 0x%llX cannot be rounded up to a page", (unsigned long long)span,
                   (unsigned long long)base);
        return (span + 4095) & ~uint64_t(4095);
    }

    void setBaseAddress(uint64_t address) override
    {
        // The difference wraps in the width of a pointer, so moving down works like moving up. In
        // a 32-bit slice, going from 0x5000 to 0x1000 gives 0xFFFFC000, and 0x5000 + 0xFFFFC000 is
        // 0x1000 again.
        fSlide = spint_t(pint_t(address - getBaseAddress()));
        // The relocation base only matters to local relocations, which images
        // with dyld info never use: a dylib without writable segments is fine.
        if (!findCommand(MachO::LcDyldInfo, MachO::LcDyldInfoOnly))
            setRelocBase();
        // Has to come before adjustLoadCommands: local relocations are resolved through the old
        // segment addresses, which are gone from the load commands afterwards.
        buildSectionTable();
        // Drops the segment cached by an earlier move, so that the first location of this one
        // selects its segment afresh.
        lastSegIndex = -1;
        lastSegMappedStart = nullptr;
        adjustLoadCommands();
        adjustSymbolTable();
        adjustDATA();
    }

private:
    // A segment as it was before the move. buildSectionTable fills the fields by position, so
    // their order matters.
    struct vmmap {
        pint_t address;
        pint_t size;
        pint_t fileOffset;
        pint_t fileSize;
    };

    // --- bounds-checked access -------------------------------------------------

    uint8_t *at(uint64_t offset, uint64_t size, const char *what) const
    {
        // Subtracting instead of adding keeps huge values from wrapping past the check. In a slice
        // of 0x1000 bytes, offset 0xFF0 with size 0x20 fails, as only 0x10 bytes are left; offset
        // 0x1000 with size 0 passes.
        if (offset > fLength || size > fLength - offset)
            throwf("%s lies outside the slice (offset 0x%llX, size 0x%llX)", what, (unsigned long long)offset,
                   (unsigned long long)size);
        return fHeader + offset;
    }

    uint32_t get32(const uint8_t *p) const { return E::get32(p); }
    void set32(uint8_t *p, uint32_t v) const { E::set32(p, v); }

    // This and the next three accessors widen to 64 bits, so that sums of address and size in a
    // 32-bit slice are not cut off at 4 GiB.
    uint64_t segAddr(const uint8_t *s) const
    {
        return P::get(s + (is64 ? MachO::Segment64::VmAddr : MachO::Segment32::VmAddr));
    }
    uint64_t segSize(const uint8_t *s) const
    {
        return P::get(s + (is64 ? MachO::Segment64::VmSize : MachO::Segment32::VmSize));
    }
    uint64_t segFileOff(const uint8_t *s) const
    {
        return P::get(s + (is64 ? MachO::Segment64::FileOff : MachO::Segment32::FileOff));
    }
    uint64_t segFileSize(const uint8_t *s) const
    {
        return P::get(s + (is64 ? MachO::Segment64::FileSize : MachO::Segment32::FileSize));
    }
    uint32_t segNSects(const uint8_t *s) const
    {
        return get32(s + (is64 ? MachO::Segment64::NSects : MachO::Segment32::NSects));
    }
    uint32_t segInitProt(const uint8_t *s) const
    {
        return get32(s + (is64 ? MachO::Segment64::InitProt : MachO::Segment32::InitProt));
    }

    // --- load commands -----------------------------------------------------------

    uint32_t commandCount() const { return get32(fHeader + MachO::Header::NCmds); }

    uint64_t loadCommandAreaEnd() const
    {
        const uint64_t areaSize = get32(fHeader + MachO::Header::SizeOfCmds);
        // Called for its throw alone. Once it passes, checking a command against the end of this
        // area also keeps it inside the slice.
        at(headerSize, areaSize, "the load-command area");
        return headerSize + areaSize;
    }

    // The size of load command #i at offset, checked against the end of the
    // load-command area and against what its kind holds.
    uint32_t checkedCommandSize(uint32_t i, uint64_t offset, uint64_t areaEnd) const
    {
        // The 8 bytes are the kind and the size read just below. Testing offset first keeps the
        // subtraction from wrapping.
        if (offset > areaEnd || areaEnd - offset < 8)
            throwf("load command #%u extends beyond the end of the load commands", i);
        const uint8_t *command = fHeader + offset;
        const uint32_t cmd = get32(command);
        const uint32_t size = get32(command + 4);
        // A size of 0 would keep the walk on the same command, and one past the area would lead it
        // into other data.
        if (size < 8 || size > areaEnd - offset)
            throwf("load command #%u extends beyond the end of the load commands", i);
        uint64_t needed = 8;
        if (cmd == segmentCommand) {
            // Enough room for a segment command's fixed part is checked
            // before its section count is read.
            if (size < segmentSize)
                throwf("load command #%u is too small for its contents", i);
            // Computed in 64 bits, so a huge section count cannot wrap to a small need. A 64-bit
            // segment with two sections needs 72 + 2 * 80 = 232 bytes. adjustLoadCommands relies
            // on this when it steps through the sections.
            needed = segmentSize + uint64_t(segNSects(command)) * sectionSize;
        } else if (cmd == MachO::LcSymtab) {
            needed = MachO::Symtab::Size;
        } else if (cmd == MachO::LcDysymtab) {
            needed = MachO::Dysymtab::Size;
        } else if (cmd == routinesCommand) {
            needed = MachO::Routines::InitAddress + P::size;
        } else if (cmd == MachO::LcIdDylib || cmd == MachO::LcLoadDylib || cmd == MachO::LcLoadWeakDylib
                   || cmd == MachO::LcReexportDylib || cmd == MachO::LcLoadUpwardDylib) {
            needed = MachO::DylibCommand::Size;
        } else if (cmd == MachO::LcDyldInfo || cmd == MachO::LcDyldInfoOnly) {
            needed = MachO::DyldInfo::Size;
        }
        // Kinds not listed above need just their 8 bytes, since nothing else in them is read or
        // changed.
        if (size < needed)
            throwf("load command #%u is too small for its contents", i);
        return size;
    }

    void checkLoadCommands() const
    {
        bool haveSegment = false;
        // The walk itself does the checking and throws; the function passed in only notes whether
        // a segment was seen.
        forEachCommand([&](uint8_t *, uint32_t cmd) { haveSegment = haveSegment || cmd == segmentCommand; });
        if (!haveSegment)
            throwf("image has no segment commands");
    }

    // Every walk checks each size where it uses it: the walk after the data
    // has moved must not trust what was checked before.
    template <typename F> void forEachCommand(F f) const
    {
        const uint64_t areaEnd = loadCommandAreaEnd();
        uint64_t offset = headerSize;
        const uint32_t count = commandCount();
        for (uint32_t i = 0; i < count; ++i) {
            // The size is taken before f runs, so what f writes into the command does not alter
            // the step to the next one.
            const uint32_t size = checkedCommandSize(i, offset, areaEnd);
            uint8_t *command = fHeader + offset;
            f(command, get32(command));
            offset += size;
        }
    }

    // Throws when moving the value of width bytes at p would change the
    // headers or load commands of a slice of the file.
    void checkWrite(const uint8_t *p, uint64_t width, const char *what) const
    {
        // Without a guard nothing is refused. Callers check before they write, so the refused
        // value is still intact when this throws.
        if (fGuard && fGuard->touches(p, width))
            throwf("%s at offset 0x%llX would change the load commands", what, (unsigned long long)(p - fHeader));
    }

    template <typename F> void forEachSegment(F f) const
    {
        forEachCommand([&](uint8_t *command, uint32_t cmd) {
            if (cmd == segmentCommand)
                f(command);
        });
    }

    // Returns the first match in load-command order, or nullptr; an alternative of 0 means there
    // is none. The walk continues to the last command even after a match, so a malformed later
    // command still throws.
    uint8_t *findCommand(uint32_t wanted, uint32_t alternative = 0) const
    {
        uint8_t *found = nullptr;
        forEachCommand([&](uint8_t *command, uint32_t cmd) {
            if (!found && (cmd == wanted || (alternative && cmd == alternative)))
                found = command;
        });
        return found;
    }

    // --- the steps of setBaseAddress ------------------------------------------

    void setRelocBase()
    {
        // A fixes the rule at compile time. Local relocations store offsets from this base, so it
        // must be the base of the image as it stands before the move.
        if constexpr (A::relocBase == RelocBaseRule::LoadAddress) {
            fRelocBase = pint_t(getBaseAddress());
        } else if constexpr (A::relocBase == RelocBaseRule::FirstWritableSegment) {
            // Takes the first writable segment in the order of the load commands, which need not
            // be the one with the lowest address.
            const uint8_t *writable = nullptr;
            forEachSegment([&](uint8_t *segment) {
                if (!writable && (segInitProt(segment) & MachO::ProtWrite))
                    writable = segment;
            });
            if (!writable)
                throwf("no writable segment");
            fRelocBase = pint_t(segAddr(writable));
        } else {
            // Looks for a writable segment that ends more than 4 GiB above the base, since a
            // 32-bit relocation offset counted from the base could not reach all of it. With base
            // 0x100000000, a segment at 0x1FFFFF000 of size 0x2000 ends 0x100001000 above it and
            // is chosen; if there is none, the base itself serves.
            const uint64_t base = getBaseAddress();
            const uint8_t *writable = nullptr;
            forEachSegment([&](uint8_t *segment) {
                if (!writable && (segInitProt(segment) & MachO::ProtWrite)
                    && segAddr(segment) + segSize(segment) - base > 0x100000000ULL)
                    writable = segment;
            });
            fRelocBase = pint_t(writable ? segAddr(writable) : base);
        }
    }

    void buildSectionTable()
    {
        // Cleared first because setBaseAddress may run again on the same slice, and entries of the
        // earlier move would match wrong addresses.
        fSegments.clear();
        forEachSegment([&](uint8_t *segment) {
            fSegments.push_back({pint_t(segAddr(segment)), pint_t(segSize(segment)), pint_t(segFileOff(segment)),
                                 pint_t(segFileSize(segment))});
        });
    }

    // Adds modulo the pointer width, which is what lets a downward slide work. It does no check of
    // its own: callers have to bound the location first.
    void slidePointer(uint8_t *p) const { P::set(p, pint_t(P::get(p) + pint_t(fSlide))); }
    void slide32(uint8_t *p) const { set32(p, uint32_t(get32(p) + uint32_t(fSlide))); }

    // The one step that changes the load commands on purpose, and so without checkWrite. File
    // offsets and sizes stay as they are, which is why the later steps can still find their tables
    // and segments through the commands.
    void adjustLoadCommands()
    {
        const bool prebound = get32(fHeader + MachO::Header::Flags) & MachO::FlagPrebound;
        forEachCommand([&](uint8_t *command, uint32_t cmd) {
            if (cmd == segmentCommand) {
                slidePointer(command + (is64 ? MachO::Segment64::VmAddr : MachO::Segment32::VmAddr));
                // The section headers follow the fixed part of the segment command directly, and
                // their addresses have to move by the same slide as the segment.
                uint8_t *section = command + segmentSize;
                const uint32_t count = segNSects(command);
                for (uint32_t i = 0; i < count; ++i, section += sectionSize)
                    slidePointer(section + (is64 ? MachO::Section64::Addr : MachO::Section32::Addr));
            } else if (cmd == routinesCommand) {
                slidePointer(command + MachO::Routines::InitAddress);
            } else if (cmd == MachO::LcIdDylib) {
                if (prebound)
                    set32(command + MachO::DylibCommand::Timestamp, 1);
            } else if (cmd == MachO::LcLoadDylib || cmd == MachO::LcLoadWeakDylib || cmd == MachO::LcReexportDylib
                       || cmd == MachO::LcLoadUpwardDylib) {
                if (prebound)
                    set32(command + MachO::DylibCommand::Timestamp, 2);
            }
        });
    }

    // Required even for an image with dyld info, because adjustSymbolTable runs for both kinds.
    uint8_t *symtabCommand() const
    {
        uint8_t *symtab = findCommand(MachO::LcSymtab);
        if (!symtab)
            throwf("image has no LC_SYMTAB load command");
        return symtab;
    }

    uint8_t *dysymtabCommand() const
    {
        uint8_t *dysymtab = findCommand(MachO::LcDysymtab);
        if (!dysymtab)
            throwf("image has no LC_DYSYMTAB load command");
        return dysymtab;
    }

    // Visits the external defined and the local symbols, the two groups that can hold addresses of
    // this image. Undefined symbols are in neither and keep their values.
    void adjustSymbolTable()
    {
        const uint8_t *symtab = symtabCommand();
        const uint8_t *dysymtab = dysymtabCommand();
        const uint32_t symbolCount = get32(symtab + MachO::Symtab::NSyms);
        uint8_t *symbols = at(get32(symtab + MachO::Symtab::SymOff), uint64_t(symbolCount) * nlistSize,
                              "the symbol table");
        const uint32_t stringSize = get32(symtab + MachO::Symtab::StrSize);
        const uint8_t *strings = at(get32(symtab + MachO::Symtab::StrOff), stringSize, "the string table");

        auto range = [&](uint32_t first, uint32_t count, const char *what) {
            // Added in 64 bits: 0xFFFFFFFF plus 2 would wrap to 1 in 32 bits and pass. An empty
            // group passes too, as long as it does not start past the end of the table.
            if (uint64_t(first) + count > symbolCount)
                throwf("%s (%u from %u) lie outside the symbol table of %u entries", what, count, first, symbolCount);
            return symbols + uint64_t(first) * nlistSize;
        };
        auto slideValue = [&](uint8_t *symbol) {
            checkWrite(symbol + MachO::Nlist::Value, P::size, "a symbol value");
            slidePointer(symbol + MachO::Nlist::Value);
        };

        const uint32_t extCount = get32(dysymtab + MachO::Dysymtab::NExtDefSym);
        uint8_t *symbol = range(get32(dysymtab + MachO::Dysymtab::IExtDefSym), extCount, "the external symbols");
        for (uint32_t i = 0; i < extCount; ++i, symbol += nlistSize) {
            // A symbol defined in a section holds an address. An absolute one holds a plain number
            // that must not move, and it fails this test because not all bits of the mask are set.
            if ((symbol[MachO::Nlist::Type] & MachO::NSectDefined) == MachO::NSectDefined)
                slideValue(symbol);
        }

        const uint32_t localCount = get32(dysymtab + MachO::Dysymtab::NLocalSym);
        symbol = range(get32(dysymtab + MachO::Dysymtab::ILocalSym), localCount, "the local symbols");
        for (uint32_t i = 0; i < localCount; ++i, symbol += nlistSize) {
            const uint8_t type = symbol[MachO::Nlist::Type];
            // Below 0x20 no debugging bits are set and the rule of the external symbols applies.
            // From there on the type as a whole decides; types not named here keep their value.
            if (type < 0x20) {
                if ((type & MachO::NSectDefined) == MachO::NSectDefined)
                    slideValue(symbol);
            } else if (type == 0x26 || type == 0x28 || type == 0x2E) {
                slideValue(symbol);
            } else if (type == 0x24) {
                // Unnamed function entries carry the function's size, not an address.
                const uint32_t strx = get32(symbol + MachO::Nlist::StrX);
                // Index 0 counts as unnamed without a look at the string table. For other indexes
                // only the first byte of the string is read, so the bounds check covers that
                // single byte and no terminator is needed.
                if (strx != 0) {
                    if (strx >= stringSize)
                        throwf("symbol %u names string 0x%X outside the string table",
                               get32(dysymtab + MachO::Dysymtab::ILocalSym) + i, strx);
                    if (strings[strx] != '\0')
                        slideValue(symbol);
                }
            }
        }
    }

    void adjustDATA()
    {
        const uint8_t *dyldInfo = findCommand(MachO::LcDyldInfo, MachO::LcDyldInfoOnly);
        // Dyld info takes precedence: when it is present, local relocations and indirect symbols
        // are not looked at, even if the opcode stream is empty.
        if (dyldInfo) {
            const uint32_t size = get32(dyldInfo + MachO::DyldInfo::RebaseSize);
            if (size == 0)
                return;
            const uint8_t *start = at(get32(dyldInfo + MachO::DyldInfo::RebaseOff), size, "the rebase opcode stream");
            runRebaseOpcodes(start, start + size);
            return;
        }

        const uint8_t *dysymtab = dysymtabCommand();
        // Starts an empty record of slid locations. A pointer named by two relocations would
        // otherwise get the slide twice and end up at a wrong address.
        fSlid = SlidLocations(fLength);
        const uint32_t relocCount = get32(dysymtab + MachO::Dysymtab::NLocRel);
        uint8_t *reloc = at(get32(dysymtab + MachO::Dysymtab::LocRelOff), uint64_t(relocCount) * MachO::RelocSize,
                            "the local relocation table");
        for (uint32_t i = 0; i < relocCount; ++i, reloc += MachO::RelocSize)
            doLocalRelocation(reloc);

        // Each non-lazy pointer belongs to one section: sections that share
        // bytes would slide them twice, and many of them would take long.
        fSlid = SlidLocations(fLength);
        const uint32_t indirectCount = get32(dysymtab + MachO::Dysymtab::NIndirectSyms);
        const uint32_t indirectOffset = get32(dysymtab + MachO::Dysymtab::IndirectSymOff);
        forEachSegment([&](uint8_t *segment) {
            const uint8_t *section = segment + segmentSize;
            const uint32_t count = segNSects(segment);
            for (uint32_t s = 0; s < count; ++s, section += sectionSize) {
                const uint32_t flags = get32(section + (is64 ? MachO::Section64::Flags : MachO::Section32::Flags));
                if ((flags & MachO::SectionTypeMask) != MachO::SectionNonLazySymbolPointers)
                    continue;
                const uint64_t size = P::get(section + (is64 ? MachO::Section64::Size_ : MachO::Section32::Size_));
                const uint32_t fileOffset = get32(section
                                                  + (is64 ? MachO::Section64::Offset : MachO::Section32::Offset));
                const uint32_t first = get32(section
                                             + (is64 ? MachO::Section64::Reserved1 : MachO::Section32::Reserved1));
                // A remainder smaller than a pointer is ignored: a section of 0x14 bytes holds two
                // 8-byte pointers.
                const uint64_t pointers = size / P::size;
                // Leaving here spares an empty section the checks of its offsets, and keeps
                // pointers - 1 in the message below from wrapping.
                if (pointers == 0)
                    continue;
                // Besides guarding the table this limits pointers to a 32-bit count, so the
                // multiplications that follow cannot overflow.
                if (uint64_t(first) + pointers > indirectCount)
                    throwf("non-lazy pointer section uses indirect symbols %u to %llu of %u", first,
                           (unsigned long long)(first + pointers - 1), indirectCount);
                const uint8_t *indirect = at(indirectOffset + uint64_t(first) * 4, pointers * 4,
                                             "the indirect symbol table");
                uint8_t *pointer = at(fileOffset, pointers * P::size, "a non-lazy pointer section");
                // When inOrder accepts the run as a whole, the pass over single pointers is
                // skipped. Otherwise each pointer has to be accepted by once, and the first one
                // refused ends the move before this section is written.
                if (!fSlid.inOrder(fileOffset, P::size, pointers, P::size)) {
                    for (uint64_t j = 0; j < pointers; ++j) {
                        if (!fSlid.once(fileOffset + j * P::size, P::size))
                            throwf("non-lazy pointer sections overlap at offset 0x%llX",
                                   (unsigned long long)(fileOffset + j * P::size));
                    }
                }
                for (uint64_t j = 0; j < pointers; ++j) {
                    // Pointer j belongs to indirect entry first + j. An entry marked local has no
                    // symbol to bind by, so its pointer already holds an address in this image and
                    // must slide; the others are filled in by dyld from their symbols.
                    if (get32(indirect + j * 4) == MachO::IndirectSymbolLocal) {
                        checkWrite(pointer + j * P::size, P::size, "a non-lazy pointer");
                        slidePointer(pointer + j * P::size);
                    }
                }
            }
        });
    }

    static void advance(uint64_t &offset, uint64_t step)
    {
        if (step > ~uint64_t(0) - offset)
            throwf("rebase offset passes the end of the address space");
        offset += step;
    }

    // Rebases count locations of segment segIndex from offset, moving the
    // offset on by step after each.
    void rebaseRun(int segIndex, uint64_t &offset, uint64_t count, uint64_t step, uint8_t type)
    {
        // An empty run is accepted without a look at its segment or type.
        if (count == 0)
            return;
        if (segIndex != lastSegIndex || !lastSegMappedStart)
            selectSegment(segIndex);
        const uint32_t width = (type == MachO::RebaseTypePointer) ? P::size : 4;
        // Locations are recorded by their offset in the slice, not in the segment, so that two
        // segments sharing file bytes cannot have the same pointer slid twice.
        const uint64_t segmentStart = uint64_t(lastSegMappedStart - fHeader);
        // A run that starts outside the segment fails at its first location.
        if (offset >= lastSegFileSize
            || fSlid.inOrder(segmentStart + offset, std::max<uint64_t>(step, width), count, width)) {
            // Here either rebaseAt throws at once, because the offset is outside the segment, or
            // inOrder has accepted the run and single locations need no entry in the record.
            for (uint64_t i = 0; i < count; ++i) {
                rebaseAt(segIndex, offset, type);
                advance(offset, step);
            }
            return;
        }
        // The slow way, for runs that inOrder did not accept. A location beyond the segment is not
        // offered to the record; rebaseAt throws for it.
        for (uint64_t i = 0; i < count; ++i) {
            if (offset < lastSegFileSize && !fSlid.once(segmentStart + offset, width))
                throwf("rebase location 0x%llX of segment %d overlaps one slid before", (unsigned long long)offset,
                       segIndex);
            rebaseAt(segIndex, offset, type);
            advance(offset, step);
        }
    }

    // The high bits of a byte are the opcode, the low bits a small operand. In a 64-bit slice 0x11
    // 0x22 0x10 0x53 0x00 sets the pointer type, goes to offset 0x10 of segment 2, slides the
    // pointers at 0x10, 0x18 and 0x20, and stops. A stream may also simply end without the stop
    // opcode.
    void runRebaseOpcodes(const uint8_t *p, const uint8_t *end)
    {
        uint8_t type = 0;
        int segIndex = -1;
        uint64_t offset = 0;
        fSlid = SlidLocations(fLength);
        while (p < end) {
            const uint8_t byte = *p++;
            const uint8_t immediate = byte & MachO::RebaseImmediateMask;
            switch (byte & MachO::RebaseOpcodeMask) {
            case MachO::RebaseDone:
                return;
            case MachO::RebaseSetType:
                type = immediate;
                break;
            case MachO::RebaseSetSegmentAndOffsetUleb:
                segIndex = immediate;
                offset = read_uleb128(p, end);
                break;
            case MachO::RebaseAddAddrUleb:
                // Wraps modulo 2^64, so an operand near that limit moves backwards: 0x20 plus
                // 0xFFFFFFFFFFFFFFF8 is 0x18. The result is checked when a location is rebased,
                // not here.
                offset += read_uleb128(p, end);
                break;
            case MachO::RebaseAddAddrImmScaled:
                offset += uint64_t(immediate) * P::size;
                break;
            case MachO::RebaseDoRebaseImmTimes:
                rebaseRun(segIndex, offset, immediate, P::size, type);
                break;
            case MachO::RebaseDoRebaseUlebTimes:
                rebaseRun(segIndex, offset, read_uleb128(p, end), P::size, type);
                break;
            case MachO::RebaseDoRebaseAddAddrUleb: {
                // A step of 0 leaves the offset in place; the operand and the pointer just slid
                // are added afterwards. From 0x100 with a skip of 0x10, a 64-bit slice continues
                // at 0x118.
                rebaseRun(segIndex, offset, 1, 0, type);
                const uint64_t skip = read_uleb128(p, end);
                offset += skip + P::size;
                break;
            }
            case MachO::RebaseDoRebaseUlebTimesSkippingUleb: {
                const uint64_t count = read_uleb128(p, end);
                const uint64_t skip = read_uleb128(p, end);
                // Keeps the step from wrapping to a small number. A skip of 8 in a 64-bit slice
                // makes a step of 16, so a run from 0x100 visits 0x100, 0x110 and 0x120.
                if (skip > ~uint64_t(0) - P::size)
                    throwf("rebase skip 0x%llX too big", (unsigned long long)skip);
                rebaseRun(segIndex, offset, count, skip + P::size, type);
                break;
            }
            default:
                throwf("bad rebase opcode %d", byte);
            }
        }
    }

    // Finds the segIndex-th segment and caches where it is mapped. Kept out
    // of rebaseAt, which runs once per location, so that it stays small.
    __attribute__((noinline)) void selectSegment(int segIndex)
    {
        // runRebaseOpcodes starts with -1, so a stream that rebases before it names a segment ends
        // here.
        if (segIndex < 0)
            throwf("rebase opcodes use a location before naming its segment");
        int index = 0;
        const uint8_t *found = nullptr;
        // Counts the segment commands from 0 in load-command order, as the opcodes do. The
        // addresses have moved by now, but only file offset and size are used.
        forEachSegment([&](uint8_t *segment) {
            if (index++ == segIndex)
                found = segment;
        });
        if (!found)
            throwf("rebase segment index %d names no segment", segIndex);
        lastSegFileSize = segFileSize(found);
        lastSegMappedStart = at(segFileOff(found), lastSegFileSize, "a segment named by the rebase opcodes");
        lastSegIndex = segIndex;
        // Only a segment that holds load commands (__TEXT, or one that
        // reaches into a neighbouring slice) needs each location checked
        // against them: its locations all take the slow path of rebaseAt.
        const bool guarded = fGuard && fGuard->touches(lastSegMappedStart, lastSegFileSize);
        // With 0 even offset 0 fails the quick test of rebaseAt, because a width of 4 or 8 is more
        // than the 0 bytes left.
        lastSegUncheckedSize = guarded ? 0 : lastSegFileSize;
    }

    // The checks of a location that the fast one of rebaseAt did not pass:
    // throws unless the location lies inside the segment and away from the
    // load commands.
    __attribute__((noinline)) void checkLocation(uint64_t offset, uint32_t width, int segIndex) const
    {
        if (offset > lastSegFileSize || width > lastSegFileSize - offset)
            throwf("rebase location 0x%llX lies outside segment %d", (unsigned long long)offset, segIndex);
        if (fGuard && fGuard->touches(lastSegMappedStart + offset, width))
            throwf("rebase location 0x%llX of segment %d would change the load commands", (unsigned long long)offset,
                   segIndex);
    }

    void rebaseAt(int segIndex, uint64_t offset, uint8_t type)
    {
        if (segIndex != lastSegIndex || !lastSegMappedStart)
            selectSegment(segIndex);
        const uint32_t width = (type == MachO::RebaseTypePointer) ? P::size : 4;
        // Also catches a stream that never set a type, as the initial 0 is neither of the two
        // accepted ones.
        if (type != MachO::RebaseTypePointer && type != MachO::RebaseTypeTextAbsolute32)
            throwf("bad rebase type %d", type);
        if (offset > lastSegUncheckedSize || width > lastSegUncheckedSize - offset)
            checkLocation(offset, width, segIndex);
        uint8_t *location = lastSegMappedStart + offset;
        if (type == MachO::RebaseTypePointer)
            slidePointer(location);
        else
            slide32(location);
    }

    void doLocalRelocation(uint8_t *reloc)
    {
        const uint32_t first = get32(reloc);
        const uint32_t second = get32(reloc + 4);
        // An architecture whose prebindLazyPointerType is -2 has no scattered form, so there the
        // top bit of the first word is left to the ordinary path.
        if (A::prebindLazyPointerType != -2 && (first & MachO::RelocScattered)) {
            const int type = (first >> 24) & 0xF;
            if (type == A::prebindLazyPointerType) {
                checkWrite(reloc + 4, 4, "a prebound lazy pointer relocation");
                // In a scattered entry the second word is itself an address in the image. It is
                // the entry that slides here; the pointer it describes is not touched.
                set32(reloc + 4, second + uint32_t(fSlide));
            } else
                throwf("cannot rebase final linked image with scattered relocations");
            return;
        }
        // The type is the last 4-bit field of the word, and bit fields are laid out from opposite
        // ends in the two byte orders: 0x06000001 in a little-endian slice has type 0.
        const uint32_t type = E::big ? (second & 0xF) : (second >> 28);
        if (type != 0) {
            if (A::skipsOtherRelocTypes)
                return;
            throwf("invalid relocation type");
        }
        // Yields an address from before the move, to be looked up among the old addresses in
        // fSegments.
        const uint32_t address = uint32_t(first + uint32_t(fRelocBase));
        uint8_t *pointer = mappedAddressForVMAddress(address, P::size);
        checkWrite(pointer, P::size, "a relocated pointer");
        const uint64_t position = uint64_t(pointer - fHeader);
        if (!fSlid.inOrder(position, P::size, 1, P::size) && !fSlid.once(position, P::size))
            throwf("local relocation of address 0x%08X overlaps a pointer slid before", address);
        slidePointer(pointer);
    }

    uint8_t *mappedAddressForVMAddress(uint32_t address, uint32_t width)
    {
        for (const vmmap &segment : fSegments) {
            // The end is computed in 64 bits, so a segment at 0xFFFFF000 of size 0x1000 ends at
            // 0x100000000 and not at 0.
            if (segment.address <= address && address < uint64_t(segment.address) + segment.size) {
                const uint64_t delta = address - segment.address;
                // The part of a segment beyond its file size exists only in memory, as zero fill,
                // so there are no bytes in the file to slide. For a segment at 0x4000 with file
                // offset 0x3000, address 0x4020 maps to offset 0x3020.
                if (delta > segment.fileSize || width > segment.fileSize - delta)
                    throwf("reloc address 0x%08X lies outside the file", address);
                return at(uint64_t(segment.fileOffset) + delta, width, "a relocated pointer");
            }
        }
        throwf("reloc address 0x%08X not found", address);
    }

    // Points into the mapping, which the rebaser does not own and which has to outlive it.
    uint8_t *fHeader;
    uint64_t fLength;
    const ProtectedBytes *fGuard;
    // Stays 0 for images with dyld info, which skip setRelocBase.
    pint_t fRelocBase = 0;
    // New base minus old base, set at the start of each setBaseAddress and constant through its
    // steps.
    spint_t fSlide = 0;
    std::vector<vmmap> fSegments;
    int lastSegIndex = -1;
    uint8_t *lastSegMappedStart = nullptr;
    uint64_t lastSegFileSize = 0;
    // The size up to which a location of the cached segment needs no check
    // but the bounds: its file size, or 0 when it holds load commands.
    uint64_t lastSegUncheckedSize = 0;
    // What the rebase information being run has slid so far.
    SlidLocations fSlid;
};

#endif
