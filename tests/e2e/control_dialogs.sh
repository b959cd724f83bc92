#!/usr/bin/env bash
# The three settings dialogs, opened with their keys and confirmed from the
# keyboard as a player would:
# - F9: 6 columns pull the rows into their band (14); the well has that size
#   and keeps it at the next start;
# - F6 during a game: "Numerals" replaces the next figure at once, and after
#   a drop the figure in the well is drawn with it (the digits are the only
#   white on the screen);
# - F10: the user-defined keys with Q on "Move Right" make Q move the piece,
#   and "Rotate" takes the Up arrow after Enter;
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

# Keys reach the window that has the input focus, in the order typed: a
# key sequence starts once its window has the focus, never after a pause.
keys() { xdotool key "$@"; }
has_focus() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]]; }
# Waits until the dialog titled $1 is on screen with the focus.
await_dialog() {
  dialog_focused() {
    local id
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
    [[ -n $id ]] && has_focus "$id"
  }
  wait_until "the F-key to open '$1' with the focus" dialog_focused "$1"
}
# The dialog is off the screen, so that it is not counted as the game's pixels,
# and the game's window has the focus again.
await_closed() {
  # A search that meets the closing window fails with an X error: no answer.
  dialog_closed() { [[ -z $(xdotool search --onlyvisible --name "^$1\$" 2>&1) ]] && has_focus "$window"; }
  wait_until "'$1' to close" dialog_closed "$1"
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
# Waits until more than $1 pixels are white; prints the count.
await_white_above() {
  whiter() { count=$(white_pixels); (( count > $1 )); }
  wait_until "more than $1 white pixels" whiter "$1" >&2
  echo "$count"
}
# The count once two screenshots in a row agree: the game's first paints are over.
settled_white_pixels() {
  local last=-1
  settled() { count=$(white_pixels); [[ $count == "$last" ]] || { last=$count; return 1; }; }
  wait_until "a settled picture" settled >&2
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
before=$(settled_white_pixels)
xdotool key F6
await_dialog 'Block Set'
keys Down Down Down Down Down Return
await 'block-set 5'
await_closed 'Block Set'
preview=$(await_white_above $((before + 40))) || { echo "the next figure was not redrawn in Numerals ($before white pixels before)"; exit 1; }
xdotool key space
dropped=$(await_white_above $((preview + 40))) || { echo "the figure in the well is not drawn in Numerals ($preview white pixels before)"; exit 1; }

# Game control: Q does nothing until it is a user-defined key. A Left that
# moves the piece after it shows that Q has been handled (Left is pressed
# again while the piece lands and cannot move).
right=$(actions 2)
left=$(actions 1)
keys q
moved_left() { (( $(actions 1) > left )) || { keys Left; return 1; }; }
wait_until "Left to move the piece" moved_left
(( $(actions 2) == right )) || { echo "Q moved the piece before it was assigned"; exit 1; }
xdotool key F10
await_dialog 'Game Control'
# Into the key list (a row is selected at once), Q to "Move Right", then
# Enter on "Rotate" waits for a key and takes the Up arrow; Tab to OK.
keys Tab Down Tab Down q Down Return Up Tab Return
await 'user-keys 1'
await_closed 'Game Control'
keys q
moved_right() { (( $(actions 2) > right )); }
wait_until "Q to move the piece right" moved_right

# F12 saves the game and ends the program; the settings are kept.
keys F12
await_exit
[[ $(setting Columns) == 6 && $(setting Rows) == 14 ]] || { echo "well size not stored"; cat "$settings"; exit 1; }
[[ $(setting SetOfBlocks) == 5 && $(setting RightKeyP2) == 81 && $(setting RotateKeyP2) == 38 &&
   $(setting UseDefaultKeys) == 1 ]] ||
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
note_shown() { note=$(xdotool search --onlyvisible --name '^Brikkon$' | grep -vx "$window" | head -1) && [[ -n $note ]]; }
wait_until "the restart note after Apply" note_shown
xdotool windowactivate --sync "$note" key Return
await_exit
[[ $exit_status == 0 && $(setting WindowSize) == 1 ]] || { echo "Apply: status $exit_status"; cat "$settings"; exit 1; }

start
geometry=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[[ $geometry == "794x$((556 + menubar))" ]] || { echo "window is $geometry after Apply, expected the medium size"; exit 1; }
keys F12
await_exit
echo "well 6x14 kept; Numerals: $before, $preview, $dropped white pixels; Q moves right; Apply: window $geometry"
