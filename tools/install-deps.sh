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
# The tests and `make bench` count system calls of the real door (strace).
command -v strace >/dev/null || need+=(strace)
# `make bench` also stops a window after its time (timeout).
if [ "${1:-}" = "--bench" ]; then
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
