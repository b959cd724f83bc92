#!/usr/bin/env bash
# Window size 3 under a window manager: the window with its frame lies
# inside the screen, and fills it but for the room left for the frame.
source "$(dirname "$0")/support/session.sh"
start_window_manager
mkdir -p "$XDG_CONFIG_HOME/brikkon"
printf '[Software\\Quillmark Ltd.\\Brikkon\\4.0]\n"WindowSize"="3"\n' >"$XDG_CONFIG_HOME/brikkon/settings.reg"
start_program
await 'shown [0-9]*'
window=$(xdotool search --onlyvisible --name '^Brikkon$' | head -1)
read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}')

# The frame's extents come from the window manager once it has framed the window.
extents=
framed() { extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' '); [[ -n $extents ]]; }
wait_until "frame extents from the window manager" framed
IFS=, read -r fl fr ft fb <<<"$extents"
read -r x y w h < <(xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
  /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
left=$((x - fl)) top=$((y - ft)) right=$((x + w + fr)) bottom=$((y + h + fb))
(( left >= 0 && top >= 0 && right <= screen_w && bottom <= screen_h )) || {
  echo "frame $left,$top to $right,$bottom is not inside the ${screen_w}x$screen_h screen"; exit 1; }
(( w == screen_w - 8 && h == screen_h - 40 )) || { echo "window is ${w}x$h on a ${screen_w}x$screen_h screen"; exit 1; }
echo "window ${w}x$h at $x,$y, frame $extents, inside ${screen_w}x$screen_h"
