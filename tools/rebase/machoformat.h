/*
 * Turns raw bytes of a mapped Mach-O file into numbers and back, without laying structs over the
 * mapping. A caller adds an offset constant to the start of a record and passes the address to an
 * endian struct, or to Pointer32 or Pointer64 where the field's width follows the slice. The
 * helpers check no bounds, so the caller must know that the whole field lies inside the mapping.
 */
#ifndef MACHOFORMAT_H
#define MACHOFORMAT_H

// The Mach-O file layout as both Mach-O tools read it: magic numbers, CPU
// types, load-command numbers and the byte offsets of the fields they use,
// with byte-order helpers that read and write unaligned fields of a mapping.

#include <cstdint>
#include <cstring>

namespace MachO
{
// Magic numbers, as the first four bytes of a file read big-endian.
constexpr uint32_t FatMagic = 0xCAFEBABE;
// Big-endian files show these two values. A little-endian file stores the same number reversed, so
// read big-endian it gives 0xCEFAEDFE or 0xCFFAEDFE.
constexpr uint32_t Magic32 = 0xFEEDFACE;
constexpr uint32_t Magic64 = 0xFEEDFACF;

// CPU types.
constexpr int32_t CpuArch64 = 0x01000000;
constexpr int32_t CpuX86 = 7;
// The 64-bit flag is joined to the 32-bit family number: 7 | 0x01000000 = 0x01000007.
constexpr int32_t CpuX86_64 = CpuX86 | CpuArch64;
constexpr int32_t CpuArm = 12;
constexpr int32_t CpuArm64 = CpuArm | CpuArch64;
constexpr int32_t CpuPowerPC = 18;
constexpr int32_t CpuPowerPC64 = CpuPowerPC | CpuArch64;

// File types and header flags.
constexpr uint32_t FileObject = 1;
constexpr uint32_t FileExecute = 2;
constexpr uint32_t FileDylib = 6;
constexpr uint32_t FileDylinker = 7;
constexpr uint32_t FileBundle = 8;
constexpr uint32_t FlagPrebound = 0x10;
constexpr uint32_t FlagSplitSegs = 0x20;

// Load commands.
constexpr uint32_t LcSegment = 0x1;
constexpr uint32_t LcSymtab = 0x2;
constexpr uint32_t LcDysymtab = 0xB;
constexpr uint32_t LcLoadDylib = 0xC;
constexpr uint32_t LcIdDylib = 0xD;
constexpr uint32_t LcRoutines = 0x11;
constexpr uint32_t LcSegment64 = 0x19;
constexpr uint32_t LcRoutines64 = 0x1A;
constexpr uint32_t LcLoadWeakDylib = 0x80000018;
constexpr uint32_t LcReexportDylib = 0x8000001F;
constexpr uint32_t LcDyldInfo = 0x22;
// The same command as 0x22 with the top bit set, which tells the dynamic linker that it must
// understand the command to load the image. The bit is part of the number, so both forms have to
// be compared for.
constexpr uint32_t LcDyldInfoOnly = 0x80000022;
constexpr uint32_t LcLoadUpwardDylib = 0x80000023;

// Header: magic 0, cputype 4, cpusubtype 8, filetype 12, ncmds 16,
// sizeofcmds 20, flags 24; 28 bytes, or 32 with the reserved word of 64-bit files.
namespace Header
{
constexpr uint32_t CpuType = 4;
constexpr uint32_t FileType = 12;
constexpr uint32_t NCmds = 16;
constexpr uint32_t SizeOfCmds = 20;
constexpr uint32_t Flags = 24;
constexpr uint32_t Size32 = 28;
constexpr uint32_t Size64 = 32;
}

// Fat header: magic, count; then 20-byte entries of cputype, cpusubtype,
// offset, size, align, all big-endian.
namespace Fat
{
constexpr uint32_t Count = 4;
constexpr uint32_t EntriesStart = 8;
constexpr uint32_t EntrySize = 20;
constexpr uint32_t EntryCpuType = 0;
constexpr uint32_t EntryOffset = 8;
// The slice's size field inside an entry; EntrySize without the underscore is the length of the
// entry itself.
constexpr uint32_t EntrySize_ = 12;
}

// Segment commands: name at 8, then addresses and sizes of pointer width.
namespace Segment32
{
// Size is the fixed part of the command, and the section records follow it directly. In a 32-bit
// file the second record starts at 56 + 68 = 124 bytes from the command.
constexpr uint32_t Name = 8, VmAddr = 24, VmSize = 28, FileOff = 32, FileSize = 36, InitProt = 44, NSects = 48,
                   Size = 56;
}
namespace Segment64
{
constexpr uint32_t Name = 8, VmAddr = 24, VmSize = 32, FileOff = 40, FileSize = 48, InitProt = 60, NSects = 64,
                   Size = 72;
}
// Section records.
namespace Section32
{
// Size_ is the field holding the section's length, Size the length of the record, which is the
// step from one section to the next.
constexpr uint32_t SectName = 0, SegName = 16, Addr = 32, Size_ = 36, Offset = 40, RelOff = 48, NReloc = 52, Flags = 56,
                   Reserved1 = 60, Size = 68;
}
namespace Section64
{
constexpr uint32_t SectName = 0, SegName = 16, Addr = 32, Size_ = 40, Offset = 48, RelOff = 56, NReloc = 60, Flags = 64,
                   Reserved1 = 68, Size = 80;
}
// The type is the low byte of the section's flags; the higher bits are attributes and must be
// masked off before comparing.
constexpr uint32_t SectionTypeMask = 0xFF;
constexpr uint32_t SectionNonLazySymbolPointers = 6;
constexpr uint32_t ProtWrite = 2;

namespace Symtab
{
constexpr uint32_t SymOff = 8, NSyms = 12, StrOff = 16, StrSize = 20, Size = 24;
}
namespace Dysymtab
{
constexpr uint32_t ILocalSym = 8, NLocalSym = 12, IExtDefSym = 16, NExtDefSym = 20, IndirectSymOff = 56,
                   NIndirectSyms = 60, LocRelOff = 72, NLocRel = 76, Size = 80;
}
namespace DylibCommand
{
constexpr uint32_t Timestamp = 12, Size = 24;
}
namespace Routines
{
constexpr uint32_t InitAddress = 8, Size32 = 40, Size64 = 72;
}
namespace DyldInfo
{
constexpr uint32_t RebaseOff = 8, RebaseSize = 12, Size = 48;
}
// Symbol records: string index 0, type 4, section 5, description 6, value 8.
namespace Nlist
{
// Only the value has pointer width, hence 8 + 4 = 12 or 8 + 8 = 16 bytes for a record.
constexpr uint32_t StrX = 0, Type = 4, Desc = 6, Value = 8, Size32 = 12, Size64 = 16;
}
// Any of these bits set in the type byte marks a debugging entry, whose other type bits then have
// no ordinary meaning.
constexpr uint8_t NTypeStab = 0xE0;
// Serves as mask and as value: an external symbol defined in a section has type 0x0F, and 0x0F &
// 0x0E = 0x0E.
constexpr uint8_t NSectDefined = 0x0E;
constexpr uint16_t NArmThumbDef = 0x0008;

constexpr uint32_t IndirectSymbolLocal = 0x80000000;
constexpr uint32_t RelocScattered = 0x80000000;
constexpr uint32_t RelocSize = 8;
constexpr uint32_t RelocExternBit = 1u << 27;

// Rebase opcodes and pointer types.
constexpr uint8_t RebaseOpcodeMask = 0xF0;
// An opcode byte holds the operation in its high half and a small operand in its low half: 0x51 is
// RebaseDoRebaseImmTimes with a count of 1.
constexpr uint8_t RebaseImmediateMask = 0x0F;
constexpr uint8_t RebaseDone = 0x00;
constexpr uint8_t RebaseSetType = 0x10;
// The immediate is the segment's index and a uleb128 offset follows, so 0x21 0x00 means the start
// of segment 1.
constexpr uint8_t RebaseSetSegmentAndOffsetUleb = 0x20;
constexpr uint8_t RebaseAddAddrUleb = 0x30;
// The immediate counts pointers, not bytes: 0x42 moves on by 16 bytes in a 64-bit image.
constexpr uint8_t RebaseAddAddrImmScaled = 0x40;
constexpr uint8_t RebaseDoRebaseImmTimes = 0x50;
// The count follows as uleb128: 0x60 0x80 0x04 rebases 512 pointers in a row, 4096 bytes in a
// 64-bit image.
constexpr uint8_t RebaseDoRebaseUlebTimes = 0x60;
constexpr uint8_t RebaseDoRebaseAddAddrUleb = 0x70;
constexpr uint8_t RebaseDoRebaseUlebTimesSkippingUleb = 0x80;
constexpr uint8_t RebaseTypePointer = 1;
constexpr uint8_t RebaseTypeTextAbsolute32 = 2;

// Fields are put together byte by byte, so the result depends neither on the host's byte order nor
// on the field's alignment.
struct LittleEndian {
    static uint16_t get16(const uint8_t *p) { return uint16_t(p[0] | (p[1] << 8)); }
    static uint32_t get32(const uint8_t *p)
    {
        // Each byte is widened before the shift; as a plain int, a top byte of 0x80 or more would
        // be shifted into the sign bit.
        return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
    }
    static uint64_t get64(const uint8_t *p) { return get32(p) | (uint64_t(get32(p + 4)) << 32); }
    static void set32(uint8_t *p, uint32_t v)
    {
        p[0] = uint8_t(v);
        p[1] = uint8_t(v >> 8);
        p[2] = uint8_t(v >> 16);
        p[3] = uint8_t(v >> 24);
    }
    static void set64(uint8_t *p, uint64_t v)
    {
        set32(p, uint32_t(v));
        set32(p + 4, uint32_t(v >> 32));
    }
    static constexpr bool big = false;
};

struct BigEndian {
    static uint16_t get16(const uint8_t *p) { return uint16_t((p[0] << 8) | p[1]); }
    static uint32_t get32(const uint8_t *p)
    {
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
    }
    // The first word is the high half here, the reverse of LittleEndian::get64.
    static uint64_t get64(const uint8_t *p) { return (uint64_t(get32(p)) << 32) | get32(p + 4); }
    static void set32(uint8_t *p, uint32_t v)
    {
        p[0] = uint8_t(v >> 24);
        p[1] = uint8_t(v >> 16);
        p[2] = uint8_t(v >> 8);
        p[3] = uint8_t(v);
    }
    static void set64(uint8_t *p, uint64_t v)
    {
        set32(p, uint32_t(v >> 32));
        set32(p + 4, uint32_t(v));
    }
    static constexpr bool big = true;
};

// A pointer-width view of the fields whose size follows the slice's width.
template <typename E> struct Pointer32 {
    using Endian = E;
    using uint_t = uint32_t;
    using sint_t = int32_t;
    static constexpr uint32_t size = 4;
    static uint_t get(const uint8_t *p) { return E::get32(p); }
    static void set(uint8_t *p, uint_t v) { E::set32(p, v); }
};

template <typename E> struct Pointer64 {
    using Endian = E;
    using uint_t = uint64_t;
    using sint_t = int64_t;
    static constexpr uint32_t size = 8;
    static uint_t get(const uint8_t *p) { return E::get64(p); }
    static void set(uint8_t *p, uint_t v) { E::set64(p, v); }
};

// Compares a fixed 16-byte name field. A name that fills all 16 bytes has no terminating zero in
// the file, so the copy adds one before strcmp; the field must have 16 readable bytes.
inline bool nameIs(const uint8_t *field16, const char *name)
{
    char buffer[17];
    std::memcpy(buffer, field16, 16);
    buffer[16] = '\0';
    return std::strcmp(buffer, name) == 0;
}
}

#endif
