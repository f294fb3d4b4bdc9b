#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the suite under a
# virtual display, then the track player under sanitizers and its fuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
xvfb-run -a -s "-screen 0 1920x1080x24" \
  ctest --test-dir build --output-on-failure -j"$(nproc)"
scripts/check-sync-sanitizers.sh build-sanitize
