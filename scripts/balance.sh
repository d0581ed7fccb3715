#!/usr/bin/env bash
# Plays the whole game from a fresh save with the autopilot and writes docs/BALANCE.md with its
# plot (docs/balance.svg): how long each level takes against the window it is designed for.
# The run is headless and a replay: the same data give the same page.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/install-deps.sh python3
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
cmake --preset release >/dev/null
cmake --build --preset release --target orvane -j "$(nproc)" >/dev/null
out="$root/build/balance"
rm -rf "$out"
mkdir -p "$out"
status=0
./build/release/orvane --headless --data-dir "$out/data" --autoplay-levels 3 \
  --autoplay-report "$out/report.json" >"$out/run.log" 2>&1 || status=$?
grep '^Autoplay stopped' "$out/run.log" || true
[[ -f "$out/report.json" ]] || { echo "balance: the run wrote no report (status $status); see $out/run.log" >&2; exit 1; }
python3 scripts/balance.py "$out/report.json" docs/BALANCE.md docs/balance.svg
echo "balance: wrote docs/BALANCE.md and docs/balance.svg"
exit "$status"
