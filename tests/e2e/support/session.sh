# Shared by the end-to-end scripts: a private Xvfb, a scratch folder as the
# current folder and as the user's XDG folders, and the program started
# with its state trace on stdout. Source it, then call start_program.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
build=${BRIKKON_BUILD_DIR:-$root/build}
program=$build/brikkon
[[ -x $program ]] || { echo "no program at $program"; exit 1; }

display=
for n in $(seq 90 199); do
  if [[ ! -e /tmp/.X$n-lock && ! -e /tmp/.X11-unix/X$n ]]; then display=$n; break; fi
done
[[ -n $display ]] || { echo "no free display"; exit 1; }

work=$(mktemp -d)
xvfb_pid=
wm_pid=
app_pid=
cleanup() {
  # SIGTERM makes the program write its files on the way out: the folder
  # is removed once it has ended (or been killed after ten seconds).
  if [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null; then
    for _ in $(seq 200); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.05; done
    kill -9 "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
  fi
  [[ -n $wm_pid ]] && kill "$wm_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb ":$display" -screen 0 1280x1024x24 -noreset >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=:$display
for _ in $(seq 1200); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done

# The player's settings, best scores and caches stay in the scratch folder.
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
# The single-instance lock lives in the runtime folder: a private one keeps
# runs of these scripts that happen at the same time from meeting.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
log=$work/trace.log
# A first start speaks the language of the locale: every run starts from the
# untranslated one, whatever the machine's, and a script that wants another
# sets it.
export LANG=C.UTF-8
unset LANGUAGE LC_ALL LC_MESSAGES

# start_window_manager: runs Openbox on the private display, for scripts
# whose subject is focus, menus or window activation (without a window
# manager, keyboard focus follows rules no player ever sees).
start_window_manager() {
  openbox --sm-disable >/dev/null 2>&1 &
  wm_pid=$!
  wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  wait_until "Openbox to start" wm_running
}

# start_program [ARG...]: runs the program from the scratch folder, so that
# nothing it writes lands in the tree.
start_program() {
  : >"$log"
  (cd "$work" && QT_QPA_PLATFORM=xcb BRIKKON_TRACE=1 SDL_AUDIODRIVER=dummy exec "$program" "$@") >"$log" 2>"$work/stderr.log" &
  app_pid=$!
}

# Every wait below ends as soon as its condition holds; the deadline only
# decides when a test has failed, so it is generous: a machine whose cores
# are busy with a build may take seconds for what takes milliseconds here.
deadline_seconds=${BRIKKON_E2E_DEADLINE:-60}

# wait_until DESCRIPTION COMMAND...: runs COMMAND every 50 ms until it
# succeeds; fails the test with DESCRIPTION at the deadline.
wait_until() {
  local what=$1 end=$((SECONDS + deadline_seconds))
  shift
  until "$@"; do
    (( SECONDS < end )) || { echo "timed out waiting: $what"; [[ -s $log ]] && cat "$log"; exit 1; }
    sleep 0.05
  done
}

program_running() {
  kill -0 "$app_pid" 2>/dev/null || { echo "the program ended"; cat "$log"; exit 1; }
}

# Waits until the trace shows a line.
# Windows of the program's title that are on screen: the main window, and
# a message box or question over it (they share the title).
titled_windows() { xdotool search --onlyvisible --name '^Brikkon$' 2>/dev/null | wc -l; }
box_shown() { (( $(titled_windows) >= 2 )); }
box_gone() { (( $(titled_windows) == 1 )); }

# start_speaking CAPTION: starts the program and checks that its Game menu
# came up as CAPTION, the sign of the language the start-up chose.
start_speaking() {
  start_program
  await 'shown [0-9]*'
  grep -qx "game-menu $1" "$log" || { echo "the Game menu is not '$1':"; cat "$log"; exit 1; }
}

# quit_by_key: ends the program with Ctrl+X from its main window.
quit_by_key() {
  xdotool windowfocus --sync "$(xdotool search --onlyvisible --name '^Brikkon$' | head -1)" key ctrl+x
  await_exit
}

# The trace's keys are listed in one header: a script waiting for a key
# the program never prints would only time out.
known_key() {
  grep -qF "\"${1%% *}\"" "$root/shell/TraceKeys.h" \
    || { echo "'${1%% *}' is no trace key (shell/TraceKeys.h)"; exit 1; }
}

await() {
  known_key "$1"
  trace_shows() { program_running; grep -qx "$1" "$log"; }
  wait_until "'$1' in the trace" trace_shows "$1"
}

# How many lines of the trace are exactly the pattern.
count() { known_key "$1"; grep -cx "$1" "$log" || true; }

# Waits for the program to end and sets exit_status (a child can only be
# waited for here, not in a subshell).
exit_status=
await_exit() {
  program_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
  wait_until "the program to end" program_ended
  exit_status=0
  wait "$app_pid" || exit_status=$?
  app_pid=
}
