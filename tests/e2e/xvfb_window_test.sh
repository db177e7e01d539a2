#!/usr/bin/env bash
# Ebbrane on a real X server: its window "Quenlow" appears, and a click on the tide picture
# slides the tide panel out; Alt+P then slides the prediction panel out.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

start_xvfb
start_ebbrane "$1"
narrow=$(window_width "$window")
echo "window $window, $narrow pixels wide"

# The tide picture, SetHWLW, stands at 960, 2880 twips: its middle is 77, 205 pixels in.
xdotool mousemove --window "$window" 77 205 click 1
for _ in $(seq 50); do
    [ "$(window_width "$window")" -gt "$narrow" ] && break
    sleep 0.1
done
wide=$(window_width "$window")
echo "after the click, $wide pixels wide"
[ "$wide" -gt "$narrow" ]

# And from the keyboard alone: Alt+P slides the prediction panel out, wider still.
xdotool windowfocus --sync "$window"
xdotool key alt+p
for _ in $(seq 50); do
    [ "$(window_width "$window")" -gt "$wide" ] && break
    sleep 0.1
done
predicted=$(window_width "$window")
echo "after Alt+P, $predicted pixels wide"
[ "$predicted" -gt "$wide" ]
