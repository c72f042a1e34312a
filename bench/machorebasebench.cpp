// rebase on a generated x86_64 dylib of about 200 MB with about a million
// rebase locations: the whole program, a plain copy of the file as its floor,
// and the opcode interpreter per location.

#include "machobenchsupport.h"
#include "multiarchrebaser.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace
{
// Overridable for quicker runs: MACHO_BENCH_POINTERS (a multiple of 100000)
// and MACHO_BENCH_FILLER_MB.
long envNumber(const char *name, long fallback)
{
    const char *value = getenv(name);
    return value && *value ? strtol(value, nullptr, 10) : fallback;
}

// An empty error means that dylib names a finished file. Each benchmark tests error before it
// touches the path.
struct Fixture {
    std::string dylib;
    std::string error;
    long pointers = 0;
};

// The dylib is built on the first call and then shared by the benchmarks, which work on copies so
// that the original keeps its first address.
const Fixture &fixture()
{
    static Fixture f = [] {
        Fixture f;
        // The integer division rounds down to whole blocks of 100000, since the table is written
        // in uses of P100000: 250000 becomes 200000. The array size and the number of table
        // entries then agree.
        f.pointers = envNumber("MACHO_BENCH_POINTERS", 1000000) / 100000 * 100000;
        const long fillerMb = envNumber("MACHO_BENCH_FILLER_MB", 190);
        const std::string clang = MachOBench::clang();
        const std::string ld64 = MachOBench::ld64();
        if (clang.empty() || ld64.empty()) {
            f.error = "clang and ld64.lld are needed to make the dylib";
            return f;
        }
        // A pointer table built by nested macros keeps the source small.
        std::string source = "int objects[" + std::to_string(f.pointers)
                             + "];\n"
                               "#define P1(i) &objects[i],\n";
        const char *levels[] = {"P10", "P100", "P1000", "P10000", "P100000"};
        const char *lower[] = {"P1", "P10", "P100", "P1000", "P10000"};
        long step = 1;
        // Each round defines a macro as ten uses of the one below it, with the offset scaled by
        // step. P10(i) becomes P1(i+0) to P1(i+9), then with step 10 P100(i) becomes P10(i+0) to
        // P10(i+90), up to P100000.
        for (int l = 0; l < 5; ++l) {
            source += std::string("#define ") + levels[l] + "(i)";
            for (int k = 0; k < 10; ++k)
                source += std::string(" ") + lower[l] + "(i+" + std::to_string(k * step) + ")";
            source += "\n";
            step *= 10;
        }
        source += "int *table[] = {";
        // One use per block: 1000000 pointers give P100000(0), P100000(100000) and so on to
        // P100000(900000). Each resulting address in the table needs a rebase location, because
        // the dylib can load anywhere.
        for (long i = 0; i < f.pointers; i += 100000)
            source += " P100000(" + std::to_string(i) + ")";
        source += " };\n";
        // The nonzero first element keeps the array out of zero-filled storage, so its megabytes
        // really take up space in the file. The shift by 20 turns megabytes into bytes.
        source += "char filler[" + std::to_string(fillerMb)
                  + " << 20] = {1};\n"
                    "int get(int i) { return *table[i] + filler[i]; }\n";
        const std::string dir = MachOBench::scratchDir();
        const std::string c = dir + "/table.c";
        const std::string o = dir + "/table.o";
        f.dylib = dir + "/table.dylib";
        // The steps are joined by ||, so the compiler runs only after the source is written and
        // the linker only after the compiler succeeded.
        if (!MachOBench::writeFile(c, source)
            || MachOBench::run({clang, "-target", "x86_64-apple-macos11", "-O1", "-c", c, "-o", o}) != 0
            || MachOBench::run({ld64, "-arch", "x86_64", "-platform_version", "macos", "11.0", "11.0", "-dylib",
                                "-undefined", "dynamic_lookup", o, "-o", f.dylib})
                   != 0)
            f.error = "could not build the dylib";
        return f;
    }();
    return f;
}

void BM_RebaseProgram(benchmark::State &state)
{
    const Fixture &f = fixture();
    if (!f.error.empty()) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    // The tool changes the file it is given, so it gets a copy, made before the timed loop and
    // reused by every iteration.
    const std::string work = MachOBench::scratchDir() + "/work.dylib";
    MachOBench::copyFile(f.dylib, work);
    bool up = true;
    for (auto _ : state) {
        // Alternate between two addresses so that every run moves the image.
        if (MachOBench::run({REBASE_TOOL, "-low_address", up ? "0x300000000" : "0x200000000", work}) != 0) {
            state.SkipWithError("rebase failed");
            return;
        }
        up = !up;
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * MachOBench::fileSize(work));
}

void BM_CopyFloor(benchmark::State &state)
{
    const Fixture &f = fixture();
    if (!f.error.empty()) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    const std::string work = MachOBench::scratchDir() + "/copy.dylib";
    for (auto _ : state) {
        if (!MachOBench::copyFile(f.dylib, work)) {
            state.SkipWithError("copy failed");
            return;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * MachOBench::fileSize(f.dylib));
}

void BM_OpcodeInterpreter(benchmark::State &state)
{
    const Fixture &f = fixture();
    if (!f.error.empty()) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    const std::string work = MachOBench::scratchDir() + "/mapped.dylib";
    MachOBench::copyFile(f.dylib, work);
    try {
        MultiArchRebaser image(work.c_str(), true);
        if (image.rebasers().empty()) {
            state.SkipWithError("no slice to move");
            return;
        }
        // The dylib is linked for x86_64 alone, so the first rebaser covers the whole image.
        AbstractRebaser &rebaser = *image.rebasers().front();
        bool up = true;
        for (auto _ : state) {
            // Two addresses take turns, as in the whole-program run, so that no iteration asks for
            // the address the image already has.
            rebaser.setBaseAddress(up ? 0x300000000ULL : 0x200000000ULL);
            up = !up;
        }
    } catch (const char *message) {
        // A thrown message is turned into a skipped benchmark, so the remaining ones still run.
        state.SkipWithError(message);
        return;
    }
    // Each move walks every location of the opcode stream once.
    state.SetItemsProcessed(int64_t(state.iterations()) * f.pointers);
}
}

// The work happens in a child process, whose time is missing from this process's CPU time, so wall
// time is reported.
BENCHMARK(BM_RebaseProgram)->Unit(benchmark::kMillisecond)->UseRealTime();
// Wall time here too, so that the floor can be set against the program's figure.
BENCHMARK(BM_CopyFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpcodeInterpreter)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
