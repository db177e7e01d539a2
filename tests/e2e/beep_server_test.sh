#!/usr/bin/env bash
# The low-water alarm through a sound server that comes and goes, with the real window:
#   late     no server when the window opens, one started mid-alarm: the bell is heard
#            within 5 s of the server answering;
#   restart  the server killed mid-alarm and a new one started: the bell is heard again
#            within 5 s of the new one answering;
#   hung     the server frozen mid-alarm: the window's clock goes on, at least 4 new times
#            in 5 s, and the window still closes.
# Each ends with the window closed cleanly and the cost of its beeps on the window's thread.
set -euo pipefail
probe=$1
scenario=$2
source "$(dirname "${BASH_SOURCE[0]}")/pulse.sh"

# heard NAME [MS]: the recording NAME holds a bell, begun within MS of the server answering.
heard() {
    local found first
    found=$(bells "$1")
    first=$(echo "$found" | awk '{print $2}')
    echo "$1: peak ${found%% *}, bells at ms after the server answered:" \
        "$(echo "$found" | awk -v a="$answered" '{for (i = 2; i <= NF; ++i) printf " %d", $i - a}')"
    echo "$1: beeps asked at ms after the server answered:" \
        "$(awk -v a="$answered" -v to="$recording_ended" '$1 == "beep" && $2 >= a && $2 <= to {printf " %d", $2 - a}' "$scratch/probe.out")"
    [ -n "$first" ] && [ "$((first - answered))" -le "${2:-1000000000}" ]
}

case $scenario in
late)
    start_probe "$probe"
    wait_beeps 3 # rung without a server for a while
    start_pulse
    record late 8
    heard late 5000
    ;;
restart)
    start_pulse
    start_probe "$probe"
    record before 4
    heard before
    kill_pulse KILL
    echo "server killed; $(($(now_ms) - answered)) ms after the first answered"
    sleep 3 # the alarm goes on without a server
    start_pulse
    record after 8
    heard after 5000
    ;;
hung)
    start_pulse
    start_probe "$probe"
    record before 4
    heard before
    kill -STOP "$server"
    frozen=$(now_ms)
    sleep 6
    shown=$(awk -v from="$frozen" '$1 == "clock" && $2 >= from && $2 < from + 5000' "$scratch/probe.out" | wc -l)
    echo "clock shown $shown new times in the 5 s after the server froze"
    if [ "$shown" -lt 4 ]; then
        cat "$scratch/probe.out"
        exit 1
    fi
    ;;
*)
    echo "no such scenario: $scenario"
    exit 2
    ;;
esac
close_probe
if grep -v -e 'XDG_RUNTIME_DIR' "$scratch/probe.err" | grep -q .; then
    echo "the window wrote:"
    cat "$scratch/probe.err"
    exit 1
fi
