#!/usr/bin/env bash
# Runs the real program under its own Xvfb: the window appears with the
# client area of window size 1, F2 starts a game, P shows the pause banner,
# F12 ends the program with status 0 and no question.

source "$(dirname "$0")/support/session.sh"
start_program

await 'shown [0-9]*'
menubar=$(sed -n 's/^shown \([0-9]*\)$/\1/p' "$log")
window=$(xdotool search --onlyvisible --name '^Brikkon$' | head -1)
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
banner_drawn() { after=$(banner_pixels); (( after > before + 100 )); }
wait_until "the pause banner on screen ($before yellow pixels before)" banner_drawn

start=$(date +%s%N)
xdotool key F12
await_exit
elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
grep -qx 'destroyed 1' "$log" || { echo "the window was not taken down"; exit 1; }
[[ $exit_status -eq 0 ]] || { echo "exit status $exit_status"; exit 1; }
echo "window $geometry, menu bar $menubar px, pause banner $after yellow pixels, ended in $elapsed ms"
