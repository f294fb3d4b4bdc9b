#!/usr/bin/env bash
# Without a display, or without the GL the passes need, the program says so
# in one fatal line and exits non-zero.
set -euo pipefail
program="$1"
failures=0
check() {
  local what="$1"; shift
  local output status=0 fatalLines
  output=$(env "$@" "$program" 2>&1) || status=$?
  fatalLines=$(grep -c '^\[ fatal \] ' <<< "$output" || true)
  if [ "$status" -eq 0 ] || [ "$fatalLines" -ne 1 ]; then
    echo "FAIL $what: exit status $status, output:"; echo "$output"
    failures=$((failures + 1))
  else
    echo "ok   $what: $(grep '^\[ fatal \] ' <<< "$output")"
  fi
}
check "no display" -u DISPLAY -u WAYLAND_DISPLAY
check "OpenGL 1.4 only" MESA_GL_VERSION_OVERRIDE=1.4
check "no float textures" MESA_EXTENSION_OVERRIDE=-GL_ARB_texture_float
[ "$failures" -eq 0 ]
