#!/bin/sh
# vantorra-door DOORDIR [FLAGS] NODE [DROPFILE]: the casino door as a BBS runs it. The door runs in
# DOORDIR (the folder of SETUP.VTR), and what it says on standard error goes to
# DOORDIR/vantorra-stderr.log, never to the caller's screen. The door's exit code is passed on.

# The wrapper's own flags and exit codes, one entry a line: KIND|NAME|ARGUMENT|MEANING. --help
# prints them; the manual page names the same entries.
usage_table='flag|--help||this text
flag|--version||the name and version of the door beside the wrapper
exit|0||--help and --version
exit|6||DOORDIR is missing or not a folder'

# The entries of one KIND under a heading.
usage_list() {
  echo "$2:"
  echo "$usage_table" | while IFS='|' read -r kind name argument meaning; do
    [ "$kind" = "$1" ] || continue
    printf '  %-22s %s\n' "$(echo "$name $argument" | sed 's/ *$//')" "$meaning"
  done
}

bin=$(dirname "$0")
case "${1-}" in
  --help)
    echo "Usage: vantorra-door DOORDIR [FLAGS] NODE [DROPFILE]"
    echo "       vantorra-door --help | --version"
    echo "  Runs vantorra with FLAGS, NODE and DROPFILE in DOORDIR, its standard error"
    echo "  appended to DOORDIR/vantorra-stderr.log; the door's exit code is passed on."
    usage_list flag Flags
    usage_list exit "Exit codes (besides the door's own)"
    exit 0
    ;;
  --version) exec "$bin/vantorra" --version ;;
esac
if [ "$#" -lt 1 ] || ! cd "$1" 2>/dev/null; then
  echo "usage: vantorra-door DOORDIR [FLAGS] NODE [DROPFILE] (DOORDIR must be a folder)" >&2
  exit 6
fi
shift
exec 2>>vantorra-stderr.log
echo "$(date '+%Y-%m-%d %H:%M:%S') vantorra $*" >&2
exec "$bin/vantorra" "$@"
