#!/usr/bin/env bash
# Builds the game's libraries for the browser (SQLite, ogg/vorbis, Bullet, FreeType, HarfBuzz, SDL2,
# SDL2_image, SDL2_ttf) from Debian's source packages into a sysroot outside the checkout, and copies in
# the header-only libraries (nlohmann/json, GLM). Each library is built once: a stamp file under the
# sysroot marks it done, so a second run returns at once. Run through scripts/web.sh, which sets up the
# toolchain first.
#
# Usage: web-sysroot.sh CACHE_DIR      (the sysroot is CACHE_DIR/sysroot)
set -euo pipefail

CACHE=${1:?usage: web-sysroot.sh CACHE_DIR}
SYSROOT=$CACHE/sysroot
SRC=$CACHE/src
WORK=$CACHE/build
JOBS=${BULWARK_WEB_JOBS:-4}
# -O2 as the game: the physics and text libraries run in every frame.
CFLAGS_WEB="-O2"
BULWARK_WEB_CACHE=$CACHE source "$(dirname "$0")/web-env.sh"
mkdir -p "$SYSROOT"/{include,lib/pkgconfig,share,.stamps} "$SRC" "$WORK"

# The source packages, by Debian name. apt reads a deb-src list of its own from CACHE/apt, so the
# machine's apt configuration is left as it is.
PACKAGES=(sqlite3 libogg libvorbis bullet freetype harfbuzz libsdl2 libsdl2-image libsdl2-ttf)
APT_DIR=$CACHE/apt
APT_OPTS=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$APT_DIR/sources.list.d"
  -o "Dir::State::Lists=$APT_DIR/lists" -o "Dir::Cache=$APT_DIR" -o "APT::Sandbox::User=$(id -un)")

log() { echo "web-sysroot: $*"; }
done_already() { [ -e "$SYSROOT/.stamps/$1" ]; }
mark_done() { touch "$SYSROOT/.stamps/$1"; }

# Fetches and unpacks (with Debian's patches) every source package not yet unpacked.
fetch_sources() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    compgen -G "$SRC/$p-[0-9]*/debian" >/dev/null || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  mkdir -p "$APT_DIR/sources.list.d" "$APT_DIR/lists/partial" "$APT_DIR/archives/partial"
  cat >"$APT_DIR/sources.list.d/debian-src.sources" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  log "fetching source packages: ${missing[*]}"
  apt-get "${APT_OPTS[@]}" update -qq
  (cd "$SRC" && apt-get "${APT_OPTS[@]}" source --download-only -qq "${missing[@]}")
  for p in "${missing[@]}"; do
    local dsc
    dsc=$(ls -t "$SRC/${p}_"*.dsc | head -1)
    (cd "$SRC" && dpkg-source --no-check -x "$(basename "$dsc")" >/dev/null)
  done
}

# The unpacked source folder of package $1.
src_of() {
  local d
  d=$(compgen -G "$SRC/$1-[0-9]*" | while read -r x; do [ -d "$x/debian" ] && echo "$x"; done | sort -V | tail -1)
  [ -n "$d" ] || { echo "web-sysroot: no source for $1" >&2; exit 1; }
  echo "$d"
}

# A CMake project: configure with emcmake into WORK/NAME, build and install into the sysroot.
cmake_lib() {
  local name=$1 dir=$2
  shift 2
  rm -rf "${WORK:?}/$name"
  emcmake cmake -S "$dir" -B "$WORK/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$CFLAGS_WEB" -DCMAKE_CXX_FLAGS_RELEASE="$CFLAGS_WEB" \
    -DCMAKE_INSTALL_PREFIX="$SYSROOT" -DCMAKE_FIND_ROOT_PATH="$SYSROOT" -DCMAKE_PREFIX_PATH="$SYSROOT" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$WORK/$name.configure.log" 2>&1 ||
    { tail -30 "$WORK/$name.configure.log"; exit 1; }
  cmake --build "$WORK/$name" -j "$JOBS" >"$WORK/$name.build.log" 2>&1 || { tail -30 "$WORK/$name.build.log"; exit 1; }
  cmake --install "$WORK/$name" >"$WORK/$name.install.log" 2>&1 || { tail -30 "$WORK/$name.install.log"; exit 1; }
}

