#!/usr/bin/env bash
# Gathers what the Windows programs need to run from any folder into one folder:
#   scripts/windows/deploy.sh BUILD_BIN PREFIX SOURCES OUT
# BUILD_BIN is the cross build's bin/ (the programs, res/, the language files, fonts/), PREFIX the
# libraries built for Windows (Qt and the others), SOURCES the Debian source packages they were built
# from (their licences go along), OUT the folder to (re)write.
#
# The DLLs are those the programs and the Qt plugins import, followed import by import (objdump), so
# that a library added to the build comes along without a list to keep. A DLL is left out when Windows
# itself provides it: an API set, or a library Wine carries as its own Windows system library. One
# found nowhere is an error. Everything is stripped of its symbols.
set -euo pipefail
bin=$1
prefix=$2
sources=$3
out=$4
root=$(cd "$(dirname "$0")/../.." && pwd)
mingw=x86_64-w64-mingw32
objdump=$mingw-objdump
strip=$mingw-strip
gcc_dll_dir=$(dirname "$($mingw-g++-posix -print-file-name=libstdc++-6.dll)")
search=("$prefix/bin" "$gcc_dll_dir" "/usr/$mingw/lib")
wine_system=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows

# The Qt plugins the programs load: the window system's (the desktop's, and the headless one
# tarvolt-cli draws with) and the widget style. Pictures are read by the programs' own decoders and
# the BMP reader inside Qt, so no image-format plugin.
plugin_dirs=(platforms styles)
plugins=(platforms/qwindows.dll platforms/qoffscreen.dll)
for f in "$prefix"/plugins/styles/*.dll; do plugins+=("styles/$(basename "$f")"); done

rm -rf "$out"
mkdir -p "$out"
for d in "${plugin_dirs[@]}"; do mkdir -p "$out/$d"; done

declare -A done_dlls=()
runtime_packages=()

find_dll() {
  local name=$1 d f
  for d in "${search[@]}"; do
    f=$(find "$d" -maxdepth 1 -iname "$name" -print -quit 2>/dev/null)
    [ -n "$f" ] && { echo "$f"; return 0; }
  done
  return 1
}

is_system_dll() {
  local name=${1,,}
  case $name in
    api-ms-win-* | ext-ms-*) return 0 ;;
  esac
  [ -n "$(find "$wine_system" -maxdepth 1 -iname "$name" -print -quit)" ]
}

# Copies the DLLs `file` imports, and theirs, beside the programs.
follow_imports() {
  local file=$1 name key path
  while read -r name; do
    key=${name,,}
    [ -n "${done_dlls[$key]:-}" ] && continue
    done_dlls[$key]=1
    if path=$(find_dll "$name"); then
      cp "$path" "$out/$(basename "$path")"
      # A library of the compiler's runtime: its Debian package's licence.
      case $path in
        "$prefix"/*) ;;
        *) runtime_packages+=("$(dpkg -S "$path" | cut -d: -f1)") ;;
      esac
      follow_imports "$path"
    elif ! is_system_dll "$name"; then
      echo "deploy.sh: $(basename "$file") needs $name, found in none of ${search[*]}" >&2
      exit 1
    fi
  done < <($objdump -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p')
}

for exe in tarvolt-designer.exe tarvolt-cli.exe; do
  cp "$bin/$exe" "$out/"
  follow_imports "$bin/$exe"
done
for p in "${plugins[@]}"; do
  cp "$prefix/plugins/$p" "$out/$p"
  follow_imports "$prefix/plugins/$p"
done

# The data the programs look for beside themselves: the clock's digit files, the language files,
# the fonts with their licences, and the user guide the about box links.
cp -r "$bin/res" "$bin/fonts" "$out/"
cp "$bin"/*.lng "$bin/user-guide.md" "$root/README.md" "$out/"

find "$out" -iname '*.exe' -o -iname '*.dll' | while read -r f; do $strip --strip-unneeded "$f"; done

# The licences: the program's, those of the libraries built from Debian's source packages and of the
# compiler's runtime (their Debian copyright files), and the licence texts those name.
licences=$out/licences
mkdir -p "$licences"
cp "$root/LICENSE" "$licences/tarvolt-designer.txt"
for t in "$sources"/*.debian.tar.xz; do
  name=$(basename "$t" .debian.tar.xz)
  tar -xOf "$t" debian/copyright >"$licences/${name%%_*}.txt"
done
for p in $(printf '%s\n' "${runtime_packages[@]}" | sort -u); do
  cp "/usr/share/doc/$p/copyright" "$licences/$p.txt"
done
for l in $(grep -ho '/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9+]' "$licences"/*.txt "$out"/fonts/*.txt | sort -u); do
  if [ -f "$l" ]; then cp "$l" "$licences/$(basename "$l").txt"; fi
done
