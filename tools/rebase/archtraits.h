/*
 * Describes each architecture at compile time, as a template argument that lets one slice class
 * work with the right pointer width and byte order. MultiArchRebaser picks the struct from the CPU
 * type it reads and builds a Rebaser of it. A further architecture therefore needs a struct here
 * and a branch in that choice, for fat and for thin files.
 */
#ifndef ARCHTRAITS_H
#define ARCHTRAITS_H

// The five architectures the rebaser moves: pointer width, byte order and the
// few rules in which their images differ.

#include "machoformat.h"

// The address that offsets in relocation entries are counted from: the load address for the 32-bit
// images below, a writable segment for the 64-bit ones.
enum class RelocBaseRule { LoadAddress, FirstWritableSegment, FirstWritableSegmentAbove4G };

struct ppc {
    using P = MachO::Pointer32<MachO::BigEndian>;
    static constexpr int32_t cpuType = MachO::CpuPowerPC;
    // Given in the slice's own byte order: x86 has the same value, though its files start with the
    // bytes CE FA ED FE.
    static constexpr uint32_t magic = MachO::Magic32;
    static constexpr RelocBaseRule relocBase = RelocBaseRule::LoadAddress;
    static constexpr int prebindLazyPointerType = -1; // every scattered entry is refused
    static constexpr bool skipsOtherRelocTypes = true;
};

struct ppc64 {
    using P = MachO::Pointer64<MachO::BigEndian>;
    static constexpr int32_t cpuType = MachO::CpuPowerPC64;
    static constexpr uint32_t magic = MachO::Magic64;
    static constexpr RelocBaseRule relocBase = RelocBaseRule::FirstWritableSegmentAbove4G;
    static constexpr int prebindLazyPointerType = -1;
    static constexpr bool skipsOtherRelocTypes = true;
};

struct x86 {
    using P = MachO::Pointer32<MachO::LittleEndian>;
    static constexpr int32_t cpuType = MachO::CpuX86;
    static constexpr uint32_t magic = MachO::Magic32;
    static constexpr RelocBaseRule relocBase = RelocBaseRule::LoadAddress;
    static constexpr int prebindLazyPointerType = 3;
    static constexpr bool skipsOtherRelocTypes = true;
};

struct x86_64 {
    using P = MachO::Pointer64<MachO::LittleEndian>;
    static constexpr int32_t cpuType = MachO::CpuX86_64;
    static constexpr uint32_t magic = MachO::Magic64;
    static constexpr RelocBaseRule relocBase = RelocBaseRule::FirstWritableSegment;
    static constexpr int prebindLazyPointerType = -2; // no scattered entries at all
    static constexpr bool skipsOtherRelocTypes = false;
};

struct arm {
    using P = MachO::Pointer32<MachO::LittleEndian>;
    static constexpr int32_t cpuType = MachO::CpuArm;
    static constexpr uint32_t magic = MachO::Magic32;
    static constexpr RelocBaseRule relocBase = RelocBaseRule::LoadAddress;
    static constexpr int prebindLazyPointerType = 4;
    static constexpr bool skipsOtherRelocTypes = true;
};

#endif
