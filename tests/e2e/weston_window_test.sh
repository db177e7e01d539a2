#!/usr/bin/env bash
# Ebbrane as a native Wayland client of Weston: its window "Quenlow" appears, Alt+T slides the
# tide panel out, and Alt+P the prediction panel, wider still.
#
# Weston's headless backend has no seat, so no key could ever reach a window there; its X11
# backend on an X server of the test's own takes xdotool's keys as a keyboard would. The program
# is given no X display: it talks to Weston alone. The sizes are Weston's own, read from its
# scene graph, which only a compositor started with --debug hands out.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

# fail WHY: on stderr, since it may be called inside a command substitution.
fail() {
    {
        echo "$1; Weston and the program wrote:"
        cat "$scratch/weston.log" "$scratch/weston.out" "$scratch/app.out" "$scratch/app.log"
    } >&2 2>/dev/null
    exit 1
}

# quenlow_view: where Weston shows Ebbrane's window, as "LEFT TOP RIGHT BOTTOM"; nothing while
# it shows none. The role and the app id tell a native Wayland window of this program.
quenlow_view() {
    { timeout 30 weston-debug scene-graph 2>/dev/null || true; } | awk '
        /role xdg_toplevel,.* top-level window '\''Quenlow'\'' of org\.example\.Ebbrane,/ { found = 1; next }
        found && /position:/ {
            sub(/.*position: \(/, ""); gsub(/\) -> \(|, |\)/, " ")
            print $1, $2, $3, $4; exit
        }'
}

# view_width VIEW: its width in pixels.
view_width() {
    local left right
    read -r left _ right _ <<<"$1"
    echo $((right - left))
}

# press_until_wider KEYS PIXELS: presses KEYS, waits for the window to grow past PIXELS and stop
# growing, and prints its view. Qt makes a window active one round trip after Weston hands it
# the keyboard, and a key that comes in between is typing, not a shortcut: so, while the window
# stays no wider, KEYS are pressed again every 10 s. A press during a slide waits for its end.
press_until_wider() {
    local deadline=$((SECONDS + 45)) pressed=$SECONDS view last="" same=0
    xdotool key "$1"
    while [ "$same" -lt 3 ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "after $1 the window never settled wider than $2 pixels"
        sleep 0.2
        view=$(quenlow_view)
        if [ -n "$view" ] && [ "$(view_width "$view")" -gt "$2" ]; then
            if [ "$view" = "$last" ]; then same=$((same + 1)); else same=1 last=$view; fi
        else
            same=0
            if [ $((SECONDS - pressed)) -ge 10 ]; then
                echo "$1 pressed again" >&2
                xdotool key "$1"
                pressed=$SECONDS
            fi
        fi
    done
    echo "$view"
}

start_xvfb
export XDG_RUNTIME_DIR=$scratch/runtime WAYLAND_DISPLAY=ebbrane-weston
mkdir -m 0700 "$XDG_RUNTIME_DIR"
# No idle time: a screen locked while a slow build starts would take the keys.
weston --backend=x11-backend.so --use-pixman --width=1024 --height=640 --no-config \
    --idle-time=0 --debug --socket="$WAYLAND_DISPLAY" --log="$scratch/weston.log" \
    >"$scratch/weston.out" 2>&1 &
started+=($!)
compositor=$(timeout 60 xdotool search --sync --class '^Weston Compositor$' | head -n 1) || true
[ -n "$compositor" ] || fail "Weston showed no output window"
# Its window on the X server takes the keys. Given them now, before the program starts: Weston
# takes a later change of X focus as the keyboard leaving the program's window.
timeout 30 xdotool windowfocus --sync "$compositor"
for _ in $(seq 300); do
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break
    sleep 0.1
done

env -u DISPLAY QT_QPA_PLATFORM=wayland "$1" >"$scratch/app.out" 2>"$scratch/app.log" &
program=$!
started+=("$program")
# Generous: a sanitized build on a busy machine takes its time to show a window.
deadline=$((SECONDS + 120))
until narrow=$(quenlow_view) && [ -n "$narrow" ]; do
    kill -0 "$program" 2>/dev/null || fail "the program ended"
    [ "$SECONDS" -lt "$deadline" ] || fail "Weston shows no window 'Quenlow'"
    sleep 0.2
done
echo "Weston shows 'Quenlow' at $narrow (left top right bottom), $(view_width "$narrow") pixels wide"

# Weston gives a newly shown window the keyboard.
tide=$(press_until_wider alt+t "$(view_width "$narrow")")
echo "after Alt+T, at $tide, $(view_width "$tide") pixels wide"
predicted=$(press_until_wider alt+p "$(view_width "$tide")")
echo "after Alt+P, at $predicted, $(view_width "$predicted") pixels wide"

# The compositor places the window, not the program; widening keeps its left edge there, so the
# column stays put and the panels slide out to the right.
read -r left top _ <<<"$narrow"
read -r tide_left tide_top _ <<<"$tide"
read -r predicted_left predicted_top _ <<<"$predicted"
if [ "$tide_left $tide_top" != "$left $top" ] || [ "$predicted_left $predicted_top" != "$left $top" ]; then
    fail "the window moved as it widened"
fi
