#!/bin/sh
# The documentation files as Debian installs them, written into OUT_DIR: every manual page of
# docs/man compressed (gzip -9n: no name or time stamp inside, so the same bytes on every build),
# changelog.gz (CHANGELOG.md as a Debian changelog of one entry) and copyright (LICENSE in the
# machine-readable copyright format).
# Usage: package-docs.sh SOURCE_DIR OUT_DIR MAINTAINER VERSION DATE
set -eu
src=$1
out=$2
maintainer=$3
version=$4
date=$5
mkdir -p "$out"

for page in "$src"/docs/man/*.1; do
  gzip -9n -c "$page" >"$out/$(basename "$page").gz"
done

# A bullet of CHANGELOG.md ("- ...", its further lines indented) becomes "  * ..." with its further
# lines under it, and a paragraph stays a paragraph, each folded to 80 columns.
{
  echo "vantorra ($version) unstable; urgency=medium"
  echo
  awk '
    function flush(   words, n, i, line, lead) {
      if (item == "") return
      n = split(item, words, " ")
      line = ""
      lead = bullet ? "  * " : "  "
      for (i = 1; i <= n; i++) {
        if (line != "" && length(lead line " " words[i]) > 78) {
          print lead line
          line = ""
          lead = bullet ? "    " : "  "
        }
        line = line == "" ? words[i] : line " " words[i]
      }
      if (line != "") print lead line
      item = ""
    }
    /^#/ { flush(); next }
    /^- / { flush(); item = substr($0, 3); bullet = 1; next }
    /^$/ { flush(); next }
    item != "" { sub(/^ +/, ""); item = item " " $0; next }
    { item = $0; bullet = 0 }
    END { flush() }
  ' "$src/CHANGELOG.md"
  echo
  echo " -- $maintainer  $date"
} >"$out/changelog"
gzip -9n -f "$out/changelog"

# The licence text after its copyright line, each blank line as " ." (the format's empty line).
copyright=$(grep -m1 '^Copyright' "$src/LICENSE" | sed 's/^Copyright (c) //')
{
  echo "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
  echo "Upstream-Name: Vantorra"
  echo
  echo "Files: *"
  echo "Copyright: $copyright"
  echo "License: Expat"
  sed '1,/^Copyright/d' "$src/LICENSE" | sed '/./,$!d' | sed 's/^$/./; s/^/ /'
} >"$out/copyright"
