#ifndef UNWINDTRAITS_H
#define UNWINDTRAITS_H

// The four architectures whose compact unwind tables framelist prints: name,
// CPU type, pointer width and the layout of an object file's unwind entries.

#include "machoformat.h"

struct x86 {
    using P = MachO::Pointer32<MachO::LittleEndian>;
    static constexpr int32_t cpuType = MachO::CpuX86;
    static constexpr uint32_t magic = 0xCEFAEDFE; // the first four bytes, read big-endian
    static constexpr const char *name = "i386";
    static constexpr const char *fatMismatch = "in universal file, i386 slice does not contain i386 mach-o";
};

struct x86_64 {
    using P = MachO::Pointer64<MachO::LittleEndian>;
    static constexpr int32_t cpuType = MachO::CpuX86_64;
    static constexpr uint32_t magic = 0xCFFAEDFE;
    static constexpr const char *name = "x86_64";
    static constexpr const char *fatMismatch = "in universal file, x86_64 slice does not contain x86_64 mach-o";
};

struct arm {
    using P = MachO::Pointer32<MachO::LittleEndian>;
    static constexpr int32_t cpuType = MachO::CpuArm;
    static constexpr uint32_t magic = 0xCEFAEDFE;
    static constexpr const char *name = "arm";
    static constexpr const char *fatMismatch = "in universal file, arm slice does not contain arm mach-o";
};

struct arm64 {
    using P = MachO::Pointer64<MachO::LittleEndian>;
    static constexpr int32_t cpuType = MachO::CpuArm64;
    static constexpr uint32_t magic = 0xCFFAEDFE;
    static constexpr const char *name = "arm64";
    static constexpr const char *fatMismatch = "in universal file, arm64 slice does not contain arm64 mach-o";
};

#endif
