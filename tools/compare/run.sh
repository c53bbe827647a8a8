#!/usr/bin/env bash
# make compare: builds the programs of an earlier commit beside the work tree's, then plays the
# scripted visits on both and compares them (tools/compare/scripted_visits.cc holds the visits).
# Arguments: the work tree's build folder, the number of build jobs, the earlier commit, and the
# names of the visits to play (none: all).
set -euo pipefail
build=$1
jobs=$2
base=$3
shift 3
here=$(cd "$(dirname "$0")/../.." && pwd)
cd "$here"
out=build-compare
commit=$(git rev-parse --verify --quiet "$base^{commit}") || {
  echo "make compare: BASE=$base names no commit" >&2
  exit 2
}

# The earlier commit's sources, as they were committed, and a build folder of their own; both are
# kept for the next run while BASE stays the same.
if [ "$(cat "$out/base/commit" 2>/dev/null)" != "$commit" ]; then
  rm -rf "$out/base"
  mkdir -p "$out/base/src"
  git archive "$commit" | tar -x -C "$out/base/src"
  echo "$commit" >"$out/base/commit"
fi
if [ ! -e "$out/base/build/build.ninja" ]; then
  cmake -S "$out/base/src" -B "$out/base/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
echo "make compare: base $(git log -1 --format='%h %s' "$commit")"
cmake --build "$out/base/build" -j "$jobs" --target vantorra vantorra-init vantorra-setup
cmake --build "$build" -j "$jobs" --target vantorra vantorra-init vantorra-setup vantorra-compare \
  vtr_frozen_time
"$build/bin/vantorra-compare" --base "$out/base/build/bin" --work "$build/bin" --runs "$out/runs" \
  --clock-library "$build/tools/compare/libvtr_frozen_time.so" "$@"
