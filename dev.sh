#!/usr/bin/env bash
# Set up, build and run.  Usage:
#   ./dev.sh play    install what is missing, build everything, start goplay
#   ./dev.sh test    install what is missing, build everything, run every test
#   ./dev.sh speed   also install valgrind, build, run the instruction
#                    benchmark (bench/speed/README.md); the tests never need it
set -euo pipefail
cd "$(dirname "$0")"

packages=(build-essential cmake pkg-config
          libsdl1.2-dev libsdl-image1.2-dev libsdl-mixer1.2-dev
          libpng-dev libjpeg-dev zlib1g-dev
          libgtest-dev googletest
          xvfb xauth xdotool)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

build() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build -j"$(nproc)"
}

case "${1:-}" in
  play)
    install_missing
    build
    if [ ! -x build/run/goplay/goplay ]; then
      echo "goplay is not built yet: its front end has not landed." >&2
      exit 1
    fi
    cd build/run/goplay
    exec ./goplay
    ;;
  test)
    install_missing
    build
    export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
    cd build
    exec ctest --output-on-failure -j"$(nproc)" --timeout 600
    ;;
  speed)
    packages+=(valgrind binutils python3 time)
    install_missing
    build
    exec python3 bench/speed/speed_bench.py run \
      "$(find build/tools -name mokan-gtp -type f | head -n 1)"
    ;;
  *)
    echo "usage: $0 play|test|speed" >&2
    exit 2
    ;;
esac
