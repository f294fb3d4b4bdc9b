#!/usr/bin/env bash
# Plays the real show, started in its own folder as a user would, and expects
# it to end by itself with status 0 once the music reaches 164 s.
#
# A rare heap fault must leave enough behind to be understood. The program runs
# under gdb with glibc's small-block caches off, so that a write into freed
# memory aborts at the next malloc, close to its culprit. When the show dies, or
# hangs and is aborted, the log gets every thread's backtrace with its locals
# and the loaded libraries, and the output folder keeps core.<pid> with a copy
# of the log beside it (core.<pid>.log).
#
# Usage: whole_show.sh PROGRAM OUTPUT_FOLDER
set -euo pipefail

hangLimitSeconds=240  # the music lasts 166 s, the show 164 s
heapChecks=glibc.malloc.tcache_count=0:glibc.malloc.mxfast=0

here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "$1")
mkdir -p "$2"
cd "$2"
log=show.log

# The libraries the show's threads run in: GL driver, sound, X client, window.
installedVersions() {
  local package
  for package in libgl1-mesa-dri libglx-mesa0 libopenal1 libx11-6 libglfw3; do
    dpkg-query -W -f='${Package} ${Version}\n' "$package" 2> /dev/null || echo "$package: not installed"
  done
}

if ! command -v gdb > /dev/null; then
  echo "gdb is missing; scripts/install-deps.sh installs it"
  exit 1
fi

installedVersions > "$log"
start=$SECONDS
# gdb works in the output folder, where it writes the core; the show in its own.
gdb -q -batch -nx -return-child-result \
    -ex "set cwd $(dirname "$program")" \
    -ex "set environment GLIBC_TUNABLES $heapChecks" \
    -x "$here/whole_show.gdb" --args "$program" >> "$log" 2>&1 &
runner=$!
trap 'kill "$runner" 2> /dev/null || true' EXIT

if ! timeout "$hangLimitSeconds" tail --pid="$runner" --sleep-interval=0.2 -f /dev/null; then
  echo "still running after $hangLimitSeconds s: aborting the show for its backtraces"
  show=$(pgrep -P "$runner" || true)
  if [ -n "$show" ]; then kill -ABRT "$show"; fi
fi
status=0
wait "$runner" || status=$?
trap - EXIT
elapsed=$((SECONDS - start))

# The log up to gdb's report of a death.
programOutput() {
  sed '/^--- the show died/,$d' "$log"
}
programOutput | sed -n 1,25p  # sed reads on to the end, so nothing meets a closed pipe
echo "exit status $status after $elapsed s"

if [ "$status" -ne 0 ]; then
  core=$(sed -n 's/^Saved corefile //p' "$log")
  if [ -n "$core" ]; then
    cp "$log" "$core.log"
    echo "--- the show's last lines"
    programOutput | tail -n 40
    sed -n '/^--- the show died/,$p' "$log"
    echo "core kept: $PWD/$core, log beside it: $PWD/$core.log"
  else
    echo "--- end of the log"
    tail -n 150 "$log"
  fi
  exit 1
fi
if [ "$elapsed" -lt 164 ]; then
  echo "ended before the music reached 164 s"
  exit 1
fi
if grep -q '^\[ fatal \]' "$log"; then
  echo "fatal line in the log"
  exit 1
fi
