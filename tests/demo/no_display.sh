#!/usr/bin/env bash
# Without a display the program says so in one fatal line and exits non-zero.
program="$1"
output=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" 2>&1)
status=$?
echo "$output"
[ "$status" -ne 0 ] || { echo "expected a non-zero exit, got $status"; exit 1; }
[ "$(grep -c '^\[ fatal \] ' <<<"$output")" -eq 1 ] || { echo "expected one fatal line"; exit 1; }
echo "exit status $status"
