#!/usr/bin/env bash
# Cross-builds the designer and tarvolt-cli for 64-bit Windows on this Debian machine with Debian's
# own packages, into build/windows-build/ (its tests run under Wine, through
# scripts/windows/wine-run.sh as CMake's cross-compiling emulator).
#
# Qt and the libraries are built once into a cache outside the checkout (TARVOLT_WINDOWS_CACHE,
# default /var/cache/tarvolt-windows as root, else ~/.cache/tarvolt-windows), keyed by their recipes
# and versions (scripts/windows/libs.sh); a later run builds only the project.
# Usage: scripts/windows.sh [libraries]     (libraries: only the cache; JOBS: parallelism)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
stage=${1:-all}
export JOBS=${JOBS:-$(nproc)}
if [ -n "${TARVOLT_WINDOWS_CACHE:-}" ]; then
  cache=$TARVOLT_WINDOWS_CACHE
elif [ "$(id -u)" -eq 0 ]; then
  cache=/var/cache/tarvolt-windows
else
  cache=${XDG_CACHE_HOME:-$HOME/.cache}/tarvolt-windows
fi
export TARVOLT_WINDOWS_PREFIX=$cache/prefix
build=$root/build/windows-build
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

scripts/deps.sh windows

libraries() {
  mkdir -p "$cache/src"
  local need=() p v
  local packages=(qt6-base libjpeg-turbo giflib hidapi zlib libpng1.6)
  for p in "${packages[@]}"; do
    compgen -G "$cache/src/${p}_*.dsc" >/dev/null || need+=("$p")
  done
  if [ ${#need[@]} -gt 0 ]; then
    # The source packages come from the archive the machine already uses.
    if ! apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package: qt6-base'; then
      sed -e 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
        "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/tarvolt-deb-src.sources >/dev/null
      "${sudo_cmd[@]}" apt-get update -qq
    fi
    for p in "${need[@]}"; do
      # The newest version the archive serves; a mirror without the security pool's sources serves
      # an older one.
      for v in $(apt-cache showsrc "$p" 2>/dev/null | sed -n 's/^Version: //p' | sort -Vr); do
        if (cd "$cache/src" && apt-get source -qq --download-only "$p=$v" >/dev/null 2>&1); then
          break
        fi
      done
      compgen -G "$cache/src/${p}_*.dsc" >/dev/null || { echo "windows.sh: no source package $p" >&2; exit 1; }
    done
  fi
  scripts/windows/libs.sh "$cache/src" "$cache/work" "$TARVOLT_WINDOWS_PREFIX"
}

configure_and_build() {
  cmake -G Ninja -S "$root" -B "$build" \
    -DCMAKE_TOOLCHAIN_FILE="$root/scripts/windows/toolchain-mingw64.cmake" \
    -DTARVOLT_WINDOWS_PREFIX="$TARVOLT_WINDOWS_PREFIX" -DCMAKE_PREFIX_PATH="$TARVOLT_WINDOWS_PREFIX" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_BUILD_TYPE=Release -DTARVOLT_BENCH=OFF \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$root/scripts/windows/wine-run.sh" >/dev/null
  cmake --build "$build" -j "$JOBS"
}

case "$stage" in
  all) libraries && configure_and_build ;;
  libraries) libraries ;;
  *)
    echo "usage: scripts/windows.sh [libraries]" >&2
    exit 2
    ;;
esac
