#include "AllocationCounter.h"
#include "app/GameRegistry.h"
#include "persistence/SaveLoad.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace Orvane;
using namespace Orvane::Platform;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Millis(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// A level's start as a headless run has it, in a fresh engine each time (the program's first
// level): the scene's load and build, then frames until the first physics step has run, as the
// pool, the grid's generation, the restore and the first contacts all happen by then. The
// start-up scene is left out: it only waits a moment and loads this one.
void BM_LevelStart(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    Application::SetHeadless(true);
    fs::path data = fs::temp_directory_path() / ("orvane-level-start-" + std::to_string(::getpid()));
    double load = 0.0, first = 0.0, step = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(data);
        fs::create_directories(data);
        Storage::SetDataDir(data.string());
        SaveLoad::Init();
        auto engine = std::make_unique<Engine>();
        RegisterGame();
        Resources::SetRoot(fs::path(ORVANE_SOURCE_DATA_DIR) / "resources");
        engine->Scenes().LoadBuildList(ORVANE_SOURCE_DATA_DIR);
        engine->GetInput().SetScreenSize(1280, 720);
        state.ResumeTiming();

        auto t0 = Clock::now();
        engine->Scenes().LoadSceneNow(level);
        auto t1 = Clock::now();
        engine->Frame(1.f / 60.f);
        auto t2 = Clock::now();
        // 1/60 s frames reach the first 0.02 s step on the second.
        engine->Frame(1.f / 60.f);
        auto t3 = Clock::now();

        state.PauseTiming();
        load += Millis(t1 - t0);
        first += Millis(t2 - t1);
        step += Millis(t3 - t2);
        SaveLoad::Flush();
        engine.reset();
        state.ResumeTiming();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["loadMs"] = load / n;
    state.counters["firstFrameMs"] = first / n;
    state.counters["stepFrameMs"] = step / n;
    fs::remove_all(data);
    Application::SetHeadless(false);
}
BENCHMARK(BM_LevelStart)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// Headless frames of level 1 in steady play, standing (0) or walking and mining along the start
// room and into the rock (1), counting the heap allocations a frame: steady play should make none.
void BM_SteadyPlayAllocations(benchmark::State& state) {
    const bool walking = state.range(0) != 0;
    Application::SetHeadless(true);
    fs::path data = fs::temp_directory_path() / ("orvane-steady-play-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    Storage::SetDataDir(data.string());
    SaveLoad::Init();
    {
        Engine engine;
        RegisterGame();
        Resources::SetRoot(fs::path(ORVANE_SOURCE_DATA_DIR) / "resources");
        engine.Scenes().LoadBuildList(ORVANE_SOURCE_DATA_DIR);
        engine.GetInput().SetScreenSize(1280, 720);
        engine.Scenes().LoadSceneNow(1);
        for (int i = 0; i < 120; ++i)
            engine.Frame(1.f / 60.f);
        int64_t frame = 0;
        uint64_t allocations = 0;
        const bool trace = std::getenv("ORVANE_TRACE_ALLOCATIONS") != nullptr;
        for (auto _ : state) {
            if (walking) {
                // Two seconds each way, across the room and into the rock at its side.
                float dir = (frame / 120) % 2 ? -1.f : 1.f;
                engine.GetInput().InjectStick(glm::vec2(dir, 0.3f));
            }
            uint64_t before = Bench::Allocations();
            // ORVANE_TRACE_ALLOCATIONS=1 writes the call stack of each allocation a frame makes.
            Bench::TraceAllocations(trace);
            engine.Frame(1.f / 60.f);
            Bench::TraceAllocations(false);
            allocations += Bench::Allocations() - before;
            ++frame;
        }
        engine.GetInput().InjectStick(std::nullopt);
        state.counters["allocs/frame"] =
            static_cast<double>(allocations) / static_cast<double>(state.iterations());
        SaveLoad::Flush();
    }
    fs::remove_all(data);
    Application::SetHeadless(false);
}
BENCHMARK(BM_SteadyPlayAllocations)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(1200);

} // namespace
