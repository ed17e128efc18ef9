#!/usr/bin/env bash
# Builds what the Windows programs and their tests link, for 64-bit Windows, from Debian's source
# packages (and GoogleTest from Debian's libgtest-dev sources) into one prefix: Qt (Core, Gui,
# Widgets, Test), libjpeg-turbo, giflib, hidapi, zlib and libpng, GoogleTest.
# Each library has a function of its own; its stamp in PREFIX/stamps names a hash of that function,
# the toolchain file, the compiler's version and the source's version. A library whose stamp matches
# is not built again, so a changed recipe costs only that library.
# Usage: libs.sh SOURCES_DIR WORK_DIR PREFIX
set -euo pipefail
src_dir=$1
work=$2
prefix=$3
jobs=${JOBS:-$(nproc)}
here=$(cd "$(dirname "$0")" && pwd)
toolchain=$here/toolchain-mingw64.cmake
mingw=x86_64-w64-mingw32

mkdir -p "$work" "$prefix/stamps"
unpack() { # PACKAGE: the source package, unpacked with Debian's patches applied
  local dsc
  dsc=$(ls "$src_dir"/"$1"_*.dsc | head -n1)
  rm -rf "${work:?}/$1"
  dpkg-source --no-check -x "$dsc" "$work/$1" >/dev/null 2>&1
}
cross_cmake() { # SOURCE BUILD [options...]
  local s=$1 b=$2
  shift 2
  rm -rf "$b"
  cmake -G Ninja -S "$s" -B "$b" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DTARVOLT_WINDOWS_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release "$@" >"$b.configure.log" 2>&1 ||
    { tail -n 40 "$b.configure.log"; return 1; }
  cmake --build "$b" -j "$jobs" >"$b.build.log" 2>&1 || { tail -n 40 "$b.build.log"; return 1; }
  cmake --install "$b" >/dev/null
}

build_jpeg() {
  unpack libjpeg-turbo
  cross_cmake "$work/libjpeg-turbo" "$work/build-jpeg" -DENABLE_STATIC=OFF -DWITH_TURBOJPEG=OFF \
    -DWITH_JPEG8=OFF -DREQUIRE_SIMD=ON
}

# A DLL made straight from a library's C files, for sources whose own build does not cross-compile.
# Usage: c_dll DIR DLL IMPLIB "HEADERS" SOURCE...   (SOURCE without .c; a missing one is skipped)
c_dll() {
  local dir=$1 dll=$2 implib=$3 headers=$4
  shift 4
  (
    cd "$dir"
    local objs=() f
    for f in "$@"; do
      [ -f "$f.c" ] || continue
      $mingw-gcc-posix -O2 -Wall -c "$f.c" -o "$f.o"
      objs+=("$f.o")
    done
    $mingw-gcc-posix -shared -o "$dll" "${objs[@]}" -Wl,--out-implib,"$implib"
    mkdir -p "$prefix/bin" "$prefix/lib" "$prefix/include"
    cp "$dll" "$prefix/bin/"
    cp "$implib" "$prefix/lib/"
    # shellcheck disable=SC2086 # a list of header names
    cp $headers "$prefix/include/"
  )
}

build_gif() {
  unpack giflib
  # giflib's Makefile is for Unix hosts.
  c_dll "$work/giflib" libgif.dll libgif.dll.a gif_lib.h \
    dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray quantize
}

build_hidapi() {
  unpack hidapi
  cross_cmake "$work/hidapi" "$work/build-hidapi" -DBUILD_SHARED_LIBS=ON -DHIDAPI_WITH_TESTS=OFF \
    -DHIDAPI_BUILD_HIDTEST=OFF
}

build_zlib() {
  unpack zlib
  # Debian's source leaves out zlib's Windows resource files, which its CMake build needs.
  c_dll "$work/zlib" zlib1.dll libz.dll.a "zlib.h zconf.h" \
    adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees \
    uncompr zutil
}

build_png() {
  unpack libpng1.6
  cross_cmake "$work/libpng1.6" "$work/build-png" -DPNG_SHARED=ON -DPNG_STATIC=OFF -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$prefix"
}

build_gtest() {
  # Static, as the Linux tests link it.
  cross_cmake /usr/src/googletest "$work/build-gtest" -DBUILD_SHARED_LIBS=OFF -DINSTALL_GTEST=ON \
    -DBUILD_GMOCK=ON
}

build_qt() {
  unpack qt6-base
  # Debian's Qt is the host: its moc, rcc and uic generate code for the target as they are.
  cross_cmake "$work/qt6-base" "$work/build-qt" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_concurrent=OFF \
    -DFEATURE_xml=OFF -DFEATURE_printsupport=OFF -DFEATURE_opengl=OFF -DINPUT_opengl=no \
    -DFEATURE_pkg_config=OFF -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF \
    -DFEATURE_system_jpeg=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF -DFEATURE_freetype=ON \
    -DFEATURE_fontconfig=OFF -DFEATURE_tabletevent=OFF -DFEATURE_androiddeployqt=OFF \
    -DFEATURE_direct2d1_1=OFF -DFEATURE_testlib=ON -DFEATURE_sql_sqlite=OFF
  rm -rf "$work/qt6-base" "$work/build-qt" # 3 GB of objects; the prefix keeps what is used
}

source_version() { # PACKAGE: the .dsc's name holds the version
  case $1 in
    gtest) dpkg-query -W -f='${Version}' libgtest-dev ;;
    *) basename "$(ls "$src_dir"/"$1"_*.dsc | head -n1)" ;;
  esac
}
compiler=$($mingw-g++-posix --version | head -n1)
for lib in jpeg:libjpeg-turbo gif:giflib hidapi:hidapi zlib:zlib png:libpng1.6 gtest:gtest qt:qt6-base; do
  name=${lib%%:*}
  package=${lib#*:}
  # The helpers a recipe calls are part of it.
  key=$( (declare -f "build_$name" cross_cmake unpack
    if declare -f "build_$name" | grep -q c_dll; then declare -f c_dll; fi
    cat "$toolchain"; echo "$compiler"; source_version "$package") |
    sha256sum | cut -c1-16)
  stamp=$prefix/stamps/$name-$key
  if [ -f "$stamp" ]; then
    echo "== $name: up to date"
    continue
  fi
  echo "== $name: building$([ "$name" != qt ] || echo ' (about 15 minutes on 2 cores, once)')"
  rm -f "$prefix/stamps/$name"-*
  "build_$name"
  touch "$stamp"
done
