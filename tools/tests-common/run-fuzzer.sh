#!/bin/sh
# Builds a libFuzzer target of one Mach-O tool with clang and runs it for a
# bounded time on seeds made by clang and ld64.lld, and those that the program
# FUZZ_SEED_WRITER (when set) writes into the folder it is given.
#   run-fuzzer.sh <name> <seconds> <main-function-name> <sources...>
# Exits 77 (skipped) when clang or its fuzzer runtime is missing.
set -u
name=$1 seconds=$2 mainname=$3
shift 3

clangxx=
for c in clang++ clang++-20 clang++-19 clang++-18 clang++-17 clang++-16 clang++-15 clang++-14; do
    if command -v "$c" >/dev/null 2>&1; then clangxx=$c; break; fi
done
[ -n "$clangxx" ] || { echo "clang++ is not installed: $name is not fuzzed"; exit 77; }
clang=$(echo "$clangxx" | sed 's/clang++/clang/')
ld64=
for l in ld64.lld ld64.lld-20 ld64.lld-19 ld64.lld-18 ld64.lld-17 ld64.lld-16 ld64.lld-15 ld64.lld-14; do
    if command -v "$l" >/dev/null 2>&1; then ld64=$l; break; fi
done

sources=
for s in "$@"; do
    case "$s" in /*) sources="$sources $s" ;; *) sources="$sources $(pwd)/$s" ;; esac
done
set -- $sources

work=$(mktemp -d "${TMPDIR:-/tmp}/$name.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT INT TERM
cd "$work" || exit 1

includes=
for s in "$@"; do
    d=$(dirname "$s")
    case " $includes " in *" -I$d "*) ;; *) includes="$includes -I$d" ;; esac
done
printf '#include <stddef.h>\n#include <stdint.h>\nextern "C" int LLVMFuzzerTestOneInput(const uint8_t *, size_t) { return 0; }\n' > probe.cpp
if ! "$clangxx" -fsanitize=fuzzer,address,undefined probe.cpp -o probe 2> probe.log; then
    cat probe.log
    echo "clang's fuzzer runtime is missing (libclang-rt-dev): $name is not fuzzed"
    exit 77
fi
# The tool's own main becomes an ordinary function the target calls.
if ! "$clangxx" -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
        "-Dmain=$mainname" $includes "$@" -o "$name" 2> build.log; then
    cat build.log
    exit 1
fi

# Seeds: objects of the four architectures, and linked images when the linker is there.
mkdir corpus
printf 'extern int ext(int);\nint *p[4];\nint f(int x) { return ext(x) + 1; }\nint g(int x) { int a[40]; a[x & 31] = x; return ext(a[3]); }\nint main(void) { return f(2); }\n' > seed.c
n=0
for t in x86_64-apple-macos11 arm64-apple-macos11 i386-apple-macos10.13 armv7k-apple-watchos5; do
    n=$((n + 1))
    "$clang" -target "$t" -O1 -c seed.c -o "corpus/seed$n.o" 2>/dev/null
done
if [ -n "$ld64" ]; then
    for a in x86_64 arm64; do
        "$clang" -target "$a-apple-macos11" -O1 -c seed.c -o "seed-$a.o" 2>/dev/null &&
            "$ld64" -arch "$a" -platform_version macos 11.0 11.0 -dylib -undefined dynamic_lookup "seed-$a.o" \
                -o "corpus/seed-$a.dylib" 2>/dev/null
    done
fi

# Crafted inputs of the tool's own, when it has a writer of them.
if [ -n "${FUZZ_SEED_WRITER:-}" ]; then
    "$FUZZ_SEED_WRITER" "$work/corpus" || { echo "$FUZZ_SEED_WRITER failed"; exit 1; }
fi

# Diagnostics of the tool on standard error are muted; a failure is replayed
# with them so that the sanitizer's report shows.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
if "./$name" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=1024 -close_fd_mask=2 \
        -print_final_stats=1 corpus > fuzz.log 2>&1; then
    tail -n 12 fuzz.log
    exit 0
fi
tail -n 30 fuzz.log
for crash in crash-* leak-* timeout-* oom-*; do
    [ -f "$crash" ] || continue
    echo "=== replaying $crash"
    od -A x -t x1z "$crash" | head -n 40
    "./$name" "$crash" 2>&1 | tail -n 60
done
exit 1
