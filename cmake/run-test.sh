#!/bin/sh
# Runs one test program headless, in an XDG environment of its own, so that no
# test reads or writes the user's files. With --dbus it gets a session bus too.
# With --xvfb it runs on a virtual X server of its own with the xcb platform,
# for what the offscreen platform lacks (the selection clipboard); where no
# such server can start it runs offscreen like the others.
set -u
dbus=0
xvfb=0
while [ $# -gt 0 ]; do
    case "$1" in
        --dbus) dbus=1; shift ;;
        --xvfb) xvfb=1; shift ;;
        *) break ;;
    esac
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/vexa-test.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT INT TERM
mkdir -p "$tmp/config" "$tmp/data" "$tmp/cache" "$tmp/runtime" "$tmp/home" "$tmp/tmp"
chmod 700 "$tmp/runtime"
export HOME="$tmp/home"
export XDG_CONFIG_HOME="$tmp/config"
export XDG_DATA_HOME="$tmp/data"
export XDG_CACHE_HOME="$tmp/cache"
export XDG_RUNTIME_DIR="$tmp/runtime"
export XDG_CONFIG_DIRS="$tmp/etc-xdg"
export TMPDIR="$tmp/tmp"
export QT_QPA_PLATFORM=offscreen
export LC_ALL=C.UTF-8
unset DBUS_SESSION_BUS_ADDRESS

run() {
    if [ $dbus -eq 1 ]; then
        dbus-run-session -- "$@"
    else
        "$@"
    fi
}

if [ $xvfb -eq 1 ] && command -v xvfb-run >/dev/null 2>&1 && command -v xauth >/dev/null 2>&1; then
    # The marker tells a test that ran (whatever its result) from a server
    # that never started.
    started="$tmp/x-started"
    run xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
        sh -c ': > "$0"; QT_QPA_PLATFORM=xcb exec "$@"' "$started" "$@"
    status=$?
    [ -e "$started" ] && exit $status
    echo "run-test.sh: no virtual X server could start; running offscreen" >&2
fi
run "$@"
