/*
 * Walks a Mach-O slice and prints its unwind table to stdout. All of the work happens in the
 * constructor, so nothing is left to do once make returns. validFile has to come first, because
 * the constructor reads header fields without checking the length. The constructor records the
 * symbol table, looks for the unwind section and picks one of two listings by file type. Both
 * listings fetch their tables through at, pass encodings to the decode specialization for A and
 * look names up in a sorted list of symbol definitions.
 */
#ifndef UNWINDPRINTER_H
#define UNWINDPRINTER_H

// The printer of one slice's compact unwind information: the __unwind_info
// section of a linked image or the __compact_unwind entries of an object file,
// with function names from the slice's symbol table. Every read of the slice
// goes through a bounds check; malformed input ends in an error text.

#include "machoformat.h"
#include "throwf.h"
#include "unwindtraits.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

// Room for the longest description a decoder writes.
constexpr size_t UnwindTextSize = 256;

// A supplies the architecture: its pointer type P, magic, CPU type and name. The layout
// differences between 32-bit and 64-bit files are settled at compile time through is64.
template <typename A> class UnwindPrinter
{
public:
    using P = typename A::P;
    using E = MachO::LittleEndian;
    using pint_t = typename P::uint_t;

    static constexpr bool is64 = P::size == 8;
    static constexpr uint32_t headerSize = is64 ? MachO::Header::Size64 : MachO::Header::Size32;
    // Only segment commands of the slice's own width are recognized; the other kind is passed over
    // like any unrelated command.
    static constexpr uint32_t segmentCommand = is64 ? MachO::LcSegment64 : MachO::LcSegment;
    static constexpr uint32_t segmentSize = is64 ? MachO::Segment64::Size : MachO::Segment32::Size;
    static constexpr uint32_t sectionSize = is64 ? MachO::Section64::Size : MachO::Section32::Size;
    static constexpr uint32_t nlistSize = is64 ? MachO::Nlist::Size64 : MachO::Nlist::Size32;
    // __compact_unwind entries: start, length, encoding, personality, LSDA.
    static constexpr uint32_t entrySize = is64 ? 32 : 20;
    static constexpr uint32_t entryLength = P::size;
    // The length between start and encoding is four bytes in both widths, so the encoding is at 12
    // in a 64-bit entry and at 8 in a 32-bit one.
    static constexpr uint32_t entryEncoding = P::size + 4;
    static constexpr uint32_t entryPersonality = P::size + 8;
    // Follows two pointers and two 32-bit words: 24 in a 64-bit entry, 16 in a 32-bit one.
    static constexpr uint32_t entryLsda = 2 * P::size + 8;

    virtual ~UnwindPrinter() = default;

    static bool validFile(const uint8_t *start, uint64_t length)
    {
        // Must stay ahead of the reads below, which all lie within the header.
        if (length < headerSize)
            return false;
        // Read big-endian, unlike the other fields, so A::magic has to hold the magic with its
        // bytes in file order.
        if (MachO::BigEndian::get32(start) != A::magic)
            return false;
        if (int32_t(E::get32(start + MachO::Header::CpuType)) != A::cpuType)
            return false;
        switch (E::get32(start + MachO::Header::FileType)) {
        case MachO::FileObject:
        case MachO::FileExecute:
        case MachO::FileDylib:
        case MachO::FileDylinker:
        case MachO::FileBundle:
            return true;
        default:
            return false;
        }
    }

    // The caller owns the returned object. The listing has been printed by the time it is
    // returned; if the constructor throws, the language releases the memory and no object is
    // returned.
    static UnwindPrinter *make(const uint8_t *start, uint64_t length, const char *path, bool showFunctionNames)
    {
        return new UnwindPrinter(start, length, path, showFunctionNames);
    }

    static const char *archName() { return A::name; }

    // Writes the description of encoding into text (UnwindTextSize bytes). function
    // is the function's first code byte (or nullptr), end the end of the readable
    // bytes after it; only the x86 decoders read the code, and only below end.
    static void decode(uint32_t encoding, const uint8_t *function, const uint8_t *end, char *text);

private:
    UnwindPrinter(const uint8_t *start, uint64_t length, const char *, bool showFunctionNames)
        : fHeader(start)
        , fLength(length)
    {
        // Has to run before either listing, since both take function names from the fields it
        // sets. A slice without a matching section prints nothing.
        getSymbolTableInfo();
        if (findUnwindSection()) {
            if (E::get32(fHeader + MachO::Header::FileType) == MachO::FileObject)
                printObjectUnwindSection(showFunctionNames);
            else
                printUnwindSection(showFunctionNames);
        }
    }

    const uint8_t *at(uint64_t offset, uint64_t size, const char *what) const
    {
        // Comparing size with the space left avoids the sum offset + size, which could wrap. With
        // a length of 100, offset 96 and size 8 fail because only 4 bytes are left. An empty range
        // right at the end of the slice is accepted.
        if (offset > fLength || size > fLength - offset)
            throwf("%s lies outside the file (offset 0x%llX, size 0x%llX)", what, (unsigned long long)offset,
                   (unsigned long long)size);
        return fHeader + offset;
    }

    uint32_t get32(const uint8_t *p) const { return E::get32(p); }
    uint16_t get16(const uint8_t *p) const { return E::get16(p); }

    // Calls f for every load command, after checking that the command lies within both the command
    // area and the slice and is large enough for the fields and sections read from it. A return in
    // f ends only that one call; the walk goes on, so a malformed later command still throws.
    template <typename F> void forEachCommand(F f) const
    {
        // Widened before the addition so that a huge SizeOfCmds cannot wrap around to a small end.
        const uint64_t areaEnd = headerSize + uint64_t(get32(fHeader + MachO::Header::SizeOfCmds));
        const uint32_t count = get32(fHeader + MachO::Header::NCmds);
        uint64_t offset = headerSize;
        for (uint32_t i = 0; i < count; ++i) {
            // The first eight bytes hold the command and its size, so they must be readable before
            // the size can be used.
            if (offset + 8 > areaEnd)
                throwf("load command #%d extends beyond the end of the load commands", int(i));
            if (offset + 8 > fLength)
                throwf("load command #%d extends beyond the end of the file", int(i));
            const uint8_t *command = fHeader + offset;
            const uint32_t size = get32(command + 4);
            if (offset + size > areaEnd)
                throwf("load command #%d extends beyond the end of the load commands", int(i));
            if (offset + size > fLength)
                throwf("load command #%d extends beyond the end of the file", int(i));
            // A size below 8 could not even cover the two words already read, and a size of 0
            // would keep offset on the same command.
            if (size < 8)
                throwf("load command #%d is smaller than a load command", int(i));
            const uint32_t cmd = get32(command);
            if (cmd == segmentCommand) {
                // The first test keeps the subtraction from wrapping and makes the section count
                // readable. Dividing avoids multiplying an untested count: with a 72-byte segment
                // command and 80-byte sections, a size of 232 leaves room for (232 - 72) / 80 = 2
                // sections.
                if (size < segmentSize
                    || (size - segmentSize) / sectionSize
                           < get32(command + (is64 ? MachO::Segment64::NSects : MachO::Segment32::NSects)))
                    throwf("load command #%d is too small for its sections", int(i));
            } else if (cmd == MachO::LcSymtab && size < MachO::Symtab::Size) {
                throwf("load command #%d is too small for a symbol table command", int(i));
            }
            f(command, cmd);
            offset += size;
        }
    }

    // Without a symbol table command the count stays 0, and functionName then answers before
    // touching the null pointers. If there are several such commands, the last one wins.
    void getSymbolTableInfo()
    {
        forEachCommand([&](const uint8_t *command, uint32_t cmd) {
            if (cmd != MachO::LcSymtab)
                return;
            fSymbolCount = get32(command + MachO::Symtab::NSyms);
            // Only the extent of the table is checked here; the string offsets of single symbols
            // are checked when a name is asked for.
            fSymbols = at(get32(command + MachO::Symtab::SymOff), uint64_t(fSymbolCount) * nlistSize,
                          "the symbol table");
            const uint32_t stringSize = get32(command + MachO::Symtab::StrSize);
            fStrings = at(get32(command + MachO::Symtab::StrOff), stringSize, "the string table");
            fStringsEnd = fStrings + stringSize;
        });
    }

    bool findUnwindSection()
    {
        const bool object = get32(fHeader + MachO::Header::FileType) == MachO::FileObject;
        const char *sectName = object ? "__compact_unwind" : "__unwind_info";
        const char *segName = object ? "__LD" : "__TEXT";
        // The test of fUnwindSection keeps the first match, since the walk cannot be stopped from
        // inside.
        forEachCommand([&](const uint8_t *command, uint32_t cmd) {
            if (cmd != segmentCommand || fUnwindSection)
                return;
            const uint32_t count = get32(command + (is64 ? MachO::Segment64::NSects : MachO::Segment32::NSects));
            const uint8_t *section = command + segmentSize;
            for (uint32_t i = 0; i < count; ++i, section += sectionSize) {
                // Both names are taken from the section header and not from the segment command,
                // because an object file usually keeps all its sections in one unnamed segment.
                // The 32-bit name offsets serve both widths, as the two names open either section
                // layout.
                if (MachO::nameIs(section + MachO::Section32::SectName, sectName)
                    && MachO::nameIs(section + MachO::Section32::SegName, segName)) {
                    fUnwindSection = section;
                    // In a linked image the section is in __TEXT, the segment that maps the Mach
                    // header, so its address is the base for function offsets. The object file
                    // listing does not use it.
                    fMachHeaderAddress = P::get(command + (is64 ? MachO::Segment64::VmAddr : MachO::Segment32::VmAddr));
                    return;
                }
            }
        });
        return fUnwindSection != nullptr;
    }

    // Like the two accessors below, needs findUnwindSection to have succeeded. The header it reads
    // was already covered by the checks in forEachCommand.
    uint64_t sectionAddress() const
    {
        return P::get(fUnwindSection + (is64 ? MachO::Section64::Addr : MachO::Section32::Addr));
    }
    uint64_t sectionSizeField() const
    {
        return P::get(fUnwindSection + (is64 ? MachO::Section64::Size_ : MachO::Section32::Size_));
    }
    uint32_t sectionFileOffset() const
    {
        return get32(fUnwindSection + (is64 ? MachO::Section64::Offset : MachO::Section32::Offset));
    }

    // The code of the function at offset from the slice start, and the end of
    // the bytes the decoders may read there.
    const uint8_t *codeAt(uint64_t offset) const { return offset <= fLength ? fHeader + offset : nullptr; }
    // An offset equal to the length makes codeAt return this same pointer, which leaves the
    // decoders zero readable bytes.
    const uint8_t *end() const { return fHeader + fLength; }

    // --- names ---------------------------------------------------------------------

    const char *stringAt(uint32_t strx, uint32_t symbolIndex) const
    {
        const uint64_t size = uint64_t(fStringsEnd - fStrings);
        // The first test keeps size - strx from wrapping. Requiring a terminator inside the table
        // lets callers print the result with %s without running past the table.
        if (strx >= size || !memchr(fStrings + strx, '\0', size - strx))
            throwf("symbol %u names string 0x%X outside the string table", symbolIndex, strx);
        return reinterpret_cast<const char *>(fStrings + strx);
    }

    // Does not check index, so callers must keep it below fSymbolCount, as the loop in definitions
    // and the test in hasExernReloc do.
    const uint8_t *symbol(uint32_t index) const { return fSymbols + uint64_t(index) * nlistSize; }
    uint64_t symbolValue(uint32_t index) const { return P::get(symbol(index) + MachO::Nlist::Value); }
    const char *symbolName(uint32_t index) const { return stringAt(get32(symbol(index) + MachO::Nlist::StrX), index); }

    // index leads back to the symbol table for the name and decides between symbols of equal
    // value. thumb records the descriptor flag that functionName needs for odd addresses.
    struct SymbolEntry {
        uint64_t value;
        uint32_t index;
        bool thumb;
    };

    // Definitions sorted by value (table order among equal values), built on
    // first use so that each name lookup is a binary search.
    const std::vector<SymbolEntry> &definitions() const
    {
        if (!fDefinitionsBuilt) {
            // A flag of its own is needed because an empty vector may also mean that the table
            // holds no definitions.
            fDefinitionsBuilt = true;
            for (uint32_t i = 0; i < fSymbolCount; ++i) {
                const uint8_t *s = symbol(i);
                // The mask drops the external and private external bits, so 0x0E, 0x0F and 0x1E
                // all pass as symbols defined in a section. Debugging entries keep their high bits
                // and are left out.
                if ((s[MachO::Nlist::Type] & 0xEE) != 0x0E)
                    continue;
                fDefinitions.push_back({symbolValue(i), i, (get16(s + MachO::Nlist::Desc) & MachO::NArmThumbDef) != 0});
            }
            // The sort has to be stable: functionName takes the first entry of a run of equal
            // values and expects it to be the earliest in the symbol table.
            std::stable_sort(fDefinitions.begin(), fDefinitions.end(),
                             [](const SymbolEntry &a, const SymbolEntry &b) { return a.value < b.value; });
        }
        return fDefinitions;
    }

    // Without offset only an exact match counts. With offset, an address between symbols gets the
    // nearest definition below it and the distance to that: with definitions at 0x1000 and 0x1040,
    // address 0x1050 yields the second name and 0x10.
    const char *functionName(uint64_t address, uint32_t *offset = nullptr) const
    {
        static const char anonymous[] = "--anonymous function--";
        if (fSymbolCount == 0)
            return anonymous;
        const std::vector<SymbolEntry> &defs = definitions();
        auto byValue = [](const SymbolEntry &entry, uint64_t value) { return entry.value < value; };
        const auto exact = std::lower_bound(defs.begin(), defs.end(), address, byValue);
        // Stands for no match. As the largest index value it also loses every std::min against a
        // real index.
        uint32_t best = ~0u;
        if (exact != defs.end() && exact->value == address)
            best = exact->index;
        // A Thumb code address has its low bit set while the symbol's value is even, so 0x1001
        // also matches a Thumb definition at 0x1000. If there is an exact match too, the symbol
        // that comes first in the table wins.
        if (address & 1) {
            for (auto it = std::lower_bound(defs.begin(), defs.end(), address - 1, byValue);
                 it != defs.end() && it->value == address - 1; ++it) {
                if (it->thumb) {
                    best = std::min(best, it->index);
                    break;
                }
            }
        }
        if (best != ~0u) {
            if (offset)
                *offset = 0;
            return symbolName(best);
        }
        if (!offset || exact == defs.begin())
            return anonymous;
        // exact is the first entry not below address, so the one before it has the largest smaller
        // value. The second search goes back to the first symbol with that value.
        const uint64_t below = (exact - 1)->value;
        const auto first = std::lower_bound(defs.begin(), exact, below, byValue);
        *offset = uint32_t(address - below);
        return symbolName(first->index);
    }

    // Looks for an external relocation that applies at sectionOffset, counted from the start of
    // the unwind section. On true it has set name, and value if that was asked for; on false both
    // are untouched. Each call scans the relocation table from the start.
    bool hasExernReloc(uint64_t sectionOffset, const char **name, uint64_t *value = nullptr) const
    {
        const uint32_t relocOffset = get32(fUnwindSection
                                           + (is64 ? MachO::Section64::RelOff : MachO::Section32::RelOff));
        const uint32_t count = get32(fUnwindSection + (is64 ? MachO::Section64::NReloc : MachO::Section32::NReloc));
        const uint8_t *reloc = at(relocOffset, uint64_t(count) * MachO::RelocSize,
                                  "the relocation table of __compact_unwind");
        for (uint32_t i = 0; i < count; ++i, reloc += MachO::RelocSize) {
            const uint32_t second = get32(reloc + 4);
            if (!(second & MachO::RelocExternBit) || get32(reloc) != sectionOffset)
                continue;
            // The low 24 bits hold the symbol number. It comes straight from the file, so it is
            // checked before symbolName uses it.
            const uint32_t index = second & 0xFFFFFF;
            if (index >= fSymbolCount)
                throwf("relocation %u names symbol %u of %u", i, index, fSymbolCount);
            *name = symbolName(index);
            if (value)
                *value = symbolValue(index);
            return true;
        }
        return false;
    }

    // --- the listings ------------------------------------------------------------

    void printUnwindSection(bool showFunctionNames)
    {
        const uint32_t fileOffset = sectionFileOffset();
        // The header is seven 32-bit words. The offsets in it count from the start of the section,
        // which is why fileOffset is added before each table is fetched.
        const uint8_t *header = at(fileOffset, 28, "the __unwind_info header");
        const uint32_t version = get32(header);
        const uint32_t commonOffset = get32(header + 4);
        const uint32_t commonCount = get32(header + 8);
        const uint32_t personalityOffset = get32(header + 12);
        const uint32_t personalityCount = get32(header + 16);
        const uint32_t indexOffset = get32(header + 20);
        const uint32_t indexCount = get32(header + 24);

        // The header values are printed before the tables they describe are checked, so they show
        // up in the output even if a bad offset then throws.
        printf("Arch: %s, Section: __TEXT,__unwind_info (addr=0x%08llX, size=0x%08llX, fileOffset=0x%08X)\n",
               archName(), (unsigned long long)sectionAddress(), (unsigned long long)sectionSizeField(), fileOffset);
        printf("\tversion=0x%08X\n", version);
        printf("\tcommonEncodingsArraySectionOffset=0x%08X\n", commonOffset);
        printf("\tcommonEncodingsArrayCount=0x%08X\n", commonCount);
        printf("\tpersonalityArraySectionOffset=0x%08X\n", personalityOffset);
        printf("\tpersonalityArrayCount=0x%08X\n", personalityCount);
        printf("\tindexSectionOffset=0x%08X\n", indexOffset);
        printf("\tindexCount=0x%08X\n", indexCount);

        const uint8_t *common = at(uint64_t(fileOffset) + commonOffset, uint64_t(commonCount) * 4,
                                   "the common encoding array");
        printf("\tcommon encodings: (count=%u)\n", commonCount);
        for (uint32_t i = 0; i < commonCount; ++i)
            printf("\t\tencoding[%3u]=0x%08X\n", i, get32(common + i * 4));

        const uint8_t *personalities = at(uint64_t(fileOffset) + personalityOffset, uint64_t(personalityCount) * 4,
                                          "the personality array");
        printf("\tpersonalities: (count=%u)\n", personalityCount);
        // Numbered from 1 because an encoding refers to its personality that way and keeps 0 for
        // none.
        for (uint32_t i = 0; i < personalityCount; ++i)
            printf("\t\t[%2u]=0x%08X\n", i + 1, get32(personalities + i * 4));

        const uint8_t *index = at(uint64_t(fileOffset) + indexOffset, uint64_t(indexCount) * 12,
                                  "the first-level index");
        printf("\tfirst level index: (count=%u)\n", indexCount);
        for (uint32_t i = 0; i < indexCount; ++i) {
            const uint8_t *entry = index + i * 12;
            printf("\t\t[%2u] funcOffset=0x%08X, pageOffset=0x%08X, lsdaOffset=0x%08X\n", i, get32(entry),
                   get32(entry + 4), get32(entry + 8));
        }

        // Without a closing index entry there are no pages and the LSDA table is empty.
        uint32_t lsdaStart = 0;
        uint32_t lsdaCount = 0;
        if (indexCount > 0) {
            lsdaStart = get32(index + 8);
            // The last index entry is a closing one: its LSDA offset marks the end of the table.
            // If the first entry says 0x100 and the last 0x118, the table holds 0x18 / 8 = 3
            // pairs.
            const uint32_t lsdaEnd = get32(index + (indexCount - 1) * 12 + 8);
            if (lsdaEnd < lsdaStart)
                throwf("the LSDA table ends (0x%X) before it starts (0x%X)", lsdaEnd, lsdaStart);
            lsdaCount = (lsdaEnd - lsdaStart) / 8;
        }
        const uint8_t *lsdas = at(uint64_t(fileOffset) + lsdaStart, uint64_t(lsdaCount) * 8, "the LSDA table");
        printf("\tLSDA table: (section offset 0x%08X, count=%u)\n", lsdaStart, lsdaCount);
        std::vector<uint32_t> lsdaFunctions;
        lsdaFunctions.reserve(lsdaCount);
        for (uint32_t i = 0; i < lsdaCount; ++i) {
            const uint32_t funcOffset = get32(lsdas + i * 8);
            const uint32_t lsdaOffset = get32(lsdas + i * 8 + 4);
            lsdaFunctions.push_back(funcOffset);
            const uint64_t address = fMachHeaderAddress + funcOffset;
            printf("\t\t[%3u] funcOffset=0x%08X, lsdaOffset=0x%08X,  %s\n", i, funcOffset, lsdaOffset,
                   showFunctionNames ? functionName(address) : "");
            // An exception table usually opens with 0xFF, meaning that no landing pad base is
            // given. Another value is only reported on stderr, while an offset outside the slice
            // throws.
            if (*at(lsdaOffset, 1, "an LSDA") != 0xFF)
                fprintf(stderr, "BAD LSDA entry (does not start with 0xFF) for %s\n", functionName(address));
        }
        // Sorted so that hasLsda can use a binary search for the entries whose encoding claims an
        // LSDA.
        std::sort(lsdaFunctions.begin(), lsdaFunctions.end());
        auto hasLsda = [&](uint32_t funcOffset) {
            return std::binary_search(lsdaFunctions.begin(), lsdaFunctions.end(), funcOffset);
        };

        if (indexCount <= 1)
            return;
        char text[UnwindTextSize];
        // Leaves out the closing entry, which has no page. Writing i + 1 on the left avoids
        // subtracting from an unsigned count.
        for (uint32_t i = 0; i + 1 < indexCount; ++i) {
            const uint8_t *entry = index + i * 12;
            const uint32_t indexFuncOffset = get32(entry);
            const uint32_t pageOffset = get32(entry + 4);
            const uint64_t pageFileOffset = uint64_t(fileOffset) + pageOffset;
            printf("\tsecond level index[%u] sectionOffset=0x%08X, count=%u, fileOffset=0x%08X\n", i, pageOffset,
                   indexCount, uint32_t(pageFileOffset));
            // Only the kind is fetched at first, because the length of the page header depends on
            // it: 8 bytes for a regular page, 12 for a compressed one.
            const uint8_t *page = at(pageFileOffset, 4, "a second-level page");
            const uint32_t kind = get32(page);
            if (kind == 2) {
                page = at(pageFileOffset, 8, "a second-level page");
                const uint16_t entryPageOffset = get16(page + 4);
                const uint16_t entryCount = get16(page + 6);
                printf("\t\tkind=UNWIND_SECOND_LEVEL_REGULAR\n");
                printf("\t\tentryPageOffset=0x%08X\n", entryPageOffset);
                printf("\t\tentryCount=0x%08X\n", entryCount);
                // Offsets inside a page count from the start of that page, not of the section.
                const uint8_t *entries = at(pageFileOffset + entryPageOffset, uint64_t(entryCount) * 8,
                                            "the entries of a page");
                for (uint32_t j = 0; j < entryCount; ++j) {
                    const uint32_t funcOffset = get32(entries + j * 8);
                    const uint32_t encoding = get32(entries + j * 8 + 4);
                    const uint64_t address = fMachHeaderAddress + funcOffset;
                    // The flag in the encoding and the LSDA table should agree; a function that
                    // has only the flag is reported on stderr and still listed.
                    if ((encoding & 0x40000000) && !hasLsda(funcOffset))
                        fprintf(stderr, "MISSING LSDA entry for %s\n", functionName(address));
                    // funcOffset counts from the Mach header, which is also the start of the
                    // slice, so it works as a file offset here and becomes an address once
                    // fMachHeaderAddress is added.
                    decode(encoding, codeAt(funcOffset), end(), text);
                    printf("\t\t\t[%3u] funcOffset=0x%08X, encoding=0x%08X (%-56s) %s\n", j, funcOffset, encoding, text,
                           showFunctionNames ? functionName(address) : "");
                }
            } else if (kind == 3) {
                page = at(pageFileOffset, 12, "a second-level page");
                const uint16_t entryPageOffset = get16(page + 4);
                const uint16_t entryCount = get16(page + 6);
                const uint16_t encodingsPageOffset = get16(page + 8);
                const uint16_t encodingsCount = get16(page + 10);
                printf("\t\tkind=UNWIND_SECOND_LEVEL_COMPRESSED\n");
                printf("\t\tentryPageOffset=0x%08X\n", entryPageOffset);
                printf("\t\tentryCount=0x%08X\n", entryCount);
                printf("\t\tencodingsPageOffset=0x%08X\n", encodingsPageOffset);
                printf("\t\tencodingsCount=0x%08X\n", encodingsCount);
                const uint8_t *entries = at(pageFileOffset + entryPageOffset, uint64_t(entryCount) * 4,
                                            "the entries of a page");
                const uint8_t *encodings = at(pageFileOffset + encodingsPageOffset, uint64_t(encodingsCount) * 4,
                                              "the encodings of a page");
                for (uint32_t j = 0; j < entryCount; ++j) {
                    const uint32_t word = get32(entries + j * 4);
                    // The top 8 bits choose the encoding and the low 24 bits are the distance from
                    // the function offset in the index entry. With a base of 0x4000, the word
                    // 0x05000120 means encoding 5 and function 0x4120.
                    const uint32_t encodingIndex = word >> 24;
                    const uint32_t funcOffset = indexFuncOffset + (word & 0xFFFFFF);
                    uint32_t encoding;
                    // Numbers below commonCount belong to the array shared by all pages, and the
                    // rest continue in the page's own array. With 3 common encodings, number 5 is
                    // page encoding 2.
                    if (encodingIndex < commonCount) {
                        encoding = get32(common + encodingIndex * 4);
                    } else if (encodingIndex - commonCount < encodingsCount) {
                        encoding = get32(encodings + (encodingIndex - commonCount) * 4);
                    } else {
                        // encoding is still unset on this path, so the code below depends on
                        // throwf not returning.
                        throwf("entry %u of page %u uses encoding %u, beyond the %u common and %u page encodings", j, i,
                               encodingIndex, commonCount, encodingsCount);
                    }
                    decode(encoding, codeAt(funcOffset), end(), text);
                    const char *name = showFunctionNames ? functionName(fMachHeaderAddress + funcOffset) : "";
                    if ((encoding & 0x40000000) && !hasLsda(funcOffset))
                        fprintf(stderr, "MISSING LSDA entry for %s\n", name);
                    printf("\t\t\t[%3u] funcOffset=0x%08X, encoding[%3u]=0x%08X (%-56s) %s\n", j, funcOffset,
                           encodingIndex, encoding, text, name);
                }
            } else {
                // An unknown kind costs only this page; the loop carries on with the next one.
                fprintf(stderr, "\t\tbad page header\n");
            }
        }
    }

    void printObjectUnwindSection(bool)
    {
        const uint64_t size = sectionSizeField();
        // Rounds down, so trailing bytes that do not fill an entry are ignored, and count *
        // entrySize cannot exceed size.
        const uint64_t count = size / entrySize;
        const uint64_t address = sectionAddress();
        printf("Arch: %s, Section: __LD,__compact_unwind (size=0x%08llX, => %lld entries)\n", archName(),
               (unsigned long long)size, (long long)count);
        const uint8_t *entries = at(sectionFileOffset(), count * entrySize, "the __compact_unwind section");
        char text[UnwindTextSize];
        for (uint64_t i = 0; i < count; ++i) {
            const uint64_t offset = i * entrySize;
            const uint8_t *entry = entries + offset;
            printf("0x%08llX:\n", (unsigned long long)(address + offset));

            const uint64_t startField = P::get(entry);
            const char *name = nullptr;
            uint64_t value = 0;
            uint64_t start;
            uint32_t addend;
            // With an external relocation the field holds only an addend to the symbol's value.
            // Otherwise the field is the address itself, and the name has to be searched for.
            if (hasExernReloc(offset, &name, &value)) {
                // The cast wraps the sum at the pointer width, so on a 32-bit target 0x1000 plus
                // 0xFFFFFFF0 gives 0xFF0, as a negative addend should.
                start = pint_t(value + startField);
                addend = uint32_t(startField);
            } else {
                start = startField;
                name = functionName(start, &addend);
            }
            if (addend != 0)
                printf("  start:        0x%08llX   %s+0x%X\n", (unsigned long long)start, name, addend);
            else
                printf("  start:        0x%08llX   %s\n", (unsigned long long)start, name);

            const uint32_t length = get32(entry + entryLength);
            printf("  end:          0x%08llX   (len=0x%08X)\n", (unsigned long long)(start + length), length);

            const uint32_t encoding = get32(entry + entryEncoding);
            decode(encoding, fHeader, end(), text);
            printf("  unwind info:  0x%08X   %s\n", encoding, text);

            const char *personality = nullptr;
            // The relocation is looked up at the position of the personality field. Only an
            // external one supplies a name; in other cases the line stays blank.
            if (hasExernReloc(offset + entryPersonality, &personality))
                printf("  personality:              %s\n", personality);
            else
                printf("  personality:\n");

            const uint64_t lsda = P::get(entry + entryLsda);
            // Zero means that the function has no LSDA. Any other value is treated as an address
            // and named by the nearest definition at or below it.
            if (lsda != 0) {
                uint32_t lsdaOffset = 0;
                const char *lsdaName = functionName(lsda, &lsdaOffset);
                if (lsdaOffset != 0)
                    printf("  lsda:         0x%08llX  %s+0x%X\n", (unsigned long long)lsda, lsdaName, lsdaOffset);
                else
                    printf("  lsda:         0x%08llX  %s\n", (unsigned long long)lsda, lsdaName);
            } else {
                printf("  lsda:\n");
            }
        }
    }

    // Points into the caller's buffer, which is neither copied nor freed here; the other pointers
    // below lead into the same bytes.
    const uint8_t *fHeader;
    uint64_t fLength;
    // The section's header among the load commands, not its contents. Null means that no section
    // has been found.
    const uint8_t *fUnwindSection = nullptr;
    const uint8_t *fStrings = nullptr;
    // One past the last byte of the string table; stringAt gets the size of the table from it.
    const uint8_t *fStringsEnd = nullptr;
    const uint8_t *fSymbols = nullptr;
    uint32_t fSymbolCount = 0;
    uint64_t fMachHeaderAddress = 0;
    // Mutable, like the vector, because the const name lookups fill the list on first use.
    mutable bool fDefinitionsBuilt = false;
    mutable std::vector<SymbolEntry> fDefinitions;
};

// The primary template declares decode without defining it, so these lines tell every user of the
// header that specializations exist elsewhere. An architecture without one would compile but fail
// to link.
template <> void UnwindPrinter<x86>::decode(uint32_t, const uint8_t *, const uint8_t *, char *);
template <> void UnwindPrinter<x86_64>::decode(uint32_t, const uint8_t *, const uint8_t *, char *);
template <> void UnwindPrinter<arm>::decode(uint32_t, const uint8_t *, const uint8_t *, char *);
template <> void UnwindPrinter<arm64>::decode(uint32_t, const uint8_t *, const uint8_t *, char *);

#endif
