# Shared set-up of scripts/run and scripts/test: installs what the build and the tests
# need on a fresh Debian 12 machine, and does nothing when it is all there already.
set -euo pipefail

TESSORA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

tessora_packages=(
  build-essential cmake pkg-config ninja-build
  libgmp-dev libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev
  fonts-noto-cjk fonts-dejavu-core fonts-liberation2
  locales xvfb xauth
  desktop-file-utils appstream
  clang clang-tidy libclang-rt-14-dev
)

tessora_install_packages() {
  local missing=()
  local p
  for p in "${tessora_packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
  fi
  # The number-text tests prove that a comma-decimal process locale changes nothing.
  if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
    $sudo locale-gen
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
