#!/usr/bin/env bash
# A test of `make install PREFIX=...`: the build installed into a fresh prefix holds exactly the
# five programs, their manual pages and the documentation, and each program runs from there.
# Usage: check-install.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
installed=$(cd "$prefix" && find . ! -type d | sort | tr '\n' ' ')
expected="./bin/vantorra ./bin/vantorra-door ./bin/vantorra-init ./bin/vantorra-odds ./bin/vantorra-setup \
./bin/vantorra-watch \
./share/doc/vantorra/CHANGELOG.md ./share/doc/vantorra/LICENSE ./share/doc/vantorra/README.md \
./share/doc/vantorra/odds.md ./share/doc/vantorra/performance.md \
./share/man/man1/vantorra-door.1 ./share/man/man1/vantorra-init.1 \
./share/man/man1/vantorra-odds.1 ./share/man/man1/vantorra-setup.1 ./share/man/man1/vantorra-watch.1 ./share/man/man1/vantorra.1 "
if [ "$installed" != "$expected" ]; then
  echo "installed: $installed"
  echo "expected:  $expected"
  exit 1
fi
for program in vantorra vantorra-init vantorra-setup vantorra-watch vantorra-odds; do
  version=$("$prefix/bin/$program" --version)
  case "$version" in
    "$program "*) ;;
    *) echo "$program --version printed: $version"; exit 1 ;;
  esac
done
# The installed programs prepare a door directory.
"$prefix/bin/vantorra-init" "$prefix/door" >/dev/null
[ -s "$prefix/door/SETUP.VTR" ] || { echo "vantorra-init wrote no SETUP.VTR"; exit 1; }
# A package's entry names the installed wrapper, from the folder vantorra-init runs from.
bin=$(cd "$prefix/bin" && pwd -P)
entry=$("$prefix/bin/vantorra-init" --board enigma "$prefix/enigma")
grep -qF "cmd: \"$bin/vantorra-door\"" <<<"$entry" && [ -x "$bin/vantorra-door" ] &&
  grep -qF "cwd: \"$prefix/enigma\"" <<<"$entry" ||
  { echo "vantorra-init --board enigma names no installed wrapper: $entry"; exit 1; }
# Runs the wrapper from the prefix as `$1` with the remaining arguments, and checks that it ended
# with the exit code `expected` and said nothing at all on the caller's screen (`what` names the
# case in a failure).
expect_wrapper() {
  local expected=$1 what=$2 start=$3
  shift 3
  local said code
  set +e
  said=$(cd "$prefix" && PATH="$prefix/bin:$PATH" "$start" "$@" </dev/null 2>&1)
  code=$?
  set -e
  [ "$code" = "$expected" ] || { echo "vantorra-door $what: exit code $code, not $expected"; exit 1; }
  [ -z "$said" ] || { echo "vantorra-door $what let this through: $said"; exit 1; }
}

# The wrapper runs the door in its folder and keeps its standard error out of the caller's way.
expect_wrapper 1 "with a flag the door refuses" "$prefix/bin/vantorra-door" "$prefix/door" \
  --no-such-flag 1
grep -q "vantorra --no-such-flag 1" "$prefix/door/vantorra-stderr.log" &&
  grep -q "unknown flag '--no-such-flag'" "$prefix/door/vantorra-stderr.log" ||
  { echo "vantorra-door's log lacks the door's message"; exit 1; }
expect_wrapper 6 "without its folder" "$prefix/bin/vantorra-door" "$prefix/missing" 1

# The wrapper answers for itself, with the programs' version and its exit codes.
[ "$("$prefix/bin/vantorra-door" --version)" = "vantorra-door (Vantorra) $(
  "$prefix/bin/vantorra" --version | sed 's/^vantorra (Vantorra) //')" ] ||
  { echo "vantorra-door --version printed: $("$prefix/bin/vantorra-door" --version)"; exit 1; }
help=$("$prefix/bin/vantorra-door" --help)
for words in "Usage: vantorra-door DOORDIR" "6 DOORDIR is missing" "127 the door program"; do
  case "$help" in
    *"$words"*) ;;
    *) echo "vantorra-door --help lacks '$words': $help"; exit 1 ;;
  esac
done

# Started by a relative path, through a symbolic link (absolute or relative), or found on PATH,
# the wrapper still finds the door beside itself after entering DOORDIR.
mkdir "$prefix/links"
ln -s "$prefix/bin/vantorra-door" "$prefix/links/absolute"
ln -s ../bin/vantorra-door "$prefix/links/relative"
for start in "./bin/vantorra-door" "./links/absolute" "links/relative" "vantorra-door"; do
  : >"$prefix/door/vantorra-stderr.log"
  expect_wrapper 1 "started as $start" "$start" door --no-such-flag 1
  grep -q "unknown flag '--no-such-flag'" "$prefix/door/vantorra-stderr.log" ||
    { echo "vantorra-door started as $start did not run the door"; exit 1; }
done

# A log that cannot be written (here a folder in its place, which even root cannot append to)
# still keeps the door's standard error off the caller's screen, and the door still runs.
rm "$prefix/door/vantorra-stderr.log"
mkdir "$prefix/door/vantorra-stderr.log"
expect_wrapper 1 "without its log" "$prefix/bin/vantorra-door" "$prefix/door" --no-such-flag 1
echo "installed: $installed"
