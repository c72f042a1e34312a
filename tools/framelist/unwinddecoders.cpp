// The four decoders that turn one compact-unwind encoding into a line of text.

#include "unwindprinter.h"

#include <cstdio>
#include <cstring>

namespace
{
// Does no length check. The text must already be terminated, and all the pieces one decoder can
// add must fit in UnwindTextSize together.
void append(char *text, const char *more)
{
    strcat(text, more);
}

// The format must hold exactly one conversion, for a 32-bit integer. Writing starts at the
// terminator that strlen finds, and snprintf gets only the room left from there, so a result that
// is too long is cut but still terminated.
void appendf(char *text, const char *format, unsigned value)
{
    const size_t used = strlen(text);
    snprintf(text + used, UnwindTextSize - used, format, value);
}

// Both x86 widths decode alike; the register names, some wordings and the unit of the stack fields
// differ. frameNames is indexed by a raw 3-bit field, so it needs all eight slots. framelessNames
// is indexed from 1 to 6, so its first slot is never read.
struct X86Names {
    unsigned scale;
    const char *noFrameRegisters;
    const char *frameAt;
    const char *frameNames[8];
    const char *framelessNames[7];
    const char *framelessUnknown;
    const char *framelessNone;
};

const X86Names names32 = {4,
                          "ebp frame, no saved registers",
                          "ebp frame, at -%d:",
                          {"-", "ebx", "ecx", "edx", "edi", "esi", "e??", "e??"},
                          {nullptr, "ebx", "ecx", "edx", "edi", "esi", "ebp"},
                          "e??",
                          "no saved regs"};

const X86Names names64 = {8,
                          "rbp frame, no saved registers",
                          "rbp frame, at -%d:",
                          {"-", "rbx", "r12", "r13", "r14", "r15", "r?", "r?"},
                          {nullptr, "rbx", "r12", "r13", "r14", "r15", "rbp"},
                          "r??",
                          "no registers saved"};

// The low ten bits are a mixed-radix number: the first digit picks one of six registers, the next
// one of the five left, and so on. Count 3 with permutation 27 gives the digits 1, 1, 3 (27 = 1*20
// + 1*4 + 3), which names32 turns into "ecx,edx,ebp".
void framelessRegisters(uint32_t encoding, const X86Names &names, char *text)
{
    const unsigned count = (encoding >> 10) & 7;
    unsigned permutation = encoding & 0x3FF;
    unsigned digits[6] = {0, 0, 0, 0, 0, 0};
    switch (count) {
    case 0:
        append(text, names.framelessNone);
        return;
    case 1:
        digits[0] = permutation;
        break;
    case 2:
        // A divisor is the number of ways to pick the registers that come after this one; here
        // five are left for the second.
        digits[0] = permutation / 5;
        digits[1] = permutation % 5;
        break;
    case 3:
        digits[0] = permutation / 20;
        permutation %= 20;
        digits[1] = permutation / 4;
        digits[2] = permutation % 4;
        break;
    case 4:
        digits[0] = permutation / 60;
        permutation %= 60;
        digits[1] = permutation / 12;
        permutation %= 12;
        digits[2] = permutation / 3;
        digits[3] = permutation % 3;
        break;
    case 5:
    // Once five registers are chosen the sixth is forced, so both counts share the same divisors.
    // For six, digits[5] stays 0 and takes the only register left.
    case 6:
        digits[0] = permutation / 120;
        permutation %= 120;
        digits[1] = permutation / 24;
        permutation %= 24;
        digits[2] = permutation / 6;
        permutation %= 6;
        digits[3] = permutation / 2;
        digits[4] = permutation % 2;
        break;
    default:
        // No encoding defines seven saved registers.
        append(text, names.framelessUnknown);
        return;
    }
    bool taken[7] = {false, false, false, false, false, false, false};
    for (unsigned i = 0; i < count; ++i) {
        if (i > 0)
            append(text, ",");
        // Counts only the registers not yet taken, because a digit is a rank among those left and
        // not a register number.
        unsigned position = 0;
        // Stays in place when the digit is larger than the number of registers left. Ten bits can
        // hold such values: 1023 / 120 is 8, but there are only six candidates.
        const char *name = names.framelessUnknown;
        for (unsigned number = 1; number <= 6; ++number) {
            if (taken[number])
                continue;
            if (position++ == digits[i]) {
                taken[number] = true;
                name = names.framelessNames[number];
                break;
            }
        }
        append(text, name);
    }
}

// The caller must pass a function pointer that is null or not beyond end, since the distance
// between the two is converted to an unsigned size below.
void decodeX86(uint32_t encoding, const uint8_t *function, const uint8_t *end, char *text, const X86Names &names)
{
    text[0] = '\0';
    const unsigned mode = (encoding >> 24) & 0xF;
    switch (mode) {
    case 1:
        if ((encoding & 0x7FFF) == 0) {
            append(text, names.noFrameRegisters);
        } else {
            // The field counts pointer-sized units: 3 means 12 bytes on x86 and 24 on x86_64.
            appendf(text, names.frameAt, ((encoding >> 16) & 0xFF) * names.scale);
            uint32_t registers = encoding & 0x7FFF;
            // Five 3-bit fields, lowest first. The loop stops when only zero bits are left, so
            // empty slots at the top are not printed, while a gap below a used slot shows as "-":
            // 0x0081 gives "ebx,-,ecx" with names32.
            for (int i = 0; i < 5 && registers; ++i, registers >>= 3) {
                if (i > 0)
                    append(text, ",");
                append(text, names.frameNames[registers & 7]);
            }
        }
        break;
    case 2:
        appendf(text, "stack size=%d, ", ((encoding >> 16) & 0xFF) * names.scale);
        framelessRegisters(encoding, names, text);
        break;
    case 3: {
        const unsigned offset = (encoding >> 16) & 0xFF;
        // The offset is compared before it is subtracted, so the subtraction cannot wrap, and four
        // readable bytes must remain for the 32-bit load.
        if (function && offset <= size_t(end - function) && size_t(end - function) - offset >= 4) {
            const uint32_t size = MachO::LittleEndian::get32(function + offset);
            // The size stands in the function's own code, and bits 13 to 15 add pointer-sized
            // units to it. A loaded 0x1000 with an adjustment of 2 gives 0x1010 on x86_64.
            appendf(text, "stack size=0x%08X, ", size + ((encoding >> 13) & 7) * names.scale);
        } else {
            append(text, "stack size=(outside the file), ");
        }
        framelessRegisters(encoding, names, text);
        break;
    }
    case 4:
        appendf(text, "dwarf offset 0x%08X, ", encoding & 0xFFFFFF);
        break;
    default:
        if (encoding == 0) {
            append(text, "no unwind information");
            return;
        }
        append(text, "tbd ");
        break;
    }
    // Reached by every mode that leaves the switch with break, so the flag also follows DWARF and
    // unknown modes.
    if (encoding & 0x40000000)
        append(text, " LSDA");
}

// bits and names run in parallel and must both have at least count elements. The output follows
// the order of the arrays, and the names bring their own trailing space.
void appendBits(uint32_t encoding, char *text, const uint32_t *bits, const char *const *names, int count)
{
    for (int i = 0; i < count; ++i) {
        if (encoding & bits[i])
            append(text, names[i]);
    }
}
}

