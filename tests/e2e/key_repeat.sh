#!/usr/bin/env bash
# The game's own key repeat: with a delay of 150 ms and 30 repeats a second,
# a move key held for a second moves the figure once at the press and some
# 25 times more, whatever the keyboard's own repeat does meanwhile. The move
# down is held, in a well of 48 rows: room for every move, where no well is
# wide enough for as many moves to the side.
source "$(dirname "$0")/support/session.sh"
start_window_manager

mkdir -p "$XDG_CONFIG_HOME/brikkon"
printf '[Software\\Quillmark Ltd.\\Brikkon\\4.0]\n"Rows"="48"\n"DownRepeat"=bool:1\n"DownRepeatDelay"="150"\n"DownRepeatRate"="30"\n' \
  >"$XDG_CONFIG_HOME/brikkon/settings.reg"
start_program
await 'shown [0-9]*'
xdotool windowfocus --sync "$(xdotool search --onlyvisible --name '^Brikkon$' | head -1)"
xdotool key F2
await 'playing 1'

# The hold itself lasts a second, timed by one xdotool between press and
# release; everything after it waits for the trace.
xdotool keydown Down sleep 1 keyup Down
# A move left after the release: once it shows, every move down has.
xdotool key Left
await 'action 1'
moves=$(count 'action 5')
# The press, then after 150 ms a repeat every 33 1/3 ms: 1 + 25.
echo "a second's hold: ${moves} moves down"
# The exact count is the unit tests' (a fake clock); here the second is the
# X server's, which a busy machine stretches or cuts by a few presses. The
# keyboard's own repeat (Xvfb: 660 ms, then 25/s) would give about 9.
(( moves >= 21 && moves <= 31 )) || { echo "the repeat is off its pace"; cat "$log"; exit 1; }
