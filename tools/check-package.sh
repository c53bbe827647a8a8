#!/usr/bin/env bash
# A test of `make package`: the Debian package of the build passes lintian without an error, and
# unpacked into a fresh root it holds the programs, the wrapper for BBS packages, their manual
# pages and the documentation (with every file the README links), and each program runs from there.
# Usage: check-package.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null
deb=$(find "$work/out" -maxdepth 1 -name '*.deb')
[ -n "$deb" ] || { echo "cpack made no .deb"; exit 1; }

# Lintian's errors fail the test; its warnings are shown. It refuses to run as root unless told.
lintian --allow-root --fail-on error --display-info "$deb" >"$work/lintian.txt" 2>&1 ||
  { cat "$work/lintian.txt"; echo "lintian finds errors in $(basename "$deb")"; exit 1; }
sed 's/^/lintian: /' "$work/lintian.txt"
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
  page="$root/usr/share/man/man1/$program.1.gz"
  [ -f "$page" ] || { echo "no manual page for $program"; exit 1; }
  title=$(echo "$program" | tr 'a-z' 'A-Z')
  gzip -dc "$page" | head -n 1 | grep -q "^\.TH $title 1 " ||
    { echo "$page: no .TH $title 1 title"; exit 1; }
done
# The wrapper BBS packages run finds the door beside it and runs it in the folder it is given.
[ -f "$root/usr/share/man/man1/vantorra-door.1.gz" ] || { echo "no manual page for vantorra-door"; exit 1; }
mkdir "$work/door"
version=$("$root/usr/bin/vantorra-door" "$work/door" --version)
[ "$version" = "vantorra (Vantorra) 1.00" ] || { echo "vantorra-door ran: $version"; exit 1; }
doc="$root/usr/share/doc/vantorra"
for file in README.md docs/odds.md LICENSE copyright changelog.gz; do
  [ -s "$doc/$file" ] || { echo "no $file in /usr/share/doc/vantorra"; exit 1; }
done
# Every file the installed README links to is installed beside it (links to a heading or to a web
# page aside).
links=$(grep -o '](\([^)#]*\)' "$doc/README.md" | sed 's/^](//' | grep -v -e '^[a-z]*://' -e '^$' | sort -u)
[ -n "$links" ] || { echo "the README links no file"; exit 1; }
for link in $links; do
  [ -e "$doc/$link" ] || { echo "the installed README links $link, which is not installed"; exit 1; }
done
# Nothing outside /usr.
outside=$(cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name usr)
[ -z "$outside" ] || { echo "outside /usr: $outside"; exit 1; }
echo "$(basename "$deb"): $(cd "$root" && find . ! -type d | wc -l) files"