template <> void UnwindPrinter<x86>::decode(uint32_t encoding, const uint8_t *function, const uint8_t *end, char *text)
{
    decodeX86(encoding, function, end, text, names32);
}

template <>
void UnwindPrinter<x86_64>::decode(uint32_t encoding, const uint8_t *function, const uint8_t *end, char *text)
{
    decodeX86(encoding, function, end, text, names64);
}

// Mode 1 has its own table because its bits start at x21/22, whereas the later layout starts at
// x19/20 and puts the d pairs from 0x100 upwards. An unlisted mode leaves the text empty.
template <> void UnwindPrinter<arm64>::decode(uint32_t encoding, const uint8_t *, const uint8_t *, char *text)
{
    static const uint32_t oldBits[] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};
    static const char *const oldNames[] = {"x21/22 ", "x23/24 ", "x25/26 ", "x27/28 ",
                                           "d8/9 ",   "d10/11 ", "d12/13 ", "d14/15 "};
    static const uint32_t bits[] = {0x001, 0x002, 0x004, 0x008, 0x010, 0x100, 0x200, 0x400, 0x800};
    static const char *const registers[] = {"x19/20 ", "x21/22 ", "x23/24 ", "x25/26 ", "x27/28 ",
                                            "d8/9 ",   "d10/11 ", "d12/13 ", "d14/15 "};
    text[0] = '\0';
    switch ((encoding >> 24) & 0xF) {
    case 1:
        append(text, "old frame: ");
        appendBits(encoding, text, oldBits, oldNames, 8);
        break;
    case 2: {
        // The 12-bit field counts 16-byte units. 0x02003005 has 3 there and the bits 0x001 and
        // 0x004, which gives "stack size=48: x19/20 x23/24 ".
        const unsigned size = ((encoding >> 12) & 0xFFF) * 16;
        if (size != 0)
            appendf(text, "stack size=%d: ", size);
        else
            append(text, "no frame, no saved registers ");
        appendBits(encoding, text, bits, registers, 9);
        break;
    }
    // DWARF is mode 3 here, but mode 4 in the x86 and arm decoders.
    case 3:
        appendf(text, "dwarf offset 0x%08X, ", encoding & 0xFFFFFF);
        break;
    case 4:
        append(text, "std frame: ");
        appendBits(encoding, text, bits, registers, 9);
        break;
    default:
        break;
    }
}

