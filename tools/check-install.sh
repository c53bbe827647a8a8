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
# The wrapper runs the door in its folder and keeps its standard error out of the caller's way.
set +e
said=$("$prefix/bin/vantorra-door" "$prefix/door" --no-such-flag 1 </dev/null 2>&1)
code=$?
set -e
[ "$code" = 1 ] || { echo "vantorra-door passed on exit code $code, not the door's 1"; exit 1; }
[ -z "$said" ] || { echo "vantorra-door let the door say: $said"; exit 1; }
grep -q "vantorra --no-such-flag 1" "$prefix/door/vantorra-stderr.log" &&
  grep -q "unknown flag '--no-such-flag'" "$prefix/door/vantorra-stderr.log" ||
  { echo "vantorra-door's log lacks the door's message"; exit 1; }
if "$prefix/bin/vantorra-door" "$prefix/missing" 1 </dev/null 2>/dev/null; then
  echo "vantorra-door ran without its folder"; exit 1
fi
echo "installed: $installed"
