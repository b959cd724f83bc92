#!/usr/bin/env bash
# A normal start and a normal game print nothing on the terminal: the first
# start (no settings yet, so no language chosen before it), a game with
# moves, drops and a pause, ended by the quick-exit key; then a later start
# from the settings and the saved game the first one left, with no language
# chosen as an earlier version stored it. Warnings are for what went wrong.

source "$(dirname "$0")/support/session.sh"
start_window_manager

expect_quiet() {
  [[ ! -s $work/stderr.log ]] || { echo "$1 printed on stderr:"; head -20 "$work/stderr.log"; exit 1; }
}

activate() {
  local window
  window=$(xdotool search --onlyvisible --name '^Brikkon$' | head -1)
  xdotool windowactivate --sync "$window"
}

play_and_end() {
  for k in Left Right Up Down space Left Up space p p Right space; do xdotool key "$k"; done
  await 'pause-banner 0'
  xdotool key F12
  await 'quick-save 1'
  await_exit
  [[ $exit_status -eq 0 ]] || { echo "exit status $exit_status"; exit 1; }
}

start_program
await 'shown [0-9]*'
activate
xdotool key F2
await 'playing 1'
play_and_end
expect_quiet "the first start and its game"
settings=$XDG_CONFIG_HOME/brikkon/settings.reg
grep -q '^"LanguageFile"=' "$settings" || { echo "the first start stored no language:"; cat "$settings"; exit 1; }
sed -i 's/^"LanguageFile"=.*/"LanguageFile"=""/' "$settings"

start_program oldgame.bks
await 'shown [0-9]*'
await 'pause-banner 1'
activate
xdotool key p
play_and_end
expect_quiet "a later start and its game"
echo "two starts and two games printed nothing"
