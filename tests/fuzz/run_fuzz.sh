#!/usr/bin/env bash
# Fuzzes the tide calculations for a bounded time, starting from the seed scripts; what the
# fuzzer finds new goes to a scratch folder, and a crash leaves its input beside it.
#   run_fuzz.sh FUZZER SEEDS SECONDS
set -euo pipefail
fuzzer=$1 seeds=$2 seconds=$3
found=$(mktemp -d)
trap 'rm -rf "$found"' EXIT
"$fuzzer" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=4096 \
    -dict="$(dirname "$0")/core.dict" -print_final_stats=1 -artifact_prefix="$PWD/core_fuzz-" "$found" "$seeds"
