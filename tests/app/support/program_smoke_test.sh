#!/usr/bin/env bash
# Starts the program as it ships (its own directory of files, fonts,
# translation and web engine plugin) on a virtual X screen, opens every page
# with a click on its navigation button, then closes it with Esc: it must
# still be running after each page and end by itself with status 0.
set -euo pipefail
program_dir=$(dirname "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A copy, so that the files the program writes beside itself land here.
cp "$1" "$work/"
cp "$program_dir"/*.so "$work/" 2>/dev/null || true

export QTWEBENGINE_DISABLE_SANDBOX=1
# Every host but 127.0.0.1 goes to a proxy that is not there.
export QTWEBENGINE_CHROMIUM_FLAGS=--proxy-server=http://127.0.0.1:9
unset QT_QPA_PLATFORM

xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  set -u
  "$1/Zanpo" & pid=$!
  window=$(timeout 30 xdotool search --sync --name "砚溪挑码助手2015" | head -1)
  [ -n "$window" ] || { echo "no window"; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$window")"
  for k in 1 2 3 4 5 6 7 8 9; do
    xdotool mousemove $((X + 10 + 49 * (k - 1) + 22)) $((Y + 34 + 22)) click 1
    sleep 1
    kill -0 $pid || { echo "gone after page $k"; exit 1; }
  done
  xdotool windowfocus --sync "$window" key Escape
  for i in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $pid 2>/dev/null; then echo "still running after Esc"; kill $pid; exit 1; fi
  wait $pid
' smoke "$work"
