#!/usr/bin/env bash
# The project's one entry point for setting up, building, testing and running.
#   ./dev.sh test         install what is missing, build, run every test
#   ./dev.sh run [FILE]   install what is missing, build, start the main program
#   ./dev.sh bench        install what is missing, build, run the benchmarks
#   ./dev.sh build        install what is missing and build
#   ./dev.sh format       apply .clang-format to every C++ file git tracks
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cd "$here"
build_dir=${BUILD_DIR:-"$here/build"}
jobs=${JOBS:-$(nproc)}
# Several checkouts of the project share one compiler cache: paths below the
# checkout are hashed relative to it, and the build folder is left out of the
# hash (it goes into the hash of every build with debug information).
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-"$here"}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}

say() { printf 'dev.sh: %s\n' "$*" >&2; }

install_packages() {
    local missing=() pkg
    while read -r pkg; do
        pkg=${pkg%%#*}
        pkg=${pkg//[[:space:]]/}
        [ -n "$pkg" ] || continue
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done < "$here/packages.txt"
    [ ${#missing[@]} -eq 0 ] && return 0
    say "installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

configure_and_build() {
    local generator=()
    command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
    if [ ! -f "$build_dir/CMakeCache.txt" ]; then
        cmake -S "$here" -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" ${CMAKE_ARGS:-}
    fi
    cmake --build "$build_dir" -j "$jobs"
}

main_program() {
    # The most complete program the project has so far; see the README.
    local candidates=("$build_dir/bin/zazod" "$build_dir/bin/mensura-convert")
    local c
    for c in "${candidates[@]}"; do
        [ -x "$c" ] && { printf '%s\n' "$c"; return 0; }
    done
    return 1
}

cmd=${1:-test}
[ $# -gt 0 ] && shift
case "$cmd" in
    test)
        install_packages
        configure_and_build
        cd "$build_dir"
        ctest --output-on-failure -j "$jobs" "$@"
        ;;
    build)
        install_packages
        configure_and_build
        ;;
    bench)
        install_packages
        configure_and_build
        found=0
        for b in "$build_dir"/bench/*_bench; do
            [ -x "$b" ] || continue
            found=1
            say "running $(basename "$b")"
            "$b" "$@"
        done
        [ $found -eq 1 ] || { say "no benchmarks were built"; exit 1; }
        ;;
    format)
        command -v clang-format-19 >/dev/null 2>&1 || install_packages
        # Fixtures (test data, fuzz seeds) keep their bytes.
        git ls-files -z -- '*.cpp' '*.h' ':!:*/data/*' ':!:*/seeds/*' ':!:*/corpus/*' | xargs -0 -r -n 50 -P "$jobs" clang-format-19 -i --style=file
        ;;
    run)
        install_packages
        configure_and_build
        if ! prog=$(main_program); then
            say "no program has been built yet; see the README"
            exit 1
        fi
        say "starting $prog"
        exec "$prog" "$@"
        ;;
    *)
        say "unknown command '$cmd' (test, run, bench, build, format)"
        exit 2
        ;;
esac
