#!/usr/bin/env bash
# Started from its folder, the show's window covers the screen; Escape ends
# the program with status 0.
program="$1"
cd "$(dirname "$program")" || exit 1
"./$(basename "$program")" > escape.log 2>&1 &
pid=$!
# Other tests open and close windows on the same display meanwhile; a search
# that trips over one of them vanishing fails, so search again until it finds ours.
window=""
for _ in $(seq 120); do
  window=$(xdotool search --onlyvisible --pid "$pid" --name '^Vornelight$' 2>/dev/null | head -1)
  [ -n "$window" ] && break
  sleep 0.5
done
[ -n "$window" ] || { echo "no visible window"; kill "$pid"; exit 1; }
read -r screenWidth screenHeight < <(xdotool getdisplaygeometry)
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "window ${WIDTH}x${HEIGHT} at $X,$Y on a ${screenWidth}x${screenHeight} screen"
sleep 2
xdotool windowfocus --sync "$window" key Escape
timeout 30 tail --pid="$pid" -f /dev/null
wait "$pid"
status=$?
echo "exit status $status"
[ "$status" -eq 0 ] && [ "$WIDTH" -eq "$screenWidth" ] && [ "$HEIGHT" -eq "$screenHeight" ] && [ "$X" -eq 0 ] && [ "$Y" -eq 0 ]
