#!/usr/bin/env bash
# The real program against the real highscores server, named by the setting
# "ServerAddress": with the automatic check due (an old "LastCheck") the
# version dialog comes up by itself a few seconds after start-up; Enter
# closes it, and the day of the check is what the program writes back.

source "$(dirname "$0")/support/session.sh"
source "$(dirname "$0")/support/server.sh"

start_highscore_server --newest-version 9.1 --version-text "Brikkon 9.1 is out"

settings=$XDG_CONFIG_HOME/brikkon/settings.reg
mkdir -p "$(dirname "$settings")"
printf '[Software\\Quillmark Ltd.\\Brikkon\\4.0]\n"LastCheck"=date:40000\n"ServerAddress"="%s"\n' "$address" >"$settings"

start_window_manager
start_program
await 'shown [0-9]*'
await 'version-dialog 1'
dialog=
dialog_shown() { dialog=$(xdotool search --onlyvisible --name '^Check new version' | head -1); [[ -n $dialog ]]; }
wait_until "the version dialog on screen" dialog_shown
xdotool windowactivate --sync "$dialog" key Return
# Closed when the search finds nothing and reports no error: a search that
# meets the window as it goes fails with an X error, which is no answer.
dialog_closed() { [[ -z $(xdotool search --onlyvisible --name '^Check new version' 2>&1) ]]; }
wait_until "Enter to close the version dialog" dialog_closed

window=
main_found() { window=$(xdotool search --onlyvisible --name '^Brikkon$' 2>/dev/null | head -1) && [[ -n $window ]]; }
wait_until "the main window" main_found
xdotool windowactivate --sync "$window" key F12
await_exit
today=$(( $(date -d "$(date +%F) UTC" +%s) / 86400 + 25569 ))
grep -qx "\"LastCheck\"=date:$today" "$settings" || { echo "LastCheck not today ($today):"; cat "$settings" "$log"; exit 1; }
grep -qx "\"ServerAddress\"=\"$address\"" "$settings" || { echo "ServerAddress was not kept"; cat "$settings"; exit 1; }
echo "version dialog from $address, LastCheck $today written back"
