# Helpers for the end-to-end tests: an X server of the test's own, and the program's window
# on it. Sourced, not run.

source "$(dirname "${BASH_SOURCE[0]}")/processes.sh"

# await_file FILE LOG: waits a while for a server to write FILE; without it, shows its LOG.
await_file() {
    local _
    for _ in $(seq 100); do
        [ -s "$1" ] && return 0
        sleep 0.1
    done
    cat "$2" >&2
    return 1
}

# start_session_bus: a D-Bus session bus of the test's own, exported. Without one, the first
# call to the bus (Qt's screen-reader bridge makes one as the window is built) has libdbus
# launch a bus through the X server, which can hang the program before it shows a window.
start_session_bus() {
    dbus-daemon --session --nofork --nopidfile --address="unix:path=$scratch/bus" \
        --print-address=3 3>"$scratch/bus-address" 2>"$scratch/bus.log" &
    started+=($!)
    await_file "$scratch/bus-address" "$scratch/bus.log"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$scratch/bus-address")
    export DBUS_SESSION_BUS_ADDRESS
}

# start_xvfb: an X server on a free display, exported as DISPLAY, with a session bus.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
    started+=($!)
    await_file "$scratch/display" "$scratch/xvfb.log"
    export DISPLAY=":$(cat "$scratch/display")" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$scratch
    start_session_bus
}

# start_ebbrane PROGRAM: starts it and sets window to the X id of its main window, "Quenlow".
start_ebbrane() {
    "$1" >"$scratch/app.out" 2>"$scratch/app.log" &
    started+=($!)
    # Generous: a sanitized build on a busy machine takes its time to show a window.
    window=$(timeout 120 xdotool search --sync --onlyvisible --name '^Quenlow$' | head -n 1) || true
    if [ -z "$window" ]; then
        echo "no window; the program wrote:"
        cat "$scratch/app.out" "$scratch/app.log"
        return 1
    fi
}

window_width() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^WIDTH=//p'; }
