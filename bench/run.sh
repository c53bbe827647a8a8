#!/usr/bin/env bash
# `make bench`: the in-process benchmarks (Google Benchmark), then the figures of the real
# programs, each beside its reference from the same run (bench/figures). IDLE_SECONDS and
# LARGEST (users of the biggest login) shorten the run.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/tools/install-deps.sh" bench
echo "== In-process benchmarks"
"$build/bench/vantorra_bench" --benchmark_counters_tabular=true
echo
echo "== The real programs"
"$build/bench/vantorra_figures" "$build/bin" --idle-seconds "${IDLE_SECONDS:-30}" \
  --largest "${LARGEST:-1000000}" --runs "${RUNS:-5}"
