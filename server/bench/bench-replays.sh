#!/usr/bin/env bash
# Measures how many sent replays brikkon-server plays a second on loopback
# while plain submissions arrive beside them: one load sends results each
# followed by a recorded game's replay, another sends plain results at the
# same time. Both are bounded in requests and seconds; nothing leaves
# 127.0.0.1. Prints both figures.
#   server/bench/bench-replays.sh [BUILD-DIR]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bin=$(realpath "${1:-$root/build}")
SECONDS_PER_RUN=${SECONDS_PER_RUN:-10}
FIGURES=${FIGURES:-200}
work=$(mktemp -d)
pid=
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

BRIKKON_SERVER_SECRET=bench-secret-0123456789-of-some-length \
  "$bin/brikkon-server" --port 0 --database "sqlite:$work/results.db" --values-per-minute 0 \
    --results-per-minute 0 --results-per-hour 0 >"$work/out" 2>"$work/err" &
pid=$!
port=
for _ in $(seq 100); do
  port=$(sed -n 's|.*listening on http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$work/out")
  [[ -n $port ]] && break
  sleep 0.1
done
[[ -n $port ]] || { cat "$work/err" >&2; exit 1; }

load() { timeout $((SECONDS_PER_RUN + 60)) "$bin/brikkon-server-load" --port "$port" --seconds "$SECONDS_PER_RUN" "$@"; }
echo "games of at most $FIGURES figures, $SECONDS_PER_RUN s:"
load --replays --figures "$FIGURES" --count 1000000 --connections 4 &
replays=$!
load --count 1000000 --connections 2
wait "$replays"
