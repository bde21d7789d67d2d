# Shared by the scripts: install what is missing, configure, build, find the
# running program. Sourced, not run.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# MORAVANTIS_BUILD builds elsewhere, as the check of scripts/run does beside the test build.
BUILD="${MORAVANTIS_BUILD:-$ROOT/build}"
# scripts/run's own Wine prefix, apart from the one the tests use.
RUN_PREFIX="$BUILD/wineprefix-run"
PACKAGES="g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev wine64 fonts-wine xvfb xauth cmake googletest xdotool imagemagick locales"
# Only the tests look at X windows' attributes (xwininfo).
TEST_PACKAGES="x11-utils"

# ensure_packages [more packages]
ensure_packages() {
  local missing=() p
  for p in $PACKAGES "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

BUILD_TARGETS=()

configure_and_build() {
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64.cmake" \
        -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  cmake --build "$BUILD" -j "$(nproc)" "${BUILD_TARGETS[@]}"
}

# program_pids <prefix>: the Linux pids of Moravantis.exe running in that Wine prefix.
program_pids() {
  local p name
  for p in /proc/[0-9]*; do
    IFS= read -r -d '' name 2>/dev/null <"$p/cmdline" || continue
    [[ "${name,,}" == *moravantis.exe ]] || continue
    grep -qzxF "WINEPREFIX=$1" "$p/environ" 2>/dev/null && echo "${p#/proc/}"
  done
  return 0
}
