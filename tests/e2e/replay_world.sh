#!/usr/bin/env bash
# The whole road of a world result the server has seen played: a short game
# reaches the best scores and is sent, with its replay, to the project's
# server on loopback; the page marks the result played and offers the
# replay, which, downloaded and opened in the game, plays to the same score.
source "$(dirname "$0")/support/session.sh"
source "$(dirname "$0")/support/server.sh"
source "$(dirname "$0")/support/best_score.sh"

start_highscore_server

variant=5
write_narrow_well_settings "$variant" '"SendResults"=bool:1' '"Country"="Iceland"' "\"ServerAddress\"=\"$address\""
play_to_best_score

# The name prompt sends the result, then its replay, before it closes.
wait_until "the name prompt" dialog_shown
xdotool windowfocus --sync "$dialog" key Return
await 'replay-kept 1'
page="$address/cgi-bin/version.pl?prg=Brikkon&show&type=$variant"
replay_link=
marked() {
  replay_link=$(curl -fsS "$page&played" | grep -o 'version.pl?prg=Brikkon&amp;replay=[0-9]*' | head -1)
  [[ -n $replay_link ]]
}
wait_until "the played mark on the page" marked
curl -fsS "$page" >"$work/page.html"
grep -q 'class="played"' "$work/page.html" || { echo "no played mark"; cat "$work/page.html"; exit 1; }
grep -q ">$score<" "$work/page.html" || { echo "the played result is not $score"; cat "$work/page.html"; exit 1; }
wait_until "the best-scores table" other_dialog
xdotool windowfocus --sync "$dialog" key Escape
quit_by_key

curl -fsS -o "$work/world.bkr" "$address/cgi-bin/$(sed 's/&amp;/\&/g' <<<"$replay_link")"
"$build/brikkon-sim" --replay "$work/world.bkr" >"$work/sim.json" || { echo "the downloaded replay does not check"; cat "$work/sim.json"; exit 1; }
grep -q "\"score\":$score," "$work/sim.json" || { echo "the downloaded replay ends elsewhere"; cat "$work/sim.json"; exit 1; }

start_program "$work/world.bkr"
await 'replay-banner Replay of Ada'
xdotool windowfocus --sync "$window" key 8
await "replay-score $score"
grep -qx 'replay-verdict 0' "$log" || { echo "the downloaded replay did not reach its result"; cat "$log"; exit 1; }
quit_by_key
echo "a best score of $score was sent, played by the server, downloaded and watched to the same score"
