# shellcheck shell=bash
# Shared set-up of the scripts: installs what they need on a fresh Debian 12 machine, and does
# nothing when it is all there already.
set -euo pipefail

TESSORA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# tessora_control_packages FIELD [all]: the packages that FIELD of debian/control names, one a
# line: the first of each set of alternatives, without versions, architectures and ${...}
# substitutions. Entries for the build profile nocheck (the tests) only with "all". debian/control
# is the one list of what the program builds with and runs with, so that the package and these
# scripts cannot disagree; this reads it without dpkg-dev, which a fresh machine lacks.
tessora_control_packages() {
  local field="$1" all="${2:-}"
  awk -v field="$field" '
    /^[^ \t#][^:]*:/ {
      infield = tolower(substr($0, 1, index($0, ":") - 1)) == tolower(field)
      if (infield) print substr($0, index($0, ":") + 1)
      next
    }
    /^[ \t]/ && infield { print; next }
    { infield = 0 }' "$TESSORA_ROOT/debian/control" |
    tr ',' '\n' |
    while IFS= read -r entry; do
      entry="${entry%%|*}"
      [[ "$entry" == *"<!nocheck>"* && "$all" != all ]] && continue
      entry="$(sed -e 's/([^)]*)//g; s/\[[^]]*\]//g; s/<[^>]*>//g' <<<"$entry" | tr -d ' \t')"
      case "$entry" in "" | '${'*) continue ;; esac
      echo "$entry"
    done
}

# What building and running the program need (scripts/run): the package's build dependencies
# but its tests' and debhelper, and what the installed program depends on besides the libraries
# it links. A user's first launch does not wait for the test toolchain.
mapfile -t tessora_run_packages < <(
  echo build-essential
  tessora_control_packages Build-Depends | grep -v '^debhelper-compat$'
  tessora_control_packages Depends
)

# What the tests, benchmarks, fuzzing, clang-tidy and the display servers the window tests run
# on (Xvfb with openbox, weston inside Xvfb) add on top: the tests' build dependencies of
# debian/control, and the rest. DejaVu Sans is the program's fallback face after Liberation Sans,
# which the window tests have always had installed.
mapfile -t tessora_test_packages < <(
  tessora_control_packages Build-Depends all | grep -vxF -f <(tessora_control_packages Build-Depends)
  printf '%s\n' \
    libbenchmark-dev \
    locales xvfb xauth \
    openbox x11-utils xdotool weston qt6-wayland \
    desktop-file-utils appstream \
    clang clang-tidy libclang-rt-14-dev \
    fonts-dejavu-core
)

# What scripts/check-package builds and checks the Debian package with: debhelper (the
# debhelper-compat of Build-Depends), lintian, hardening-check (devscripts), and xwd for the
# autopkgtest's look at the first frame.
tessora_package_tools=(debhelper dpkg-dev lintian devscripts x11-apps)

tessora_sudo() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# tessora_apt_install PACKAGE...: installs those of them that are missing.
tessora_apt_install() {
  local missing=()
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    tessora_sudo apt-get update
    tessora_sudo env DEBIAN_FRONTEND=noninteractive \
      apt-get install -y --no-install-recommends "${missing[@]}"
  fi
}

tessora_install_run_packages() {
  tessora_apt_install "${tessora_run_packages[@]}"
}

tessora_install_package_tools() {
  tessora_apt_install "${tessora_package_tools[@]}"
}

tessora_install_packages() {
  tessora_apt_install "${tessora_run_packages[@]}" "${tessora_test_packages[@]}"
  # The number-text tests prove that a comma-decimal process locale changes nothing.
  if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    tessora_sudo sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen ||
      echo 'de_DE.UTF-8 UTF-8' | tessora_sudo tee -a /etc/locale.gen >/dev/null
    tessora_sudo locale-gen
  fi
}

# tessora_configure PRESET: configure once; later runs only rebuild what changed.
tessora_configure() {
  local preset="$1"
  local dir="$TESSORA_ROOT/build/$preset"
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake --preset "$preset" -S "$TESSORA_ROOT" -G Ninja
  fi
}

# How many compile and test jobs run at once: TESSORA_JOBS, or one a processor.
tessora_jobs() { echo "${TESSORA_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }
