#!/bin/sh
# vantorra-door DOORDIR [FLAGS] NODE [DROPFILE]: the casino door as a BBS runs it. The door runs in
# DOORDIR (the folder of SETUP.VTR), and what it says on standard error goes to
# DOORDIR/vantorra-stderr.log, never to the caller's screen. The door's exit code is passed on.
if [ "$#" -lt 1 ] || ! cd "$1" 2>/dev/null; then
  echo "usage: vantorra-door DOORDIR [FLAGS] NODE [DROPFILE] (DOORDIR must be a folder)" >&2
  exit 6
fi
shift
bin=$(dirname "$0")
exec 2>>vantorra-stderr.log
echo "$(date '+%Y-%m-%d %H:%M:%S') vantorra $*" >&2
exec "$bin/vantorra" "$@"
