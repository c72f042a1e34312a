#!/bin/sh
# Builds one reader's libFuzzer target with clang and runs it for a bounded
# time from the seeds the repository keeps.
#   run-fuzzer.sh <target.fuzz> <seconds> <work folder> [libFuzzer options...]
# The .fuzz file (written by fuzz/CMakeLists.txt) names the harness, the
# reader's sources, their include paths and definitions, and the libraries.
# Exits 77 (skipped) when clang or its fuzzer runtime is missing, or when the
# .fuzz file says why this build cannot run it (a skip line).
set -u
spec=$1 seconds=$2 workroot=$3
shift 3
# Further libFuzzer options (no spaces inside one).
extra="$*"
here=$(cd "$(dirname "$0")" && pwd)

name=$(sed -n 's/^name //p' "$spec")
skip=$(sed -n 's/^skip //p' "$spec")
[ -z "$skip" ] || { echo "$name is not fuzzed in this build: $skip"; exit 77; }
clangxx=
for c in clang++ clang++-20 clang++-19 clang++-18 clang++-17 clang++-16 clang++-15 clang++-14; do
    if command -v "$c" >/dev/null 2>&1; then clangxx=$c; break; fi
done
[ -n "$clangxx" ] || { echo "clang++ is not installed: $name is not fuzzed"; exit 77; }

work="$workroot/$name"
mkdir -p "$work/obj" || exit 1
flags="-fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
if [ ! -f "$workroot/probe-ok" ]; then
    printf '#include <stddef.h>\n#include <stdint.h>\nextern "C" int LLVMFuzzerTestOneInput(const uint8_t *, size_t) { return 0; }\n' > "$work/probe.cpp"
    if ! "$clangxx" $flags "$work/probe.cpp" -o "$work/probe" 2> "$work/probe.log"; then
        cat "$work/probe.log"
        echo "clang's fuzzer runtime is missing (libclang-rt-dev): $name is not fuzzed"
        exit 77
    fi
    : > "$workroot/probe-ok"
fi

launcher=
command -v ccache >/dev/null 2>&1 && launcher=ccache
# The build tree's sources and definitions, one argument each (a definition
# may hold quotes and spaces).
set --
while IFS= read -r line; do
    key=${line%% *} value=${line#* }
    [ -n "$value" ] && [ "$value" != "$key" ] || continue
    case "$key" in
        include) set -- "$@" "-I$value" ;;
        define) set -- "$@" "-D$value" ;;
    esac
done < "$spec"

# The harness and the reader's sources with coverage and the sanitizers; the
# fuzzer's libFuzzer flags apply to them only. Two checks are left out: the
# vptr check needs the type information of classes the uninstrumented
# libraries define, and the object-size check takes Qt's shared empty
# containers (smaller than a node, never written) for faults; AddressSanitizer
# still catches every access outside an object.
objects=
pids=
n=0
for src in $(sed -n 's/^source //p' "$spec"); do
    n=$((n + 1))
    obj="$work/obj/$n-$(basename "$src").o"
    objects="$objects $obj"
    $launcher "$clangxx" -std=c++17 -g -O1 -fPIC $flags -fno-sanitize=vptr,object-size -w "$@" -c "$src" -o "$obj" \
        > "$obj.log" 2>&1 &
    pids="$pids $!"
done
failed=0
for p in $pids; do wait "$p" || failed=1; done
if [ $failed -ne 0 ]; then
    cat "$work"/obj/*.log
    exit 1
fi
libs=$(sed -n 's/^lib //p' "$spec")
libdir=$(sed -n 's/^libdir //p' "$spec")
# The libraries those libraries need are searched as well: a harness names
# only the few it calls.
if ! "$clangxx" $flags $objects -Wl,--copy-dt-needed-entries $libs "-Wl,-rpath,$libdir" -o "$work/$name" \
        > "$work/link.log" 2>&1; then
    cat "$work/link.log"
    exit 1
fi

dicts=$(sed -n 's/^dict //p' "$spec")
if [ -n "$dicts" ]; then
    cat $dicts > "$work/fuzz.dict"
    extra="-dict=$work/fuzz.dict $extra"
fi

# The suite starts from the seeds alone; longer runs (VEXA_FUZZ_KEEP_CORPUS=1,
# as run-all.sh sets) go on from the corpus the last run grew.
[ "${VEXA_FUZZ_KEEP_CORPUS:-0}" = 1 ] || rm -rf "$work/corpus"
rm -rf "$work/artifacts"
mkdir -p "$work/corpus" "$work/artifacts"
cp "$(sed -n 's/^seeds //p' "$spec")"/* "$work/corpus/" 2>/dev/null

# Leaks are not searched for: the readers' process-wide registries live until
# exit by design. Memory that grows without bound is caught by -rss_limit_mb
# and -malloc_limit_mb.
# The slow unwinder walks through the libraries built without frame pointers,
# so that a report names the reader's function under Qt's allocation.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=0:detect_odr_violation=0:allocator_may_return_null=0:fast_unwind_on_malloc=0
export UBSAN_OPTIONS=print_stacktrace=1
maxlen=$(sed -n 's/^maxlen //p' "$spec")
if "$here/../cmake/run-test.sh" "$work/$name" -max_total_time="$seconds" -max_len="${maxlen:-4096}" -timeout=10 \
        -rss_limit_mb=2048 -malloc_limit_mb=1024 -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
        $extra "$work/corpus" > "$work/fuzz.log" 2>&1; then
    tail -n 8 "$work/fuzz.log"
    exit 0
fi
tail -n 60 "$work/fuzz.log"
# A fault being mended elsewhere (named where the target is registered).
flat=$(tr '\n' ' ' < "$work/fuzz.log")
known=$(sed -n 's/^known //p' "$spec")
if [ -n "$known" ]; then
    while IFS= read -r pattern; do
        if printf '%s' "$flat" | grep -Eq -- "$pattern"; then
            echo "=== $name stopped at a known fault (/$pattern/), mended on another branch: not counted"
            exit 0
        fi
    done <<EOF_KNOWN
$known
EOF_KNOWN
fi
for crash in "$work"/artifacts/*; do
    [ -f "$crash" ] || continue
    echo "=== input $crash"
    od -A x -t x1z "$crash" | head -n 40
done
exit 1
