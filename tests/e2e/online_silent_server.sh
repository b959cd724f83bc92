#!/usr/bin/env bash
# A version server that takes the request and never answers: the automatic
# check after start-up holds nothing up, so F2 pressed while the request
# waits starts a game at once, and F12 still ends the program at once.

source "$(dirname "$0")/support/session.sh"

server_pid=
trap '[[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null; cleanup' EXIT
python3 - "$work/port" "$work/requests" <<'PY' &
import os, socket, sys
listener = socket.socket()
listener.bind(("127.0.0.1", 0))
listener.listen(8)
with open(sys.argv[1] + ".new", "w") as f:
    f.write(str(listener.getsockname()[1]))
os.rename(sys.argv[1] + ".new", sys.argv[1])
held = []
while True:
    connection, _ = listener.accept()
    held.append(connection)
    head = b""
    while b"\r\n\r\n" not in head:
        chunk = connection.recv(4096)
        if not chunk:
            break
        head += chunk
    with open(sys.argv[2], "a") as f:
        f.write(head.split(b"\r\n")[0].decode() + "\n")
PY
server_pid=$!
port_written() { [[ -s $work/port ]]; }
wait_until "the silent server to start" port_written

settings=$XDG_CONFIG_HOME/brikkon/settings.reg
mkdir -p "$(dirname "$settings")"
printf '[Software\\Quillmark Ltd.\\Brikkon\\4.0]\n"LastCheck"=date:40000\n"ServerAddress"="http://127.0.0.1:%s"\n' \
  "$(cat "$work/port")" >"$settings"

start_window_manager
start_program
await 'shown [0-9]*'
# The automatic check asks a few seconds after start-up.
request_seen() { [[ -s $work/requests ]]; }
wait_until "the version request" request_seen
grep -q 'GET /cgi-bin/version.pl?version&prg=BRIKKON ' "$work/requests" 2>/dev/null \
  || { echo "no version request reached the server"; cat "$work/requests" 2>/dev/null; exit 1; }

window=$(xdotool search --onlyvisible --name '^Brikkon$' | head -1)
xdotool windowactivate --sync "$window"
start=$(date +%s%N)
xdotool key F2
await 'playing 1'
started=$(( ($(date +%s%N) - start) / 1000000 ))
grep -qx 'version-dialog 1' "$log" && { echo "a version dialog without news"; exit 1; }

xdotool key F12
await_exit
[[ $exit_status -eq 0 ]] || { echo "exit status $exit_status"; exit 1; }
echo "F2 during the unanswered version request: game started after $started ms"
