#!/bin/sh
# Builds the bounded XML reader's fuzzer with clang (libFuzzer, ASan, UBSan)
# and runs it from the seeds in SOURCE_DIR/corpus for SECONDS (default 10).
#   run-fuzz.sh SOURCE_DIR WORK_DIR [SECONDS]
# Exits 77 (skipped) when clang or its fuzzer runtime is missing.
set -eu
src=$1
work=$2
seconds=${3:-10}

if ! command -v clang++ >/dev/null 2>&1; then
    echo "clang++ is not installed: vxmlfuzz is not fuzzed"
    exit 77
fi
mkdir -p "$work"
printf '#include <stddef.h>\n#include <stdint.h>\nextern "C" int LLVMFuzzerTestOneInput(const uint8_t *, size_t) { return 0; }\n' > "$work/probe.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$work/probe.cpp" -o "$work/probe" 2> "$work/probe.log"; then
    cat "$work/probe.log"
    echo "clang's fuzzer runtime is missing (libclang-rt-dev): vxmlfuzz is not fuzzed"
    exit 77
fi
export CCACHE_DIR="$work/ccache"
launcher=
command -v ccache >/dev/null 2>&1 && launcher=-DCMAKE_CXX_COMPILER_LAUNCHER=ccache
generator=
command -v ninja >/dev/null 2>&1 && generator="-G Ninja"
if [ ! -f "$work/build/CMakeCache.txt" ]; then
    cmake -S "$src" -B "$work/build" $generator -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo $launcher >/dev/null
fi
cmake --build "$work/build" >/dev/null
# libFuzzer adds what it finds to its first corpus folder: a copy, never the
# seeds the repository keeps.
rm -rf "$work/corpus"
cp -r "$src/corpus" "$work/corpus"
cd "$work"
exec "$work/build/vxmlfuzz" -max_total_time="$seconds" -seed=1 -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$work/corpus"
