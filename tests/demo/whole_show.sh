#!/usr/bin/env bash
# Plays the real show from its folder, as a user would, and expects it to end
# by itself with status 0 once the music reaches 164 s. The program runs under
# gdb in batch mode so that a crash leaves every thread's backtrace in the log.
program="$1"
cd "$(dirname "$program")" || exit 1
run=("./$(basename "$program")")
if command -v gdb > /dev/null; then
  run=(gdb -q -batch -return-child-result -ex "set print thread-events off"
       -ex "handle SIGPIPE nostop noprint" -ex run -ex "thread apply all bt 30" --args "${run[@]}")
fi
start=$(date +%s)
timeout 240 "${run[@]}" > show.log 2>&1
status=$?
elapsed=$(( $(date +%s) - start ))
grep -v 'failed to compile\|failed to link\|^0:[0-9]\|^error: \|^$' show.log | head -20
echo "exit status $status after $elapsed s"
if [ "$status" -ne 0 ]; then
  echo "--- end of the log"
  tail -n 150 show.log
  exit 1
fi
[ "$elapsed" -ge 164 ] || { echo "ended before the music reached 164 s"; exit 1; }
grep -q '^\[ fatal \]' show.log && { echo "fatal line in the log"; exit 1; }
exit 0
