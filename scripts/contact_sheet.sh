#!/usr/bin/env bash
# Plays the real show on a virtual display, takes a screenshot of its window
# every 8 seconds of music and puts them on one contact sheet, the music time
# under each frame. The times are counted from the moment the window appears,
# which is when the music starts (within a frame).
#
# Usage: scripts/contact_sheet.sh [vornelight|vornelight-720] [sheet.png]
#        (default: vornelight-720, build/contact-sheet.png); builds first.
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-vornelight-720}"
sheet="$(realpath -m "${2:-build/contact-sheet.png}")"
step_seconds=8
last_seconds=160

scripts/install-deps.sh
scripts/build.sh > /dev/null

case "$program" in
  vornelight) crop=1920x1080+0+0 ;;
  vornelight-720) crop=1280x720+0+0 ;;
  *) echo "unknown program: $program" >&2; exit 2 ;;
esac

work="$(mktemp -d)"
display_number=$((90 + RANDOM % 400))
Xvfb ":$display_number" -screen 0 1920x1080x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
show_pid=""
cleanup() {
  [ -n "$show_pid" ] && kill "$show_pid" 2> /dev/null || true
  kill "$xvfb_pid" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=":$display_number"
for _ in $(seq 50); do xdotool getdisplaygeometry > /dev/null 2>&1 && break; sleep 0.1; done

(cd build/bin && exec "./$program") > "$work/show.log" 2>&1 &
show_pid=$!
window=""
for _ in $(seq 600); do
  window="$(xdotool search --onlyvisible --pid "$show_pid" --name '^Vornelight$' 2> /dev/null | head -1 || true)"
  [ -n "$window" ] && break
  sleep 0.05
done
[ -n "$window" ] || { echo "the show opened no window; its log:" >&2; cat "$work/show.log" >&2; exit 1; }
start="$(date +%s.%N)"

frames=()
for ((seconds = 0; seconds <= last_seconds; seconds += step_seconds)); do
  wait_for="$(awk -v start="$start" -v at="$seconds" -v now="$(date +%s.%N)" \
    'BEGIN { w = start + at - now; print (w > 0 ? w : 0) }')"
  sleep "$wait_for"
  frame="$work/$(printf '%03d' "$seconds").png"
  import -display "$DISPLAY" -window root -crop "$crop" +repage "$frame"
  frames+=(-label "$seconds s" "$frame")
done
kill "$show_pid" 2> /dev/null || true
show_pid=""

montage "${frames[@]}" -tile 6x -geometry 480x270+6+6 -background '#202020' -fill white \
  -pointsize 20 "$sheet"
echo "contact sheet: $sheet"
