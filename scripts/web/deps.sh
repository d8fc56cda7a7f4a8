#!/usr/bin/env bash
# Builds the libraries the browser build links, once, from Debian's source packages, with
# Emscripten, into a cache: SDL2 (its WebGL renderer and Web Audio output), SDL2_ttf over
# FreeType, SDL2_image (PNG saving only), SDL2_mixer (MP3 through its built-in dr_mp3),
# mpg123, libpng over zlib, and pugixml. No Emscripten port is used (they download at build
# time). Usage: deps.sh CACHE_DIR. The cache's prefix/ holds the headers and static
# libraries; a stamp file marks it complete, so a second run does nothing.
set -euo pipefail
cache=$(realpath -m "${1:?usage: deps.sh CACHE_DIR}")
jobs=${JOBS:-4}
stamp="$cache/prefix/.complete-1"
[ -f "$stamp" ] && exit 0

# emcc runs on node; a node that is not Debian's does not see Debian's node modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}


src="$cache/src"
prefix="$cache/prefix"
mkdir -p "$src" "$prefix"
cd "$src"

# Source package (from the release suite, whose files the mirror always has) → the folder
# its upstream tarball unpacks to.
packages=(
  "zlib zlib-1.2.13.dfsg"
  "libpng1.6 libpng-1.6.39"
  "freetype freetype-2.12.1"
  "libsdl2 SDL2-2.26.5"
  "libsdl2-ttf SDL2_ttf-2.20.1"
  "libsdl2-image SDL2_image-2.6.3"
  "libsdl2-mixer SDL2_mixer-2.6.2"
  "mpg123 mpg123-1.31.2"
  "pugixml pugixml-1.13"
)
for entry in "${packages[@]}"; do
  read -r pkg dir <<<"$entry"
  [ -d "$dir" ] && continue
  # Only the upstream tarball is needed; a missing signature file is not a reason to stop.
  apt-get source -qq --download-only "$pkg/bookworm" >/dev/null 2>&1 || true
  tarball=$(ls "${pkg}"_*.orig.tar.* 2>/dev/null | grep -v '\.asc$' | grep -v -- '-ft2' | head -1)
  [ -n "$tarball" ] || { echo "deps.sh: no source for $pkg (is there a deb-src line?)" >&2; exit 1; }
  tar xf "$tarball"
  [ -d "$dir" ] || { echo "deps.sh: $tarball did not unpack to $dir" >&2; exit 1; }
done

common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_POSITION_INDEPENDENT_CODE=OFF -DCMAKE_C_FLAGS=-O2 -Wno-dev)

# build NAME SOURCE_DIR [cmake options...]
build() {
  local name=$1 dir=$2
  shift 2
  [ -f "$cache/obj/$name/.installed" ] && return 0
  echo "web deps: $name"
  emcmake cmake -S "$dir" -B "$cache/obj/$name" "${common[@]}" "$@" >"$cache/obj-$name.log" 2>&1 ||
    { tail -30 "$cache/obj-$name.log"; exit 1; }
  cmake --build "$cache/obj/$name" -j "$jobs" >>"$cache/obj-$name.log" 2>&1 &&
    cmake --install "$cache/obj/$name" >>"$cache/obj-$name.log" 2>&1 ||
    { tail -30 "$cache/obj-$name.log"; exit 1; }
  touch "$cache/obj/$name/.installed"
}

# zlib: Debian's source drops the Windows files its CMake list names, so its few sources are
# compiled here directly.
if [ ! -f "$prefix/lib/libz.a" ]; then
  echo "web deps: zlib"
  mkdir -p "$cache/obj/zlib" "$prefix/lib" "$prefix/include"
  (cd "$cache/obj/zlib" &&
    printf '%s\n' "$src"/zlib-1.2.13.dfsg/*.c |
    xargs -P "$jobs" -I{} emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c {} &&
    emar rcs "$prefix/lib/libz.a" ./*.o)
  cp "$src"/zlib-1.2.13.dfsg/{zlib.h,zconf.h} "$prefix/include/"
fi
build libpng libpng-1.6.39 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" -DM_LIBRARY=
# FreeType reads compressed fonts with the zlib above (its own copy would clash with it).
build freetype freetype-2.12.1 -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
build sdl2 SDL2-2.26.5 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build sdl2_ttf SDL2_ttf-2.20.1 -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2" -Dfreetype_DIR="$prefix/lib/cmake/freetype"
build sdl2_image SDL2_image-2.6.3 -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
  -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"
build sdl2_mixer SDL2_mixer-2.6.2 -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_MP3=ON \
  -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"
# mpg123's CMake list calls check_type_size without including its module.
echo 'include(CheckTypeSize)' >"$cache/check-type-size.cmake"
# Its type-size checks cannot read a WebAssembly result, so the sizes are given.
build mpg123 mpg123-1.31.2/ports/cmake -DCMAKE_PROJECT_INCLUDE="$cache/check-type-size.cmake" \
  -DHAVE_SIZEOF_LONG=TRUE -DSIZEOF_LONG=4 -DHAVE_SIZEOF_OFF_T=TRUE -DSIZEOF_OFF_T=8 -DBUILD_PROGRAMS=OFF -DBUILD_LIBOUT123=OFF \
  -DCPU_OPTIMIZATION=generic -DNETWORK=OFF -DUSE_MODULES=OFF -DNO_MESSAGES=ON
build pugixml pugixml-1.13 -DPUGIXML_BUILD_TESTS=OFF

touch "$stamp"
