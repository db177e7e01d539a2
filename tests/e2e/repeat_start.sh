#!/usr/bin/env bash
# Starts PROGRAM COUNT times (100 by default), each time on an X server and session bus of its
# own, and times how long its window "Quenlow" takes to show: a line a round, then how many
# showed one, the median and the slowest. Fails if any round showed none.
set -euo pipefail
program=$(realpath "$1")
count=${2:-100}
here=$(dirname "${BASH_SOURCE[0]}")
times=$(mktemp)
trap 'rm -f "$times"' EXIT

for round in $(seq "$count"); do
    # A subshell a round: as it ends, its helpers end the program, bus and X server. Tested
    # by ||, it runs without set -e, hence the explicit exit.
    (
        source "$here/xvfb.sh"
        start_xvfb || exit
        began=$EPOCHREALTIME
        if start_ebbrane "$program"; then
            took=$(awk -v a="$began" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f", b - a }')
            echo "$took" >>"$times"
            echo "round $round: window in $took s"
        else
            echo "round $round: no window"
        fi
    ) || echo "round $round: failed"
done

shown=$(wc -l <"$times")
echo "shown $shown of $count"
[ "$shown" -gt 0 ] && sort -n "$times" | awk '{ t[NR] = $1 }
    END { printf "median %.2f s, slowest %.2f s\n", (t[int((NR + 1) / 2)] + t[int(NR / 2) + 1]) / 2, t[NR] }'
[ "$shown" -eq "$count" ]
