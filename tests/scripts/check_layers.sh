#!/usr/bin/env bash
# scripts/check-layers on a small tree: an include that goes up a layer and
# Qt in the core are reported with their lines; includes downwards pass.
set -euo pipefail
check=${BRIKKON_SOURCE_DIR:?}/scripts/check-layers
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{core,app,dialogs,shell}
printf '#include "core/TGlass.h"\n#include "app/TOptions.h"\n' >"$tree/dialogs/Fine.cpp"
printf '#include "dialogs/TDimDlg.h"\n#include "core/TGlass.h"\n' >"$tree/shell/Fine.cpp"
python3 "$check" "$tree"

printf '#include "app/TOptions.h"\n\n#include "shell/TMainForm.h"\n' >"$tree/dialogs/Wrong.cpp"
printf '#pragma once\n#include <QString>\n' >"$tree/core/Wrong.h"
if python3 "$check" "$tree" 2>"$tree/report"; then
  echo "a wrong include passed" >&2
  exit 1
fi
grep -qx 'dialogs/Wrong.cpp:3: dialogs/ may not include shell/' "$tree/report"
grep -qx 'core/Wrong.h:2: core/ builds without Qt' "$tree/report"

# The window's header, inside shell/: its own files and main only.
rm "$tree/dialogs/Wrong.cpp" "$tree/core/Wrong.h"
printf '#include "shell/TMainForm.h"\n' | tee "$tree/shell/TMainForm.cpp" "$tree/shell/main.cpp" >/dev/null
python3 "$check" "$tree"
printf '#include "shell/GameSession.h"\n#include "shell/TMainForm.h"\n' >"$tree/shell/Helper.cpp"
if python3 "$check" "$tree" 2>"$tree/report"; then
  echo "a helper including the window passed" >&2
  exit 1
fi
grep -qx "shell/Helper.cpp:2: only the window's own files and main include shell/TMainForm.h" "$tree/report"
