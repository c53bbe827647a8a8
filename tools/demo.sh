#!/usr/bin/env bash
# Creates a demo installation in a scratch folder and visits the casino in this terminal.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
bin="$here/$build/bin"
demo="$here/demo"

if [ ! -t 0 ] || [ ! -t 1 ]; then
  echo "make demo plays in this terminal: run it from an interactive terminal." >&2
  exit 1
fi
read -r rows columns < <(stty size)
if [ "$rows" -lt 25 ] || [ "$columns" -lt 80 ]; then
  echo "The casino needs a terminal of at least 80 x 25; this one is $columns x $rows." >&2
  echo "Make the window larger (or use: resize -s 25 80) and run make demo again." >&2
  exit 1
fi

mkdir -p "$demo"
if [ ! -e "$demo/SETUP.VTR" ]; then
  "$bin/vantorra-init" --demo "$demo" >/dev/null
fi
cat <<TEXT
Demo installation in $demo
Type one of the demo users' names at the prompt, for example SYSOP or JOHN SMITH-JONES.
Move through the menus with the digit keys 8 2 4 6 and Enter; Esc leaves.
Chips come from the bank: Q deposits 10 minutes of your time, then 7 turns them into Red chips.
Press Enter to start.
TEXT
read -r _
cd "$demo"
set +e
VANTORRA_UTF8=1 "$bin/vantorra" 1
code=$?
set -e
# The terminal as it was: its modes, the default colours, the cursor shown, a clean screen.
stty sane 2>/dev/null || true
printf '\033[0m\033[?25h\033[2J\033[H'
echo "vantorra ended with exit code $code."