# A static-only install names its target NAME::NAME-static; the game links NAME::NAME, as a shared
# install names it.
name_static_target() {
  cat >>"$SYSROOT/lib/cmake/$1/$1Config.cmake" <<EOF

# Added for the browser build: the static library under the usual name.
if(TARGET $1::$1-static AND NOT TARGET $1::$1)
  add_library($1::$1 INTERFACE IMPORTED)
  set_target_properties($1::$1 PROPERTIES INTERFACE_LINK_LIBRARIES $1::$1-static)
endif()
EOF
}

pc_file() {  # name, version, libs, [requires]
  cat >"$SYSROOT/lib/pkgconfig/$1.pc" <<EOF
prefix=$SYSROOT
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $1
Description: $1 for the browser build
Version: $2
Requires: ${4:-}
Libs: -L\${libdir} $3
Cflags: -I\${includedir}
EOF
}

build_sqlite() {
  done_already sqlite && return
  local dir out=$WORK/sqlite
  dir=$(src_of sqlite3)
  log "SQLite (the amalgamation is generated with the build machine's compiler and tclsh)"
  rm -rf "$out" && mkdir -p "$out"
  (cd "$out" && "$dir/configure" --disable-tcl >configure.log 2>&1 && make -j "$JOBS" sqlite3.c >make.log 2>&1) ||
    { tail -30 "$out"/*.log; exit 1; }
  # One thread, no extensions to load. Rollback journal instead of WAL: WAL's shared-memory index needs
  # shared mmap, which the browser's in-memory file system only imitates; a plain journal is just files.
  emcc $CFLAGS_WEB -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -c "$out/sqlite3.c" -o "$out/sqlite3.o"
  emar rcs "$SYSROOT/lib/libsqlite3.a" "$out/sqlite3.o"
  cp "$out/sqlite3.h" "$dir/src/sqlite3ext.h" "$SYSROOT/include/"
  pc_file sqlite3 "$(cat "$dir/VERSION")" -lsqlite3
  mark_done sqlite
}

build_ogg() {
  done_already ogg && return
  local dir out=$WORK/ogg
  dir=$(src_of libogg)
  log "libogg (its CMake fails with this toolchain: the two sources are compiled directly)"
  rm -rf "$out" && mkdir -p "$out" "$SYSROOT/include/ogg"
  sed -e 's/@INCLUDE_INTTYPES_H@/0/; s/@INCLUDE_STDINT_H@/1/; s/@INCLUDE_SYS_TYPES_H@/0/' \
    -e 's/@SIZE16@/int16_t/; s/@USIZE16@/uint16_t/; s/@SIZE32@/int32_t/; s/@USIZE32@/uint32_t/' \
    -e 's/@SIZE64@/int64_t/; s/@USIZE64@/uint64_t/' \
    "$dir/include/ogg/config_types.h.in" >"$SYSROOT/include/ogg/config_types.h"
  cp "$dir/include/ogg/ogg.h" "$dir/include/ogg/os_types.h" "$SYSROOT/include/ogg/"
  for f in bitwise framing; do emcc $CFLAGS_WEB -I"$SYSROOT/include" -c "$dir/src/$f.c" -o "$out/$f.o"; done
  emar rcs "$SYSROOT/lib/libogg.a" "$out"/*.o
  pc_file ogg 1.3.5 -logg
  mark_done ogg
}

build_vorbis() {
  done_already vorbis && return
  local dir out=$WORK/vorbis f
  dir=$(src_of libvorbis)
  log "libvorbis"
  rm -rf "$out" && mkdir -p "$out" "$SYSROOT/include/vorbis"
  local lib=(mdct smallft block envelope window lsp lpc analysis synthesis psy info floor1 floor0 res0 mapping0
    registry codebook sharedbook lookup bitrate)
  for f in "${lib[@]}" vorbisfile; do
    emcc $CFLAGS_WEB -I"$SYSROOT/include" -I"$dir/include" -I"$dir/lib" -c "$dir/lib/$f.c" -o "$out/$f.o"
  done
  (cd "$out" && emar rcs "$SYSROOT/lib/libvorbis.a" "${lib[@]/%/.o}")
  emar rcs "$SYSROOT/lib/libvorbisfile.a" "$out/vorbisfile.o"
  cp "$dir/include/vorbis/"*.h "$SYSROOT/include/vorbis/"
  pc_file vorbis 1.3.7 -lvorbis ogg
  pc_file vorbisfile 1.3.7 -lvorbisfile vorbis
  mark_done vorbis
}

build_bullet() {
  done_already bullet && return
  log "Bullet"
  cmake_lib bullet "$(src_of bullet)" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DUSE_DOUBLE_PRECISION=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
  mark_done bullet
}

build_freetype() {
  done_already freetype && return
  log "FreeType"
  cmake_lib freetype "$(src_of freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  mark_done freetype
}

build_harfbuzz() {
  done_already harfbuzz && return
  log "HarfBuzz"
  # The page has one thread: no locks (and no Threads target for the game to find).
  cmake_lib harfbuzz "$(src_of harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_HAVE_GLIB=OFF \
    -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_Threads=ON -DCMAKE_CXX_FLAGS=-DHB_NO_MT
  mark_done harfbuzz
}

build_sdl2() {
  done_already sdl2 && return
  log "SDL2 (its configure step is slow and serial)"
  cmake_lib sdl2 "$(src_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
  mark_done sdl2
}

build_sdl2_image() {
  done_already sdl2_image && return
  log "SDL2_image (PNG and JPEG through its own stb_image)"
  cmake_lib sdl2_image "$(src_of libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_JPG_SAVE=OFF
  # Its package file asks for libjpeg and libpng even when stb_image reads those formats.
  sed -i -e 's/^if(SDL2IMAGE_JPG AND NOT/if(SDL2IMAGE_JPG AND NOT SDL2IMAGE_BACKEND_STB AND NOT/' \
    -e 's/^if(SDL2IMAGE_PNG AND NOT/if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_BACKEND_STB AND NOT/' \
    "$SYSROOT/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
  name_static_target SDL2_image
  mark_done sdl2_image
}

build_sdl2_ttf() {
  done_already sdl2_ttf && return
  log "SDL2_ttf"
  cmake_lib sdl2_ttf "$(src_of libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
  name_static_target SDL2_ttf
  mark_done sdl2_ttf
}

# Header-only libraries are the same for every target: the build machine's Debian copies go in as they
# are (nlohmann/json, GLM, and Khronos' OpenGL types and names, which emscripten does not ship).
copy_headers() {
  done_already headers && return
  log "nlohmann/json, GLM and OpenGL headers"
  cp -r /usr/include/nlohmann /usr/include/glm "$SYSROOT/include/"
  mkdir -p "$SYSROOT/include/GL"
  cp /usr/include/GL/glcorearb.h "$SYSROOT/include/GL/"
  mkdir -p "$SYSROOT/share/cmake"
  cp -r /usr/share/cmake/nlohmann_json /usr/share/cmake/glm "$SYSROOT/share/cmake/"
  mark_done headers
}

# The cache is the machine's, not the checkout's: two checkouts building at once would work in the same
# folders and spoil each other's files. The second one waits here, then finds the libraries built.
exec 9>"$CACHE/.sysroot.lock"
if ! flock -n 9; then
  log "another build is filling the sysroot; waiting for it"
  flock 9
fi
fetch_sources
copy_headers
build_sqlite
build_ogg
build_vorbis
build_bullet
build_freetype
build_harfbuzz
build_sdl2
build_sdl2_image
build_sdl2_ttf
log "ready: $SYSROOT"
