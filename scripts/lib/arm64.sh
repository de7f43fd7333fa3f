# shellcheck shell=bash
# The arm64 root that the cross build compiles against and qemu-user runs from: a Debian root of
# the host's release made with debootstrap, never installed into the host. Installing arm64
# packages beside the host's (multiarch) would make apt upgrade the host's own libc, so the
# host gets only the cross compiler, qemu-user and debootstrap.
#
# Sourced after setup.sh.
set -euo pipefail

# The packages of the root: what the core, the program and the tests build against, and what the
# program needs at run time (fonts, Qt's translations, its SVG icon engine).
tessora_arm64_root_packages=(
  libc6-dev libstdc++-12-dev
  libgmp-dev libmpfr-dev libxlsxwriter-dev
  qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev libfontconfig-dev
  libgtest-dev libgmock-dev zlib1g-dev
  fonts-noto-cjk fonts-dejavu-core fonts-liberation2
)

# What the host needs for the cross build: the compiler, the emulator, debootstrap with the
# archive's key, and the dpkg tools that read the root's packages.
tessora_arm64_host_packages=(
  g++-aarch64-linux-gnu binutils-aarch64-linux-gnu qemu-user debootstrap
  debian-archive-keyring dpkg-dev
)

TESSORA_ARM64_ROOT="${TESSORA_ARM64_ROOT:-$TESSORA_ROOT/build/arm64-root}"

tessora_install_arm64_packages() {
  tessora_apt_install "${tessora_arm64_host_packages[@]}"
}

# The Debian archive the host itself installs from: the first source of the host's release
# (deb822 or one-line format) that serves its main component.
tessora_debian_mirror() {
  local codename="$1"
  local files=()
  [ -f /etc/apt/sources.list ] && files+=(/etc/apt/sources.list)
  local f
  for f in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && files+=("$f")
  done
  awk -v suite="$codename" '
    function found(uri) { sub(/\/+$/, "", uri); print uri; done = 1; exit }
    function has(list, word,   n, i, parts) {
      n = split(list, parts, /[ \t]+/)
      for (i = 1; i <= n; i++) if (parts[i] == word) return 1
      return 0
    }
    function stanza_end() {
      if (uris != "" && has(suites, suite) && has(comps, "main") && types ~ /(^|[ \t])deb($|[ \t])/) {
        split(uris, u, /[ \t]+/); found(u[1])
      }
      types = uris = suites = comps = ""
    }
    FNR == 1 { stanza_end() }
    /^[ \t]*#/ { next }
    /^deb[ \t]/ {
      line = $0; sub(/\[[^]]*\][ \t]*/, "", line); n = split(line, w, /[ \t]+/)
      if (w[3] == suite) for (i = 4; i <= n; i++) if (w[i] == "main") found(w[2])
      next
    }
    /^Types:/ { types = $0; sub(/^Types:[ \t]*/, "", types); next }
    /^URIs:/ { uris = $0; sub(/^URIs:[ \t]*/, "", uris); next }
    /^Suites:/ { suites = $0; sub(/^Suites:[ \t]*/, "", suites); next }
    /^Components:/ { comps = $0; sub(/^Components:[ \t]*/, "", comps); next }
    /^[ \t]*$/ { stanza_end() }
    END { if (!done) stanza_end() }
  ' "${files[@]}"
}

# Makes the root once and reuses it: it is made again only when the package list changes or
# an earlier run stopped half way. Prints nothing else on stdout.
tessora_arm64_root() {
  local root="$TESSORA_ARM64_ROOT"
  local stamp="$root/.tessora-root"
  local want
  want="$(printf '%s\n' "${tessora_arm64_root_packages[@]}" | sort | sha256sum | cut -c1-16)"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then
    return 0
  fi
  # shellcheck disable=SC1091
  local codename
  codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  local mirror
  mirror="$(tessora_debian_mirror "$codename")"
  [ -n "$mirror" ] || { echo "arm64 root: no Debian source for $codename in /etc/apt" >&2; return 1; }
  echo "== arm64 root: debootstrap $codename from $mirror into $root" >&2
  rm -rf "$root"
  mkdir -p "$(dirname "$root")"
  local include
  include="$(IFS=,; echo "${tessora_arm64_root_packages[*]}")"
  # --foreign stops before anything of the root would have to run: the packages are fetched and
  # the essential ones unpacked, and the rest is unpacked below without running any scripts.
  tessora_sudo debootstrap --arch=arm64 --foreign --variant=minbase --include="$include" \
    "$codename" "$root" "$mirror" >&2
  tessora_arm64_unpack "$root"
  echo "$want" >"$stamp"
}

# Unpacks every package debootstrap fetched (its second stage would have run dpkg inside the
# root) and keeps what dpkg would have known about them where the package check reads it:
# DEBIAN/symbols and DEBIAN/shlibs gather the packages' own files, which dpkg-shlibdeps finds
# for libraries under the root (see debian/rules), and DEBIAN/files names the package of every
# file. Absolute symbolic links become relative ones: the host's tools and qemu see the root at
# its own path, where a link to /usr/lib/... would reach the host's files.
tessora_arm64_unpack() {
  local root="$1"
  echo "== arm64 root: unpack the packages" >&2
  local control
  control="$(mktemp -d)"
  mkdir -p "$root/DEBIAN"
  : >"$root/DEBIAN/symbols"
  : >"$root/DEBIAN/shlibs"
  : >"$root/DEBIAN/files"
  local deb package
  for deb in "$root"/var/cache/apt/archives/*.deb; do
    rm -rf "${control:?}"/*
    dpkg-deb -e "$deb" "$control"
    package="$(sed -n 's/^Package: *//p' "$control/control")"
    [ -f "$control/symbols" ] && cat "$control/symbols" >>"$root/DEBIAN/symbols"
    [ -f "$control/shlibs" ] && cat "$control/shlibs" >>"$root/DEBIAN/shlibs"
    # The root's /lib, /bin and /sbin are links into /usr; packages that still ship there
    # must go through them.
    dpkg-deb --fsys-tarfile "$deb" | tar -C "$root" --keep-directory-symlink -xvf - |
      sed -e 's|^\./|/|' -e "s|^|$package |" >>"$root/DEBIAN/files"
  done
  rm -rf "$control"
  local link target
  while IFS= read -r -d '' link; do
    target="$(readlink "$link")"
    ln -sfn "$(realpath -m -s --relative-to="$(dirname "$link")" "$root$target")" "$link"
  done < <(find "$root" -xdev -type l -lname '/*' -print0)
}

TESSORA_ARM64_QT_PLUGINS="$TESSORA_ARM64_ROOT/usr/lib/aarch64-linux-gnu/qt6/plugins"

# Runs an arm64 program under qemu-user with the root as its library prefix and Qt's plugins
# taken from the root.
tessora_arm64_run() {
  qemu-aarch64 -L "$TESSORA_ARM64_ROOT" -E "QT_PLUGIN_PATH=$TESSORA_ARM64_QT_PLUGINS" "$@"
}

# Configures build/arm64 once (preset arm64).
tessora_arm64_configure() {
  if [ ! -f "$TESSORA_ROOT/build/arm64/CMakeCache.txt" ]; then
    TESSORA_ARM64_ROOT="$TESSORA_ARM64_ROOT" cmake --preset arm64 -S "$TESSORA_ROOT" -G Ninja
  fi
}
