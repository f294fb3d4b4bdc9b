#!/usr/bin/env bash
# Started from its folder, the show's window covers the screen; Escape ends
# the program with status 0.
program="$1"
cd "$(dirname "$program")" || exit 1
"./$(basename "$program")" > escape.log 2>&1 &
pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" --name '^Vornelight$' | head -1)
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
