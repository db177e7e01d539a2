#!/usr/bin/env bash
# Times the panels' slides on an X server of its own under openbox, as a sailor's desktop
# would show them. Figures only, never a pass or a fail.
#
# bench/ui_slide_bench.sh BUILD_DIR [ROUNDS] [SHOTS_DIR]
# Needs xvfb and openbox; the program waits for openbox. With SHOTS_DIR, pictures of the
# screen mid-slide and after each slide.
set -euo pipefail
build=${1:?usage: ui_slide_bench.sh BUILD_DIR [ROUNDS] [SHOTS_DIR]}
rounds=${2:-3}
shots=${3:-}
program="$build/bench/ui_slide_bench"
[ -x "$program" ] || { echo "no $program: build the ui_slide_bench target" >&2; exit 2; }
[ -z "$shots" ] || mkdir -p "$shots"

scratch=$(mktemp -d)
started=()
stop_started() {
    local pid
    for pid in "${started[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${started[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$scratch"
}
trap stop_started EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
started+=($!)
for _ in $(seq 100); do
    [ -s "$scratch/display" ] && break
    sleep 0.1
done
[ -s "$scratch/display" ] || { cat "$scratch/xvfb.log" >&2; exit 2; }
export DISPLAY=":$(cat "$scratch/display")" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$scratch

openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
started+=($!)
"$program" "$rounds" "$shots" &
started+=($!)
wait "${started[-1]}"
