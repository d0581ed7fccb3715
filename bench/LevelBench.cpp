#include "app/GameRegistry.h"
#include "persistence/SaveLoad.h"
#include "platform/desktop/Desktop.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/QualityTier.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using namespace Orvane;
using namespace Orvane::Platform;
namespace fs = std::filesystem;

// The time the GL driver's drawing threads (llvmpipe's, by their names) have spent on a processor or
// waiting for one, summed, and how many there are: what is left of the wall time they slept, waiting
// for work. Unlike the wall time it does not move with the machine's load, so it tells how well the
// main thread keeps them fed.
struct DrawingThreads {
    double busySeconds = 0.0;
    int count = 0;

    static DrawingThreads Now() {
        DrawingThreads t;
        std::error_code ec;
        for (const auto& task : fs::directory_iterator("/proc/self/task", ec)) {
            std::string name;
            std::getline(std::ifstream(task.path() / "comm"), name);
            if (!name.starts_with("llvmpipe")) continue;
            unsigned long long onCpu = 0, queued = 0;
            if (std::ifstream(task.path() / "schedstat") >> onCpu >> queued) {
                t.busySeconds += static_cast<double>(onCpu + queued) * 1e-9;
                ++t.count;
            }
        }
        return t;
    }
};

fs::path ScratchDir(const char* name) {
    fs::path dir = fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Level 1 in a 1280×720 window on the software renderer, the miner walking through the start room
// so that the camera, the fog and the walk clip all keep working. The argument pins a quality
// tier (0 the full picture); -1 lets the tier follow the frame rate as a windowed run does, fed
// real frame times, after a quarter of a minute to settle (the `tier` counter says where).
void PlayLevel1(benchmark::State& state, int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    fs::path data = ScratchDir("orvane-level-bench");
    Storage::SetDataDir(data.string());
    SaveLoad::Init();
    Engine engine;
    RegisterGame();
    // The packaged data, or other assets to compare with, as the game itself takes them.
    const char* env = std::getenv("ORVANE_ASSETS");
    fs::path assets = env && *env ? fs::path(env) : fs::path(ORVANE_SOURCE_DATA_DIR);
    Resources::SetRoot(assets / "resources");
    engine.Scenes().LoadBuildList(assets);
    std::unique_ptr<Desktop> desktop;
    try {
        desktop = std::make_unique<Desktop>(engine, Desktop::Options{width, height, false, {}});
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    const bool automatic = state.range(0) < 0;
    QualityTier& tier = QualityTier::Run();
    if (automatic)
        tier.SetAutomatic(true);
    else
        tier.Pin(static_cast<int>(state.range(0)));
    // The start-up scene, with the diagnostics object that samples the frame rate; it loads level 1
    // a moment later.
    engine.Scenes().LoadSceneNow(0);
    int64_t frame = 0;
    auto last = std::chrono::steady_clock::now();
    auto step = [&] {
        // Back and forth across the room, a second each way.
        engine.GetInput().InjectStick(glm::vec2((frame / 60) % 2 ? -1.f : 1.f, 0.f));
        float delta = 1.f / 60.f;
        if (automatic) {
            auto now = std::chrono::steady_clock::now();
            delta = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        engine.Frame(delta);
        ++frame;
    };
    // Past the first frames' set-up and the grid's generation; the automatic tier its settling.
    for (int i = 0; i < 30; ++i)
        step();
    for (auto settle = std::chrono::steady_clock::now();
         automatic && std::chrono::steady_clock::now() - settle < std::chrono::seconds(15);)
        step();
    const DrawingThreads threadsBefore = DrawingThreads::Now();
    const auto timedFrom = std::chrono::steady_clock::now();
    for (auto _ : state)
        step();
    const DrawingThreads threadsAfter = DrawingThreads::Now();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - timedFrom).count();
    engine.GetInput().InjectStick(std::nullopt);
    const auto& drawn = desktop->GetRenderer().LastFrame();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["tier"] = tier.Tier();
    state.counters["instances"] = static_cast<double>(drawn.instances);
    state.counters["drawCalls"] = drawn.drawCalls;
    state.counters["triangles"] = static_cast<double>(drawn.triangles);
    state.counters["shadowTriangles"] = static_cast<double>(drawn.shadowTriangles);
    state.counters["hudDrawCalls"] = drawn.hudDrawCalls;
    state.counters["hudTriangles"] = static_cast<double>(drawn.hudTriangles);
    // Where the driver counts them (-1 where not).
    state.counters["fragments"] = static_cast<double>(drawn.fragments);
    // The share of the timed frames the driver's drawing threads slept (-1 without such threads).
    if (threadsAfter.count > 0 && threadsAfter.count == threadsBefore.count && wall > 0.0)
        state.counters["rasterAsleep"] =
            1.0 - (threadsAfter.busySeconds - threadsBefore.busySeconds) / (wall * threadsAfter.count);
    else
        state.counters["rasterAsleep"] = -1.0;
    tier.Pin(QualityTier::Full);
    desktop.reset();
    fs::remove_all(data);
}

void BM_Level1Frame(benchmark::State& state) {
    PlayLevel1(state, 1280, 720);
}
// Wall time is what a player sees; the CPU column counts every thread of the process (the driver's
// rasterising threads do most of the work), which the machine's load moves far less.
BENCHMARK(BM_Level1Frame)
    ->ArgName("tier")
    ->DenseRange(-1, QualityTier::Lowest)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->MinTime(3.0);

// The same on a tall phone's screen (1170×2532), the full picture and the automatic tier.
void BM_Level1PortraitFrame(benchmark::State& state) {
    PlayLevel1(state, 1170, 2532);
}
BENCHMARK(BM_Level1PortraitFrame)
    ->ArgName("tier")
    ->Arg(0)
    ->Arg(-1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->MinTime(3.0);

// The peak resident memory of the game itself playing level 1 for ten seconds of frames with
// rendering, walking to the dump and back: the program run as a player runs it, on its own.
void BM_Level1PeakMemory(benchmark::State& state) {
    fs::path exe = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "orvane";
    if (!fs::exists(exe)) {
        state.SkipWithError(("no game executable at " + exe.string()).c_str());
        return;
    }
    fs::path dir = ScratchDir("orvane-memory-bench");
    std::ofstream(dir / "script.json") << R"([{"at": 10, "stick": [0, 1]}, {"at": 300, "stick": [0, -1]},
        {"at": 540, "stick": [1, 0]}, {"at": 600, "quit": true}])";
    std::string exePath = exe.string(), dataDir = (dir / "data").string(),
                script = (dir / "script.json").string();
    long peakKb = 0;
    for (auto _ : state) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::vector<char*> argv{exePath.data(), const_cast<char*>("--data-dir"),
                                dataDir.data(), const_cast<char*>("--script"),
                                script.data(),  nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, exePath.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("the game did not start");
            break;
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game run failed");
            break;
        }
        peakKb = std::max(peakKb, usage.ru_maxrss);
    }
    state.counters["peakMB"] = static_cast<double>(peakKb) / 1024.0;
    fs::remove_all(dir);
}
BENCHMARK(BM_Level1PeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// From starting the game's process to its first shown frame of level 1, in a 1280×720 window on
// the software renderer (offscreen unless SDL_VIDEODRIVER says otherwise), with saves already
// there as on any start but the first. The game says when it has shown that frame; the time runs
// until the line arrives. `inGameMs` is the game's own count from its start-up code on.
void BM_FirstLevelFrame(benchmark::State& state) {
    // ORVANE_GAME names another build's program to compare with.
    const char* other = std::getenv("ORVANE_GAME");
    fs::path exe = other && *other
                       ? fs::path(other)
                       : fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "orvane";
    if (!fs::exists(exe)) {
        state.SkipWithError(("no game executable at " + exe.string()).c_str());
        return;
    }
    fs::path dir = ScratchDir("orvane-start-bench");
    std::string exePath = exe.string(), dataDir = (dir / "data").string();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::string marker = "The first frame of scene 1 was shown ";
    auto play = [&](double& inGame) {
        int out[2];
        if (pipe(out) != 0) return -1.0;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 2);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<char*> argv{exePath.data(),          const_cast<char*>("--data-dir"),
                                dataDir.data(),          const_cast<char*>("--frames"),
                                const_cast<char*>("12"), nullptr};
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, exePath.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        double ms = -1.0;
        std::string text;
        char buffer[4096];
        for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;) {
            text.append(buffer, static_cast<size_t>(n));
            auto at = text.find(marker);
            if (ms < 0.0 && at != std::string::npos && text.find('\n', at) != std::string::npos) {
                ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                         .count();
                inGame = std::atof(text.c_str() + at + marker.size());
            }
        }
        close(out[0]);
        int status = 0;
        if (spawned == 0) waitpid(pid, &status, 0);
        return spawned == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1.0;
    };
    double inGame = 0.0, inGameSum = 0.0;
    // The first run writes the saves; the timed ones find them.
    play(inGame);
    for (auto _ : state) {
        double ms = play(inGame);
        if (ms < 0.0) {
            state.SkipWithError("the game run failed or never showed level 1");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
        inGameSum += inGame;
    }
    state.counters["inGameMs"] = inGameSum / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    fs::remove_all(dir);
}
BENCHMARK(BM_FirstLevelFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace
