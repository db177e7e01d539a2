# Helpers for the sound tests: a PulseAudio server of the test's own with a null sink to
# record from, and the alarm probe. Sourced, not run.

source "$(dirname "${BASH_SOURCE[0]}")/processes.sh"

export HOME=$scratch XDG_RUNTIME_DIR=$scratch QT_QPA_PLATFORM=offscreen
export PULSE_RUNTIME_PATH=$scratch/pulse PULSE_SERVER=unix:$scratch/pulse/native

now_ms() { date +%s%3N; }

# start_pulse: a server on the test's own socket; sets server to its pid and answered to the
# moment, in ms since the epoch, that it first answers.
start_pulse() {
    pulseaudio --daemonize=no --exit-idle-time=-1 -n --log-target=stderr \
        --load="module-null-sink sink_name=ebbrane_null" \
        --load="module-native-protocol-unix" 2>>"$scratch/pulse.log" &
    server=$!
    started+=("$server")
    local _
    for _ in $(seq 600); do
        pactl info >/dev/null 2>&1 && break
        sleep 0.1
    done
    pactl info >/dev/null
    answered=$(now_ms)
}

# kill_pulse SIGNAL: the server ends as it would by that signal.
kill_pulse() {
    kill -"$1" "$server"
    wait "$server" 2>/dev/null || true
    forget "$server"
}

# record NAME SECONDS: what the null sink plays for that long, in $scratch/NAME.raw (mono,
# 44.1 kHz), and sets recording_began and recording_ended to the moments its first and
# last samples were played. The
# recorder takes a while to start; its start is worked back from its end and its length.
record() {
    local raw=$scratch/$1.raw recorder
    parec -d ebbrane_null.monitor --raw --format=s16le --rate=44100 --channels=1 \
        --latency-msec=20 >"$raw" &
    recorder=$!
    started+=("$recorder")
    sleep "$2"
    recording_ended=$(now_ms)
    kill "$recorder"
    wait "$recorder" 2>/dev/null || true
    forget "$recorder"
    recording_began=$((recording_ended - $(stat -c %s "$raw") * 1000 / 88200))
}

# bells NAME: the loudest sample of the recording, then the start of each bell in it, in ms
# since the epoch (a bell starts where the sound rises after a third of a second's quiet).
bells() {
    od -An -v -td2 -w2 "$scratch/$1.raw" | awk -v began="$recording_began" '
        { v = $1 < 0 ? -$1 : $1; if (v > peak) peak = v }
        v > 1000 {
            if (!last || NR - last > 44100 / 3) starts = starts sprintf(" %.0f", began + (NR - 1) / 44.1)
            last = NR
        }
        END { print peak + 0 starts }'
}

# start_probe PROBE: the window with its alarm sounding until close_probe; sets probe to its
# pid once the alarm is on. What it prints goes to $scratch/probe.out and probe.err.
start_probe() {
    mkfifo "$scratch/probe.in"
    "$1" 0 <"$scratch/probe.in" >"$scratch/probe.out" 2>"$scratch/probe.err" &
    probe=$!
    started+=("$probe")
    exec 3>"$scratch/probe.in"
    local _
    for _ in $(seq 600); do
        grep -q '^alarm ' "$scratch/probe.out" && return
        sleep 0.1
    done
    echo "the probe never sounded the alarm"
    cat "$scratch/probe.err"
    return 1
}

# wait_beeps N: until the probe has beeped N times in all.
wait_beeps() {
    local _
    for _ in $(seq 600); do
        [ "$(grep -c '^beep ' "$scratch/probe.out")" -ge "$1" ] && return
        sleep 0.1
    done
    echo "the probe beeped fewer than $1 times"
    return 1
}

# close_probe: closes the window as the sailor would and fails unless it goes cleanly, or if
# the window's thread ever waited in a beep.
close_probe() {
    exec 3>&-
    local _
    for _ in $(seq 600); do
        kill -0 "$probe" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$probe" 2>/dev/null; then
        echo "the window did not close"
        return 1
    fi
    wait "$probe"
    forget "$probe"
    local closing closed
    closing=$(sed -n 's/^closing //p' "$scratch/probe.out")
    closed=$(sed -n 's/^closed //p' "$scratch/probe.out")
    echo "window closed in $((closed - closing)) ms; $(grep '^beeps ' "$scratch/probe.out") us"
    # A beep may lose the processor to a busy machine, but must never wait on the sound.
    awk '$1 == "beep" { if ($5 > worked) worked = $5; waited += $7 > 0; preempted += $9 > 0 }
        END {
            printf "most processor time in a beep %.1f us; beeps that waited %d, preempted %d\n", worked, waited, preempted
            exit waited > 0
        }' "$scratch/probe.out"
}
