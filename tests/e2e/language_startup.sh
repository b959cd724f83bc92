#!/usr/bin/env bash
# With the setting LanguageFile naming one of the files in "Lang" beside the
# program, the start-up translates the window: the Game menu comes up in
# Russian. Closing the window keeps the setting as it was.

source "$(dirname "$0")/support/session.sh"
settings=$XDG_CONFIG_HOME/brikkon/settings.reg
mkdir -p "$(dirname "$settings")"
printf '[Software\\Quillmark Ltd.\\Brikkon\\4.0]\n"LanguageFile"="russkij.lng"\n' >"$settings"

start_program
await 'shown [0-9]*'
grep -qx 'game-menu &Игра' "$log" || { echo "the start-up did not translate:"; cat "$log"; exit 1; }

window=$(xdotool search --onlyvisible --name '^Brikkon$' | head -1)
xdotool windowfocus --sync "$window"
xdotool key ctrl+x
await_exit
[[ $exit_status -eq 0 ]] || { echo "exit status $exit_status"; exit 1; }
grep -qx '"LanguageFile"="russkij.lng"' "$settings" || { echo "setting lost:"; cat "$settings"; exit 1; }
echo "started in Russian; setting kept"
