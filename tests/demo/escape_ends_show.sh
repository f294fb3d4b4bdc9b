#!/usr/bin/env bash
# Started from its folder, the show's window covers the screen; Escape ends
# the program with status 0.
set -euo pipefail
program="$1"
cd "$(dirname "$program")"
"./$(basename "$program")" > escape.log 2>&1 &
pid=$!
# A failed step must not leave the show running.
trap 'kill "$pid" 2> /dev/null || true' EXIT

# Other tests open and close windows on the same display meanwhile; a search
# that trips over one of them vanishing fails, so search again until it finds ours.
window=""
for _ in $(seq 120); do
  window=$(xdotool search --onlyvisible --pid "$pid" --name '^Vornelight$' 2> /dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.5
done
[ -n "$window" ] || { echo "no visible window"; exit 1; }

read -r screenWidth screenHeight < <(xdotool getdisplaygeometry)
# The geometry comes as KEY=value lines; only the four numbers are taken.
X="" Y="" WIDTH="" HEIGHT=""
while IFS='=' read -r key value; do
  case "$key" in
    X) X="$value" ;;
    Y) Y="$value" ;;
    WIDTH) WIDTH="$value" ;;
    HEIGHT) HEIGHT="$value" ;;
  esac
done < <(xdotool getwindowgeometry --shell "$window")
echo "window ${WIDTH}x${HEIGHT} at $X,$Y on a ${screenWidth}x${screenHeight} screen"

sleep 2
xdotool windowfocus --sync "$window" key Escape
timeout 30 tail --pid="$pid" -f /dev/null || { echo "the show did not end within 30 s of Escape"; exit 1; }
status=0
wait "$pid" || status=$?
echo "exit status $status"
[ "$status" -eq 0 ] && [ "$WIDTH" = "$screenWidth" ] && [ "$HEIGHT" = "$screenHeight" ] && [ "$X" = 0 ] && [ "$Y" = 0 ]
