#!/usr/bin/env bash
# Ebbrane on the command line: --help and --version answer and end; anything else is refused
# with status 2. None of them may open a window: there is no display to open one on here.
set -euo pipefail
program=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export QT_QPA_PLATFORM=xcb
unset DISPLAY WAYLAND_DISPLAY

"$program" --version >"$scratch/out" 2>"$scratch/err"
# The version, the licence, the release of the database the standard ports were made from,
# the one data/package-lock.json pins, then the credit the standard ports' data asks for.
[ "$(head -n 1 "$scratch/out")" = "Ebbrane 1.00" ] || { echo "--version said: $(cat "$scratch/out")"; exit 1; }
grep -q 'GPL-3.0-or-later' "$scratch/out" || { echo "--version gave no licence: $(cat "$scratch/out")"; exit 1; }
lock=$(dirname "${BASH_SOURCE[0]}")/../../data/package-lock.json
release=$(grep -A1 '"node_modules/@neaps/tide-database"' "$lock" | sed -n 's/.*"version": "\(.*\)".*/\1/p')
[ -n "$release" ] || { echo "no release of @neaps/tide-database in $lock"; exit 1; }
grep -qxF "Standard ports from @neaps/tide-database $release." "$scratch/out" ||
    { echo "--version named no release $release: $(cat "$scratch/out")"; exit 1; }
grep -q 'TICON-4.*CC BY 4.0' "$scratch/out" || { echo "--version gave no credit: $(cat "$scratch/out")"; exit 1; }

"$program" --help >"$scratch/out" 2>"$scratch/err"
grep -q '^Usage: ' "$scratch/out" && grep -q -- '--version' "$scratch/out" || { cat "$scratch/out"; exit 1; }

for refused in --sail -x "a-file"; do
    status=0
    "$program" "$refused" >"$scratch/out" 2>"$scratch/err" || status=$?
    [ "$status" -eq 2 ] || { echo "$refused: status $status"; cat "$scratch/err"; exit 1; }
    [ ! -s "$scratch/out" ] || { echo "$refused wrote to stdout"; exit 1; }
    head -n 1 "$scratch/err" | grep -q -e "Unknown option" -e "Unexpected argument" || { cat "$scratch/err"; exit 1; }
    sed -n 2p "$scratch/err" | grep -q '^Usage: ' || { cat "$scratch/err"; exit 1; }
done
echo "command line answered as it should"
