#!/usr/bin/env bash
# Runs the real program under its own Xvfb: the window appears with the
# client area of window size 1, F2 starts a game, P shows the pause banner,
# F12 ends the program with status 0 within two seconds.
set -euo pipefail

build=${BRIKKON_BUILD_DIR:-$(cd "$(dirname "$0")/../.." && pwd)/build}
program=$build/brikkon
[[ -x $program ]] || { echo "no program at $program"; exit 1; }

display=
for n in $(seq 90 199); do
  if [[ ! -e /tmp/.X$n-lock && ! -e /tmp/.X11-unix/X$n ]]; then display=$n; break; fi
done
[[ -n $display ]] || { echo "no free display"; exit 1; }

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
  [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb ":$display" -screen 0 1280x1024x24 -noreset >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=:$display
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done

log=$work/trace.log
# Run from the scratch folder with its own cache folder, on the X display
# (the test environment asks Qt for the offscreen platform).
(cd "$work" && XDG_CACHE_HOME=$work/cache QT_QPA_PLATFORM=xcb BRIKKON_TRACE=1 SDL_AUDIODRIVER=dummy \
  exec "$program") >"$log" 2>"$work/stderr.log" &
app_pid=$!

# Waits until the trace shows a line, or fails after ten seconds.
await() {
  for _ in $(seq 200); do
    grep -qx "$1" "$log" && return 0
    kill -0 "$app_pid" 2>/dev/null || { echo "program ended while waiting for '$1'"; cat "$log"; exit 1; }
    sleep 0.05
  done
  echo "timed out waiting for '$1'"; cat "$log"; exit 1
}

await 'shown [0-9]*'
menubar=$(sed -n 's/^shown \([0-9]*\)$/\1/p' "$log")
window=$(xdotool search --name '^Brikkon$' | head -1)
geometry=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
expected="794x$((556 + menubar))"
[[ $geometry == "$expected" ]] || { echo "window is $geometry, expected $expected (menu bar $menubar)"; exit 1; }

# Yellow pixels where the pause banner stands: the band across the middle
# of the well (window size 1: well at 317,32, 203 x 492).
read -r left top < <(xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
banner_pixels() {
  import -window root -crop "203x40+$((left + 317))+$((top + menubar + 32 + 492 / 2 - 44))" +repage "$work/band.png"
  convert "$work/band.png" -fuzz 25% -fill white -opaque yellow -fill black +opaque white \
    -format '%[fx:round(mean*w*h)]' info:
}

xdotool windowfocus --sync "$window"
xdotool key F2
await 'playing 1'
before=$(banner_pixels)
xdotool key p
await 'pause-banner 1'
sleep 0.3
after=$(banner_pixels)
(( after > before + 100 )) || { echo "no pause banner on screen ($before yellow pixels before, $after after)"; exit 1; }

start=$(date +%s%N)
xdotool key F12
status=0
wait "$app_pid" || status=$?
app_pid=
elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
grep -qx 'destroyed 1' "$log" || { echo "the window was not taken down"; exit 1; }
[[ $status -eq 0 ]] || { echo "exit status $status"; exit 1; }
(( elapsed < 2000 )) || { echo "took $elapsed ms to end"; exit 1; }
echo "window $geometry, menu bar $menubar px, pause banner $after yellow pixels, ended in $elapsed ms"
