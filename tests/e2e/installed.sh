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
