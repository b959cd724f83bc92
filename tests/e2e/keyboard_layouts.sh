#!/usr/bin/env bash
# A player with a Russian or Greek layout presses the keys by their place:
# - the key marked P on a US keyboard pauses and resumes the game;
# - in Game Control (F10) the key marked A becomes "Move Right", and it
#   moves the piece right; the settings store the code of A (65).
# Keys are sent by keycode (xdotool takes a number as one), so the layout
# decides which character each key gives, as on a real keyboard.
source "$(dirname "$0")/support/session.sh"
start_window_manager

settings=$XDG_CONFIG_HOME/brikkon/settings.reg
keycode_p=33
keycode_a=38

# The dialog holds the keyboard once the window manager made it active.
dialog_active() { [[ $(xdotool getactivewindow getwindowname 2>/dev/null) == "$1" ]]; }
more_than() { (( $(count "$1") > $2 )); }

for layout in ru gr; do
  setxkbmap -display "$DISPLAY" "$layout"
  rm -f "$settings"
  start_program
  await 'shown [0-9]*'
  xdotool windowactivate --sync "$(xdotool search --onlyvisible --name '^Brikkon$' | head -1)"
  xdotool key F2
  await 'playing 1'

  xdotool key "$keycode_p"
  await 'pause-banner 1'
  xdotool key "$keycode_p"
  await 'pause-banner 0'

  right=$(count 'action 2')
  xdotool key F10
  wait_until "Game Control to take the keyboard" dialog_active 'Game Control'
  # Enter in the key list waits for a key: Tab moves on to OK first.
  xdotool key Tab Down Tab Down "$keycode_a" Tab Return
  await 'user-keys 1'
  xdotool key "$keycode_a"
  wait_until "A to move the piece under layout $layout" more_than 'action 2' "$right"

  xdotool key F12
  await_exit
  grep -qx '"RightKeyP2"="65"' "$settings" || { echo "layout $layout: A not stored as 65"; cat "$settings"; exit 1; }
done
echo "ru and gr: the P key pauses, the A key is stored as 65 and moves the piece"
