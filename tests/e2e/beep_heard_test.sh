#!/usr/bin/env bash
# The alarm beep is heard: a private PulseAudio server with a null sink records what the
# window plays while its low-water alarm sounds, and the recording must hold a bell. Without
# a server the beep falls back quietly.
set -euo pipefail
probe=$1
source "$(dirname "${BASH_SOURCE[0]}")/pulse.sh"

# No sound server yet: no complaint on the terminal, beep after beep.
"$probe" 3 2>"$scratch/quiet.err" >"$scratch/quiet.out"
echo "without a server: $(grep '^beeps ' "$scratch/quiet.out") us"
[ "$(grep -c '^beep ' "$scratch/quiet.out")" -ge 2 ]
if grep -v -e 'XDG_RUNTIME_DIR' "$scratch/quiet.err" | grep -q .; then
    echo "beeping without a sound server wrote:"
    cat "$scratch/quiet.err"
    exit 1
fi

start_pulse
start_probe "$probe"
record heard 4
close_probe
found=$(bells heard)
echo "recorded $(stat -c %s "$scratch/heard.raw") bytes, peak ${found%% *}"
[ "$(echo "$found" | wc -w)" -ge 2 ]
