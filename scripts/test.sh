#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds everything and runs all the tests.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/install-deps.sh
# Compiler cache keyed on paths relative to the checkout, so a fresh clone elsewhere still hits.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
# The house style: any difference from .clang-format fails the run before anything is built.
find src tests bench \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 clang-format --dry-run --Werror
# Warnings are errors here, unlike in a developer's own build.
cmake --preset release -DORVANE_WERROR=ON >/dev/null
cmake --build --preset release -j "$(nproc)"
ctest --preset release -j "$(nproc)"
# The same tests again under the address, leak and undefined-behaviour sanitizers (the debug preset,
# without the benchmarks): undefined behaviour stops the test at its first finding, and a leak fails it
# unless it lies in the GL driver (tests/sanitizers/gl-driver.supp). The fuzzing minute above already
# ran sanitized, so the preset leaves it out.
cmake --preset debug -DORVANE_WERROR=ON >/dev/null
cmake --build --preset debug -j "$(nproc)"
ctest --preset debug -j "$(nproc)"
# The page in a phone-sized browser: Debian's Emscripten builds it (the libraries once, into
# ~/.cache/orvane-web), and headless chromium plays it by touch, reloads it and turns it.
ORVANE_WEB_JOBS="$(nproc)" bash scripts/web.sh test
