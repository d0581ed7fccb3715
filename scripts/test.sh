#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds everything and runs all the tests.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/install-deps.sh
# Compiler cache keyed on paths relative to the checkout, so a fresh clone elsewhere still hits.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
ctest --preset release -j "$(nproc)"
