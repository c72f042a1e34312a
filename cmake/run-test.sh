#!/bin/sh
# Runs one test program headless, in an XDG environment of its own, so that no
# test reads or writes the user's files. With --dbus it gets a session bus too.
set -u
dbus=0
if [ "${1:-}" = "--dbus" ]; then dbus=1; shift; fi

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

if [ $dbus -eq 1 ]; then
    dbus-run-session -- "$@"
else
    "$@"
fi
