#include "platform/audio/SongWriter.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Orvane;

// The songs are written while the first level loads, so their cost is start-up time.
void WriteSong(benchmark::State& state) {
    const SongWriter::Plan plan = state.range(0) == 0 ? SongWriter::Lantern() : SongWriter::DeepVein();
    for (auto _ : state) {
        Mixdown song = SongWriter::Write(plan);
        benchmark::DoNotOptimize(song.Samples().data());
    }
}
BENCHMARK(WriteSong)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
