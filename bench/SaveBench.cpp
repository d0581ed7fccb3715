// The save files' codec: writing and reading progress records of a long-played level, and the same
// work done by .NET's own serializer (the interop peer run with Mono) for comparison.
#include "persistence/ProgressFile.h"
#include "persistence/SaveFixtures.h"
#include "persistence/nrbf/NrbfCodec.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <unistd.h>

namespace {

using namespace Orvane;

// The long-played level the tests read and write too.
using Testing::LargeProgress;

void Write(benchmark::State& state, int blocks, int pickups, int cells) {
    ProgressFile p = LargeProgress(blocks, pickups, cells);
    size_t size = 0;
    for (auto _ : state) {
        auto bytes = Nrbf::Serialize(p);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = double(size);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
}

void Read(benchmark::State& state, int blocks, int pickups, int cells) {
    auto bytes = Nrbf::Serialize(LargeProgress(blocks, pickups, cells));
    for (auto _ : state)
        benchmark::DoNotOptimize(Nrbf::Deserialize<ProgressFile>(bytes));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void BM_WriteProgress2000Blocks(benchmark::State& state) {
    Write(state, 2000, 0, 0);
}
void BM_ReadProgress2000Blocks(benchmark::State& state) {
    Read(state, 2000, 0, 0);
}
// 1000 blocks, 5000 pickups, 2000 free cells.
void BM_WriteLargeProgress(benchmark::State& state) {
    Write(state, 1000, 5000, 2000);
}
void BM_ReadLargeProgress(benchmark::State& state) {
    Read(state, 1000, 5000, 2000);
}

BENCHMARK(BM_WriteProgress2000Blocks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadProgress2000Blocks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteLargeProgress)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadLargeProgress)->Unit(benchmark::kMicrosecond);

// The peer is built beside the tests; ORVANE_PEER names another.
std::string PeerPath() {
    if (const char* env = std::getenv("ORVANE_PEER")) return env;
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (self.parent_path().parent_path() / "tests/interop/peer.exe").string();
}

template <class F> double MicrosecondsPerRound(int rounds, F&& f) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i)
        f();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
           rounds;
}

// One run of both codecs on the large record; the counters give the time per write and per read
// in microseconds and how many times faster ours is.
void BM_LargeProgressAgainstDotNet(benchmark::State& state) {
    constexpr int Rounds = 40;
    std::string peer = PeerPath();
    if (!std::filesystem::exists(peer)) {
        state.SkipWithError("no .NET peer (install mono-mcs and mono-runtime, build the tests)");
        return;
    }
    double monoWrite = 0, monoRead = 0, ourWrite = 0, ourRead = 0;
    for (auto _ : state) {
        std::string command = fmt::format("mono '{}' bench 1000 5000 2000 {}", peer, Rounds);
        FILE* pipe = ::popen(command.c_str(), "r");
        long size = 0;
        if (!pipe || std::fscanf(pipe, "%ld %lf %lf", &size, &monoWrite, &monoRead) != 3) {
            if (pipe) ::pclose(pipe);
            state.SkipWithError("the .NET peer failed");
            return;
        }
        ::pclose(pipe);
        ProgressFile p = LargeProgress(1000, 5000, 2000);
        auto bytes = Nrbf::Serialize(p);
        ourWrite = MicrosecondsPerRound(Rounds, [&] { benchmark::DoNotOptimize(Nrbf::Serialize(p)); });
        ourRead = MicrosecondsPerRound(
            Rounds, [&] { benchmark::DoNotOptimize(Nrbf::Deserialize<ProgressFile>(bytes)); });
        state.counters["mono_bytes"] = double(size);
        state.counters["ours_bytes"] = double(bytes.size());
    }
    state.counters["mono_write_us"] = monoWrite;
    state.counters["mono_read_us"] = monoRead;
    state.counters["ours_write_us"] = ourWrite;
    state.counters["ours_read_us"] = ourRead;
    state.counters["write_x_faster"] = monoWrite / ourWrite;
    state.counters["read_x_faster"] = monoRead / ourRead;
}

BENCHMARK(BM_LargeProgressAgainstDotNet)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
