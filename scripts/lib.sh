# Shared helpers for the project's scripts: installs what the build needs, then configures and builds.
set -euo pipefail

QV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
QV_BUILD="${QV_BUILD:-$QV_ROOT/build}"

# Debian packages that building and running the program need.
QV_RUN_PACKAGES=(cmake g++ ninja-build pkg-config qt6-base-dev libsdl2-dev libsamplerate0-dev libasound2-dev libxcb1-dev
                 libcups2-dev fonts-liberation xdg-utils)
# Debian packages that the tests, the benchmarks and the fuzz targets need besides. libclang-rt-dev
# is the runtime of the default clang, whichever version that is.
QV_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth x11-utils imagemagick xdotool clang
                  libclang-rt-dev cups-daemon)

# The packages of those given that are not installed, asked of dpkg in one call.
qv_missing_packages() {
  local -A installed=()
  local name status p missing=()
  while read -r name status; do
    [ "$status" = "install ok installed" ] && installed[$name]=1
  done < <(dpkg-query -W -f='${Package} ${Status}\n' "$@" 2>/dev/null || true)
  for p in "$@"; do
    [ -n "${installed[$p]:-}" ] || missing+=("$p")
  done
  echo "${missing[@]:-}"
}

# Installs those of the given packages that are missing.
qv_install_packages() {
  local missing
  missing="$(qv_missing_packages "$@")"
  [ -z "$missing" ] && return 0
  echo "Installing Debian packages: $missing"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq || true
  # shellcheck disable=SC2086
  $sudo apt-get install -y -qq --no-install-recommends $missing
}

# Configures $QV_BUILD as build type $1 with the further CMake switches given (-DNAME=ON or OFF):
# once, and again when the folder was configured with another value of one of them.
qv_configure() {
  local type="${1:-RelWithDebInfo}"; shift || true
  local gen=() option name configure=0
  command -v ninja >/dev/null && gen=(-G Ninja)
  [ -f "$QV_BUILD/CMakeCache.txt" ] || configure=1
  for option in "$@"; do
    name="${option#-D}"
    name="${name%%=*}"
    grep -qxF "$name:BOOL=${option#*=}" "$QV_BUILD/CMakeCache.txt" 2>/dev/null || configure=1
  done
  if [ "$configure" = 1 ]; then
    cmake -S "$QV_ROOT" -B "$QV_BUILD" "${gen[@]}" -DCMAKE_BUILD_TYPE="$type" "$@"
  fi
}

# Configures as qv_configure does, then builds everything: the program, the tests, the benchmarks.
qv_build() {
  qv_configure "$@"
  cmake --build "$QV_BUILD" --parallel "$(nproc)"
}

# Configures as qv_configure does, then builds only the program and its folder, build/app/. A
# folder configured here for the first time leaves out the tests and the benchmarks, whose
# packages scripts/run does not install.
qv_build_program() {
  if [ -f "$QV_BUILD/CMakeCache.txt" ]; then
    qv_configure "$@"
  else
    qv_configure "$@" -DQV_BUILD_TESTS=OFF -DQV_BUILD_BENCH=OFF
  fi
  cmake --build "$QV_BUILD" --parallel "$(nproc)" --target quorvane
}
