#!/bin/sh
# Builds the save-file reader's fuzz target with clang and runs it.
#   run-fuzz.sh [SECONDS] [WORK_DIR] [PEER_EXE]
# SECONDS defaults to 60; WORK_DIR (default build/fuzz) keeps the build and the growing corpus, so
# later runs go on from where the last one stopped. With PEER_EXE (the .NET interop peer) and mono,
# the seed corpus also holds files that .NET's serializer wrote. Exits 77 when clang or libFuzzer
# is missing, so that test runners report a skip.
set -eu
seconds=${1:-60}
here=$(cd "$(dirname "$0")" && pwd)
work=${2:-$here/../../../build/fuzz}
peer=${3:-}

command -v clang++ >/dev/null 2>&1 || { echo "clang++ not installed: no fuzzing"; exit 77; }
echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' > /tmp/orvane-fuzz-probe.cpp
clang++ -fsanitize=fuzzer /tmp/orvane-fuzz-probe.cpp -o /tmp/orvane-fuzz-probe 2>/dev/null ||
    { echo "clang has no libFuzzer: no fuzzing"; exit 77; }

mkdir -p "$work"
cmake -S "$here" -B "$work/build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$work/build" | grep -v "^\[" || true
[ -x "$work/build/nrbf_fuzz" ] || { echo "the fuzz target did not build"; exit 1; }

seeds=$work/seeds
corpus=$work/corpus
mkdir -p "$seeds" "$corpus"
"$work/build/nrbf_seeds" "$seeds"
cp "$here"/../../persistence/data/*.dat "$seeds"/
if [ -n "$peer" ] && [ -f "$peer" ] && command -v mono >/dev/null 2>&1; then
    for kind in progress-default progress-full progress-v4 settings-default settings-full settings-v0 settings-null-lang; do
        mono "$peer" write "$kind" "$seeds/dotnet-$kind"
    done
    mono "$peer" large "$seeds/dotnet-progress-level" 12 9 7
fi

# A save file is small: an allocation of 64 MB or a second per input is a fault of the reader.
exec "$work/build/nrbf_fuzz" "$corpus" "$seeds" -max_total_time="$seconds" -malloc_limit_mb=64 -timeout=1 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$work/"
