# Shared helpers for the project's scripts: installs what the build needs, then configures and builds.
set -euo pipefail

QV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
QV_BUILD="${QV_BUILD:-$QV_ROOT/build}"

# Debian packages the build, the program and the tests need.
QV_PACKAGES=(cmake g++ ninja-build pkg-config qt6-base-dev libsdl2-dev libsamplerate0-dev libasound2-dev libxcb1-dev libgtest-dev libgmock-dev
             libbenchmark-dev fonts-liberation xvfb xauth x11-utils imagemagick xdotool clang libclang-rt-14-dev
             cups-daemon libcups2-dev xdg-utils)

qv_missing_packages() {
  local missing=() p
  for p in "${QV_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  echo "${missing[@]:-}"
}

qv_install_packages() {
  local missing
  missing="$(qv_missing_packages)"
  [ -z "$missing" ] && return 0
  echo "Installing Debian packages: $missing"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq || true
  # shellcheck disable=SC2086
  $sudo apt-get install -y -qq --no-install-recommends $missing
}

# Configures $QV_BUILD once, as build type $1 with the further CMake options given.
qv_configure() {
  local type="${1:-RelWithDebInfo}"; shift || true
  local gen=()
  command -v ninja >/dev/null && gen=(-G Ninja)
  if [ ! -f "$QV_BUILD/CMakeCache.txt" ]; then
    cmake -S "$QV_ROOT" -B "$QV_BUILD" "${gen[@]}" -DCMAKE_BUILD_TYPE="$type" "$@"
  fi
}

# Configures as qv_configure does, then builds everything: the program, the tests, the benchmarks.
qv_build() {
  qv_configure "$@"
  cmake --build "$QV_BUILD" --parallel "$(nproc)"
}

# Configures as qv_configure does, then builds only the program and its folder, build/app/.
qv_build_program() {
  qv_configure "$@"
  cmake --build "$QV_BUILD" --parallel "$(nproc)" --target quorvane
}
