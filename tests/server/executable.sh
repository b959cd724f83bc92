#!/usr/bin/env bash
# The brikkon-server program itself ($1): its help, its refusals, the notice
# of a secret made for one run, serving on a free port, a clean stop on
# SIGTERM.
set -euo pipefail
server=$(realpath "$1")
work=$(mktemp -d)
pid=
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

help=$("$server" --help)
for option in --listen --port --database --secret-file BRIKKON_SERVER_SECRET --newest-version --version-text \
    --results-per-hour --max-connections --statement-timeout --trusted-proxy --played-only --replay-max-events --replay-max-cpu-ms admin; do
  grep -q -- "$option" <<<"$help" || fail "--help does not mention $option"
done

status=0
"$server" --port 99999 2>"$work/err" || status=$?
[[ $status -eq 2 ]] && grep -q -- "--port" "$work/err" || fail "a bad port is not refused with a reason ($status)"
status=0
BRIKKON_SERVER_SECRET=short "$server" 2>"$work/err" || status=$?
[[ $status -eq 2 ]] && grep -q "at least 16 bytes" "$work/err" || fail "a short secret is not refused ($status)"

cd "$work"
env -u BRIKKON_SERVER_SECRET "$server" --port 0 >out 2>err &
pid=$!
for _ in $(seq 100); do
  port=$(sed -n 's|.*listening on http://127.0.0.1:\([0-9]*\)/cgi-bin/version.pl|\1|p' out)
  [[ -n $port ]] && break
  sleep 0.1
done
[[ -n $port ]] || fail "no 'listening on' line: $(cat err)"
grep -q "random secret" err || fail "the random secret is not announced"
[[ -f brikkon-highscores.db ]] || fail "the default database file is not made in the current folder"
reply=$(exec 3<>"/dev/tcp/127.0.0.1/$port"
        printf 'GET /cgi-bin/version.pl?version&prg=BRIKKON HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n' >&3
        cat <&3)
grep -q '^OK|||4.12|[A-Z0-9]\{48\}||' <<<"$reply" || fail "unexpected version reply: $reply"

# The operator's commands work on the database the server writes to.
"$server" admin --database sqlite:brikkon-highscores.db ban 192.0.2.66 >/dev/null || fail "admin ban fails"
[[ $("$server" admin --database sqlite:brikkon-highscores.db bans) == 192.0.2.66 ]] || fail "admin bans does not list the ban"
[[ $(stat -c %a brikkon-highscores.db) == 600 ]] || fail "the database file is readable by others"

kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=
[[ $status -eq 0 ]] || fail "SIGTERM ends the server with status $status"
echo "brikkon-server: 8 checks passed"
