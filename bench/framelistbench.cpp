// framelist on a generated dylib of about 100k functions, next to writing the
// same amount of text to the null device.

#include "machobenchsupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace
{
// Generates C sources, compiles and links them into a dylib, and times the tool that lists it
// against plain writes to the null device. The fixture is prepared once, before either timed loop,
// and shared by both benchmarks. A non-empty error marks it unusable, and each benchmark then
// skips itself with that text. The listing size measured during preparation sets both the byte
// rates and the amount the floor writes.
struct Fixture {
    std::string dylib;
    std::string error;
    long long listingSize = 0;
};

const Fixture &fixture()
{
    static Fixture f = [] {
        Fixture f;
        const char *count = getenv("MACHO_BENCH_FUNCTIONS");
        // An unset or empty variable gives 100000 functions.
        const long functions = count && *count ? strtol(count, nullptr, 10) : 100000;
        const std::string clang = MachOBench::clang();
        const std::string ld64 = MachOBench::ld64();
        if (clang.empty() || ld64.empty()) {
            f.error = "clang and ld64.lld are needed to make the dylib";
            return f;
        }
        // Several sources compiled side by side keep the start-up short.
        const std::string dir = MachOBench::scratchDir();
        const int parts = 8;
        std::vector<std::string> objects;
        std::vector<pid_t> compilers;
        for (int p = 0; p < parts; ++p) {
            std::string source = "extern int ext(int);\n";
            // Deals the numbers out in turn: part 0 gets 0, 8, 16 and so on, so each function
            // lands in exactly one source and the names do not clash at link time. As 8 is no
            // multiple of 3, every part mixes the three shapes below.
            for (long i = p; i < functions; i += parts) {
                const std::string n = std::to_string(i);
                switch (i % 3) {
                case 0:
                    source += "int f" + n + "(int x) { return ext(x) + " + n + "; }\n";
                    break;
                case 1:
                    source += "int f" + n + "(int x) { return x * " + n + " + 1; }\n";
                    break;
                default:
                    // Here a is still needed after the second call, so it has to be kept across
                    // it, unlike in the other two shapes.
                    source += "int f" + n + "(int x) { int a = ext(x); return a * ext(a) + " + n + "; }\n";
                    break;
                }
            }
            const std::string c = dir + "/part" + std::to_string(p) + ".c";
            objects.push_back(dir + "/part" + std::to_string(p) + ".o");
            if (!MachOBench::writeFile(c, source)) {
                f.error = "could not write the sources";
                return f;
            }
            const pid_t pid = fork();
            if (pid == 0) {
                execlp(clang.c_str(), clang.c_str(), "-target", "x86_64-apple-macos11", "-O1", "-c", c.c_str(), "-o",
                       objects.back().c_str(), (char *)nullptr);
                // Reached only if execlp fails. The child must end here, or it would go on with
                // the loop and start compilers itself; 127 makes the wait below count it as
                // failed.
                _exit(127);
            }
            compilers.push_back(pid);
        }
        bool ok = true;
        for (pid_t pid : compilers) {
            int status = 0;
            // ok stands last so that waitpid still runs after an earlier failure and the remaining
            // compilers are reaped.
            ok = waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 && ok;
        }
        f.dylib = dir + "/many.dylib";
        // ext is defined in none of the sources; dynamic_lookup lets the link succeed with it
        // unresolved.
        std::vector<std::string> link{ld64,   "-arch",  "x86_64",     "-platform_version", "macos", "11.0",
                                      "11.0", "-dylib", "-undefined", "dynamic_lookup",    "-o",    f.dylib};
        link.insert(link.end(), objects.begin(), objects.end());
        if (!ok || MachOBench::run(link) != 0) {
            f.error = "could not build the dylib";
            return f;
        }
        // This run goes to a file only to learn how many bytes the listing has; the timed runs
        // discard their output.
        const std::string listing = dir + "/listing.txt";
        if (MachOBench::run({FRAMELIST_TOOL, f.dylib}, listing) != 0) {
            f.error = "framelist failed";
            return f;
        }
        f.listingSize = MachOBench::fileSize(listing);
        return f;
    }();
    return f;
}

void BM_Framelist(benchmark::State &state)
{
    const Fixture &f = fixture();
    if (!f.error.empty()) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    for (auto _ : state) {
        if (MachOBench::run({FRAMELIST_TOOL, f.dylib}, "/dev/null") != 0) {
            state.SkipWithError("framelist failed");
            return;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * f.listingSize);
}

void BM_NullDeviceFloor(benchmark::State &state)
{
    const Fixture &f = fixture();
    if (!f.error.empty()) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    FILE *null = fopen("/dev/null", "w");
    if (!null) {
        state.SkipWithError("cannot open the null device");
        return;
    }
    const std::string line =
        "\t\t\t[  0] funcOffset=0x000004F0, encoding[  0]=0x01000000 (rbp frame, no saved registers"
        "                           ) _f123456\n";
    for (auto _ : state) {
        // Advances by whole lines, so it may pass the listing size by less than one line.
        for (long long written = 0; written < f.listingSize; written += (long long)line.size())
            fputs(line.c_str(), null);
        // Pushes out what stdio still buffers, so each pass pays for its own writes.
        fflush(null);
    }
    fclose(null);
    state.SetBytesProcessed(int64_t(state.iterations()) * f.listingSize);
}
}

// Wall time is used because the tool works in a child process, whose CPU time is not charged to
// this one.
BENCHMARK(BM_Framelist)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NullDeviceFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
