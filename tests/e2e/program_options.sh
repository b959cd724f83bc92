#!/usr/bin/env bash
# Every program of the project answers --help with its usage and
# --version with the project's version, exit 0 and print nothing on stderr,
# without a display: neither opens a window nor takes the option for a
# saved game.
set -euo pipefail
build=${BRIKKON_BUILD_DIR:-$(cd "$(dirname "$0")/../.." && pwd)/build}
source_dir=${BRIKKON_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
version=$(sed -n 's/^project(Brikkon VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

check() {  # PROGRAM OPTION... EXPECTED-FIRST-LINE
  local program=$1 expected=${*: -1}
  local options=("${@:2:$#-2}")
  local status=0
  (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY "$build/$program" "${options[@]}") >"$work/out" 2>"$work/err" || status=$?
  [[ $status -eq 0 ]] || { echo "$program ${options[*]}: exit status $status"; cat "$work/err"; exit 1; }
  [[ ! -s $work/err ]] || { echo "$program ${options[*]} printed on stderr:"; cat "$work/err"; exit 1; }
  [[ $(head -1 "$work/out") == "$expected" ]] || { echo "$program ${options[*]}: '$(head -1 "$work/out")', not '$expected'"; exit 1; }
}

check brikkon --help 'Usage: brikkon [SAVED-GAME | REPLAY]'
check brikkon game.bks --help 'Usage: brikkon [SAVED-GAME | REPLAY]'
check brikkon --version "brikkon $version"
check brikkon-sim --help 'Usage: brikkon-sim [OPTION VALUE]...'
check brikkon-sim --version "brikkon-sim $version"
check brikkon-server --help 'Usage: brikkon-server [OPTION]...'
check brikkon-server --version "brikkon-server $version"
check brikkon-server-load --help 'Usage: brikkon-server-load [--port N] [--pages | --replays] [--figures N] [--count N]'
check brikkon-server-load --version "brikkon-server-load $version"
[[ -z $(ls -A "$work" | grep -v '^out$\|^err$') ]] || { echo "a program wrote into its folder:"; ls -A "$work"; exit 1; }
echo "every program answers --help and --version ($version)"
