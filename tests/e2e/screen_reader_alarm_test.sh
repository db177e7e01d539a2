#!/usr/bin/env bash
# The "!" as a screen reader hears it, through a real accessibility bus: heard once as it
# comes to stand for the depth at the ETA and not again while it stays, and never for the "!"
# that stands before any tide while no draught is given (no alarm is raised without one). Orca speaks an object of role notification that
# starts showing, and passes over a label that does: the notifications are what is counted.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
program=$1
heard=$scratch/heard
t=$'\t'
# Each line heard: type, role, name, path, detail1.
notification="^object:state-changed:showing${t}notification${t}.*${t}1$"
named="^object:property-change:accessible-name${t}label${t}"
today="${named}[0-9]+ [A-Z][a-z]+ [0-9]{4}${t}"
warning_shown="^object:state-changed:showing${t}push button${t}Alarm: press to acknowledge${t}[^${t}]*${t}1$"
warning_gone="^object:state-changed:showing${t}push button${t}Alarm: press to acknowledge${t}[^${t}]*${t}0$"
focused() { echo "^object:state-changed:focused${t}text${t}$1${t}[^${t}]*${t}1$"; }

fail() {
    echo "FAIL: $1"
    echo "--- heard:" && cat "$heard"
    echo "--- the program wrote:" && cat "$scratch/app.out" "$scratch/app.log"
    exit 1
}
# count PATTERN [FROM]: the lines heard that match, from line FROM on.
count() { tail -n +"${2:-1}" "$heard" | grep -cE "$1" || true; }
next_line() { echo $(($(wc -l <"$heard") + 1)); }
# await N PATTERN [FROM]: waits, two minutes at most, for N lines that match.
await() {
    local _
    for _ in $(seq 1200); do
        [ "$(count "$2" "${3:-1}")" -ge "$1" ] && return 0
        sleep 0.1
    done
    fail "never heard $1 of /$2/ from line ${3:-1}"
}
# keys KEYS PATTERN: presses the keys and waits for what they bring.
keys() {
    local from
    from=$(next_line)
    xdotool key "$1"
    await 1 "$2" "$from"
}

start_xvfb
# The desktop's accessibility bus, which a screen reader finds through the session bus.
/usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 >"$scratch/launcher.log" 2>&1 &
started+=($!)
a11y_bus() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1
}
for _ in $(seq 1200); do
    a11y_bus && break
    sleep 0.1
done
a11y_bus || { cat "$scratch/launcher.log" && exit 1; }
touch "$heard"
/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/screen_reader_listen.py" "$heard" \
    2>"$scratch/listen.log" &
started+=($!)
await 1 '^READY$'

# The program on the real clock, in UT and afresh: high water and the ETA two hours on, low
# water 6h15 after high water, all within the ten hours of the curve whatever the hour.
now=$(date -u +%s)
eta=$(date -u -d "@$((now + 7200))" +%H%M)
low_water=$(date -u -d "@$((now + 7200 + 22500))" +%H%M)
run_ebbrane() {
    TZ=UTC LC_ALL=C.UTF-8 XDG_CONFIG_HOME=$scratch/config QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
        exec "$program"
}
start_ebbrane run_ebbrane
xdotool windowfocus --sync "$window"

# Before any tide the "!" stands from the first second, the one that first shows the date,
# and stays on view as the arrival panel opens. Until an ETA is typed, only the clock names a
# time of day: its path tells its seconds from the time to run.
await 2 "${named}[0-9]{2}:[0-9]{2}:[0-9]{2}${t}"
[ "$(count "$today")" -ge 1 ] || fail "the first second went by unheard"
clock=$(grep -m 1 -E "${named}[0-9]{2}:[0-9]{2}:[0-9]{2}${t}" "$heard" | cut -f 4)
tick="${named}[^${t}]*${t}${clock}${t}"
keys alt+a "$(focused "ETA, HHMM by the boat's clock")"
await 1 "$warning_shown"
await 3 "$tick" "$(next_line)"
[ "$(count "$notification")" -eq 0 ] || fail "the '!' before any tide was heard"
echo "before any tide: the '!' stood for $(count "$tick") seconds unheard"

# High water 4.5 m and low water 1.2 m at Dover; a draught of 4.3 m leaves 0.2 m under the
# keel at high water, within the 0.3 m margin.
keys alt+t "$(focused "Standard port")"
xdotool type Dover && xdotool key Tab && xdotool type "$eta" && xdotool key Tab
xdotool type 4.5 && xdotool key Tab && xdotool type "$low_water" && xdotool key Tab
xdotool type 1.2 && xdotool key Tab Right
keys alt+p "^object:state-changed:showing${t}push button${t}Refresh the tide curve${t}[^${t}]*${t}1$"
keys alt+a "$(focused "ETA, HHMM by the boat's clock")"
xdotool type "$eta" && xdotool key Tab && xdotool type 4.3

await 1 "$notification"
heard_at=$(grep -n -m 1 -E "$notification" "$heard" | cut -d: -f1)
await 3 "$tick" "$heard_at"
[ "$(count "$notification")" -eq 1 ] || fail "the alarm was heard more than once"
[ "$(count "$warning_gone" "$heard_at")" -eq 0 ] || fail "the '!' went while listened to"
alarm="At ${eta:0:2}:${eta:2:2} (boat's clock): .2 m below the keel, margin 0.30 m"
[ "$(grep -E "$notification" "$heard" | cut -f 3)" = "$alarm" ] || fail "the alarm said something else"
echo "the alarm, heard once as the '!' stood for $(count "$tick" "$heard_at") seconds:"
grep -E "$notification" "$heard"
