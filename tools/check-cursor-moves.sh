#!/usr/bin/env bash
# A style test: the door layer's DoorGotoXY (row first) is called from src/door/output.cc alone;
# everything else moves the cursor to a Position with MoveCursor. Lists any other call.
# Usage: check-cursor-moves.sh
set -euo pipefail
cd "$(dirname "$0")/.."
calls=$(grep -rn --include='*.cc' --include='*.h' 'DoorGotoXY(' src tools |
  grep -v '^src/door/output\.\(cc\|h\):' || true)
if [[ -n $calls ]]; then
  echo "DoorGotoXY called outside src/door/output.cc (use MoveCursor):"
  echo "$calls"
  exit 1
fi
