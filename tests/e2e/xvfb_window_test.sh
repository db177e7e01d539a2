#!/usr/bin/env bash
# Ebbrane on a real X server: its window "Quenlow" appears, and a click on the tide picture
# slides the tide panel out.
set -euo pipefail
program=$1

scratch=$(mktemp -d)
xserver=""
app=""
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    [ -n "$xserver" ] && kill "$xserver" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xserver=$!
for _ in $(seq 50); do
    [ -s "$scratch/display" ] && break
    sleep 0.1
done
export DISPLAY=":$(cat "$scratch/display")" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$scratch

"$program" 2>"$scratch/app.log" &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quenlow$' | head -n 1)
width() { xdotool getwindowgeometry --shell "$window" | sed -n 's/^WIDTH=//p'; }
narrow=$(width)
echo "window $window, $narrow pixels wide"

# The tide picture, SetHWLW, stands at 960, 2880 twips: its middle is 77, 205 pixels in.
xdotool mousemove --window "$window" 77 205 click 1
for _ in $(seq 50); do
    [ "$(width)" -gt "$narrow" ] && break
    sleep 0.1
done
wide=$(width)
echo "after the click, $wide pixels wide"
[ "$wide" -gt "$narrow" ]
