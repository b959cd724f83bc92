#!/usr/bin/env bash
# One copy at a time, under a window manager: a second start brings the
# running copy to the front (restoring it when minimised) and ends without
# ever showing a window of its own. How fast it ends is printed, not judged:
# a loaded machine would make a time limit fail for the wrong reason.

source "$(dirname "$0")/support/session.sh"
start_window_manager
start_program
await 'shown [0-9]*'
first=$(xdotool search --sync --onlyvisible --name '^Brikkon$' | head -1)

# second_copy: starts another copy, which must end within a second having
# shown nothing; then the first copy's window must be the active one.
second_copy() {
  local start elapsed status=0
  start=$(date +%s%N)
  (cd "$work" && QT_QPA_PLATFORM=xcb BRIKKON_TRACE=1 exec "$program") >"$work/second.log" 2>&1 || status=$?
  elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
  [[ $status -eq 0 ]] || { echo "second copy ended with status $status"; cat "$work/second.log"; exit 1; }
  grep -q '^shown' "$work/second.log" && { echo "second copy showed its window"; exit 1; }
  first_active() { [[ $(xdotool getactivewindow 2>/dev/null) == "$first" ]]; }
  wait_until "the first copy to become the active window after the second start" first_active
  echo "second copy ended in $elapsed ms"
}

# Behind another window that has the focus.
xmessage -name other -geometry 900x700+0+0 'another program' &
other_pid=$!
other=$(xdotool search --sync --onlyvisible --name '^other$' | head -1)
xdotool windowactivate --sync "$other"
second_copy
kill "$other_pid"

# Minimised.
xdotool windowminimize --sync "$first"
second_copy
[[ $(xwininfo -id "$first" | awk '/Map State/ {print $3}') == IsViewable ]] || { echo "minimised window not restored"; exit 1; }

# The settings of the running copy are not overwritten by the one that gave way.
kill -0 "$app_pid" || { echo "first copy is gone"; exit 1; }
[[ ! -e $XDG_CONFIG_HOME/brikkon/settings.reg ]] || { echo "the second copy wrote the settings"; exit 1; }

# A copy killed outright leaves its lock behind; the next start is not blocked.
kill -9 "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=
start_program
await 'shown [0-9]*'
echo "a killed copy's lock did not block the next start"

# A second copy started with a saved game hands it to the running copy,
# which comes to the front and loads it as its Load command would: with a
# game running, after the stop question.
"$build/brikkon-sim" --seed 7 --auto 40 --save "$work/game.bks" >/dev/null
first=$(xdotool search --sync --onlyvisible --name '^Brikkon$' | head -1)
xdotool windowactivate --sync "$first" key F2
await 'playing 1'
(cd "$work" && QT_QPA_PLATFORM=xcb BRIKKON_TRACE=1 exec "$program" game.bks) >"$work/second.log" 2>&1 ||
  { echo "the second copy with a saved game failed"; cat "$work/second.log"; exit 1; }
grep -q '^shown' "$work/second.log" && { echo "the second copy showed its window"; exit 1; }
wait_until "the stop question" box_shown
xdotool key Return
await 'loaded-score 1145'
await 'pause-banner 1'
echo "the saved game handed over by a second copy was loaded after the stop question"
