#!/usr/bin/env bash
# Ebbrane on a real X server: its window "Quenlow" appears, and a click on the tide picture
# slides the tide panel out; Alt+P then slides the prediction panel out.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

# wider_than PIXELS: waits a while for the window to grow past PIXELS and prints its width.
wider_than() {
    local _
    for _ in $(seq 50); do
        [ "$(window_width "$window")" -gt "$1" ] && break
        sleep 0.1
    done
    window_width "$window"
}

start_xvfb
start_ebbrane "$1"
narrow=$(window_width "$window")
echo "window $window, $narrow pixels wide"

# The tide picture, SetHWLW, stands at 960, 2880 twips: its middle is 77, 205 pixels in.
xdotool mousemove --window "$window" 77 205 click 1
wide=$(wider_than "$narrow")
echo "after the click, $wide pixels wide"
[ "$wide" -gt "$narrow" ]

# And from the keyboard alone: Alt+P slides the prediction panel out, wider still.
xdotool windowfocus --sync "$window"
xdotool key alt+p
predicted=$(wider_than "$wide")
echo "after Alt+P, $predicted pixels wide"
[ "$predicted" -gt "$wide" ]
