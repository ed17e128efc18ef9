#!/usr/bin/env bash
# The same bytes on the card from Windows: the deployed tarvolt-cli.exe, run under Wine with nothing
# but its own folder (no library of the build on the DLL path), generates the golden projects, and each
# set must equal the committed one (tests/fixtures/golden) byte for byte.
#   scripts/windows/golden.sh DEPLOYED_FOLDER
# Each project is made twice on Windows: with the headless plugin tarvolt-cli.exe uses, and (under
# Xvfb) with the window system's plugin and its FreeType engine, which is how the designer draws, so
# the designer's Generate (the same code) is held to the same bytes.
# The projects: the example (examples/demo.lcd with its splash picture) and the text-font project of
# the Linux font test (tests/fixtures/golden/fonts.lcd). Where a Linux build is there
# (build/release/bin/tarvolt-cli), it must write the same sets from the same files, so a fixture that
# has gone stale is told from a Windows difference.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
deployed=$(cd "$1" && pwd)
: "${TARVOLT_WINDOWS_PREFIX:?set by scripts/windows.sh}"
export WINEPREFIX=${WINEPREFIX:-$TARVOLT_WINDOWS_PREFIX/../wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
unset WINEPATH
# The machine's Qt settings are not the program's (Wine passes WINEQT_* on as QT_*).
for v in $(compgen -e); do
  case $v in WINEQT_*) unset "$v" ;; esac
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$root/examples" "$work/examples"
cp "$root/tests/fixtures/golden/fonts.lcd" "$work/fonts.lcd"
golden=$root/tests/fixtures/golden

# name, then the generate arguments (relative to the work folder)
cases=(
  "demo|examples/demo.lcd --splash examples/splash.jpg"
  "fonts|fonts.lcd"
)

# Compares two sets, file by file; prints what differs and fails on any difference.
same_set() {
  local made=$1 want=$2 what=$3 bad=0 f
  if ! diff <(cd "$made" && find . -type f | sort) <(cd "$want" && find . -type f | sort) >"$work/names.diff"; then
    echo "$what: the file names differ from $want:" >&2
    cat "$work/names.diff" >&2
    bad=1
  fi
  while read -r f; do
    [ -f "$want/$f" ] || continue
    if ! cmp -s "$made/$f" "$want/$f"; then
      echo "$what: $f differs ($(cmp "$made/$f" "$want/$f" 2>&1 | head -1))" >&2
      bad=1
    fi
  done < <(cd "$made" && find . -type f | sort)
  return $bad
}

status=0
wineboot -i >"$work/wineboot.log" 2>&1 || true
linux_cli=$root/build/release/bin/tarvolt-cli
for c in "${cases[@]}"; do
  name=${c%%|*}
  read -r -a args <<<"${c#*|}"
  if [ -x "$linux_cli" ]; then
    (cd "$work" && QT_QPA_PLATFORM=offscreen "$linux_cli" generate "${args[@]}" --output "linux-$name" \
      >"$work/linux-$name.log" 2>&1) || { cat "$work/linux-$name.log" >&2; status=1; continue; }
    if same_set "$work/linux-$name" "$golden/$name" "Linux $name"; then
      echo "Linux $name: the same bytes as $golden/$name"
    else
      status=1
    fi
  fi
  for plugin in offscreen windows; do
    what="Windows ($plugin plugin) $name"
    made=$work/$plugin-$name
    run=(wine "$deployed/tarvolt-cli.exe" generate "${args[@]}" --output "$made")
    if [ "$plugin" = windows ]; then
      command -v xvfb-run >/dev/null || { echo "$what: skipped, no xvfb-run"; continue; }
      run=(env WINEQT_QPA_PLATFORM=windows xvfb-run -a "${run[@]}")
    fi
    # Output to files, never a pipe: the Wine server outlives the program and would hold a pipe open.
    if ! (cd "$work" && "${run[@]}" >"$made.log" 2>&1 </dev/null); then
      echo "$what: tarvolt-cli.exe generate failed:" >&2
      cat "$made.log" >&2
      status=1
      continue
    fi
    if same_set "$made" "$golden/$name" "$what"; then
      echo "$what: $(cd "$made" && find . -type f | wc -l) files, the same bytes as $golden/$name"
    else
      status=1
    fi
  done
done
wineserver -k >/dev/null 2>&1 || true
exit $status
