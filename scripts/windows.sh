#!/usr/bin/env bash
# Cross-builds the designer and tarvolt-cli for 64-bit Windows on this Debian machine with Debian's
# own packages, into build/windows-build/ (its tests run under Wine, through
# scripts/windows/wine-run.sh as CMake's cross-compiling emulator).
#
# Qt and the libraries are built once into a cache outside the checkout (TARVOLT_WINDOWS_CACHE,
# default /var/cache/tarvolt-windows as root, else ~/.cache/tarvolt-windows), keyed by their recipes
# and versions (scripts/windows/libs.sh); a later run builds only the project.
# Then it gathers the programs with what they load into build/windows/tarvolt-designer-VERSION/, zips
# that folder (the portable form) and makes the NSIS installer beside it, and checks that tarvolt-cli.exe
# and the designer under Wine write the committed golden SD-card sets byte for byte.
#
# Usage: scripts/windows.sh [STAGE]   (JOBS: parallelism)
#   all (default)  every stage below, in order
#   libraries      only Qt and the libraries, into the cache
#   build          the programs (and what they read beside them)
#   deploy         build/windows/tarvolt-designer-VERSION/: the programs, DLLs, plugins, data, stripped
#   package        that folder, then the zip and the installer from it
#   install        the installer under Wine: silent install, what it put where, silent uninstall
#   golden         generate under Wine against tests/fixtures/golden (scripts/windows/golden.sh)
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
out=$root/build/windows
mkdir -p "$out"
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

configure() {
  cmake -G Ninja -S "$root" -B "$build" \
    -DCMAKE_TOOLCHAIN_FILE="$root/scripts/windows/toolchain-mingw64.cmake" \
    -DTARVOLT_WINDOWS_PREFIX="$TARVOLT_WINDOWS_PREFIX" -DCMAKE_PREFIX_PATH="$TARVOLT_WINDOWS_PREFIX" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_BUILD_TYPE=Release -DTARVOLT_BENCH=OFF \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$root/scripts/windows/wine-run.sh" >/dev/null
}

# The programs and what they read beside them (digit files, language files, fonts).
program_targets=(tarvolt-cli tarvolt-designer tarvolt-digits tarvolt-translations tarvolt-fonts)

build_programs() {
  configure
  cmake --build "$build" -j "$JOBS" --target "${program_targets[@]}"
}

version() {
  sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt"
}

deploy() {
  scripts/windows/deploy.sh "$build/bin" "$TARVOLT_WINDOWS_PREFIX" "$cache/src" "$out/tarvolt-designer-$(version)"
}

package() {
  local v folder zip setup files
  v=$(version)
  folder=tarvolt-designer-$v
  deploy
  zip=$out/tarvolt-designer-$v-windows-x64.zip
  setup=$out/tarvolt-designer-$v-setup.exe
  rm -f "$zip" "$setup"
  (cd "$out" && zip -q -r -9 -X "$zip" "$folder")
  # The uninstaller removes the installed files one by one, then the folders, deepest first.
  files=$out/uninstall-files.nsh
  (
    cd "$out/$folder"
    find . -type f | sed 's|^\./||; s|/|\\|g; s|.*|  Delete "$INSTDIR\\&"|'
    find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g; s|.*|  RMDir "$INSTDIR\\&"|'
  ) >"$files"
  makensis -V2 -DVERSION="$v" -DSOURCE="$out/$folder" -DFILES="$files" -DOUTFILE="$setup" \
    -DICON="$build/packaging/windows/tarvolt-designer.ico" \
    -DSIZE_KB="$(du -sk "$out/$folder" | cut -f1)" packaging/windows/installer.nsi
  ls -l "$zip" "$setup"
}

golden() {
  scripts/windows/golden.sh "$out/tarvolt-designer-$(version)"
}

install_check() {
  local v
  v=$(version)
  scripts/windows/install-check.sh "$out/tarvolt-designer-$v-setup.exe" "$out/tarvolt-designer-$v"
}

case "$stage" in
  all)
    libraries
    build_programs
    package
    install_check
    golden
    ;;
  libraries) libraries ;;
  build) build_programs ;;
  deploy) deploy ;;
  package) package ;;
  install) install_check ;;
  golden) golden ;;
  *)
    echo "usage: scripts/windows.sh [all|libraries|build|deploy|package|install|golden]" >&2
    exit 2
    ;;
esac
