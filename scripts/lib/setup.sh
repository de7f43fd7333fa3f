# shellcheck shell=bash
# Shared set-up of the scripts: installs what they need on a fresh Debian 12 machine, and does
# nothing when it is all there already.
set -euo pipefail

TESSORA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# What building and running the program need (scripts/run). A user's first launch does not
# wait for the test toolchain.
tessora_run_packages=(
  build-essential cmake pkg-config ninja-build
  libgmp-dev libmpfr-dev libxlsxwriter-dev
  qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev libfontconfig-dev
  fonts-noto-cjk fonts-dejavu-core fonts-liberation2
)

# What the tests, benchmarks, fuzzing, clang-tidy and the display servers the window tests run
# on (Xvfb with openbox, weston inside Xvfb) add on top.
tessora_test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev
  python3 python3-openpyxl
  locales xvfb xauth
  openbox x11-utils weston qt6-wayland
  desktop-file-utils appstream
  clang clang-tidy libclang-rt-14-dev
)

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

tessora_jobs() { nproc 2>/dev/null || echo 2; }
