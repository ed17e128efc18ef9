#!/usr/bin/env bash
# The installer under Wine: installs silently (/S) into a folder of its own, which must then hold every
# file of the deployed folder, the uninstaller, the Start-menu entry and the project file type; the
# installed tarvolt-cli.exe must answer; the silent uninstall must take all of it away again.
#   scripts/windows/install-check.sh SETUP.exe DEPLOYED_FOLDER
set -euo pipefail
setup=$1
deployed=$(cd "$2" && pwd)
# shellcheck source=scripts/windows/deployed-env.sh
. "$(dirname "$0")/deployed-env.sh"

target='C:\tarvolt-install-check'
dir=$WINEPREFIX/drive_c/tarvolt-install-check
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Screen designer for Tarvolt RU.lnk"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
fail() {
  echo "install-check.sh: $*" >&2
  # What was installed goes again, so that the next run starts from a clean prefix.
  if [ -f "$dir/uninstall.exe" ]; then
    wine "$dir/uninstall.exe" /S >/dev/null 2>&1 </dev/null || true
    wineserver -w
  fi
  exit 1
}
query() { wine reg query "$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ[[:space:]]*//p'; }

rm -rf "$dir"
# Output to a file, never a pipe: the Wine server outlives the program and would hold a pipe open.
wine "$setup" /S "/D=$target" >"$log" 2>&1 </dev/null || fail "the installer failed: $(cat "$log")"
wineserver -w
missing=$(cd "$deployed" && find . -type f | while read -r f; do [ -f "$dir/$f" ] || echo "$f"; done)
[ -z "$missing" ] || fail "not installed: $missing"
[ -f "$dir/uninstall.exe" ] || fail "no uninstaller"
[ -f "$menu" ] || fail "no Start-menu entry"
[ "$(query 'HKLM\Software\Classes\.lcd')" = TarvoltDesigner.Project ] || fail ".lcd is not the designer's"
command=$(query 'HKLM\Software\Classes\TarvoltDesigner.Project\shell\open\command')
[ "$command" = "\"$target\\tarvolt-designer.exe\" \"%1\"" ] || fail "the open command is $command"
wine "$dir/tarvolt-cli.exe" --version >"$log" 2>&1 </dev/null || fail "the installed tarvolt-cli.exe: $(cat "$log")"
grep -q '^tarvolt-cli ' "$log" || fail "the installed tarvolt-cli.exe said: $(cat "$log")"

# The uninstaller copies itself aside and returns at once; the Wine server says when it is done.
wine "$dir/uninstall.exe" /S >"$log" 2>&1 </dev/null || fail "the uninstaller failed: $(cat "$log")"
wineserver -w
[ ! -e "$dir" ] || fail "left after uninstalling: $(cd "$dir" && find . | head)"
[ ! -e "$menu" ] || fail "the Start-menu entry was left"
[ -z "$(query 'HKLM\Software\Classes\TarvoltDesigner.Project')" ] || fail "the project file type was left"
echo "Installer: installs $(cd "$deployed" && find . -type f | wc -l) files silently, registers .lcd, uninstalls cleanly"
