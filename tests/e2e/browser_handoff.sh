#!/usr/bin/env bash
# A More Games link hands its address to xdg-open, which may stay until the
# browser it started ends. Quitting the game afterwards neither kills it nor
# prints anything about it.
source "$(dirname "$0")/support/session.sh"
start_window_manager

# An xdg-open that notes its address and its process id, then stays, as
# one running a browser in the foreground does, until the test lets it go.
mkdir "$work/bin"
cat >"$work/bin/xdg-open" <<SCRIPT
#!/bin/sh
echo \$\$ > '$work/opener.pid'
printf '%s' "\$1" > '$work/opened'
while [ ! -e '$work/go' ] && [ -d '$work' ]; do sleep 0.05; done
touch '$work/opener-ended'
SCRIPT
chmod +x "$work/bin/xdg-open"
export PATH=$work/bin:$PATH

start_program
await 'shown [0-9]*'
window=$(xdotool search --onlyvisible --name '^Brikkon$' | head -1)
xdotool windowactivate --sync "$window"
# The menu bar by Alt, on to More Games, its first entry: at a player's pace.
for k in alt Right Right Right Down Return; do xdotool key "$k"; sleep 0.25; done
opened() { [[ -s $work/opened ]]; }
wait_until "the link to reach xdg-open" opened

quit_by_key
[[ $exit_status -eq 0 ]] || { echo "exit status $exit_status"; exit 1; }
[[ ! -s $work/stderr.log ]] || { echo "the exit printed on stderr:"; head -20 "$work/stderr.log"; exit 1; }
opener=$(cat "$work/opener.pid")
kill -0 "$opener" 2>/dev/null || { echo "the exit ended xdg-open"; exit 1; }
touch "$work/go"
ended() { [[ -e $work/opener-ended ]]; }
wait_until "xdg-open to end by itself" ended
echo "xdg-open ($(cat "$work/opened")) outlived the game, which said nothing"
