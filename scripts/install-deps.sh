#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing the game need.
# Quick and silent when everything is already there; needs root (or sudo) otherwise. Arguments
# name further packages a script needs (scripts/balance.sh asks for python3).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  libglm-dev libsdl2-dev libepoxy-dev libimgui-dev libstb-dev libbullet-dev libopenal-dev libtbb-dev
  nlohmann-json3-dev libfmt-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth libegl1 libegl-mesa0 libgl1-mesa-dri fonts-dejavu-core
  clang libclang-rt-14-dev clang-format
  file python3
)
packages+=("$@")
if [[ "${ORVANE_WITH_INTEROP:-1}" == 1 ]]; then
  packages+=(mono-mcs mono-runtime)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "install-deps: need root to install: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
echo "install-deps: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq >/dev/null
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
