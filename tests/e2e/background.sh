#!/usr/bin/env bash
# A stored background picture fills the client area and shows through the
# empty well; a damaged one brings the "File reading error." box before the
# window appears, falls back to the built-in picture and is forgotten, so
# the next start is quiet.
source "$(dirname "$0")/support/session.sh"
start_window_manager

settings() {
  mkdir -p "$XDG_CONFIG_HOME/brikkon"
  printf '[Software\\Quillmark Ltd.\\Brikkon\\4.0]\n"WindowSize"="0"\n"BackgroundPicture"="%s"\n' "$1" \
    >"$XDG_CONFIG_HOME/brikkon/settings.reg"
}

# The colour of one pixel of the client area (window size 0: 634 x 436).
client_pixel() {
  local window left top
  window=$(xdotool search --onlyvisible --name '^Brikkon$' | head -1)
  read -r left top < <(xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
  import -window root -crop "1x1+$((left + $1))+$((top + menubar + $2))" +repage -depth 8 txt:- | tail -1 |
    grep -o '#[0-9A-F]\{6\}'
}

quit() {
  xdotool windowactivate --sync "$(xdotool search --onlyvisible --name '^Brikkon$' | head -1)" key F12
  await_exit
}

greenish() { [[ $1 =~ ^#([0-9A-F]{2})([0-9A-F]{2})([0-9A-F]{2})$ ]] &&
  (( 16#${BASH_REMATCH[1]} < 60 && 16#${BASH_REMATCH[2]} > 150 && 16#${BASH_REMATCH[3]} < 60 )); }

convert -size 634x436 xc:'#10C020' -quality 92 "$work/meadow.jpg"
settings "$work/meadow.jpg"
start_program
await 'shown [0-9]*'
grep -qx 'background 1' "$log" || { echo "the stored picture was not shown"; cat "$log"; exit 1; }
menubar=$(sed -n 's/^shown \([0-9]*\)$/\1/p' "$log")
all_green() {
  local spot
  for spot in "20 400" "600 420" "300 300"; do  # left, right, inside the empty well (253..415 x 25..411)
    colour=$(client_pixel $spot)
    greenish "$colour" || return 1
  done
}
wait_until "the picture's green at the left, the right and inside the well" all_green
quit

head -c 3000 /dev/urandom >"$work/broken.jpg"
settings "$work/broken.jpg"
start_program
await 'background 0'
box=
box_shown() { box=$(xdotool search --onlyvisible --name '^Brikkon$' | head -1) && [[ -n $box ]]; }
wait_until "the message box" box_shown
grep -q '^shown' "$log" && { echo "the window was shown before the message"; exit 1; }
box_size=$(xwininfo -id "$box" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
xdotool windowactivate --sync "$box" key Return
await 'shown [0-9]*'
quit
grep -qx '"BackgroundPicture"=""' "$XDG_CONFIG_HOME/brikkon/settings.reg" ||
  { echo "the damaged path was kept"; cat "$XDG_CONFIG_HOME/brikkon/settings.reg"; exit 1; }

start_program
await 'shown [0-9]*'
grep -qx 'background 1' "$log" || { echo "the next start was not quiet"; cat "$log"; exit 1; }
quit
echo "stored picture shown in the client area and the well; damaged picture: message box $box_size, then quiet"
