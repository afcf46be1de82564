#!/usr/bin/env bash
# Installs what building, running and testing Brisvane needs on a Debian machine.
# Only packages that are missing are asked for, so a second run costs nothing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libcairo2-dev libpango1.0-dev libpugixml-dev libsdl2-dev fonts-roboto
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  xvfb xauth xdotool x11-apps imagemagick libx11-dev
  clang libclang-rt-14-dev
)
sudo=""
[[ $(id -u) -eq 0 ]] || sudo=sudo
refresh=0
if [[ "${BRISVANE_CROSS:-0}" == 1 ]]; then
  # The 64-bit Arm build: Debian's cross compiler, the arm64 -dev packages beside the native ones
  # (multiarch), and qemu's static user-mode emulator, registered with binfmt_misc so that tests
  # which start an aarch64 program as a child get it emulated too.
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    $sudo dpkg --add-architecture arm64
    refresh=1
  fi
  packages+=(g++-aarch64-linux-gnu binutils-aarch64-linux-gnu qemu-user-static file
    libcairo2-dev:arm64 libpango1.0-dev:arm64 libpugixml-dev:arm64 libsdl2-dev:arm64
    libgtest-dev:arm64 libgmock-dev:arm64 libbenchmark-dev:arm64)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]} || refresh)); then
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
