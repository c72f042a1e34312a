#!/bin/sh
# Runs every reader's fuzz target for longer than the test suite does, all at
# once (one process each, at most as many at a time as there are cores).
#   fuzz/run-all.sh SECONDS [BUILD_DIR]      (JOBS=n: at most n at a time)
# The build folder (default build/, or BUILD_DIR) must be configured and
# built; the targets are compiled with clang first. Each target's log, its
# grown corpus (the next run goes on from it) and any crashing input stay in
# <build>/fuzz/work/<target>/.
# Exits 1 when any target found a fault, 77 when clang is missing. Paths hold
# no spaces.
set -u
here=$(cd "$(dirname "$0")" && pwd)
seconds=${1:?usage: fuzz/run-all.sh SECONDS [BUILD_DIR]}
build=${2:-${BUILD_DIR:-$here/../build}}
build=$(cd "$build" && pwd) || exit 1
specs=$(ls "$build"/fuzz/*.fuzz 2>/dev/null)
[ -n "$specs" ] || { echo "run-all.sh: no fuzz targets in $build/fuzz (configure and build first)" >&2; exit 1; }
jobs=${JOBS:-$(nproc 2>/dev/null || echo 4)}

export VEXA_FUZZ_KEEP_CORPUS=1
results=$(mktemp -d "${TMPDIR:-/tmp}/vexa-fuzz.XXXXXX") || exit 1
trap 'rm -rf "$results"' EXIT INT TERM
# The Mobipocket reader's fuzzer, which the tree builds its own way, runs as
# well.
root=$(cd "$here/.." && pwd)
{
    for spec in $specs; do
        echo "$(basename "$spec" .fuzz) $here/run-fuzzer.sh $spec $seconds $build/fuzz/work"
    done
    if [ -x "$build/bin/mobifuzzseeds" ]; then
        echo "mobifuzz $root/mobipocket/fuzz/run-fuzz.sh $root/mobipocket/fuzz $build/fuzz/work/mobifuzz $build/bin/mobifuzzseeds 1000000000 $seconds"
    fi
} | xargs -P "$jobs" -L 1 sh -c '
    results=$1 name=$2
    shift 2
    "$@" > "$results/$name.out" 2>&1
    echo $? > "$results/$name.rc"
' sh "$results"

status=0
skipped=0
for rc in "$results"/*.rc; do
    name=$(basename "$rc" .rc)
    case $(cat "$rc") in
        0) if grep -q "stopped at a known fault" "$results/$name.out"; then
               echo "$name: stopped at a known fault"; grep "known fault" "$results/$name.out" | sed 's/^/    /'
           else
               echo "$name: no fault in $seconds s"
           fi ;;
        77) echo "$name: skipped"; skipped=1 ;;
        *) echo "$name: FAULT"; sed 's/^/    /' "$results/$name.out"; status=1 ;;
    esac
done
[ $status -eq 0 ] && [ $skipped -eq 1 ] && exit 77
exit $status
