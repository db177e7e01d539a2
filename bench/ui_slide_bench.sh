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

source "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/xvfb.sh"
start_xvfb

openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
started+=($!)
"$program" "$rounds" "$shots" &
started+=($!)
wait "${started[-1]}"
