// The immediate save of the first level, as a focus loss or a quit makes it: collecting the
// record from the level and serializing it on the frame, which hands it to the background writer
// (written beside, flushed and renamed); and the same save waited for until it is on the disk.
#include "app/GameRegistry.h"
#include "persistence/SaveLoad.h"
#include "persistence/SaveLoadManager.h"
#include "persistence/nrbf/NrbfCodec.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fmt/format.h>
#include <unistd.h>

namespace {

using namespace Orvane;
using namespace Orvane::Platform;

// What a long-played level carries: block records, pickups lying around, opened cells.
std::shared_ptr<ProgressFile> Played(int blocks, int pickups, int cells) {
    auto p = std::make_shared<ProgressFile>();
    for (int i = 0; i < blocks; ++i) {
        auto block = std::make_shared<BlockData>();
        block->ID = fmt::format("{}:{}", i, i * 7 % 13);
        p->LevelBlocks.push_back(block);
    }
    for (int i = 0; i < pickups; ++i) {
        p->CurrencyData->Poses.emplace_back(float(i) * 0.25f, 0.f, float(-i) * 0.5f);
        p->CurrencyData->Currencies.push_back(Currency(i % 4));
    }
    for (int i = 0; i < cells; ++i)
        p->FreeCells.emplace_back(i % 50, i / 50);
    return p;
}

// What a run measures: collecting and encoding only; what the frame pays for SaveNow; or SaveNow
// and the wait until the writer has the file on the disk.
enum class Until { Encoded, Handed, OnDisk };

// The first level of the build, loaded as the game loads it, with the progress it restores.
void SaveNow(benchmark::State& state, std::shared_ptr<ProgressFile> progress, Until until = Until::Handed) {
    const std::string previousDir = Storage::DataDir();
    const auto dir = std::filesystem::temp_directory_path() / fmt::format("orvane_savenow_{}", ::getpid());
    Storage::SetDataDir(dir.string());
    std::filesystem::create_directories(SaveLoad::DirPath());
    SaveLoad::SetProgressData(std::move(progress));
    {
        Engine engine;
        RegisterGame();
        Resources::SetRoot(std::filesystem::path(ORVANE_SOURCE_DATA_DIR) / "resources");
        engine.Scenes().LoadBuildList(ORVANE_SOURCE_DATA_DIR);
        engine.Scenes().LoadSceneNow(1);
        SaveLoadManager* manager = SaveLoadManager::Current();
        if (!manager) {
            state.SkipWithError("the first level has no save manager");
        } else if (until == Until::Encoded) {
            for (auto _ : state)
                benchmark::DoNotOptimize(Nrbf::Serialize(*manager->Collect()));
        } else {
            for (auto _ : state) {
                // Immediate saves come at most once every 60 frames.
                state.PauseTiming();
                for (int i = 0; i < SaveLoadManager::SaveFrameGuard; ++i)
                    engine.Frame(1.f / 60.f);
                state.ResumeTiming();
                manager->SaveNow();
                if (until == Until::OnDisk) SaveLoad::Flush();
            }
            SaveLoad::Flush();
            state.counters["bytes"] = double(std::filesystem::file_size(SaveLoad::ProgressPath()));
        }
    }
    SaveLoad::SetProgressData(std::make_shared<ProgressFile>());
    Storage::SetDataDir(previousDir);
    std::filesystem::remove_all(dir);
}

void BM_SaveNowFirstLevelFresh(benchmark::State& state) {
    SaveNow(state, std::make_shared<ProgressFile>());
}
BENCHMARK(BM_SaveNowFirstLevelFresh)->Unit(benchmark::kMicrosecond)->Iterations(200);

// The record's arrays are carried through the level until its grid and pickups are in the scene.
void BM_SaveNowFirstLevelPlayed(benchmark::State& state) {
    SaveNow(state, Played(1000, 5000, 2000));
}
BENCHMARK(BM_SaveNowFirstLevelPlayed)->Unit(benchmark::kMicrosecond)->Iterations(200);

// The whole write, with its two flushes, as the writer's thread makes it.
void BM_SaveNowFirstLevelPlayedUntilOnDisk(benchmark::State& state) {
    SaveNow(state, Played(1000, 5000, 2000), Until::OnDisk);
}
BENCHMARK(BM_SaveNowFirstLevelPlayedUntilOnDisk)->Unit(benchmark::kMicrosecond)->Iterations(200);

// Without the disk and back to back, so with warm caches: collecting and encoding only.
void BM_SaveNowFirstLevelPlayedEncodeOnly(benchmark::State& state) {
    SaveNow(state, Played(1000, 5000, 2000), Until::Encoded);
}
BENCHMARK(BM_SaveNowFirstLevelPlayedEncodeOnly)->Unit(benchmark::kMicrosecond);

} // namespace
