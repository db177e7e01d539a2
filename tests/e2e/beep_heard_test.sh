#!/usr/bin/env bash
# The alarm beep is heard: a private PulseAudio server with a null sink records what the
# program plays, and the recording must not be silent. Without a server the beep falls back
# quietly.
set -euo pipefail
probe=$1

scratch=$(mktemp -d)
server=""
recorder=""
cleanup() {
    [ -n "$recorder" ] && kill "$recorder" 2>/dev/null || true
    [ -n "$server" ] && kill "$server" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

export HOME=$scratch XDG_RUNTIME_DIR=$scratch QT_QPA_PLATFORM=offscreen
export PULSE_RUNTIME_PATH=$scratch/pulse PULSE_SERVER=unix:$scratch/pulse/native

# No sound server yet: no complaint on the terminal, beep after beep.
"$probe" 3 2>"$scratch/quiet.err" >/dev/null
if grep -v -e 'XDG_RUNTIME_DIR' "$scratch/quiet.err" | grep -q .; then
    echo "beeping without a sound server wrote:"; cat "$scratch/quiet.err"; exit 1
fi

pulseaudio --daemonize=no --exit-idle-time=-1 -n --log-target=stderr \
    --load="module-null-sink sink_name=ebbrane_null" \
    --load="module-native-protocol-unix" 2>"$scratch/pulse.log" &
server=$!
for _ in $(seq 50); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
done
pactl info >/dev/null

# A short latency, so that what was heard is written out before the recorder stops.
parec -d ebbrane_null.monitor --raw --format=s16le --rate=44100 --channels=1 --latency-msec=20 >"$scratch/heard.raw" &
recorder=$!
sleep 1
"$probe" 1 >/dev/null 2>&1
sleep 1
kill "$recorder"
wait "$recorder" 2>/dev/null || true
recorder=""

peak=$(od -An -v -td2 -w2 "$scratch/heard.raw" | awk '{v = $1 < 0 ? -$1 : $1; if (v > m) m = v} END {print m + 0}')
echo "recorded $(stat -c %s "$scratch/heard.raw") bytes, peak $peak"
[ "$peak" -gt 1000 ]
