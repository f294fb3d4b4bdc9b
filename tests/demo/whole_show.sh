#!/usr/bin/env bash
# Plays the real show from its folder, as a user would, and expects it to end
# by itself with status 0 once the music reaches 164 s.
program="$1"
cd "$(dirname "$program")" || exit 1
start=$(date +%s)
timeout 240 "./$(basename "$program")" > show.log 2>&1
status=$?
elapsed=$(( $(date +%s) - start ))
grep -v 'failed to compile\|failed to link\|^0:[0-9]\|^error: \|^$' show.log | head -20
echo "exit status $status after $elapsed s"
[ "$status" -eq 0 ] || exit 1
[ "$elapsed" -ge 164 ] || { echo "ended before the music reached 164 s"; exit 1; }
grep -q '^\[ fatal \]' show.log && { echo "fatal line in the log"; exit 1; }
exit 0
