#include "app/GameRegistry.h"
#include "core/FirstLaunchTrigger.h"
#include "core/LoadNextSceneWithDelay.h"
#include "persistence/SaveLoad.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace Orvane {
namespace {

namespace fs = std::filesystem;
using namespace Platform;

// A build of the start-up scene and two levels, each empty.
class SceneFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGame();
        fs::create_directories(dir);
        for (const char* scene : {"zero.json", "one.json", "two.json"})
            std::ofstream(dir / scene) << R"({"objects": []})";
        engine.Scenes().SetBuildList({"zero.json", "one.json", "two.json"}, dir);
        SaveLoad::SetProgressData(std::make_shared<ProgressFile>());
    }
    void TearDown() override {
        SaveLoad::SetProgressData(std::make_shared<ProgressFile>());
        fs::remove_all(dir);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(1.f / 60.f);
    }

    Engine engine;
    LogCapture log;
    fs::path dir = fs::temp_directory_path() / ("orvane_flow_" + std::to_string(::getpid()));
};

// Levels the build lacks (or the start-up scene itself) would stop the game for good, with the
// progress file unchanged: the nearest level is played instead.
TEST_F(SceneFlowTest, LoaderOpensTheSavedLevelOrTheNearestOneAfterItsDelay) {
    struct Case {
        int mapName;
        int loaded;
        bool error;
    };
    for (Case c :
         {Case{1, 1, false}, Case{2, 2, false}, Case{7, 2, true}, Case{0, 1, true}, Case{-3, 1, true}}) {
        SCOPED_TRACE(c.mapName);
        log.Clear();
        SaveLoad::ProgressData()->MapName = c.mapName;
        engine.Scenes().LoadSceneNow(0);
        engine.CreateObject("Loader").AddComponent<LoadNextSceneWithDelay>();
        // The delay runs on real time, even while the game's clock is stopped.
        engine.SetTimeScale(0.f);
        Frames(6);
        EXPECT_EQ(engine.Scenes().ActiveSceneIndex(), 0) << "0.1 s have not passed";
        Frames(1);
        EXPECT_EQ(engine.Scenes().ActiveSceneIndex(), c.loaded);
        EXPECT_EQ(log.ErrorCount() > 0, c.error);
        engine.SetTimeScale(1.f);
    }
}

TEST_F(SceneFlowTest, FirstLaunchTriggerRaisesOneOfItsEventsByTheSavedProgress) {
    struct Case {
        const char* what;
        bool blocks;
        bool cells;
        bool first;
    };
    for (Case c : {Case{"fresh", false, false, true}, Case{"blocks only", true, false, false},
                   Case{"cells only", false, true, false}}) {
        SCOPED_TRACE(c.what);
        auto record = std::make_shared<ProgressFile>();
        if (c.blocks) record->LevelBlocks.push_back(std::make_shared<BlockData>());
        if (c.cells) record->FreeCells.push_back({1, 2});
        SaveLoad::SetProgressData(record);
        SceneObject& first = engine.CreateObject("First");
        SceneObject& other = engine.CreateObject("Other");
        auto& trigger = engine.CreateObject("Trigger").AddComponent<FirstLaunchTrigger>();
        trigger.onFirstLaunch.AddBinding(first, "SceneObject", "SetActive", false);
        trigger.notOnFirstLaunch.AddBinding(other, "SceneObject", "SetActive", false);
        Frames(1);
        EXPECT_EQ(first.ActiveSelf(), !c.first);
        EXPECT_EQ(other.ActiveSelf(), c.first);
    }
}

} // namespace
} // namespace Orvane
