#!/usr/bin/env bash
# Runs a Windows program of the build under Wine, as CTest's and the build's emulator: the libraries
# built for Windows on the DLL path, a Wine prefix of the build's own, and the QT_* settings passed on.
# Wine drops variables spelled QT_*; it passes WINEQT_* as QT_* to the program.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
: "${TARVOLT_WINDOWS_PREFIX:?set by scripts/windows.sh}"
export WINEPREFIX=${WINEPREFIX:-$TARVOLT_WINDOWS_PREFIX/../wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
# The program's own folder first (a deployed build), then the libraries' and the compiler's runtime.
gcc_dll_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
export WINEPATH="$(winepath -w "$TARVOLT_WINDOWS_PREFIX/bin" 2>/dev/null);$(winepath -w "$gcc_dll_dir" 2>/dev/null);$(winepath -w /usr/x86_64-w64-mingw32/lib 2>/dev/null)"
export WINEQT_PLUGIN_PATH=${WINEQT_PLUGIN_PATH:-$(winepath -w "$TARVOLT_WINDOWS_PREFIX/plugins" 2>/dev/null)}
for v in $(compgen -e); do
  case $v in
    QT_*) export "WINE$v=${!v}" ;;
  esac
done
export WINEQT_FORCE_STDERR_LOGGING=1
exec wine "$@"
