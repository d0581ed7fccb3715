#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the game and starts it; arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/install-deps.sh
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
cmake --preset release >/dev/null
cmake --build --preset release --target orvane -j "$(nproc)"
exec ./build/release/orvane "$@"
