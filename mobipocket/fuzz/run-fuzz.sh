#!/bin/sh
# Builds the book fuzzer with clang (libFuzzer, ASan, UBSan) and runs it from
# a seed corpus for a number of inputs or half a minute, whichever ends first.
#   run-fuzz.sh SOURCE_DIR WORK_DIR SEED_GENERATOR [RUNS [SECONDS]]
set -eu
src=$1
work=$2
seeds=$3
runs=${4:-20000}
seconds=${5:-30}

if ! command -v clang++ >/dev/null 2>&1; then
    echo "run-fuzz.sh: clang++ is needed for the fuzzer (package clang)" >&2
    exit 1
fi
mkdir -p "$work"
export CCACHE_DIR="$work/ccache"
launcher=
command -v ccache >/dev/null 2>&1 && launcher=-DCMAKE_CXX_COMPILER_LAUNCHER=ccache
generator=
command -v ninja >/dev/null 2>&1 && generator="-G Ninja"
if [ ! -f "$work/build/CMakeCache.txt" ]; then
    cmake -S "$src" -B "$work/build" $generator -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo $launcher >/dev/null
fi
cmake --build "$work/build" >/dev/null
rm -rf "$work/corpus"
"$seeds" "$work/corpus"
exec "$work/build/mobifuzz" -runs="$runs" -max_total_time="$seconds" -seed=1 -max_len=16384 -timeout=30 -rss_limit_mb=2048 \
    -print_final_stats=1 "$work/corpus"
