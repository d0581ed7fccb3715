/*
 * Covers the way from the start-up scene into a level and what happens once on a device: the
 * loader that opens the saved level, the trigger that tells a first launch from a later one, and
 * Performancer, which sets the frame rate and shadows and measures the speed. Several of these
 * work on process-wide settings or saved progress, so tests set them before the component is
 * created and put the settings back at the end.
 */
#include "TestWorld.h"
#include "core/Performancer.h"
#include "persistence/FirstLaunchTrigger.h"
#include "persistence/LoadNextSceneWithDelay.h"
#include "persistence/SaveLoad.h"
#include "platform/base/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/render/GraphicsSettings.h"
#include "platform/scene/SceneManager.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace Orvane {
namespace {

namespace fs = std::filesystem;
using namespace Platform;

// A build of the start-up scene and two levels, each empty.
class SceneFlowTest : public Testing::WorldTest {
protected:
    // Writes three scene files without objects and registers them. A scene's index is its place in
    // the list, so zero.json is the start-up scene 0 and the playable levels are 1 and 2.
    void SetUp() override {
        fs::create_directories(dir);
        for (const char* scene : {"zero.json", "one.json", "two.json"})
            std::ofstream(dir / scene) << R"({"objects": []})";
        engine.Scenes().SetBuildList({"zero.json", "one.json", "two.json"}, dir);
    }

    LogCapture log;
    fs::path dir = DataDir() / "levels";
};

// Levels the build lacks (or the start-up scene itself) would stop the game for good, with the
// progress file unchanged: the nearest level is played instead.
TEST_F(SceneFlowTest, LoaderOpensTheSavedLevelOrTheNearestOneAfterItsDelayHeadlessAtOnceInAWindow) {
    struct Case {
        int mapName;
        int loaded;
        bool error;
    };
    // Both ways of running go through the same saved values: 7 lies past the last level and gives
    // 2, while 0 and -3 lie below the first and give 1. These three also have to log an error.
    for (bool headless : {true, false})
        for (Case c :
             {Case{1, 1, false}, Case{2, 2, false}, Case{7, 2, true}, Case{0, 1, true}, Case{-3, 1, true}}) {
            SCOPED_TRACE(::testing::Message() << c.mapName << (headless ? " headless" : " in a window"));
            Application::SetHeadless(headless);
            log.Clear();
            // The saved level must be in place before the loader exists, and every case starts
            // again from scene 0 because the one before it left a level open.
            SaveLoad::ProgressData()->MapName = c.mapName;
            engine.Scenes().LoadSceneNow(0);
            engine.CreateObject("Loader").AddComponent<LoadNextSceneWithDelay>();
            // The delay runs on real time, even while the game's clock is stopped; a window's first
            // frame asks for the level.
            engine.SetTimeScale(0.f);
            // Without a window the delay of 0.1 s is six frames at 60 a second, and the level
            // opens with the seventh. With a window no frame is run here, so the single one below
            // has to be enough.
            Frames(headless ? 6 : 0);
            EXPECT_EQ(engine.Scenes().ActiveSceneIndex(), 0) << "0.1 s have not passed";
            Frames(1);
            EXPECT_EQ(engine.Scenes().ActiveSceneIndex(), c.loaded);
            EXPECT_EQ(log.ErrorCount() > 0, c.error);
            engine.SetTimeScale(1.f);
        }
    // This switch is static, so it is put back for the tests that follow.
    Application::SetHeadless(false);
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
        // Only a record with neither broken-in blocks nor free cells counts as fresh; either of
        // the two alone is enough to make it a later launch.
        SCOPED_TRACE(c.what);
        auto record = std::make_shared<ProgressFile>();
        if (c.blocks) record->LevelBlocks.push_back(std::make_shared<BlockData>());
        if (c.cells) record->FreeCells.push_back({1, 2});
        SaveLoad::SetProgressData(record);
        SceneObject& first = engine.CreateObject("First");
        SceneObject& other = engine.CreateObject("Other");
        auto& trigger = engine.CreateObject("Trigger").AddComponent<FirstLaunchTrigger>();
        // Each event is bound to switch its own object off. The object that went dark shows which
        // event was raised, and the one still lit shows that the other was not.
        trigger.onFirstLaunch.AddBinding(first, "SceneObject", "SetActive", false);
        trigger.notOnFirstLaunch.AddBinding(other, "SceneObject", "SetActive", false);
        Frames(1);
        EXPECT_EQ(first.ActiveSelf(), !c.first);
        EXPECT_EQ(other.ActiveSelf(), c.first);
    }
}

