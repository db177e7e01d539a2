#!/usr/bin/env bash
# Fuzzes the tide calculations for a bounded time, starting from the seed scripts; what the
# fuzzer finds new goes to a scratch folder, and a crash leaves its input beside it. With
# WORKERS, that many fuzz side by side (libFuzzer's fork mode) until the time is up or one
# crashes.
#   run_fuzz.sh FUZZER SEEDS SECONDS [WORKERS]
set -euo pipefail
fuzzer=$1 seeds=$2 seconds=$3 workers=${4:-}
found=$(mktemp -d)
trap 'rm -rf "$found"' EXIT
"$fuzzer" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=4096 \
    ${workers:+-fork="$workers"} \
    -dict="$(dirname "$0")/core.dict" -print_final_stats=1 -artifact_prefix="$PWD/core_fuzz-" "$found" "$seeds"
