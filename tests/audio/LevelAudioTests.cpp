/*
 * Loads the packaged levels and small scenes written as JSON, then checks that their audio
 * components are present, filled in and working together. The constructor loads the build list
 * first, because levels are then picked by index. After a load the packaged-level tests run frames
 * so that the listener can choose a zone and the fades can finish. The last test goes through the
 * JSON reader alone, with good values and with values it must refuse.
 */
#include "TestWorld.h"
#include "app/GameRegistry.h"
#include "audio/AudioSpace.h"
#include "audio/AudioSpaceListener.h"
#include "audio/MusicManager.h"
#include "audio/SoundContainer.h"
#include "audio/SoundEmitter.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace Orvane {
namespace {

using namespace Platform;

// The packaged levels, run headless in a data folder of their own.
class LevelAudioTest : public Testing::WorldTest {
protected:
    LevelAudioTest() { engine.Scenes().LoadBuildList(ORVANE_TEST_DATA_DIR); }
};

TEST_F(LevelAudioTest, EveryLevelHasAGlobalZoneAndMusic) {
    // Starts at 1, so the scene at index 0 is not held to these rules.
    for (int level = 1; level < engine.Scenes().SceneCount(); ++level) {
        engine.Scenes().LoadSceneNow(level);
        Frames(2);
        auto spaces = engine.FindObjectsOfType<AudioSpace>();
        // A global zone has no edge, so with one in the level the listener has something to choose
        // wherever it stands.
        EXPECT_TRUE(std::any_of(spaces.begin(), spaces.end(), [](AudioSpace* s) { return s->global; }))
            << engine.Scenes().ScenePath(level);
        EXPECT_NE(engine.FindObjectOfType<AudioSpaceListener>(), nullptr) << engine.Scenes().ScenePath(level);
        EXPECT_TRUE(MusicManager::Playing) << engine.Scenes().ScenePath(level);
        // Stops the test here when there is no manager, since the next line reads through it.
        ASSERT_TRUE(MusicManager::Instance);
        EXPECT_GE(MusicManager::Instance->songs.size(), 2u);
    }
}

TEST_F(LevelAudioTest, TheGrottoOfLevelOneHasItsOwnAmbience) {
    engine.Scenes().LoadSceneNow(1);
    // 40 frames are about 0.67 s, longer than the half second a zone takes to fade.
    Frames(40);
    auto* listener = engine.FindObjectOfType<AudioSpaceListener>();
    ASSERT_NE(listener, nullptr);
    ASSERT_TRUE(listener->selectedSpace);
    // Taken as a reference now, because selectedSpace will point to the grotto later and the cave
    // is still needed to check its fade out.
    AudioSpace& cave = *listener->selectedSpace;
    EXPECT_TRUE(cave.global);
    EXPECT_GT(cave.source->volume, 0.f);
    EXPECT_TRUE(cave.source->IsPlaying());

    SceneObject* grottoObject = engine.Find("Crystal Grotto");
    ASSERT_NE(grottoObject, nullptr);
    AudioSpace& grotto = *grottoObject->GetComponent<AudioSpace>();
    // With the same clip on both, the switch would change volumes but nothing one could hear.
    EXPECT_NE(grotto.source->clip, cave.source->clip);
    // The listener follows the miner; the grotto is brought to where it stands.
    grottoObject->GetTransform().SetPosition(listener->GetTransform().Position());
    // Again longer than a whole fade, so both volumes can be compared with their exact end values.
    Frames(40);
    EXPECT_EQ(listener->selectedSpace.Get(), &grotto);
    EXPECT_FLOAT_EQ(grotto.source->volume, grotto.volume);
    EXPECT_FLOAT_EQ(cave.source->volume, 0.f);
    ASSERT_FALSE(grotto.effects.empty());
    EXPECT_TRUE(grotto.effects[0]->Enabled()) << "its drips run while it is heard";
}

TEST_F(LevelAudioTest, LevelFilesSetUpTheAudioComponentsAndNameBadClips) {
    // One object per audio component. The zone refers to its effect by object name and component
    // type, so "Hum" has to be in the same scene.
    engine.Scenes().LoadSceneFromJson(Json::parse(R"({"objects": [
        {"name": "Jukebox", "components": {"AudioSource": {"volume": 0.5},
            "MusicManager": {"shuffleType": 2, "playOnAwake": false, "songs": [
                {"clip": "Music/Lantern", "name": "a", "volumeMultiplier": 0.5}, {"clip": "Sounds/pop", "name": "b"}]}}},
        {"name": "Ui", "components": {"AudioSource": {}, "SoundContainer": {"sounds": [
            {"id": "click", "priority": 2, "delay": 0.2, "pitchRange": 0.1, "clips": ["Sounds/click"]}]}}},
        {"name": "Steps", "components": {"AudioSource": {}, "SoundEmitter": {
            "pitchRange": [0.8, 0.9], "clips": ["Sounds/Footstep1", "Sounds/Footstep2"]}}},
        {"name": "Hum", "components": {"AudioSource": {"loop": true}}},
        {"name": "Zone", "position": [3, 0, 0], "components": {"AudioSource": {}, "AudioSpace": {
            "priority": 7, "volume": 0.4, "bounds": {"center": [0, 1, 0], "size": [2, 2, 2]},
            "effects": [{"object": "Hum", "component": "AudioSource"}]}}}
    ]})"),
                                      1);
    auto& music = *engine.Find("Jukebox")->GetComponent<MusicManager>();
    // The file holds the enum as a number: 2 is Reverse, and 3 is refused further down.
    EXPECT_EQ(music.shuffleType, MusicManager::ShuffleTypes::Reverse);
    ASSERT_EQ(music.songs.size(), 2u);
    EXPECT_EQ(music.songs[0].clip->Name(), "Music/Lantern");
    EXPECT_FLOAT_EQ(music.songs[0].volumeMultiplier, 0.5f);
    // This 0.5 is the volume of the AudioSource beside the manager. The song's multiplier has the
    // same number but plays no part in it.
    EXPECT_FLOAT_EQ(MusicManager::startVolume, 0.5f) << "initialised after its fields were read";
    auto& ui = *engine.Find("Ui")->GetComponent<SoundContainer>();
    ASSERT_EQ(ui.sounds.size(), 1u);
    EXPECT_EQ(ui.sounds[0].priority, 2);
    EXPECT_EQ(ui.sounds[0].clips.at(0)->Name(), "Sounds/click");
    // The emitter takes its range as a low and high pair, while a sound in the container above
    // gives a single number.
    EXPECT_EQ(engine.Find("Steps")->GetComponent<SoundEmitter>()->pitchRange, glm::vec2(0.8f, 0.9f));
    auto& zone = *engine.Find("Zone")->GetComponent<AudioSpace>();
    EXPECT_EQ(zone.priority, 7);
    // The file gives the full size of the box, unlike the Bounds a test builds from half sizes.
    // Centre y 1 with size 2 spans 0 to 2, so 1.9 is inside and 2.1 is outside; on x the object at
    // 3 gives 2 to 4.
    EXPECT_TRUE(zone.InBounds({3.9f, 1.9f, 0.9f}));
    EXPECT_FALSE(zone.InBounds({3.f, 2.1f, 0.f}));
    ASSERT_EQ(zone.effects.size(), 1u);
    EXPECT_EQ(zone.effects[0].Get(), engine.Find("Hum")->GetComponent<AudioSource>());

    struct Case {
        const char* level;
        const char* message;
    };
    // Three kinds of bad value: a clip that does not exist, an enum number past the last one, and
    // a reference to an object that is there but lacks the named component.
    for (const Case& c :
         {Case{R"({"objects": [{"name": "M", "components": {"SoundEmitter": {"clips": ["Sounds/Nope"]}}}]})",
               "no sound named \"Sounds/Nope\""},
          Case{R"({"objects": [{"name": "M", "components": {"MusicManager": {"shuffleType": 3}}}]})",
               "shuffleType 3"},
          Case{R"({"objects": [{"name": "Z", "components": {"AudioSpace": {"effects": [
                {"object": "Z", "component": "SoundEmitter"}]}}}]})",
               "has no SoundEmitter"}}) {
        try {
            // The text is already parsed, so the path serves as the label that must come back in
            // the error.
            engine.Scenes().LoadSceneFromJson(Json::parse(c.level), 1, "levels/broken.json");
            // Reached when the load accepts the bad value. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << c.level;
        } catch (const DataError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr("levels/broken.json")) << e.what();
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message)) << e.what();
        }
    }
}

} // namespace
} // namespace Orvane
