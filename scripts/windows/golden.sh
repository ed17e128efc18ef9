#!/usr/bin/env bash
# The same bytes on the card from Windows: the deployed programs, run under Wine with nothing but their
# own folder (no library of the build on the DLL path), generate the golden projects, and each set
# must equal the committed one (tests/fixtures/golden) byte for byte.
#   scripts/windows/golden.sh DEPLOYED_FOLDER
# Each project is made three times on Windows: by tarvolt-cli.exe with the headless plugin it uses,
# by tarvolt-cli.exe with the window system's plugin and its FreeType engine, as the designer draws,
# and (under Xvfb, with xdotool pressing F9) by the designer's own Generate.
# The projects: the example (examples/demo.lcd with its splash picture) and the text-font project of
# the Linux font test (tests/fixtures/golden/fonts.lcd). Where a Linux build is there
# (build/release/bin/tarvolt-cli), it must write the same sets from the same files, drawing with only
# the fonts the package depends on (as the Linux golden tests do), so a fixture that has gone stale is
# told from a Windows difference.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
deployed_in=$(cd "$1" && pwd)
# shellcheck source=scripts/windows/deployed-env.sh
. "$here/deployed-env.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A copy of the deployed folder (the designer keeps its settings beside itself), in a folder whose
# name the system's 8-bit code page cannot spell, as a user's may be.
deployed="$work/Программа Tarvolt"
cp -r "$deployed_in" "$deployed"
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
# Wine's own fonts, as a Windows machine has its own: linked into the prefix's font folder and named in
# the registry, where Qt's FreeType font database looks a font's file up (without them the window
# system's plugin finds no default font).
{
  echo 'REGEDIT4'
  echo
  echo '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\Fonts]'
  for f in /usr/share/wine/fonts/*.ttf; do
    ln -sf "$f" "$WINEPREFIX/drive_c/windows/Fonts/"
    echo "\"$(fc-scan --format '%{fullname[0]}' "$f") (TrueType)\"=\"$(basename "$f")\""
  done
} >"$work/fonts.reg"
wine regedit /S "$(winepath -w "$work/fonts.reg")" >>"$work/wineboot.log" 2>&1
linux_cli=$root/build/release/bin/tarvolt-cli
cat >"$work/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/liberation2</dir>
  <dir>/usr/share/fonts/truetype/crosextra</dir>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>$work/fontcache</cachedir>
  <include>$root/packaging/fonts/29-tarvolt-designer-fonts.conf</include>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
EOF
for c in "${cases[@]}"; do
  name=${c%%|*}
  read -r -a args <<<"${c#*|}"
  if [ -x "$linux_cli" ]; then
    (cd "$work" && QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE=$work/fonts.conf \
      "$linux_cli" generate "${args[@]}" --output "linux-$name" >"$work/linux-$name.log" 2>&1) ||
      { cat "$work/linux-$name.log" >&2; status=1; continue; }
    if same_set "$work/linux-$name" "$golden/$name" "Linux $name"; then
      echo "Linux $name: the same bytes as $golden/$name"
    else
      status=1
    fi
  fi
  # TARVOLT_GOLDEN_WAYS chooses among the three Windows ways (CI leaves the designer's out: its window
  # does not always come up under Wine there).
  for plugin in ${TARVOLT_GOLDEN_WAYS:-offscreen windows designer}; do
    what="Windows ($plugin plugin) $name"
    made=$work/$plugin-$name
    run=(wine "$deployed/tarvolt-cli.exe" generate "${args[@]}" --output "$made")
    if [ "$plugin" = windows ]; then
      run=(env WINEQT_QPA_PLATFORM=windows xvfb-run -a "${run[@]}")
    elif [ "$plugin" = designer ]; then
      # The designer writes beside the project, into the folder named after it; its options come
      # before the project.
      what="Windows (the designer's Generate) $name"
      made=$work/${args[0]%.lcd}
      run=(xvfb-run -a "$here/designer-generate.sh" "$deployed/tarvolt-designer.exe" "$work" "${args[0]}"
        "$(cd "$golden/$name" && find . -type f | wc -l)" "${args[@]:1}")
    fi
    # Output to files, never a pipe: the Wine server outlives the program and would hold a pipe open.
    if ! (cd "$work" && "${run[@]}" >"$made.log" 2>&1 </dev/null); then
      echo "$what: failed:" >&2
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
