#!/usr/bin/env bash
# The brikkon-server program ($1) takes a recorded game's replay over
# loopback from a real client ($2, brikkon-server-load): the result goes with
# its p, the replay follows as a POST, the page marks the result, the
# download gives the same bytes under the announced name, the operator's
# listing shows it played, and --played-only leaves the unplayed ones out.
set -euo pipefail
server=$(realpath "$1")
load=$(realpath "$2")
work=$(mktemp -d)
pid=
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
export BRIKKON_SERVER_SECRET=replay-upload-test-secret-0123456789
database=sqlite:$work/results.db

# start [OPTION...]: the server on a free port; sets $port and $pid.
start() {
  "$server" --port 0 --database "$database" "$@" >"$work/out" 2>"$work/err" &
  pid=$!
  port=
  for _ in $(seq 200); do
    port=$(sed -n 's|.*listening on http://127.0.0.1:\([0-9]*\)/cgi-bin/version.pl|\1|p' "$work/out")
    [[ -n $port ]] && return 0
    sleep 0.1
  done
  fail "no 'listening on' line: $(cat "$work/err")"
}
stop() {
  kill -TERM "$pid"
  wait "$pid" || fail "the server ended badly"
  pid=
}

"$load" --write-games "$work/games" --figures 60 || fail "cannot record the games"
start
# The first recorded game (Tetris) with its replay, then a plain result.
"$load" --port "$port" --replays --figures 60 --count 1 --connections 1 >/dev/null || fail "the replay was not played"
"$load" --port "$port" --count 1 --connections 1 >/dev/null || fail "a plain result was not stored"
grep -q ' played variant 0 score ' "$work/out" || fail "no log line for the played replay: $(cat "$work/out")"

python3 - "$port" "$work/games" <<'PYTHON' || fail "the page or the download is wrong"
import re, sys, urllib.request
port, games = sys.argv[1], sys.argv[2]
script = f"http://127.0.0.1:{port}/cgi-bin/version.pl"
page = urllib.request.urlopen(script + "?prg=Brikkon&show&type=0").read().decode()
assert page.count('&#10003;</span></td>') == 1, "one played mark"
assert 'type=0&amp;played">Only played results</a>' in page, "the link to the played view"
link = re.search(r'href="/cgi-bin/version\.pl\?prg=Brikkon&amp;replay=(\d+)"', page)
assert link, "a download link"
with urllib.request.urlopen(script + "?prg=Brikkon&replay=" + link.group(1)) as answer:
    body = answer.read()
    assert answer.headers["Content-Type"] == "application/x-brikkon-replay", answer.headers["Content-Type"]
    name = re.fullmatch(r'attachment; filename="(brikkon-0-\d+\.bkr)"', answer.headers["Content-Disposition"]).group(1)
assert body == open(f"{games}/{name}", "rb").read(), "the download differs from what was sent"
PYTHON

listed=$("$server" admin --database "$database" list --variant 0)
grep -q $'\tplayer0\tLoopback\tyes$' <<<"$listed" || fail "the listing does not show the played result: $listed"
grep -q $'\tno$' <<<"$listed" || fail "the listing does not show an unplayed result: $listed"
stop

start --played-only
page=$(python3 -c 'import sys, urllib.request; print(urllib.request.urlopen(sys.argv[1]).read().decode())' \
  "http://127.0.0.1:$port/cgi-bin/version.pl?prg=Brikkon&show&type=0")
[[ $(grep -c '<td class="name">' <<<"$page") -eq 1 ]] || fail "--played-only lists an unplayed result"
grep -q 'seen played are listed' <<<"$page" || fail "--played-only does not say so"
stop
echo "brikkon-server: replay upload checks passed"
