#!/usr/bin/env bash
# Key-to-frame latency of the game window under a private Xvfb: a game at
# level 1 and a game at a 1 ms fall (level 19), PRESSES presses each at
# random moments, then p50/p90/p99 of the presses that moved the piece and
# of all presses (a press that moves nothing, say while a figure lands, is
# answered by the next frame of the game itself).
#   bench/latency/key-latency.sh [PRESSES] [--landing-place]   (default 400)
# --landing-place measures with the figure's shadow shown (Options > Show
# landing place), which the player's settings then hold for every start.
# Needs build/brikkon and build/brikkon_key_latency
# (cmake --build build --target brikkon brikkon_key_latency).
source "$(dirname "$0")/../../tests/e2e/support/session.sh"
presses=${1:-400}
if [[ ${2:-} == --landing-place ]]; then
  mkdir -p "$XDG_CONFIG_HOME/brikkon"
  printf '[Software\\Quillmark Ltd.\\Brikkon\\4.0]\n"ShowLandingPlace"=bool:1\n' \
    >"$XDG_CONFIG_HOME/brikkon/settings.reg"
fi
measure=$build/brikkon_key_latency
[[ -x $measure ]] || { echo "no measuring program at $measure"; exit 1; }

focus_window() {
  window=$(xdotool search --onlyvisible --name '^Brikkon$' | head -1)
  xdotool windowfocus --sync "$window"
}

stop_program() {
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=
}

# report WHAT FILE [MOVED]: percentiles of the latencies in FILE, of the
# presses that moved the piece when MOVED is 1.
report() {
  awk -v moved="${3:-}" 'moved == "" || $2 == moved {print $1}' "$2" | sort -n |
    awk -v what="$1" '{a[NR] = $1}
      function p(q) { i = int(q * NR + 0.999999); if (i < 1) i = 1; return a[i] }
      END { printf "%-34s n=%d p50=%.2f ms p90=%.2f ms p99=%.2f ms max=%.2f ms\n", what, NR, p(0.5), p(0.9), p(0.99), a[NR] }'
}

# Level 1: one game holds every press (only Left and Right, nothing lands early).
start_program
await 'shown [0-9]*'
focus_window
xdotool key F2
await 'playing 1'
"$measure" "$window" "$presses" 20 120 "$log" >"$work/level1"
# The same game saved and raised to level 19, where the fall takes 1 ms a row.
xdotool key F12
await_exit
printf '\x13' | dd of="$work/oldgame.bks" bs=1 seek=14 conv=notrunc status=none

# A 1 ms game ends within a second: it is loaded again until the presses are
# made, and the presses come 5 to 30 ms apart, from the moment it resumes.
: >"$work/fast"
games=0
while (( games < 100 )); do
  left=$((presses - $(wc -l <"$work/fast")))
  (( left > 0 )) || break
  games=$((games + 1))
  start_program oldgame.bks
  await 'pause-banner 1'
  focus_window
  xdotool key p
  "$measure" "$window" "$left" 5 30 "$log" 2>/dev/null >>"$work/fast"
  stop_program
done

report "level 1, moves" "$work/level1" 1
report "level 1, all presses" "$work/level1"
report "1 ms fall ($games games), moves" "$work/fast" 1
report "1 ms fall, all presses" "$work/fast"
