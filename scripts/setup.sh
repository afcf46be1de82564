#!/usr/bin/env bash
# Installs what building, running and testing Brisvane needs on a Debian machine.
# Only packages that are missing are asked for, so a second run costs nothing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libcairo2-dev libpango1.0-dev libpugixml-dev libsdl2-dev fonts-roboto
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool x11-apps imagemagick
  clang libclang-rt-14-dev
)
if [[ "${BRISVANE_CROSS:-0}" == 1 ]]; then
  packages+=(g++-aarch64-linux-gnu qemu-user binutils-aarch64-linux-gnu)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo=sudo
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
