#!/usr/bin/env bash
# The three settings dialogs, opened with their keys and confirmed from the
# keyboard as a player would:
# - F9: 6 columns pull the rows into their band (14); the well has that size
#   and keeps it at the next start;
# - F6 during a game: "Numerals" replaces the next figure at once, and after
#   a drop the figure in the well is drawn with it (the digits are the only
#   white on the screen);
# - F10: the user-defined keys with Q on "Move Right" make Q move the piece;
# - F9 again: another window size and Apply end the program with the restart
#   note, and the next start has the new size.
source "$(dirname "$0")/support/session.sh"
start_window_manager

mkdir -p "$XDG_CONFIG_HOME/brikkon"
settings=$XDG_CONFIG_HOME/brikkon/settings.reg
# A plain background: the built-in one has stars that a moving figure covers
# and uncovers, which would blur the count of white pixels below.
convert -size 634x436 xc:'#18203a' "BMP3:$work/plain.bmp"
printf '[Software\\Quillmark Ltd.\\Brikkon\\4.0]\n"WindowSize"="0"\n"BackgroundPicture"="%s"\n' "$work/plain.bmp" >"$settings"

keys() { for k in "$@"; do xdotool key "$k"; sleep 0.15; done; }
await_dialog() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 && { sleep 0.2; return 0; }
    sleep 0.05
  done
  echo "F-key did not open '$1'"; cat "$log"; exit 1
}
# The dialog is off the screen, so that it is not counted as the game's pixels.
await_closed() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.05
  done
  echo "'$1' stayed open"; exit 1
}
start() {
  start_program
  await 'shown [0-9]*'
  menubar=$(sed -n 's/^shown \([0-9]*\)$/\1/p' "$log")
  window=$(xdotool search --onlyvisible --name '^Brikkon$' | head -1)
  xdotool windowactivate --sync "$window"
  read -r left top < <(xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
}
# Pixels of the client area (634 x 436 at window size 0) that are white in
# all three channels.
white_pixels() {
  import -window root -crop "634x436+$left+$((top + menubar))" +repage "$work/client.png"
  convert "$work/client.png" -alpha off -threshold 86% -separate -evaluate-sequence Min \
    -format '%[fx:round(mean*w*h)]' info:
}
# Waits until more than $1 pixels are white, at most three seconds; prints
# the last count.
await_white_above() {
  local count
  for _ in $(seq 15); do
    count=$(white_pixels)
    (( count > $1 )) && break
    sleep 0.2
  done
  echo "$count"
}
actions() { grep -c "^action $1\$" "$log" || true; }
setting() { sed -n "s/^\"$1\"=\(int:\)\?\"\?\([^\"]*\)\"\?$/\2/p" "$settings"; }

start

# Dimensions: focus starts on the window-size list; Tab leads to the columns.
xdotool key F9
await_dialog Dimensions
keys Tab ctrl+a 6 Return
await 'well-size 6x14'

# Block set: the arrows walk the list, applying each set at once.
xdotool key F2
await 'playing 1'
sleep 0.3
before=$(white_pixels)
xdotool key F6
await_dialog 'Block Set'
keys Down Down Down Down Down Return
await 'block-set 5'
await_closed 'Block Set'
preview=$(await_white_above $((before + 40)))
(( preview > before + 40 )) || { echo "the next figure was not redrawn in Numerals ($before white pixels, then $preview)"; exit 1; }
xdotool key space
dropped=$(await_white_above $((preview + 40)))
(( dropped > preview + 40 )) || { echo "the figure in the well is not drawn in Numerals ($preview white pixels, then $dropped)"; exit 1; }

# Game control: Q does nothing until it is a user-defined key.
right=$(actions 2)
keys q
(( $(actions 2) == right )) || { echo "Q moved the piece before it was assigned"; exit 1; }
xdotool key F10
await_dialog 'Game Control'
keys Tab Down Tab Down q Return
await 'user-keys 1'
keys q
for _ in $(seq 40); do (( $(actions 2) > right )) && break; sleep 0.05; done
(( $(actions 2) > right )) || { echo "Q did not move the piece right"; cat "$log"; exit 1; }

# F12 saves the game and ends the program; the settings are kept.
keys F12
await_exit
[[ $(setting Columns) == 6 && $(setting Rows) == 14 ]] || { echo "well size not stored"; cat "$settings"; exit 1; }
[[ $(setting SetOfBlocks) == 5 && $(setting RightKeyP2) == 81 && $(setting UseDefaultKeys) == 1 ]] ||
  { echo "block set or keys not stored"; cat "$settings"; exit 1; }

# The next start: the well is 6 x 14 (Esc leaves it so), then Apply.
start
xdotool key F9
await_dialog Dimensions
keys Escape
await 'well-size 6x14'
xdotool key F9
await_dialog Dimensions
keys Down Tab space
note=
for _ in $(seq 100); do
  note=$(xdotool search --onlyvisible --name '^Brikkon$' | grep -vx "$window" | head -1) && [[ -n $note ]] && break
  sleep 0.05
done
[[ -n $note ]] || { echo "no restart note after Apply"; exit 1; }
xdotool windowactivate --sync "$note" key Return
await_exit
[[ $exit_status == 0 && $(setting WindowSize) == 1 ]] || { echo "Apply: status $exit_status"; cat "$settings"; exit 1; }

start
geometry=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[[ $geometry == "794x$((556 + menubar))" ]] || { echo "window is $geometry after Apply, expected the medium size"; exit 1; }
keys F12
await_exit
echo "well 6x14 kept; Numerals: $before, $preview, $dropped white pixels; Q moves right; Apply: window $geometry"
