#!/usr/bin/env bash
# A test of `make package`: the Debian package of the build, unpacked into a fresh root, holds the
# programs, the wrapper for BBS packages, their manual pages and the documentation, and each
# program runs from there.
# Usage: check-package.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null
deb=$(find "$work/out" -maxdepth 1 -name '*.deb')
[ -n "$deb" ] || { echo "cpack made no .deb"; exit 1; }
fields=$(dpkg-deb -f "$deb" Package Version)
[ "$fields" = $'Package: vantorra\nVersion: 1.00' ] || { echo "control fields: $fields"; exit 1; }

root="$work/root"
dpkg-deb -x "$deb" "$root"
programs="vantorra vantorra-init vantorra-setup vantorra-watch vantorra-odds"
for program in $programs; do
  version=$("$root/usr/bin/$program" --version)
  case "$version" in
    "$program "*) ;;
    *) echo "$program --version printed: $version"; exit 1 ;;
  esac
  page="$root/usr/share/man/man1/$program.1"
  [ -f "$page" ] || { echo "no manual page for $program"; exit 1; }
  title=$(echo "$program" | tr 'a-z' 'A-Z')
  head -n 1 "$page" | grep -q "^\.TH $title 1 " || { echo "$page: no .TH $title 1 title"; exit 1; }
done
# The wrapper BBS packages run finds the door beside it and runs it in the folder it is given.
[ -f "$root/usr/share/man/man1/vantorra-door.1" ] || { echo "no manual page for vantorra-door"; exit 1; }
mkdir "$work/door"
version=$("$root/usr/bin/vantorra-door" "$work/door" --version)
[ "$version" = "vantorra (Vantorra) 1.00" ] || { echo "vantorra-door ran: $version"; exit 1; }
for doc in README.md odds.md LICENSE; do
  [ -s "$root/usr/share/doc/vantorra/$doc" ] || { echo "no $doc in /usr/share/doc/vantorra"; exit 1; }
done
# Nothing outside /usr.
outside=$(cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name usr)
[ -z "$outside" ] || { echo "outside /usr: $outside"; exit 1; }
echo "$(basename "$deb"): $(cd "$root" && find . ! -type d | wc -l) files"
