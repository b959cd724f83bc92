# Reaching the best scores by playing, for scripts that need a real best
# score: sourced after session.sh.

# The settings of a tall well of four columns, where a game of drops fills
# rows soon, in the given variant, named "Ada"; further lines are added as
# they are given.
write_narrow_well_settings() {
  local variant=$1
  shift
  mkdir -p "$XDG_CONFIG_HOME/brikkon"
  {
    printf '[Software\\Quillmark Ltd.\\Brikkon\\4.0]\n"Rows"="24"\n"Columns"="4"\n"TetrisType"="%s"\n"LastName"="Ada"\n' "$variant"
    printf '%s\n' "$@"
  } >"$XDG_CONFIG_HOME/brikkon/settings.reg"
}

prompted() { grep -q '^name-prompt ' "$log"; }
figures_in() { grep '^figures ' "$log" | tail -1 | cut -d' ' -f2; }

# Starts the program under a window manager ($window is its main window) and
# plays games of drops spread over the well until one enters the best
# scores; the name prompt is then up and $score holds the score. Each figure
# is placed once it is in: a drop before the drop is ready again is pressed
# once more.
window=
score=
play_to_best_score() {
  local game ended figure keys
  start_window_manager
  start_program
  await 'shown [0-9]*'
  window=$(xdotool search --onlyvisible --name '^Brikkon$' | head -1)
  for game in $(seq 20); do
    ended=$(count 'playing 0')
    game_over() { program_running; (( $(count 'playing 0') > ended )); }
    xdotool windowfocus --sync "$window" key F2
    await 'playing 1'
    while ! game_over; do
      figure=$(figures_in)
      keys=(Left Left Left Left)
      for _ in $(seq $((figure * 3 % 4))); do keys+=(Right); done
      xdotool key "${keys[@]}" space
      next_figure() { game_over || (( $(figures_in) != figure )); }
      for _ in $(seq 400); do
        next_figure && break
        sleep 0.05
        next_figure || xdotool key space
      done
    done
    if prompted; then
      score=$(sed -n 's/^name-prompt //p' "$log" | head -1)
      return 0
    fi
  done
  echo "no game reached the best scores"
  cat "$log"
  exit 1
}

# A window of the program's over the main one (the name prompt, the table),
# in $dialog; the main window is in $window.
dialog=
dialog_shown() {
  dialog=$(xdotool search --onlyvisible --class '^brikkon$' 2>/dev/null | grep -vx "$window" | head -1)
  [[ -n $dialog ]]
}
other_dialog() { local before=$dialog; dialog_shown && [[ $dialog != "$before" ]]; }
