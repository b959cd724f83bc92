#!/usr/bin/env bash
# A short game in a narrow well reaches the best scores; its replay is kept
# and the best-scores table's Watch plays it in the window to the same
# score. The kept file, handed over by a second copy under a saved game's
# name and given on the command line, plays again; a saved game under a
# replay's name loads as a saved game, and a file that is neither is refused
# with "File reading error.": the content decides, never the name.
source "$(dirname "$0")/support/session.sh"
source "$(dirname "$0")/support/best_score.sh"

write_narrow_well_settings 5 '"SendResults"=bool:0'
play_to_best_score
look() { [[ -z ${BRIKKON_E2E_LOOK:-} ]] || import -window root "$BRIKKON_E2E_LOOK/$1.png"; }
wait_until "the name prompt" dialog_shown
xdotool windowfocus --sync "$dialog" key Return
await 'replay-kept 1'
wait_until "the best-scores table" other_dialog
look table

# The only line with a replay has the one enabled Watch, the first stop of
# the focus.
xdotool windowfocus --sync "$dialog" key Tab space
await 'replay-banner Replay of Ada'
# The game's keys do not touch the replay; the pause holds it.
actions=$(count 'action [0-9]*')
xdotool windowfocus --sync "$window" key p
await 'pause-banner 1'
look paused
xdotool key Left space Down p
await 'pause-banner 0'
xdotool key 8
await 'replay-speed 8'
look watching
await "replay-score $score"
(( $(count 'action [0-9]*') == actions )) || { echo "the game's keys moved the replay's figure"; exit 1; }
grep -qx 'replay-verdict 0' "$log" || { echo "the replay did not reach its result"; cat "$log"; exit 1; }
(( $(grep -c '^name-prompt ' "$log") == 1 )) || { echo "the replay entered the best scores"; exit 1; }
look ended
xdotool key Escape
await 'replay-banner '

# The kept file, handed to the running copy by a second start, named as a
# saved game.
kept=$(ls "$XDG_DATA_HOME"/brikkon/replays/*.bkr)
[[ $(wc -l <<<"$kept") -eq 1 ]] || { echo "kept replays: $kept"; exit 1; }
cp "$kept" "$work/best.bkr"
cp "$kept" "$work/best.bks"
(cd "$work" && QT_QPA_PLATFORM=xcb exec "$program" best.bks) >"$work/second.log" 2>&1 \
  || { echo "the second copy failed"; cat "$work/second.log"; exit 1; }
watched() { program_running; (( $(grep -c '^replay-banner Replay of Ada$' "$log") == 2 )); }
wait_until "the handed-over replay" watched
xdotool windowfocus --sync "$window" key 8
await_scores() { program_running; (( $(grep -c "^replay-score $score\$" "$log") == 2 )); }
wait_until "the handed-over replay to end" await_scores
quit_by_key

# On the command line; a saved game named as a replay loads; a file that is
# neither is refused.
start_program "$work/best.bkr"
await "replay-score $score"
quit_by_key
"$build/brikkon-sim" --seed 7 --auto 40 --save "$work/game.bkr" >/dev/null
start_program "$work/game.bkr"
await 'loaded-score 1145'
grep -q '^replay-banner' "$log" && { echo "a saved game was watched"; exit 1; }
kill "$app_pid"
await_exit
printf 'BKR but no replay' >"$work/noise.bkr"
start_program "$work/noise.bkr"
await 'shown [0-9]*'
wait_until "the error box" box_shown
look refused
xdotool key Return
wait_until "the error box to close" box_gone
grep -q '^replay-banner' "$log" && { echo "a broken file was watched"; exit 1; }
quit_by_key
echo "a best score of $score was watched to the same score from the table, a second copy and the command line; a saved game named as a replay loaded"
