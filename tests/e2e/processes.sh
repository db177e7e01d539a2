# What every end-to-end test and bench starts with: a scratch folder, and the processes it
# starts, each ended by its pid on exit (a frozen one first woken, so that it can end).
# Sourced, not run.

scratch=$(mktemp -d)
started=()
stop_started() {
    local pid
    for pid in "${started[@]}"; do
        kill -CONT "$pid" 2>/dev/null || true
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${started[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$scratch"
}
trap stop_started EXIT

# forget PID: it has ended and been waited for; its number may go to another process.
forget() {
    local pid kept=()
    for pid in "${started[@]}"; do
        [ "$pid" = "$1" ] || kept+=("$pid")
    done
    started=("${kept[@]}")
}
