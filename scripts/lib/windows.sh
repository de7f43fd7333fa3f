# shellcheck shell=bash
# The Windows toolchain: Debian's MinGW-w64 cross compiler, Wine to run what it builds, NSIS to
# pack it, and GMP, MPFR, libxlsxwriter and Qt's qtbase built for x86_64-w64-mingw32 from
# Debian's own source packages (Debian ships none of them for MinGW). The source packages are
# fetched through a source list of our own, so the system's apt configuration stays as it is,
# and the libraries are built once into a cache outside the build tree:
#
#   ${TESSORA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessora}/mingw-<key>
#
# <key> is a hash of the source versions, the build options and this file itself, so a change
# to any of them builds a new prefix while later runs and later clones reuse the one made.
#
# Sourced after setup.sh.
set -euo pipefail

tessora_windows_host_packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  mingw-w64-tools libz-mingw-w64-dev
  googletest wine wine64 nsis m4 dpkg-dev icoutils librsvg2-bin imagemagick zip unzip
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
  xvfb xauth openbox x11-utils
)

# The Debian source packages the toolchain is built from.
tessora_windows_sources=(gmp mpfr4 libxlsxwriter qt6-base)

TESSORA_MINGW=x86_64-w64-mingw32
TESSORA_CACHE="${TESSORA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessora}"
# Where the source list, its package lists and the downloaded sources live: shared by every
# prefix, since the sources of a version never change.
TESSORA_WINDOWS_SRC="$TESSORA_CACHE/mingw-sources"

# Installs the host packages, refusing when apt would upgrade or remove anything of the host:
# the cross toolchain must come in beside it, never change it.
tessora_install_windows_packages() {
  local missing=() p
  for p in "${tessora_windows_host_packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  ((${#missing[@]})) || return 0
  echo "Installing: ${missing[*]}"
  tessora_sudo apt-get update
  local plan
  plan="$(apt-get -s install --no-install-recommends "${missing[@]}")"
  # "Inst pkg [old version] (new ...)" is an upgrade; "Remv" a removal.
  if grep -E '^(Inst [^ ]+ \[|Remv )' <<<"$plan"; then
    echo "windows: installing ${missing[*]} would upgrade or remove the packages above; refused" >&2
    return 1
  fi
  tessora_sudo env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends "${missing[@]}"
}

# tessora_windows_apt apt-get|apt-cache ARGS...: apt with our own source list of deb-src lines;
# nothing under /etc/apt is read for sources or written.
tessora_windows_apt() {
  local d="$TESSORA_WINDOWS_SRC/apt" tool="$1"
  shift
  "$tool" -o Dir::Etc::SourceList="$d/sources.list" -o Dir::Etc::SourceParts=/dev/null \
    -o Dir::State::Lists="$d/lists" -o Dir::Cache="$d/cache" -o APT::Sandbox::User=root "$@"
}

# Fetches the package lists of the host's release's sources (once per run).
tessora_windows_source_lists() {
  local d="$TESSORA_WINDOWS_SRC/apt"
  mkdir -p "$d/lists/partial" "$d/cache/archives/partial"
  local codename mirror
  # shellcheck disable=SC1091
  codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  mirror="$(tessora_debian_mirror "$codename")"
  [ -n "$mirror" ] || { echo "windows: no Debian source for $codename in /etc/apt" >&2; return 1; }
  echo "deb-src $mirror $codename main" >"$d/sources.list"
  tessora_windows_apt apt-get -qq update >&2
}

# The version the source list serves of each source package, one "name=version" a line.
tessora_windows_source_versions() {
  local s v
  for s in "${tessora_windows_sources[@]}"; do
    v="$(tessora_windows_apt apt-cache showsrc "$s" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -n1)"
    [ -n "$v" ] || { echo "windows: no source package $s" >&2; return 1; }
    echo "$s=$v"
  done
}

