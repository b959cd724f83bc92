# Shared by scripts/run, scripts/test and scripts/bench: install what the
# build needs from Debian's packages, then configure and build a tree.

BRIKKON_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# One package a line, grouped by what needs it.
BRIKKON_PACKAGES=(
  # build
  build-essential
  cmake
  ninja-build
  pkg-config
  ccache
  # the game
  qt6-base-dev
  qt6-base-dev-tools
  qt6-image-formats-plugins  # WebP backgrounds
  libgl-dev
  libsdl2-dev
  libopenmpt-dev
  # the highscores server and its two databases
  libboost-dev
  # the HTTP client of the server's load generator
  libcpp-httplib-dev
  libsqlite3-dev
  libpq-dev
  postgresql
  postgresql-common
  sqlite3
  # scripts/cluster-demo's balancer
  haproxy
  # tests and benchmarks
  python3
  googletest
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  # the key-to-frame latency benchmark: synthetic keys and damage reports
  libxtst-dev
  libxdamage-dev
  # end-to-end runs under a virtual display with a window manager
  xvfb
  openbox
  xdotool
  x11-utils
  # other keyboard layouts on the virtual display (setxkbmap and its layouts)
  x11-xkb-utils
  xkb-data
  imagemagick
  # checks of the installed desktop entry, metadata and file types
  desktop-file-utils
  appstream
  shared-mime-info
)

# Only scripts/fuzz needs these: libFuzzer comes with clang's runtime.
BRIKKON_FUZZ_PACKAGES=(
  clang
  libclang-rt-14-dev
)

# brikkon_install_packages [PACKAGE...]   (default: BRIKKON_PACKAGES)
brikkon_install_packages() {
  local missing=()
  local p
  [[ $# -gt 0 ]] || set -- "${BRIKKON_PACKAGES[@]}"
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [[ ${#missing[@]} -eq 0 ]] && return 0
  echo "Installing: ${missing[*]}" >&2
  local sudo=()
  [[ $(id -u) -ne 0 ]] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq -o DPkg::Lock::Timeout=600
  # Other sessions on the same machine may be installing at the same time.
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq -o DPkg::Lock::Timeout=600 --no-install-recommends "${missing[@]}"
}

# brikkon_configure DIR [cmake options...]: configures DIR (relative to the
# source tree) once; the options only count the first time.
brikkon_configure() {
  local dir=$1
  shift
  if [[ ! -f "$BRIKKON_ROOT/$dir/build.ninja" ]]; then
    local launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S "$BRIKKON_ROOT" -B "$BRIKKON_ROOT/$dir" -G Ninja "${launcher[@]}" "$@" >/dev/null
  fi
}

# brikkon_build DIR [cmake options...]
brikkon_build() {
  brikkon_configure "$@"
  cmake --build "$BRIKKON_ROOT/$1" --parallel "$(nproc)"
}
