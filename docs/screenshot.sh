#!/usr/bin/env bash
# Makes docs/zazod.png, the README's picture of the editor: the built
# zazod on a virtual X server of its own, a C++ source of the project open
# and highlighted, the view split side by side (View > Split View > Split
# Vertical, Ctrl+Shift+L), the window 1280x800.
#   docs/screenshot.sh [OUTPUT.png]
#   BUILD_DIR=/elsewhere/build docs/screenshot.sh
# Needs xvfb-run, dbus-run-session, xdotool and ImageMagick's import
# (packages.txt installs them). Not part of ./dev.sh test.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${BUILD_DIR:-"$here/build"}
out=${1:-"$here/docs/zazod.png"}
file=${SCREENSHOT_FILE:-"$here/mensura/converter.cpp"}
# The line the cursor goes to; the view scrolls to show it.
line=${SCREENSHOT_LINE:-100}
zazod="$build_dir/bin/zazod"

say() { printf 'screenshot.sh: %s\n' "$*" >&2; }

[ -x "$zazod" ] || { say "no $zazod; build first (./dev.sh build)"; exit 1; }
[ -f "$file" ] || { say "no $file to show"; exit 1; }
for tool in xvfb-run dbus-run-session xdotool import; do
    command -v "$tool" >/dev/null 2>&1 || { say "$tool is missing; see packages.txt"; exit 1; }
done

# A home of its own, so that no setting, session or font of the machine
# shows in the picture, and nothing is left behind.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/config" "$scratch/data" "$scratch/cache" "$scratch/runtime"
chmod 700 "$scratch/runtime"
# No tip of the day over the text.
printf '[TipOfDay]\nRunOnStart=false\n' > "$scratch/config/zazodrc"

# Runs inside the virtual X server and the private session bus.
inner=$(cat <<'EOF'
set -euo pipefail
"$ZAZOD" --line "$SHOT_LINE" "$SHOT_FILE" >"$SCRATCH/zazod.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT
window=
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --pid "$pid" --name 'Zazod' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.2
done
if [ -z "$window" ]; then
    echo "screenshot.sh: no zazod window came up" >&2
    cat "$SCRATCH/zazod.log" >&2
    exit 1
fi
xdotool windowmove "$window" 0 0 windowsize "$window" 1280 800
sleep 1
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers ctrl+shift+l
# Time to lay out both panes and paint the highlighted text.
sleep 2
import -window root -crop 1280x800+0+0 +repage -strip "$SHOT_OUT"
EOF
)

ZAZOD=$zazod SHOT_FILE=$file SHOT_LINE=$line SHOT_OUT=$out SCRATCH=$scratch \
HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime" \
LANG=C.UTF-8 LANGUAGE='' LC_ALL='' \
    xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" \
    dbus-run-session -- bash -c "$inner"
say "wrote $out ($(stat -c %s "$out") bytes)"
