#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the game need.
# Non-interactive and safe to run more than once.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  python3
  clang-format clang-14 libclang-rt-14-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  nlohmann-json3-dev libcurl4-openssl-dev libssl-dev zlib1g-dev
  libcpp-httplib-dev libcli11-dev
  libpng-dev libjpeg-dev libsndfile1-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libasound2-dev
  libfribidi-dev fonts-noto-cjk fonts-dejavu-core
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev
  openjdk-17-jdk-headless
  xvfb xauth xdotool x11-utils xfonts-base
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
