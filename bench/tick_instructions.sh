#!/usr/bin/env bash
# Counts the instructions of one tick of the main window, the same picture and a new one, under
# valgrind's callgrind: a count that holds on a busy machine, where times wander. Two runs of
# each, of different lengths on one window, and their difference per tick: the window's first
# tick, which works out the port's curve, is left out.
#
# bench/tick_instructions.sh BUILD_DIR [SHORT LONG]
set -euo pipefail
build=${1:?usage: tick_instructions.sh BUILD_DIR [SHORT LONG]}
short=${2:-50}
long=${3:-250}
program="$build/bench/ui_bench"
[ -x "$program" ] || { echo "no $program: build the ui_bench target" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 2; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# instructions BENCHMARK TICKS: what the ticks of one run count, all together.
instructions() {
    EBBRANE_BENCH_TICKS=$2 valgrind --tool=callgrind --toggle-collect='*PredictingWindow::tick*' \
        --callgrind-out-file="$scratch/out" "$program" --benchmark_filter="^$1/" >/dev/null 2>&1
    sed -n 's/^totals: *\([0-9]*\).*/\1/p' "$scratch/out"
}

for bench in BM_TickSamePicture BM_TickNewPicture; do
    few=$(instructions "$bench" "$short")
    many=$(instructions "$bench" "$long")
    echo "$bench: $(((many - few) / (long - short))) instructions a tick"
done