# Downloads and unpacks one source package (name=version) into $TESSORA_WINDOWS_SRC/<name>-<version>
# and prints that directory.
tessora_windows_unpack() {
  local wanted="$1" name="${1%%=*}" version="${1#*=}"
  # Without the epoch: a colon in a path breaks make.
  version="${version#*:}"
  local dir="$TESSORA_WINDOWS_SRC/$name-$version"
  if [ ! -f "$dir/.unpacked" ]; then
    local dl="$TESSORA_WINDOWS_SRC/download/$name-$version"
    mkdir -p "$dl"
    (cd "$dl" && tessora_windows_apt apt-get source -qq --download-only "$wanted" >&2)
    rm -rf "$dir"
    dpkg-source --no-check -x "$dl"/*.dsc "$dir" >&2
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

# The cache key: the source versions, the functions that build the libraries with their options,
# and the compiler's version (comments and the rest of this file change nothing).
tessora_windows_key() {
  {
    printf '%s\n' "$@"
    dpkg-query -W -f='googletest=${Version}\n' googletest
    declare -f tessora_windows_dep_toolchain tessora_windows_build_gmp tessora_windows_build_mpfr \
      tessora_windows_build_xlsxwriter tessora_windows_build_googletest tessora_windows_build_qt \
      tessora_windows_toolchain
    printf '%s\n' "${tessora_windows_qt_options[@]}"
    "$TESSORA_MINGW-g++-posix" --version | sed -n 1p
  } | sha256sum | cut -c1-16
}

# The prefix the toolchain was built into, once tessora_windows_toolchain has run.
TESSORA_WINDOWS_PREFIX="${TESSORA_WINDOWS_PREFIX:-}"

# A CMake toolchain for the libraries (the program has its own, cmake/x86_64-w64-mingw32.cmake).
tessora_windows_dep_toolchain() {
  local prefix="$1"
  cat <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CMAKE_C_COMPILER $TESSORA_MINGW-gcc-posix)
set(CMAKE_CXX_COMPILER $TESSORA_MINGW-g++-posix)
set(CMAKE_RC_COMPILER $TESSORA_MINGW-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$TESSORA_MINGW "$prefix")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF
}

tessora_windows_build_gmp() {
  local src="$1" prefix="$2" jobs="$3"
  # Debian's tarball leaves out the manual (it is not free), but configure still lists its
  # Makefile.
  mkdir -p "$src/doc"
  [ -f "$src/doc/Makefile.in" ] || printf 'all:\ninstall:\nclean:\ndistclean:\n' >"$src/doc/Makefile.in"
  local b="$prefix/.build/gmp"
  rm -rf "$b"
  mkdir -p "$b"
  (cd "$b" && "$src/configure" --host=$TESSORA_MINGW --prefix="$prefix" \
    CC=$TESSORA_MINGW-gcc-posix CXX=$TESSORA_MINGW-g++-posix --enable-cxx \
    --enable-shared --disable-static --enable-fat >build.log 2>&1 &&
    make -j "$jobs" >>build.log 2>&1 && make install >>build.log 2>&1) || {
    tail -n 40 "$b/build.log" >&2
    return 1
  }
}

tessora_windows_build_mpfr() {
  local src="$1" prefix="$2" jobs="$3"
  local b="$prefix/.build/mpfr"
  rm -rf "$b"
  mkdir -p "$b"
  (cd "$b" && "$src/configure" --host=$TESSORA_MINGW --prefix="$prefix" \
    CC=$TESSORA_MINGW-gcc-posix --with-gmp="$prefix" --enable-shared --disable-static >build.log 2>&1 &&
    make -j "$jobs" >>build.log 2>&1 && make install >>build.log 2>&1) || {
    tail -n 40 "$b/build.log" >&2
    return 1
  }
}

# libxlsxwriter opens its files by name. Debian's source un-defines _WIN32 under MinGW in the two
# files that open them, so they use the narrow fopen, which takes the ANSI code page: a name
# outside it (a Chinese user name on a Western Windows, any name on a GBK one that GBK lacks)
# cannot be opened. With _WIN32 left alone they convert the UTF-8 name and call _wfopen, and
# minizip's Win32 file layer (iowin32, which CMake otherwise builds for MSVC only) opens the zip
# by its wide name. Its scratch files come from its own tmpfileplus, in the folder the program
# names: the C library's tmpfile() on Windows makes them in the root of the drive, which a user
# may not write.
tessora_windows_build_xlsxwriter() {
  local src="$1" prefix="$2" jobs="$3"
  local f
  for f in src/packager.c src/utility.c; do
    perl -0pi -e 's/#ifdef __MINGW32__\s*\n\s*#undef _WIN32\s*\n\s*#endif\s*\n//g' "$src/$f"
    if grep -q 'undef _WIN32' "$src/$f"; then
      echo "windows: libxlsxwriter's $f still un-defines _WIN32" >&2
      return 1
    fi
  done
  # Names up to Windows' own limit of 32767 characters, not MAX_PATH.
  perl -pi -e 's/wide_filename\[_MAX_PATH \+ 1\]/wide_filename[32768]/; s/wide_filename, _MAX_PATH\)/wide_filename, 32767)/' \
    "$src/src/packager.c" "$src/src/utility.c"
  perl -0pi -e 's/if\s*\(MSVC\)\s*\n(\s*list\(APPEND LXW_SOURCES third_party\/minizip\/iowin32\.c\))/if(WIN32)\n$1/' \
    "$src/CMakeLists.txt"
  local b="$prefix/.build/xlsxwriter"
  rm -rf "$b"
  mkdir -p "$b"
  tessora_windows_dep_toolchain "$prefix" >"$b/toolchain.cmake"
  cmake -S "$src" -B "$b" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$b/toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=ON \
    -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF -DUSE_SYSTEM_MINIZIP=OFF >/dev/null
  cmake --build "$b" -j "$jobs" >/dev/null
  cmake --install "$b" >/dev/null
  # The DLL must be the one that opens files by wide name.
  local imports
  imports="$("$TESSORA_MINGW-objdump" -p "$prefix/bin/libxlsxwriter.dll")"
  grep -q '_wfopen' <<<"$imports" || {
    echo "windows: libxlsxwriter.dll does not call _wfopen" >&2
    return 1
  }
}

# GoogleTest from Debian's googletest package, which ships its source.
tessora_windows_build_googletest() {
  local prefix="$1" jobs="$2"
  local b="$prefix/.build/googletest"
  rm -rf "$b"
  mkdir -p "$b"
  tessora_windows_dep_toolchain "$prefix" >"$b/toolchain.cmake"
  cmake -S /usr/src/googletest -B "$b" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$b/toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DBUILD_GMOCK=ON >/dev/null
  cmake --build "$b" -j "$jobs" >/dev/null
  cmake --install "$b" >/dev/null
}

# qtbase, shared, with the modules the program and its tests use (Core, Gui, Widgets, Test).
# The host's Qt (the same 6.4.2 from the same release) provides moc, rcc and uic. Debian's
# tarball has no wintab header, so tablet events are off; direct2d stays on because the windows
# platform plugin does not link without it.
tessora_windows_qt_options=(
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DBUILD_SHARED_LIBS=ON -DQT_QMAKE_TARGET_MKSPEC=win32-g++
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
  -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_opengl=OFF
  -DFEATURE_vulkan=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_tabletevent=OFF -DFEATURE_sql_odbc=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_zstd=OFF
)

tessora_windows_build_qt() {
  local src="$1" prefix="$2" jobs="$3"
  local b="$prefix/.build/qtbase"
  rm -rf "$b"
  mkdir -p "$b"
  tessora_windows_dep_toolchain "$prefix" >"$b/toolchain.cmake"
  cmake -S "$src" -B "$b" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$b/toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix/qt6" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    "${tessora_windows_qt_options[@]}" >"$b/configure.log" 2>&1 || {
    tail -n 40 "$b/configure.log" >&2
    return 1
  }
  cmake --build "$b" -j "$jobs" >"$b/build.log" 2>&1 || {
    grep -m 20 -B 2 -A 10 'error' "$b/build.log" >&2
    return 1
  }
  cmake --install "$b" >/dev/null
}

# Builds the toolchain's libraries once and sets TESSORA_WINDOWS_PREFIX. The times of the
# library builds are noted in the prefix's build-times file.
tessora_windows_toolchain() {
  local jobs="${1:-$(tessora_jobs)}"
  tessora_windows_source_lists
  local versions
  mapfile -t versions < <(tessora_windows_source_versions)
  ((${#versions[@]} == ${#tessora_windows_sources[@]})) || return 1
  local key
  key="$(tessora_windows_key "${versions[@]}")"
  local prefix="$TESSORA_CACHE/mingw-$key"
  TESSORA_WINDOWS_PREFIX="$prefix"
  if [ -f "$prefix/.complete" ]; then
    echo "windows toolchain: reused $prefix" >&2
    return 0
  fi
  echo "windows toolchain: building $prefix from ${versions[*]}" >&2
  rm -rf "$prefix"
  mkdir -p "$prefix"
  local v src start name
  : >"$prefix/build-times"
  for v in "${versions[@]}"; do
    name="${v%%=*}"
    start=$SECONDS
    src="$(tessora_windows_unpack "$v")"
    case "$name" in
      gmp) tessora_windows_build_gmp "$src" "$prefix" "$jobs" ;;
      mpfr4) tessora_windows_build_mpfr "$src" "$prefix" "$jobs" ;;
      libxlsxwriter) tessora_windows_build_xlsxwriter "$src" "$prefix" "$jobs" ;;
      qt6-base) tessora_windows_build_qt "$src" "$prefix" "$jobs" ;;
    esac
    echo "$name $((SECONDS - start)) s (-j $jobs)" | tee -a "$prefix/build-times" >&2
    # The licence texts the shipped program carries.
    mkdir -p "$prefix/licenses/$name"
    cp "$src/debian/copyright" "$prefix/licenses/$name/copyright"
    local l
    for l in COPYING COPYING.LESSER COPYING.LESSERv3 COPYINGv2 COPYINGv3 License.txt LICENSE.txt \
      LICENSES/LGPL-3.0-only.txt LICENSES/GPL-2.0-only.txt LICENSES/GPL-3.0-only.txt \
      LICENSE.LGPLv3 LICENSE.GPL2 LICENSE.GPL3 LICENSE.GPL3-EXCEPT; do
      [ -f "$src/$l" ] && cp "$src/$l" "$prefix/licenses/$name/$(basename "$l")"
    done
  done
  start=$SECONDS
  tessora_windows_build_googletest "$prefix" "$jobs"
  echo "googletest $((SECONDS - start)) s (-j $jobs)" | tee -a "$prefix/build-times" >&2
  printf '%s\n' "${versions[@]}" >"$prefix/versions"
  rm -rf "$prefix/.build"
  touch "$prefix/.complete"
}

# Puts what the toolchain does not build into the prefix: Qt's own Chinese catalogue, which
# is the same file on every system (the cross Qt's sources carry no translations), so the
# host's copy from qt6-translations-l10n serves.
tessora_windows_toolchain_extras() {
  local prefix="$1"
  mkdir -p "$prefix/qt6/translations"
  cp -u /usr/share/qt6/translations/qtbase_zh_CN.qm "$prefix/qt6/translations/"
}

# The folders the program's DLLs come from, in the order Windows would find them beside it.
tessora_windows_dll_dirs() {
  local prefix="$1"
  printf '%s\n' "$prefix/qt6/bin" "$prefix/bin" /usr/lib/gcc/$TESSORA_MINGW/12-posix \
    /usr/$TESSORA_MINGW/lib
}

# tessora_windows_dlls PREFIX FILE...: every DLL the files load, directly or through another,
# that is not part of Windows itself (found in one of the DLL folders), one path a line.
tessora_windows_dlls() {
  local prefix="$1"
  shift
  local -A seen=()
  local queue=("$@") dirs f dll d
  mapfile -t dirs < <(tessora_windows_dll_dirs "$prefix")
  while ((${#queue[@]})); do
    f="${queue[0]}"
    queue=("${queue[@]:1}")
    while read -r dll; do
      [ -n "${seen[${dll,,}]:-}" ] && continue
      seen[${dll,,}]=1
      for d in "${dirs[@]}"; do
        if [ -f "$d/$dll" ]; then
          echo "$d/$dll"
          queue+=("$d/$dll")
          break
        fi
      done
    done < <("$TESSORA_MINGW-objdump" -p "$f" | sed -n 's/^\s*DLL Name: //p')
  done
}

# tessora_windows_deploy BUILD_DIR OUT_DIR: the program's folder as it is shipped: the exe, every
# DLL it loads that Windows does not have (Qt, GMP, MPFR, libxlsxwriter, zlib, the MinGW
# runtime; as DLLs, so that a user can put in another build of an LGPL library), Qt's
# plugins (the windows platform, the Windows styles, the image formats), Qt's Chinese
# catalogue, a qt.conf that tells Qt where they are, and the licence texts.
tessora_windows_deploy() {
  local build="$1" out="$2" prefix="$TESSORA_WINDOWS_PREFIX"
  rm -rf "$out"
  mkdir -p "$out"
  cp "$build/ui/tessora.exe" "$out/"
  local plugins=(platforms/qwindows.dll styles/qwindowsvistastyle.dll)
  local p
  for p in "$prefix"/qt6/plugins/imageformats/*.dll; do plugins+=("imageformats/$(basename "$p")"); done
  for p in "${plugins[@]}"; do
    mkdir -p "$out/plugins/$(dirname "$p")"
    cp "$prefix/qt6/plugins/$p" "$out/plugins/$p"
  done
  local files=("$out/tessora.exe")
  for p in "${plugins[@]}"; do files+=("$out/plugins/$p"); done
  local dll
  while read -r dll; do cp "$dll" "$out/"; done < <(tessora_windows_dlls "$prefix" "${files[@]}")
  # Debug information stays in the build; the shipped files carry none.
  find "$out" \( -name '*.exe' -o -name '*.dll' \) -exec "$TESSORA_MINGW-strip" --strip-unneeded {} +
  mkdir -p "$out/translations"
  cp "$prefix/qt6/translations/qtbase_zh_CN.qm" "$out/translations/"
  printf '[Paths]\r\nPrefix = .\r\nPlugins = plugins\r\nTranslations = translations\r\n' >"$out/qt.conf"
  cp "$build/ui/tessora.ico" "$out/"
  tessora_windows_licences "$out"
}

# The licence texts of everything shipped, from the source packages' copyright files and the
# licences they name, and the program's own.
tessora_windows_licences() {
  local out="$1" prefix="$TESSORA_WINDOWS_PREFIX" l
  mkdir -p "$out/licenses"
  for l in "$prefix"/licenses/*; do
    local name
    name="$(basename "$l")"
    case "$name" in
      qt6-base) name=Qt ;;
      gmp) name=GMP ;;
      mpfr4) name=MPFR ;;
      libxlsxwriter) name=libxlsxwriter ;;
    esac
    mkdir -p "$out/licenses/$name"
    cp "$l"/* "$out/licenses/$name/"
  done
  # libxlsxwriter carries minizip, whose terms (zlib) its copyright file states too.
  mkdir -p "$out/licenses/minizip"
  cp "$prefix/licenses/libxlsxwriter/copyright" "$out/licenses/minizip/copyright"
  mkdir -p "$out/licenses/zlib" "$out/licenses/MinGW-w64"
  cp /usr/share/doc/libz-mingw-w64/copyright "$out/licenses/zlib/copyright"
  cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$out/licenses/MinGW-w64/mingw-w64-runtime.copyright"
  cp /usr/share/doc/gcc-mingw-w64-base/copyright "$out/licenses/MinGW-w64/gcc-runtime.copyright"
  [ -f /usr/share/common-licenses/LGPL-3 ] && cp /usr/share/common-licenses/LGPL-3 "$out/licenses/LGPL-3.txt"
  [ -f /usr/share/common-licenses/GPL-3 ] && cp /usr/share/common-licenses/GPL-3 "$out/licenses/GPL-3.txt"
  [ -f /usr/share/common-licenses/GPL-2 ] && cp /usr/share/common-licenses/GPL-2 "$out/licenses/GPL-2.txt"
  local f
  for f in LICENSE THIRD-PARTY.md; do
    if [ -f "$TESSORA_ROOT/$f" ]; then
      cp "$TESSORA_ROOT/$f" "$out/${f%.md}.txt"
    else
      echo "windows: $f is not in the tree yet; the package goes without it" >&2
    fi
  done
  # The installer's licence page: the program's licence, or the index of the licences while
  # there is none.
  {
    echo "Tessora ${TESSORA_VERSION:-1.2}"
    echo
    echo "本程序附带的第三方组件及其许可证（全文见 licenses 文件夹）："
    echo "Third-party components shipped with the program (full texts in the licenses folder):"
    echo
    echo "  Qt 6.4.2 (Core, Gui, Widgets)   LGPL-3.0   licenses/Qt"
    echo "  GMP 6.2.1                       LGPL-3.0 / GPL-2.0   licenses/GMP"
    echo "  MPFR 4.2.0                      LGPL-3.0   licenses/MPFR"
    echo "  libxlsxwriter 1.1.4             BSD-2-Clause   licenses/libxlsxwriter"
    echo "  minizip (in libxlsxwriter)      zlib   licenses/minizip"
    echo "  zlib 1.2.13                     zlib   licenses/zlib"
    echo "  MinGW-w64 and GCC runtime       ZPL-2.1, GPL-3.0 with the GCC Runtime Library Exception   licenses/MinGW-w64"
    echo
    echo "Qt, GMP and MPFR are separate DLLs in the program's folder: they may be replaced by other"
    echo "builds of the same versions."
  } | sed 's/$/\r/' >"$out/licenses/README.txt"
  if [ -f "$out/LICENSE.txt" ]; then
    cp "$out/LICENSE.txt" "$out/licenses/installer-page.txt"
  else
    cp "$out/licenses/README.txt" "$out/LICENSE.txt"
  fi
}

# tessora_windows_installer DEPLOY_DIR OUT.exe: the NSIS installer of the folder.
tessora_windows_installer() {
  local deploy="$1" outfile="$2"
  local list
  list="$(mktemp --suffix=.nsh)"
  # The uninstaller removes the files it installed, deepest folders last.
  (
    cd "$deploy"
    find . -type f | sed 's|^\./||' | sort | while read -r f; do
      printf 'Delete "$INSTDIR\\%s"\n' "${f//\//\\}"
    done
    find . -mindepth 1 -type d | sed 's|^\./||' | sort -r | while read -r d; do
      printf 'RMDir "$INSTDIR\\%s"\n' "${d//\//\\}"
    done
  ) >"$list"
  makensis -V2 -INPUTCHARSET UTF8 -DVERSION="${TESSORA_VERSION:-1.2}" \
    -DDEPLOY="$(realpath "$deploy")" -DOUTFILE="$(realpath -m "$outfile")" \
    -DUNINSTALL_LIST="$list" "$TESSORA_ROOT/resources/windows/installer.nsi"
  rm -f "$list"
}

# tessora_windows_first_window SHOT.png WINE_ARGS...: runs a Windows program under Wine on a
# display of its own (tests/ui/on-display windows) until its first window is on the screen,
# takes a picture of the screen then and ends the program. Fails when no window comes within
# three minutes (a first start in a fresh prefix on a loaded machine takes a while).
# WINEPREFIX must be set.
tessora_windows_first_window() {
  local shot="$1"
  shift
  # Programs of the prefix that run without a display (the installer) leave a desktop with no
  # window system, which this run would join.
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  "$TESSORA_ROOT/tests/ui/on-display" windows bash -c '
    shot="$1"
    shift
    wine "$@" >/dev/null 2>&1 &
    pid=$!
    for ((i = 0; i < 900; i++)); do
      # Managed, and drawn: the screen is no longer the bare black of the X server.
      if xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q "window id" &&
        import -window root "$shot" &&
        [ "$(identify -format "%[fx:mean>0.02]" "$shot")" = 1 ]; then
        wineserver -k
        wait "$pid" 2>/dev/null
        exit 0
      fi
      if ! kill -0 "$pid" 2>/dev/null; then
        echo "the program ended before it showed a window" >&2
        exit 1
      fi
      sleep 0.2
    done
    echo "no window came up within three minutes" >&2
    wineserver -k
    exit 1
  ' first-window "$shot" "$@"
}

# tessora_windows_package_check DIST NAME: the zip and the installer in a Wine prefix of their
# own, made afresh, so nothing of the build's prefix (its DLL path) helps them.
tessora_windows_package_check() {
  local dist="$1" name="$2"
  export WINEPREFIX="$TESSORA_ROOT/$dist/wine-check"
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
  unset WINEPATH
  rm -rf "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1
  wineserver -w
  local c="$WINEPREFIX/drive_c"

  echo "-- the zip, unpacked into a folder with a Chinese name and a space"
  local unpacked="$c/users/Public/解压 测试"
  mkdir -p "$unpacked"
  unzip -q "$dist/$name.zip" -d "$unpacked"
  tessora_windows_first_window "$TESSORA_ROOT/$dist/zip-first-window.png" "$unpacked/Tessora/tessora.exe"

  echo "-- silent install"
  wine "$dist/$name-setup.exe" /S
  wineserver -w
  local installed="$c/Program Files/Tessora"
  [ -f "$installed/tessora.exe" ] || { echo "nothing installed in $installed" >&2; return 1; }
  local link="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tessora 勾股计算器.lnk"
  [ -f "$link" ] || { echo "no Start-menu entry $link" >&2; return 1; }
  local key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessora'
  local entry
  entry="$(wine reg query "$key" /reg:64 2>/dev/null | tr -d '\r')"
  echo "$entry"
  local v
  for v in DisplayName DisplayVersion Publisher DisplayIcon EstimatedSize UninstallString \
    QuietUninstallString; do
    grep -q "^ *$v " <<<"$entry" || { echo "the Apps & features entry has no $v" >&2; return 1; }
  done
  # reg prints through the console's code page, which turns the Chinese into question marks;
  # the registry file has the name as Wine stores it (UTF-16 code units).
  grep -qF '"DisplayName"="Tessora \x52fe\x80a1\x8ba1\x7b97\x5668"' "$WINEPREFIX/system.reg" || {
    echo "the Apps & features entry is not named Tessora 勾股计算器" >&2
    return 1
  }
  tessora_windows_first_window "$TESSORA_ROOT/$dist/installed-first-window.png" "$installed/tessora.exe"

  echo "-- installed over the installed copy"
  wine "$dist/$name-setup.exe" /S
  wineserver -w
  [ -f "$installed/tessora.exe" ] || { echo "the second install left no program" >&2; return 1; }
  tessora_windows_first_window "$TESSORA_ROOT/$dist/reinstalled-first-window.png" "$installed/tessora.exe"

  echo "-- silent uninstall"
  wine "$installed/uninstall.exe" /S
  wineserver -w
  # The uninstaller copies itself away and runs from there; give it the time to finish.
  local i
  for ((i = 0; i < 100; i++)); do
    [ -e "$installed" ] || break
    sleep 0.2
  done
  local left=0
  if [ -e "$installed" ]; then
    echo "left behind:" >&2
    find "$installed" >&2
    left=1
  fi
  [ ! -e "$link" ] || { echo "the Start-menu entry is still there" >&2; left=1; }
  if wine reg query "$key" /reg:64 >/dev/null 2>&1; then
    echo "the Apps & features entry is still there" >&2
    left=1
  fi
  wineserver -k || true
  ((left == 0)) && echo "installed, started, installed again, uninstalled: nothing left"
}
