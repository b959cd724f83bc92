#!/usr/bin/env bash
# F12 during a game writes "oldgame.bks" in the current folder and ends the
# program at once (when the file cannot be written, the program stays with
# the game paused); the next start, given that file, shows the game paused
# with the saved score. Settings survive the restart too.
source "$(dirname "$0")/support/session.sh"

start_program
await 'shown [0-9]*'
window=$(xdotool search --onlyvisible --name '^Brikkon$' | head -1)
xdotool windowfocus --sync "$window"
xdotool key F2
await 'playing 1'
xdotool key space space Left space Right Right space
# The keys come to the window in order: once one has reached the game, F12
# can only follow them.
acted() { grep -q '^action ' "$log"; }
wait_until "the keys to reach the game" acted

# A folder in the file's place: the save fails, "File saving error." shows,
# and after OK the program stays with the game paused.
mkdir "$work/oldgame.bks"
xdotool key F12
await 'quick-save 0'
wait_until "the error box" box_shown
xdotool key Return
await 'pause-banner 1'
rmdir "$work/oldgame.bks"

xdotool windowfocus --sync "$window" key F12
await 'quick-save 1'
await_exit
[[ $exit_status -eq 0 ]] || { echo "quick exit ended with status $exit_status"; exit 1; }

saved=$work/oldgame.bks
[[ -f $saved ]] || { echo "no oldgame.bks"; exit 1; }
size=$(stat -c %s "$saved")
(( size == 65 + 24 * 10 )) || { echo "oldgame.bks is $size bytes"; exit 1; }
score=$(od -An -tu4 -j6 -N4 "$saved" | tr -d ' ')
[[ -f $XDG_CONFIG_HOME/brikkon/settings.reg ]] || { echo "settings were not written on the way out"; exit 1; }

start_program oldgame.bks
await 'shown [0-9]*'
await "loaded-score $score"
await 'pause-banner 1'
grep -qx 'playing 1' "$log" || { echo "the loaded game is not in progress"; cat "$log"; exit 1; }

xdotool key F12
await_exit
[[ $exit_status -eq 0 ]] || { echo "second run ended with status $exit_status"; exit 1; }
echo "saved $size bytes with score $score; the next start shows it paused"
