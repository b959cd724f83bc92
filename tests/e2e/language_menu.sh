#!/usr/bin/env bash
# Choosing a language from the Language menu with the keyboard translates
# the window at once, and the choice is stored, in lower case, when the
# program ends. The menu lists the shipped languages from A to Z, so
# "Deutsch" is the second entry.

source "$(dirname "$0")/support/session.sh"
settings=$XDG_CONFIG_HOME/brikkon/settings.reg
start_window_manager
start_speaking '&Game'

window=$(xdotool search --onlyvisible --name '^Brikkon$' | head -1)
xdotool windowactivate --sync "$window"
xdotool key alt+l
# The open menu is a second visible window of the program; its keys go to
# the menu from then on.
menu_open() { (( $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l) >= 2 )); }
wait_until "the Language menu to open" menu_open
xdotool key Down Return
await 'game-menu &Spiel'

xdotool key ctrl+x
await_exit
[[ $exit_status -eq 0 ]] || { echo "exit status $exit_status"; exit 1; }
grep -qx '"LanguageFile"="deutsch.lng"' "$settings" || { echo "choice not stored:"; cat "$settings"; exit 1; }
echo "switched to German from the menu; stored deutsch.lng"
