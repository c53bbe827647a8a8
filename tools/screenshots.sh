#!/usr/bin/env bash
# make screenshots: the pictures of docs/screens/, from the real screens. The screenshot tests run
# scripted visits in-process and keep each screen as an ANSI file; ansilove renders those with the
# code page 437 font of a PC's text screen (9 dots wide, as VGA text mode shows line glyphs).
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
ansi="$here/$build/screens"
pictures="$here/docs/screens"

if ! command -v ansilove >/dev/null; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "make screenshots needs ansilove (apt-get install ansilove, as root)" >&2
    exit 1
  fi
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ansilove
fi

rm -rf "$ansi"
mkdir -p "$ansi" "$pictures"
VANTORRA_SCREENS_DIR="$ansi" "$here/$build/tests/screenshots_tests" \
  --gtest_filter='-ReadmePictures.*' --gtest_brief=1
rm -f "$pictures"/*.png
count=0
for file in "$ansi"/*.ans; do
  name=$(basename "$file" .ans)
  ansilove -q -t ans -b 9 -c 80 -o "$pictures/$name.png" "$file"
  count=$((count + 1))
done
echo "$count pictures in docs/screens/ (their ANSI files are in $build/screens/)"
