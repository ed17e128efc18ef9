# Sourced by the scripts that run a deployed Windows program under Wine: the build's Wine prefix, and
# nothing of the build on the DLL path (the program's own folder must be enough), nor the machine's Qt
# settings (Wine passes WINEQT_* on as QT_*).
: "${TARVOLT_WINDOWS_PREFIX:?set by scripts/windows.sh}"
export WINEPREFIX=${WINEPREFIX:-$TARVOLT_WINDOWS_PREFIX/../wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
unset WINEPATH
for v in $(compgen -e); do
  case $v in WINEQT_*) unset "$v" ;; esac
done
