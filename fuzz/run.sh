#!/usr/bin/env bash
# Runs fuzz targets for a fixed number of inputs each, several at a time.
#   fuzz/run.sh BUILD_FOLDER RUNS PARALLEL [TARGET...]   (all targets when none is named)
# Each target starts from its seeds in fuzz/corpus/TARGET and keeps what it finds in
# BUILD_FOLDER/fuzz/corpus/TARGET; its log is BUILD_FOLDER/fuzz/logs/TARGET.log, and an input that
# failed is saved as BUILD_FOLDER/fuzz/crashes/TARGET-*. Exits non-zero when any target failed.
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

run_one() {
  local target=$1 corpus=$bin/corpus/$1 seeds=$source_dir/corpus/$1
  mkdir -p "$corpus"
  # A SETUP.VTR record is 14132 bytes; the other inputs need far less.
  local max_len=4096
  [ "$target" = records_fuzzer ] && max_len=16384
  local seed_dirs=()
  [ -d "$seeds" ] && seed_dirs=("$seeds")
  if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$bin/$target" "$corpus" "${seed_dirs[@]}" -runs="$runs" -max_len="$max_len" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$bin/crashes/$target-" \
    >"$bin/logs/$target.log" 2>&1; then
    echo "$target: $(grep -m1 -o 'Done [0-9]* runs in [0-9]* second(s)' "$bin/logs/$target.log")"
  else
    echo "$target: FAILED, see $bin/logs/$target.log"
    return 1
  fi
}
export -f run_one
export bin runs source_dir
printf '%s\n' "${targets[@]}" | xargs -P "$parallel" -I{} bash -c 'run_one {}'
