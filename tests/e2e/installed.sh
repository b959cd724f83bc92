#!/usr/bin/env bash
# Installs into a scratch prefix and runs the installed program, which must
# find its music and its help under share/brikkon with nothing of the build
# tree; the desktop entry and the AppStream metadata pass their validators.

source "$(dirname "$0")/support/session.sh"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
program=$prefix/bin/brikkon
[[ -x $program ]] || { echo "no installed program"; exit 1; }
for file in share/brikkon/Music share/brikkon/Sounds share/brikkon/bk.html share/man/man6/brikkon.6 \
            share/icons/hicolor/16x16/apps/brikkon.png share/icons/hicolor/256x256/apps/brikkon.png; do
  [[ -e $prefix/$file ]] || { echo "$file is not installed"; exit 1; }
done
desktop-file-validate "$prefix/share/applications/brikkon.desktop"
# Saved games and replays are file types of their own that the program opens:
# the desktop's database learns both, and the entry offers to open both.
update-mime-database "$prefix/share/mime"
for type in 'application/x-brikkon-game:\*\.bks' 'application/x-brikkon-replay:\*\.bkr'; do
  grep -q ":$type\$" "$prefix/share/mime/globs2" || { echo "no file name rule for $type"; exit 1; }
  grep -q "^MimeType=.*${type%%:*};" "$prefix/share/applications/brikkon.desktop" \
    || { echo "the desktop entry does not open ${type%%:*}"; exit 1; }
done
grep -aq 'application/x-brikkon-replay' "$prefix/share/mime/magic" || { echo "replays are not known by content"; exit 1; }
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/example.quillmark.brikkon.metainfo.xml" >"$work/as.log" 2>&1 \
  || { cat "$work/as.log"; exit 1; }

# The help opens through the desktop's handler: a stand-in notes the address.
mkdir "$work/bin"
printf '#!/bin/sh\necho "$1" >>"%s"\n' "$work/opened" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH=$work/bin:$PATH
# Nothing of the build tree may be needed: it is out of sight.
export BRIKKON_BUILD_DIR=/nonexistent BRIKKON_SOURCE_DIR=/nonexistent

start_program
await 'music 1'
await 'shown [0-9]*'
window=$(xdotool search --sync --onlyvisible --pid "$app_pid" --name '^Brikkon$' | head -1)
xdotool windowfocus --sync "$window"
xdotool key F1
help_opened() { [[ -s $work/opened ]]; }
wait_until "the help to be opened" help_opened
grep -qx "file://$prefix/share/brikkon/bk.html#contents" "$work/opened" \
  || { echo "help opened as '$(cat "$work/opened" 2>/dev/null)'"; exit 1; }
echo "installed program found its music and help in $prefix/share/brikkon"
