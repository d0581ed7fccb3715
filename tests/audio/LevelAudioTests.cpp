#include "app/GameRegistry.h"
#include "audio/AudioSpace.h"
#include "audio/AudioSpaceListener.h"
#include "audio/MusicManager.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace Orvane {
namespace {

using namespace Platform;

// The packaged levels, run headless in a data folder of their own.
class LevelAudioTest : public ::testing::Test {
protected:
    LevelAudioTest()
        : previousRoot(Resources::Root()), previousDataDir(Storage::DataDir()),
          dir(std::filesystem::temp_directory_path() / ("orvane-audio-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir);
        Storage::SetDataDir(dir.string());
        Resources::SetRoot(ORVANE_TEST_DATA_DIR "/resources");
        MusicManager::ResetState();
        RegisterGame();
        engine.Scenes().LoadBuildList(ORVANE_TEST_DATA_DIR);
    }
    ~LevelAudioTest() override {
        MusicManager::ResetState();
        Resources::SetRoot(previousRoot);
        Storage::SetDataDir(previousDataDir);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            engine.Frame(1.f / 60.f);
    }

    std::filesystem::path previousRoot;
    std::string previousDataDir;
    std::filesystem::path dir;
    Engine engine;
};

TEST_F(LevelAudioTest, EveryLevelHasAGlobalZoneAndMusic) {
    for (int level = 1; level < engine.Scenes().SceneCount(); ++level) {
        engine.Scenes().LoadSceneNow(level);
        Run(2);
        auto spaces = engine.FindObjectsOfType<AudioSpace>();
        EXPECT_TRUE(std::any_of(spaces.begin(), spaces.end(), [](AudioSpace* s) { return s->global; }))
            << engine.Scenes().ScenePath(level);
        EXPECT_NE(engine.FindObjectOfType<AudioSpaceListener>(), nullptr) << engine.Scenes().ScenePath(level);
        EXPECT_TRUE(MusicManager::Playing) << engine.Scenes().ScenePath(level);
        ASSERT_TRUE(MusicManager::Instance);
        EXPECT_GE(MusicManager::Instance->songs.size(), 2u);
    }
}

TEST_F(LevelAudioTest, TheGrottoOfLevelOneHasItsOwnAmbience) {
    engine.Scenes().LoadSceneNow(1);
    Run(40);
    auto* listener = engine.FindObjectOfType<AudioSpaceListener>();
    ASSERT_NE(listener, nullptr);
    ASSERT_TRUE(listener->selectedSpace);
    AudioSpace& cave = *listener->selectedSpace;
    EXPECT_TRUE(cave.global);
    EXPECT_GT(cave.source->volume, 0.f);
    EXPECT_TRUE(cave.source->IsPlaying());

    SceneObject* grottoObject = engine.Find("Crystal Grotto");
    ASSERT_NE(grottoObject, nullptr);
    AudioSpace& grotto = *grottoObject->GetComponent<AudioSpace>();
    EXPECT_NE(grotto.source->clip, cave.source->clip);
    listener->GetTransform().SetPosition(grottoObject->GetTransform().Position());
    Run(40);
    EXPECT_EQ(listener->selectedSpace.Get(), &grotto);
    EXPECT_FLOAT_EQ(grotto.source->volume, grotto.volume);
    EXPECT_FLOAT_EQ(cave.source->volume, 0.f);
    ASSERT_FALSE(grotto.effects.empty());
    EXPECT_TRUE(grotto.effects[0]->Enabled()) << "its drips run while it is heard";
}

} // namespace
} // namespace Orvane
