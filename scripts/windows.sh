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
#   test [ARGS]    the cross-built tests under Wine with CTest (not part of all)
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

# Runs the cross-built tests under Wine (CTest's emulator is scripts/windows/wine-run.sh). The Wine
# session is started and its prefix booted first, with their output sent away: a wineserver that
# CTest started would inherit its output pipe and keep it waiting for ever.
run_tests() {
  [ -f "$build/CTestTestfile.cmake" ] || { echo "windows.sh: build first (scripts/windows.sh)" >&2; exit 1; }
  export WINEPREFIX=${WINEPREFIX:-$cache/wineprefix}
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot --init >/dev/null 2>&1 </dev/null || true
  fi
  # Persistent, so that the tests do not each start and stop one; one already running is fine.
  wineserver -p >/dev/null 2>&1 </dev/null || true
  wineboot >/dev/null 2>&1 </dev/null || true
  # Debian's Wine keeps its own fonts outside the prefix, where programs that list Windows' fonts
  # folder do not find them.
  local fonts="$WINEPREFIX/drive_c/windows/Fonts" f
  mkdir -p "$fonts"
  for f in /usr/share/wine/fonts/*; do
    [ -e "$fonts/$(basename "$f")" ] || ln -s "$f" "$fonts/"
  done
  # No window manager here: Wine's windows are its own, and a test's window never waits for one.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 </dev/null || true
  # Qt's offscreen platform on Windows reads fonts from lib/fonts beside the executable; without
  # them every text is empty boxes. The fonts the Linux tests draw with (scripts/deps.sh test).
  mkdir -p "$build/bin/lib/fonts"
  for f in /usr/share/fonts/truetype/{liberation2,crosextra,dejavu}/*.ttf; do
    [ -e "$f" ] && ln -sf "$f" "$build/bin/lib/fonts/"
  done
  # The fonts folder by name: the Qt the tests load lies in the cache, and its lib/fonts is not ours.
  export QT_QPA_FONTDIR
  QT_QPA_FONTDIR=$(winepath -w "$build/bin/lib/fonts" 2>/dev/null)
  local start=$SECONDS status=0
  (cd "$build" && QT_QPA_PLATFORM=offscreen ctest -j "${TEST_JOBS:-2}" --timeout "${TEST_TIMEOUT:-600}" \
    --output-on-failure "${CTEST_ARGS[@]}") || status=$?
  echo "windows.sh: tests under Wine took $((SECONDS - start)) s"
  wineserver -k >/dev/null 2>&1 || true
  return $status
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
  test) CTEST_ARGS=("${@:2}"); run_tests ;;
  *)
    echo "usage: scripts/windows.sh [all|libraries|build|deploy|package|install|golden|test [ctest arguments]]" >&2
    exit 2
    ;;
esac
