# The project's highscores server on loopback for a script: sourced after
# session.sh; the server ends with the script.

server_pid=
address=
trap '[[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null; cleanup' EXIT

# Starts brikkon-server on a free port with a fresh database and the given
# options, and waits until it listens; its address is then in $address.
start_highscore_server() {
  "$build/brikkon-server" --port 0 --database "sqlite:$work/results.db" "$@" >"$work/server.log" 2>"$work/server.err" &
  server_pid=$!
  listening() {
    kill -0 "$server_pid" 2>/dev/null || { echo "the server ended"; cat "$work/server.err"; exit 1; }
    address=$(sed -n 's|^brikkon-server: listening on \(http://[0-9.:]*\)/.*|\1|p' "$work/server.log")
    [[ -n $address ]]
  }
  wait_until "the server to listen" listening
}
