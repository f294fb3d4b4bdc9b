#!/usr/bin/env bash
# Installs what is missing, builds, and plays the show from the executable's folder.
# Usage: scripts/play.sh [vornelight|vornelight-720]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
program="${1:-vornelight}"
cd build/bin
if [ -z "${DISPLAY:-}" ]; then
  echo "No display: the show plays on a virtual one (xvfb-run)."
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "./$program"
fi
exec "./$program"
