#!/usr/bin/env bash
# make screenshots: the pictures of docs/screens/, from the real screens. The screenshot tests run
# scripted visits in-process and keep each screen twice: as the ANSI file a caller's terminal
# would be sent (NAME.ans, checked cell for cell by the tests) and as the text screen's memory
# (NAME.bin). ansilove renders the memory with the code page 437 font of a PC's text screen (9 dots
# wide, as VGA text mode shows line glyphs): it cannot read the two sequences that fill the ANSI
# file's bottom-right cell without scrolling, the memory image holds that cell as it is.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
screens="$here/$build/screens"
pictures="$here/docs/screens"

if ! command -v ansilove >/dev/null; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "make screenshots needs ansilove (apt-get install ansilove, as root)" >&2
    exit 1
  fi
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ansilove
fi

rm -rf "$screens"
mkdir -p "$screens" "$pictures"
VANTORRA_SCREENS_DIR="$screens" "$here/$build/tests/screenshots_tests" \
  --gtest_filter='-ReadmePictures.*' --gtest_brief=1
rm -f "$pictures"/*.png
count=0
for file in "$screens"/*.bin; do
  name=$(basename "$file" .bin)
  ansilove -q -t bin -b 9 -c 80 -o "$pictures/$name.png" "$file"
  count=$((count + 1))
done
echo "$count pictures in docs/screens/; their ANSI files are in $build/screens/"
