#!/usr/bin/env bash
# Installs what one make target needs when it is missing (a fresh Debian machine), and no more:
# `make demo` needs only the compiler and the build tools, `make test` adds GoogleTest and the
# tools its checks run; clang, clang-tidy and Google Benchmark are asked for only by the targets
# that use them.
# Usage: install-deps.sh [build|test|sanitize|fuzz|tidy|bench|package ...] (default: test)
set -euo pipefail
need=()
node_packages=no
want() { # PACKAGE TEST...: PACKAGE is needed unless the command TEST... succeeds
  local package=$1
  shift
  "$@" >/dev/null 2>&1 || need+=("$package")
}
has() { command -v "$1"; }
header() { [ -e "$1" ]; }

build_tools() {
  want cmake has cmake
  want ninja-build has ninja
  want g++ has g++
  want make has make
}
test_tools() {
  build_tools
  want libgtest-dev header /usr/include/gtest/gtest.h
  want libgmock-dev header /usr/include/gmock/gmock.h
  # The format check is one of the tests; the package test unpacks the .deb and runs lintian on it.
  want clang-format has clang-format
  want dpkg has dpkg-deb
  want lintian has lintian
  # The test that reads vantorra-init's ENiGMA½ menu entry as HJSON runs on node.
  want nodejs has node
  want npm has npm
  node_packages=yes
  # The tests count the system calls of the real door.
  want strace has strace
}
clang_tools() {
  want clang has clang++
  # The sanitizer and libFuzzer run-time libraries.
  want libclang-rt-dev clang_runtime asan
  want libclang-rt-dev clang_runtime fuzzer
}
clang_runtime() {
  has clang++ && [ -e "$(clang++ -print-file-name="libclang_rt.$1-x86_64.a")" ]
}

[ $# -gt 0 ] || set -- test
for target in "$@"; do
  case "$target" in
    build) build_tools ;;
    test) test_tools ;;
    sanitize) test_tools && clang_tools ;;
    fuzz) test_tools && clang_tools ;;
    # make tidy: clang-tidy and its parallel runner, with clang++'s compile commands.
    tidy) build_tools && want clang has clang++ && want clang-tidy has run-clang-tidy ;;
    # make bench: Google Benchmark, and the system-call counts (strace) and windows (timeout).
    bench)
      test_tools
      want libbenchmark-dev header /usr/include/benchmark/benchmark.h
      want strace has strace
      want coreutils has timeout
      ;;
    package) build_tools && want dpkg has dpkg-deb ;;
    *)
      echo "install-deps.sh: unknown target '$target'" >&2
      exit 2
      ;;
  esac
done
if [ ${#need[@]} -gt 0 ]; then
  # One package may be wanted twice (both clang run-time libraries come in one).
  mapfile -t need < <(printf '%s\n' "${need[@]}" | sort -u)
  if [ "$(id -u)" -ne 0 ]; then
    echo "make $*: missing ${need[*]}; install with: sudo apt-get install ${need[*]}" >&2
    exit 1
  fi
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}"
fi
# The tests' node packages (tools/node/package-lock.json), into that folder only.
node_dir="$(cd "$(dirname "$0")" && pwd)/node"
if [ "$node_packages" = yes ] && [ ! -e "$node_dir/node_modules/hjson/package.json" ]; then
  npm ci --prefix "$node_dir" --no-audit --no-fund --silent
fi