template <> void UnwindPrinter<arm>::decode(uint32_t encoding, const uint8_t *, const uint8_t *, char *text)
{
    text[0] = '\0';
    const unsigned mode = (encoding >> 24) & 0xF;
    switch (mode) {
    case 1:
    case 2: {
        static const char *const prefixes[] = {
            "std frame: ", "std frame(sp adj 4): ", "std frame(sp adj 8): ", "std frame(sp adj 12): "};
        // Bits 22 and 23 form the index, so 0x00800000 picks the third prefix, and two bits cannot
        // leave the four entries.
        append(text, prefixes[(encoding & 0x00C00000) >> 22]);
        if (encoding & 0x01)
            append(text, "r4 ");
        if (encoding & 0x02)
            append(text, "r5 ");
        if (encoding & 0x04)
            append(text, "r6 ");
        // Separates r4 to r6 from the higher registers, and is printed even when none of the first
        // group is saved.
        if (encoding & 0xF8)
            append(text, " / ");
        if (encoding & 0x08)
            append(text, "r8 ");
        if (encoding & 0x10)
            append(text, "r9 ");
        if (encoding & 0x20)
            append(text, "r10 ");
        if (encoding & 0x40)
            append(text, "r11 ");
        if (encoding & 0x80)
            append(text, "r12 ");
        if (mode == 2) {
            // Bit 11 is part of the mask, so a value with it set matches no case and ends in the
            // default.
            switch (encoding & 0xF00) {
            case 0x000:
                append(text, " / d8 ");
                break;
            case 0x100:
                append(text, " / d8,d10 ");
                break;
            case 0x200:
                append(text, " / d8,d10,d12 ");
                break;
            case 0x300:
                append(text, " / d8,d10,d12,d14 ");
                break;
            case 0x400:
                append(text, " / d12,d14 / d8,d9,d10 ");
                break;
            case 0x500:
                append(text, " / d14 / d8,d9,d10,d11,d12");
                break;
            case 0x600:
            case 0x700:
                append(text, " / d8,d9,d10,d11,d12,d13,d14 ");
                break;
            default:
                append(text, " / unknown D register usage ");
                break;
            }
        }
        break;
    }
    case 4:
        appendf(text, "dwarf offset 0x%08X, ", encoding & 0xFFFFFF);
        break;
    default:
        append(text, encoding == 0 ? "no unwind information" : "unsupported compact unwind");
        break;
    }
}
