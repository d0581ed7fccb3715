#!/bin/sh
# Builds the readers' fuzz targets with clang and runs them.
#   run-fuzz.sh [SECONDS] [WORK_DIR] [PEER_EXE] [TARGET]
# SECONDS (default 60) is shared: half for the save-file reader (nrbf), a sixth each for the level, configuration
# and script readers; with TARGET (nrbf, level, config or script) that one runs for all of it. WORK_DIR (default
# build/fuzz) keeps the build and the growing corpora, so later runs go on from where the last one stopped. With
# PEER_EXE (the .NET interop peer) and mono, the save reader's seeds also hold files that .NET's serializer wrote.
# Exits 77 when clang or libFuzzer is missing, so that test runners report a skip.
set -eu
seconds=${1:-60}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
work=${2:-$root/build/fuzz}
peer=${3:-}
only=${4:-}

command -v clang++ >/dev/null 2>&1 || { echo "clang++ not installed: no fuzzing"; exit 77; }
echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' > /tmp/orvane-fuzz-probe.cpp
clang++ -fsanitize=fuzzer /tmp/orvane-fuzz-probe.cpp -o /tmp/orvane-fuzz-probe 2>/dev/null ||
    { echo "clang has no libFuzzer: no fuzzing"; exit 77; }

mkdir -p "$work"
# A build folder made from another source folder (the save reader's project of earlier versions) starts afresh.
if [ -f "$work/build/CMakeCache.txt" ] && ! grep -qx "CMAKE_HOME_DIRECTORY:INTERNAL=$root" "$work/build/CMakeCache.txt"; then
    rm -rf "$work/build"
fi
cmake -S "$root" -B "$work/build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE= \
    -DORVANE_FUZZ=ON -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_BENCH=OFF >/dev/null
targets="nrbf level config script"
[ -n "$only" ] && targets=$only
build=""
for t in $targets; do build="$build ${t}_fuzz"; done
cmake --build "$work/build" --target $build nrbf_seeds | grep -v "^\[" || true

# The seeds: the save reader's from our writer, the .NET serializer's files checked in and, with the peer, fresh
# ones; the others' are the shipped files.
seed() {
    mkdir -p "$work/seeds/$1" "$work/corpus/$1"
}
seed nrbf
"$work/build/tests/interop/fuzz/nrbf_seeds" "$work/seeds/nrbf"
cp "$root"/tests/persistence/data/*.dat "$work/seeds/nrbf/"
if [ -n "$peer" ] && [ -f "$peer" ] && command -v mono >/dev/null 2>&1; then
    for kind in progress-default progress-full progress-v4 settings-default settings-full settings-v0 settings-null-lang; do
        mono "$peer" write "$kind" "$work/seeds/nrbf/dotnet-$kind"
    done
    mono "$peer" large "$work/seeds/nrbf/dotnet-progress-level" 12 9 7
fi
seed level
cp "$root"/data/levels/*.json "$work/seeds/level/"
seed config
find "$root/data/resources" -name '*.json' -exec cp {} "$work/seeds/config/" \;
seed script
# One step of every kind the script format has (the game's own runs play with the autopilot).
cat >"$work/seeds/script/steps.json" <<'SEED'
[{"at": 0, "stick": [0.0, 1.0]}, {"at": 30, "stick": [0.0, 0.0]}, {"at": 31, "pointer": [0.5, 0.5], "down": true},
 {"at": 32, "pointer": [0.5, 0.5], "down": false}, {"at": 33, "key": "Escape"}, {"at": 34, "focus": false},
 {"at": 35, "focus": true}, {"at": 36, "click": "Popup1"}, {"at": 37, "screenshot": "shot.png"},
 {"at": 38, "window": [390, 844]}, {"at": 40, "quit": true}]
SEED

# A save file is small: an allocation of 64 MB or a second per input is a fault of the reader. A level loads and
# runs its first frame under the sanitizers, which takes longer.
status=0
for t in $targets; do
    case $t in
    nrbf) share=$((seconds / 2)); limits="-timeout=1 -max_len=65536" ;;
    level) share=$((seconds / 6)); limits="-timeout=10 -max_len=131072" ;;
    *) share=$((seconds / 6)); limits="-timeout=2 -max_len=131072" ;;
    esac
    [ -n "$only" ] && share=$seconds
    [ "$share" -lt 1 ] && share=1
    echo "fuzzing the $t reader for $share s"
    "$work/build/tests/interop/fuzz/${t}_fuzz" "$work/corpus/$t" "$work/seeds/$t" -max_total_time="$share" \
        -malloc_limit_mb=64 $limits -print_final_stats=1 -artifact_prefix="$work/$t-" || status=1
done
exit $status
