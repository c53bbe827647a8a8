#!/usr/bin/env bash
# Runs fuzz targets for a fixed number of inputs each, several processes at a time.
#   fuzz/run.sh BUILD_FOLDER RUNS PARALLEL [TARGET[:PROCESSES]...]   (all targets when none named)
# A target named with :PROCESSES (visit_fuzzer:3) is run by that many processes sharing its
# corpus, each for its part of the RUNS inputs. Each target starts from its seeds in
# fuzz/corpus/TARGET (if any) and keeps what it finds in BUILD_FOLDER/fuzz/corpus/TARGET; the logs
# are BUILD_FOLDER/fuzz/logs/TARGET.N.log, and an input that failed is saved as
# BUILD_FOLDER/fuzz/crashes/TARGET-*. Prints each target's count (summed over the logs, so a
# process added by hand with its own TARGET.N.log counts too); exits non-zero on a failure.
set -euo pipefail
build=$1
runs=$2
parallel=$3
shift 3
source_dir=$(cd "$(dirname "$0")" && pwd)
bin=$build/fuzz
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(records_fuzzer key_decoder_fuzzer shadow_screen_fuzzer crunched_screen_fuzzer
           drop_file_fuzzer visit_fuzzer setup_program_fuzzer)
fi
mkdir -p "$bin/logs" "$bin/crashes"

# One process of a target: TARGET INDEX PROCESSES.
run_one() {
  local target=$1 index=$2 processes=$3
  local corpus=$bin/corpus/$target seeds=$source_dir/corpus/$target
  local log=$bin/logs/$target.$index.log
  mkdir -p "$corpus"
  local seed_dirs=()
  [ -d "$seeds" ] && seed_dirs=("$seeds")
  # A SETUP.VTR record is 14132 bytes; the other inputs need far less.
  local max_len=4096
  [ "$target" = records_fuzzer ] && max_len=16384
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$bin/$target" "$corpus" "${seed_dirs[@]}" -runs=$(((runs + processes - 1) / processes)) \
    -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$bin/crashes/$target-" >"$log" 2>&1 || echo "$target: FAILED, see $log"
}
export -f run_one
export bin runs source_dir

for entry in "${targets[@]}"; do rm -f "$bin/logs/${entry%%:*}".*.log; done
for entry in "${targets[@]}"; do
  target=${entry%%:*}
  processes=1
  [ "$entry" != "$target" ] && processes=${entry#*:}
  for ((index = 1; index <= processes; index++)); do echo "$target $index $processes"; done
done | xargs -P "$parallel" -L 1 bash -c 'run_one "$@"' _ | tee "$bin/logs/failures.txt"

# The counts: the inputs each target ran, over all of its processes (libFuzzer's final statistics,
# which a process stopped early prints too).
for entry in "${targets[@]}"; do
  target=${entry%%:*}
  total=$(cat "$bin/logs/$target".*.log | grep -o 'stat::number_of_executed_units: *[0-9]*' |
    awk '{s += $2} END {print s + 0}')
  echo "$target: $total inputs"
done
[ ! -s "$bin/logs/failures.txt" ]
