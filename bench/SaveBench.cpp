// The save files' codec: writing and reading progress records of a long-played level, and the same
// work done by .NET's own serializer (the interop peer run with Mono) on the same record, timed the
// same way, for comparison.
#include "persistence/ProgressFile.h"
#include "persistence/SaveFixtures.h"
#include "persistence/nrbf/NrbfCodec.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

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

// How both codecs are timed, the .NET peer's bench mode doing the same on its side: the record
// comes from one file both read; a few untimed writes and reads warm each up (the JIT, the caches,
// the allocator); then each write into a fresh buffer and each read of the same bytes is timed on
// its own, and the median of each is reported. Freeing what a round made is left out of the time
// on both sides (.NET frees later, in its collector).
constexpr int Rounds = 40;
constexpr int Warmup = 5;

struct CodecTimes {
    size_t bytes = 0;
    double writeUs = 0, readUs = 0;
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n == 0 ? 0.0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

CodecTimes Ours(const std::vector<uint8_t>& source) {
    using Clock = std::chrono::steady_clock;
    auto micros = [](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); };
    const ProgressFile p = *Nrbf::Deserialize<ProgressFile>(source);
    std::vector<uint8_t> bytes = Nrbf::Serialize(p);
    for (int i = 0; i < Warmup; ++i) {
        bytes = Nrbf::Serialize(p);
        benchmark::DoNotOptimize(Nrbf::Deserialize<ProgressFile>(bytes));
    }
    std::vector<double> writes, reads;
    for (int i = 0; i < Rounds; ++i) {
        auto t0 = Clock::now();
        std::vector<uint8_t> written = Nrbf::Serialize(p);
        benchmark::DoNotOptimize(written.data());
        writes.push_back(micros(Clock::now() - t0));
    }
    for (int i = 0; i < Rounds; ++i) {
        auto t0 = Clock::now();
        auto read = Nrbf::Deserialize<ProgressFile>(bytes);
        benchmark::DoNotOptimize(read.get());
        reads.push_back(micros(Clock::now() - t0));
    }
    return {bytes.size(), Median(writes), Median(reads)};
}

// The peer run on the same file; false when it fails.
bool DotNet(const std::string& peer, const std::string& file, CodecTimes& times) {
    std::string command = fmt::format("mono '{}' bench '{}' {} {}", peer, file, Rounds, Warmup);
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return false;
    long size = 0;
    bool read = std::fscanf(pipe, "%ld %lf %lf", &size, &times.writeUs, &times.readUs) == 3;
    bool exited = ::pclose(pipe) == 0;
    times.bytes = static_cast<size_t>(size);
    return read && exited;
}

// Both codecs on the large record (1000 blocks, 5000 pickups, 2000 free cells); the counters give
// the median microseconds of a write and of a read on each side and how many times faster ours is.
void BM_LargeProgressAgainstDotNet(benchmark::State& state) {
    std::string peer = PeerPath();
    if (!std::filesystem::exists(peer)) {
        state.SkipWithError("no .NET peer (install mono-mcs and mono-runtime, build the tests)");
        return;
    }
    const auto file =
        std::filesystem::temp_directory_path() / fmt::format("orvane_save_bench_{}.dat", ::getpid());
    const std::vector<uint8_t> source = Nrbf::Serialize(LargeProgress(1000, 5000, 2000));
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(source.data()), static_cast<std::streamsize>(source.size()));
    }
    CodecTimes mono, ours;
    for (auto _ : state) {
        if (!DotNet(peer, file.string(), mono)) {
            state.SkipWithError("the .NET peer failed");
            break;
        }
        ours = Ours(source);
    }
    std::filesystem::remove(file);
    state.counters["mono_bytes"] = double(mono.bytes);
    state.counters["ours_bytes"] = double(ours.bytes);
    state.counters["mono_write_us"] = mono.writeUs;
    state.counters["mono_read_us"] = mono.readUs;
    state.counters["ours_write_us"] = ours.writeUs;
    state.counters["ours_read_us"] = ours.readUs;
    state.counters["write_x_faster"] = ours.writeUs > 0 ? mono.writeUs / ours.writeUs : 0.0;
    state.counters["read_x_faster"] = ours.readUs > 0 ? mono.readUs / ours.readUs : 0.0;
}

BENCHMARK(BM_LargeProgressAgainstDotNet)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
