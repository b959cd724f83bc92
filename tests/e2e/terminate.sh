#!/usr/bin/env bash
# SIGTERM (a log-out, `systemctl --user stop`) closes without questions and
# keeps what a normal exit keeps: a best score entered through the name
# dialog is in bk.scr as soon as the table shows, and after SIGTERM the
# program ends with status 0 with the settings written.
source "$(dirname "$0")/support/session.sh"
start_window_manager
# The user's copy of the best scores is the one read and written, so the
# build's own folder stays untouched.
mkdir -p "$XDG_DATA_HOME/brikkon"
scores=$XDG_DATA_HOME/brikkon/bk.scr
: >"$scores"
# Results stay at home: no world-highscores request waits on the way.
mkdir -p "$XDG_CONFIG_HOME/brikkon"
printf '[Software\\Quillmark Ltd.\\Brikkon\\4.0]\n"SendResults"=bool:0\n' >"$XDG_CONFIG_HOME/brikkon/settings.reg"

# A game of 1145 points, which beats the empty table.
"$build/brikkon-sim" --seed 7 --auto 40 --save "$work/game.bks" >/dev/null
start_program game.bks
await 'shown [0-9]*'
await 'loaded-score 1145'
window=$(xdotool search --onlyvisible --name '^Brikkon$' | head -1)
xdotool windowactivate --sync "$window"
# Escape asks "Stop playing?"; Yes ends the game as a game over.
xdotool key Escape
wait_until "the stop question" box_shown
xdotool key Return
await 'name-prompt 1145'
name_dialog_active() { [[ $(xdotool getactivewindow 2>/dev/null) != "$window" ]]; }
wait_until "the name dialog to take the keyboard" name_dialog_active
xdotool key ctrl+a type 'Terminated Tom'
xdotool key Return
await 'best-scores-stored 1'
grep -q 'Terminated Tom' "$scores" || { echo "the name is not in bk.scr while the table shows"; exit 1; }

# The table is still open; SIGTERM closes it and the program.
: >"$scores"
kill -TERM "$app_pid"
await 'closing 1'
await_exit
[[ $exit_status -eq 0 ]] || { echo "SIGTERM ended the program with status $exit_status"; cat "$work/stderr.log"; exit 1; }
grep -q 'Terminated Tom' "$scores" || { echo "the name is not in bk.scr after SIGTERM"; exit 1; }
settings=$XDG_CONFIG_HOME/brikkon/settings.reg
grep -q 'Terminated Tom' "$settings" || { echo "the settings were not written (no last name)"; exit 1; }

# A game running when the signal comes ends without a question.
: >"$log"
start_program
await 'shown [0-9]*'
xdotool windowactivate --sync "$(xdotool search --onlyvisible --name '^Brikkon$' | head -1)" key F2
await 'playing 1'
kill -HUP "$app_pid"
await_exit
[[ $exit_status -eq 0 ]] || { echo "SIGHUP during a game ended the program with status $exit_status"; exit 1; }
grep -qx 'playing 0' "$log" || { echo "the game was not stopped"; cat "$log"; exit 1; }
echo "the name reached bk.scr before and after SIGTERM; SIGHUP during a game ended with status 0"
