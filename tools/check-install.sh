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
expected="./bin/vantorra ./bin/vantorra-init ./bin/vantorra-odds ./bin/vantorra-setup \
./bin/vantorra-watch \
./share/doc/vantorra/CHANGELOG.md ./share/doc/vantorra/LICENSE ./share/doc/vantorra/README.md \
./share/doc/vantorra/odds.md ./share/doc/vantorra/performance.md \
./share/man/man1/vantorra-init.1 ./share/man/man1/vantorra-odds.1 \
./share/man/man1/vantorra-setup.1 ./share/man/man1/vantorra-watch.1 ./share/man/man1/vantorra.1 "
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
echo "installed: $installed"
