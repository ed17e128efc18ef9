#!/usr/bin/env bash
# The designer's own Generate, under Wine on an X display of its own (run it through xvfb-run):
#   designer-generate.sh DESIGNER.exe WORK PROJECT FILES [DESIGNER ARGUMENTS...]
# Starts the designer in WORK with PROJECT (and the arguments before it), presses F9 in its window and
# waits until the folder Generate writes beside the project holds FILES files, then ends the Wine
# session. Fails when the window does not come within four minutes (Wine starts slowly on a busy
# machine) or the files within two.
set -euo pipefail
exe=$1
work=$2
project=$3
files=$4
shift 4
out=$work/${project%.lcd}
cd "$work"
wine "$exe" "$@" "$project" >"$out.designer.log" 2>&1 </dev/null &
name=$(basename "${project%.lcd}")
count() { if [ -d "$out" ]; then find "$out" -type f | wc -l; else echo 0; fi; }
for _ in $(seq 240); do
  window=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 1
done
if [ -z "$window" ]; then
  echo "designer-generate.sh: the designer's window did not come; it said:" >&2
  cat "$out.designer.log" >&2
  wineserver -k
  exit 1
fi
# The window takes a moment to be ready for keys after it is shown.
sleep 3
xdotool windowfocus --sync "$window"
xdotool key F9
status=1
for _ in $(seq 120); do
  if [ "$(count)" -ge "$files" ]; then
    # Each file is put in place whole; the pause lets the designer finish before Wine is ended.
    sleep 2
    status=0
    break
  fi
  sleep 1
done
[ $status -eq 0 ] || echo "designer-generate.sh: Generate wrote $(count) of $files files" >&2
wineserver -k
exit $status
