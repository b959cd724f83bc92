#!/usr/bin/env bash
# The real program against the real highscores server, named by the setting
# "ServerAddress": with the automatic check due (an old "LastCheck") the
# version dialog comes up by itself a few seconds after start-up; Enter
# closes it, and the day of the check is what the program writes back.

source "$(dirname "$0")/support/session.sh"

server_pid=
trap '[[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null; cleanup' EXIT
"$build/brikkon-server" --port 0 --database "sqlite:$work/results.db" --newest-version 9.1 \
  --version-text "Brikkon 9.1 is out" >"$work/server.log" 2>"$work/server.err" &
server_pid=$!
address=
for _ in $(seq 100); do
  address=$(sed -n 's|^brikkon-server: listening on \(http://[0-9.:]*\)/.*|\1|p' "$work/server.log")
  [[ -n $address ]] && break
  sleep 0.05
done
[[ -n $address ]] || { echo "the server did not start"; cat "$work/server.err"; exit 1; }

settings=$XDG_CONFIG_HOME/brikkon/settings.reg
mkdir -p "$(dirname "$settings")"
printf '[Software\\Quillmark Ltd.\\Brikkon\\4.0]\n"LastCheck"=date:40000\n"ServerAddress"="%s"\n' "$address" >"$settings"

start_window_manager
start_program
await 'shown [0-9]*'
await 'version-dialog 1'
dialog=
for _ in $(seq 100); do
  dialog=$(xdotool search --onlyvisible --name '^Check new version' | head -1)
  [[ -n $dialog ]] && break
  sleep 0.05
done
[[ -n $dialog ]] || { echo "no version dialog on screen"; exit 1; }
sleep 0.3
import -window root "$work/dialog.png"
xdotool windowactivate --sync "$dialog" key Return
for _ in $(seq 100); do
  xdotool search --onlyvisible --name '^Check new version' >/dev/null || break
  sleep 0.05
done
xdotool search --onlyvisible --name '^Check new version' >/dev/null && { echo "Enter did not close the version dialog"; exit 1; }

window=$(xdotool search --onlyvisible --name '^Brikkon$' | head -1)
xdotool windowactivate --sync "$window" key F12
await_exit
today=$(( $(date -d "$(date +%F) UTC" +%s) / 86400 + 25569 ))
grep -qx "\"LastCheck\"=date:$today" "$settings" || { echo "LastCheck not today ($today):"; cat "$settings"; exit 1; }
grep -qx "\"ServerAddress\"=\"$address\"" "$settings" || { echo "ServerAddress was not kept"; cat "$settings"; exit 1; }
echo "version dialog from $address, LastCheck $today written back"