TEST_F(SceneFlowTest, PerformancerSetsUpTheDeviceOnceAndOutlivesTheScenes) {
    struct Case {
        int refresh;
        int tier;
        int target;
        ShadowQuality shadows;
    };
    for (Case c : {Case{120, 2, 120, ShadowQuality::All}, Case{50, 1, 60, ShadowQuality::Disable}}) {
        SCOPED_TRACE(c.refresh);
        // Each case gets an engine of its own, so the Performancer kept from the case before is
        // not in the way of a first set-up.
        Engine run;
        run.Scenes().SetBuildList({"zero.json", "one.json"}, dir);
        GraphicsSettings::SetRefreshRate(c.refresh);
        GraphicsSettings::SetTier(c.tier);
        GraphicsSettings::SetShadows(ShadowQuality::All);
        SceneObject& holder = run.CreateObject("Holder");
        SceneObject& first = run.CreateObject("Performancer", &holder.GetTransform());
        first.AddComponent<Performancer>();
        // The component takes its object out from under the holder, which would otherwise be
        // unloaded along with it. The refresh rate of 120 is used as it is, while 50 is raised to
        // a target of 60.
        EXPECT_EQ(first.GetTransform().Parent(), nullptr);
        EXPECT_EQ(run.GetTime().targetFrameRate, c.target);
        EXPECT_EQ(GraphicsSettings::Shadows(), c.shadows);

        run.Scenes().LoadSceneNow(1);
        // Changed so that a second set-up would show: the target would move to 144 if the copy
        // applied its settings before it is destroyed.
        GraphicsSettings::SetRefreshRate(144);
        SceneObject& copy = run.CreateObject("Copy");
        copy.AddComponent<Performancer>();
        EXPECT_FALSE(copy.Alive());
        EXPECT_TRUE(first.Alive());
        EXPECT_EQ(Performancer::Current(), first.GetComponent<Performancer>());
        EXPECT_EQ(run.GetTime().targetFrameRate, c.target) << "set up once";
    }
    // These settings are static as well and would carry over into later tests.
    GraphicsSettings::SetRefreshRate(60);
    GraphicsSettings::SetTier(3);
    GraphicsSettings::SetShadows(ShadowQuality::All);
}

TEST_F(SceneFlowTest, PerformancerSamplesOneFrameEverySecondOfRealTime) {
    engine.CreateObject("Performancer").AddComponent<Performancer>();
    // The figure is static, so it is cleared to make the first sample recognisable.
    Performancer::FPS = 0.f;
    engine.SetTimeScale(0.f);
    // 59 frames of 1/60 s make about 0.983 s, just short of a sample. The slow frame of 0.05 s
    // completes the second and gives 1 / 0.05 = 20, where an average over the sixty frames would
    // give about 58.
    Frames(59);
    EXPECT_EQ(Performancer::FPS, 0.f);
    engine.Frame(1.f / 20.f); // one slow frame ends the second: its own rate, not an average
    EXPECT_FLOAT_EQ(Performancer::FPS, 20.f);
    // Half a second more is not enough for the next sample, so the old figure stays.
    Frames(30);
    EXPECT_FLOAT_EQ(Performancer::FPS, 20.f);
    engine.SetTimeScale(1.f);
}

} // namespace
} // namespace Orvane
