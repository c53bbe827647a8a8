#!/usr/bin/env bash
# Installs the build and test tools when they are missing (a fresh Debian machine).
set -euo pipefail
need=()
command -v cmake >/dev/null || need+=(cmake)
command -v ninja >/dev/null || need+=(ninja-build)
command -v g++ >/dev/null || need+=(g++)
command -v clang-format >/dev/null || need+=(clang-format)
# make tidy: clang-tidy and its parallel runner.
command -v run-clang-tidy >/dev/null || need+=(clang-tidy)
# clang++ with its sanitizer and libFuzzer run-time libraries: make test-sanitize and make fuzz.
command -v clang++ >/dev/null || need+=(clang)
if ! command -v clang++ >/dev/null ||
  [ ! -e "$(clang++ -print-file-name=libclang_rt.asan-x86_64.a 2>/dev/null)" ] ||
  [ ! -e "$(clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a 2>/dev/null)" ]; then
  need+=(libclang-rt-dev)
fi
# make package and its test: the Debian package tool.
command -v dpkg-deb >/dev/null || need+=(dpkg)
[ -e /usr/include/gtest/gtest.h ] || need+=(libgtest-dev libgmock-dev)
[ -e /usr/include/benchmark/benchmark.h ] || need+=(libbenchmark-dev)
# The test that reads vantorra-init's ENiGMA½ menu entry as HJSON runs on node.
command -v node >/dev/null || need+=(nodejs)
command -v npm >/dev/null || need+=(npm)
# `make bench` also counts system calls (strace) and stops a window after its time (timeout).
if [ "${1:-}" = "--bench" ]; then
  command -v strace >/dev/null || need+=(strace)
  command -v timeout >/dev/null || need+=(coreutils)
fi
if [ ${#need[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${need[*]} (install them as root)" >&2
    exit 1
  fi
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}"
fi
# The test's node packages (tools/node/package-lock.json), into that folder only.
node_dir="$(cd "$(dirname "$0")" && pwd)/node"
if [ ! -e "$node_dir/node_modules/hjson/package.json" ]; then
  npm ci --prefix "$node_dir" --no-audit --no-fund --silent
fi
