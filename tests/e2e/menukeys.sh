#!/usr/bin/env bash
# Under a window manager the menu bar gives the keys back: after Alt+G, Esc,
# Alt+O, Esc, Esc the game hears F2 and Escape; a menu opened by mouse and
# closed by Esc leaves the bar at once and the game resumes; Alt+G, Esc or
# Alt pressed alone leaves the bar highlighted with the game waiting, and
# once the bar is left Left and Escape reach the game.
# Dialog titles are their texts alone.
source "$(dirname "$0")/support/session.sh"
start_window_manager
start_program
await 'shown [0-9]*'
window=$(xdotool search --onlyvisible --name '^Brikkon$' | head -1)
xdotool windowactivate --sync "$window"

# Menus open and take the keyboard between two keys: typed at a player's pace.
keys() { for k in "$@"; do xdotool key "$k"; sleep 0.25; done; }
last_paused() { grep '^paused ' "$log" | tail -1; }
expect_paused() {
  paused_is() { [[ $(last_paused) == "paused $1" ]]; }
  wait_until "$2: 'paused $1'" paused_is "$1"
}
actions() { grep -c "^action $1\$" "$log" || true; }
# The stop question is the program's message box, titled like the window.
expect_question() {

  wait_until "$1: Escape to reach the game (\"Stop playing?\")" box_shown
}
# Cancel keeps the game running.
answer_cancel() {
  xdotool key Escape

  wait_until "$1: the question to close" box_gone
  expect_paused 0 "$1, after the question"
}

# The first sequence, before any game.
keys alt+g Escape alt+o Escape Escape F2
await 'playing 1'
keys Escape
expect_question 'after Alt+G, Esc, Alt+O, Esc, Esc'
answer_cancel 'first sequence'

# A menu opened by mouse and closed with Esc leaves the bar at once, as a
# click elsewhere does: the game resumes and Left moves the piece.
xdotool mousemove --window "$window" 20 8 click 1
expect_paused 1 'Game menu open'
before=$(actions 1)
keys Escape
expect_paused 0 'mouse menu closed with Esc'
keys Left
[[ $(actions 1) -gt $before ]] || { echo "Left did not reach the piece after the mouse menu closed"; cat "$log"; exit 1; }
keys Escape
expect_question 'after the mouse menu'
answer_cancel 'mouse menu'

# From the keyboard, Alt+G and Esc leave the bar highlighted with the game
# waiting; Left moves the highlight, and leaving the bar resumes the game.
keys alt+g
expect_paused 1 'Game menu opened with Alt+G'
keys Escape
expect_paused 1 'bar highlighted after Alt+G, Esc'
before=$(actions 1)
keys Left Right
[[ $(actions 1) == "$before" ]] || { echo "Left reached the piece while the bar was highlighted"; exit 1; }
keys Escape
expect_paused 0 'bar left after Alt+G'
keys Left
[[ $(actions 1) -gt $before ]] || { echo "Left did not reach the piece after the bar was left"; cat "$log"; exit 1; }
keys Escape
expect_question 'after Alt+G'
answer_cancel 'Alt+G'

# Alt alone highlights the bar the same way.
keys alt
expect_paused 1 'Alt pressed alone'
keys Escape
expect_paused 0 'bar left after Alt'
keys Escape
expect_question 'after Alt alone'
answer_cancel 'Alt alone'

# A dialog's title is its text: "Highscores", not the text and the program.
keys alt+g c
scores_shown() { xdotool search --onlyvisible --name '^Highscores$' >/dev/null; }
wait_until "a window titled 'Highscores'" scores_shown
keys Return
expect_paused 0 'best scores closed'
echo "menu bar gives the keys back; dialog titles are plain"
