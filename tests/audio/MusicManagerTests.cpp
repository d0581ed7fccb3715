/*
 * Runs playlists of silent clips and checks song order, fades, pausing and refusals, mostly
 * through the names onSongChanged reports into started. The manager's interface is static: one
 * instance, one current song and one event for the whole process. The fixture therefore adds its
 * handler on construction and removes it on destruction, and a test that builds several managers
 * in turn resets the state between them. Time moves only through Run and Frames, so a clip's
 * length decides how many frames it lasts.
 */
#include "TestWorld.h"
#include "audio/MusicManager.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>

namespace Orvane {
namespace {

using namespace Platform;
using ::testing::ElementsAreArray;

constexpr float Frame60 = 1.f / 60.f;
using Order = MusicManager::ShuffleTypes;

class MusicManagerTest : public Testing::WorldTest {
protected:
    MusicManagerTest() {
        MusicManager::onSongChanged.Add(
            this, [this](MusicManager&, const MusicManager::Song& s) { started.push_back(s.name); });
    }
    // The event outlives the fixture, and the handler writes into started; left in place it would
    // write to a destroyed object during the next test.
    ~MusicManagerTest() override { MusicManager::onSongChanged.RemoveAll(this); }

    // A manager over songs "s0".."sN" of `seconds` each, on a source at volume 0.8.
    MusicManager& Make(int count, Order order, bool playOnAwake = true, float seconds = 1.f) {
        // Held until return, so the order, playOnAwake and the songs are in place before the scope
        // closes.
        Engine::SetUp setUp(engine);
        SceneObject& o = engine.CreateObject("Music");
        o.AddComponent<AudioSource>().volume = 0.8f;
        auto& music = o.AddComponent<MusicManager>();
        music.shuffleType = order;
        music.playOnAwake = playOnAwake;
        for (int i = 0; i < count; ++i) {
            std::string name = "s" + std::to_string(i);
            music.songs.push_back({AudioClip::Silent(name, seconds), name, "Song " + name, 1.f});
        }
        return music;
    }
    // Takes the frame length as well, so that a test can use frames long enough to jump over a
    // song's end.
    void Run(float seconds, float dt = Frame60) {
        for (int i = 0; i < static_cast<int>(seconds / dt + 0.5f); ++i)
            engine.Frame(dt);
    }
    AudioSource& Source(MusicManager& m) { return *m.GetComponent<AudioSource>(); }

    std::vector<std::string> started;
};

TEST_F(MusicManagerTest, SongsFollowOneAnotherInTheirOrder) {
    struct Case {
        Order order;
        int songs;
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{Order::Direct, 3, {"s0", "s1", "s2", "s0", "s1"}},
                          Case{Order::Reverse, 3, {"s2", "s1", "s0", "s2", "s1"}},
                          Case{Order::Random, 2, {"s?", "s?", "s?", "s?", "s?"}},
                          Case{Order::Random, 1, {"s0", "s0", "s0", "s0", "s0"}}}) {
        MusicManager::ResetState();
        started.clear();
        MusicManager& music = Make(c.songs, c.order);
        // Each song runs out on its own after a second and the next one starts at once.
        Run(4.5f);
        // One-second songs start at 0, 1, 2, 3 and 4 s, which makes five by 4.5 s. The check is an
        // ASSERT because the comparisons below rely on the count.
        ASSERT_EQ(started.size(), 5u) << static_cast<int>(c.order);
        // The "s?" entries are never compared: the first pick is free, and after it each song must
        // differ from the one before. A single random song has no other to give way to, so it
        // repeats and is compared like the fixed orders.
        if (c.order == Order::Random && c.songs == 2) {
            for (size_t i = 1; i < started.size(); ++i)
                EXPECT_NE(started[i], started[i - 1]) << "two songs alternate";
        } else {
            EXPECT_THAT(started, ElementsAreArray(c.expected)) << static_cast<int>(c.order);
        }
        EXPECT_EQ(MusicManager::CurrentSong()->name, started.back());
        // Destroyed at once, so the next case's manager is not a second one beside it.
        DestroyNow(music.Owner());
    }
}

TEST_F(MusicManagerTest, RandomNeverPicksTheSongJustPlayed) {
    // A fixed seed makes the 300 picks the same in each run, so hearing all four songs does not
    // depend on luck.
    Random::Seed(5);
    Make(4, Order::Random, false);
    Frames(1);
    for (int i = 0; i < 300; ++i)
        MusicManager::Play();
    std::set<std::string> heard(started.begin(), started.end());
    EXPECT_EQ(heard.size(), 4u);
    for (size_t i = 1; i < started.size(); ++i)
        ASSERT_NE(started[i], started[i - 1]) << "at play " << i;
}

TEST_F(MusicManagerTest, VolumeFadesToTheSongsShareOfTheTargetOnRealTime) {
    MusicManager& music = Make(1, Order::Direct);
    // Set after the manager was built, so the share has to be read from the song when the volume
    // is worked out.
    music.songs[0].volumeMultiplier = 0.5f;
    engine.SetTimeScale(0.f);
    AudioSource& source = Source(music);

    MusicManager::ChangeVolume(0.2f);
    Frames(1);
    // The target is 0.5 of 0.2, so a jump would already show 0.1 here.
    EXPECT_GT(source.volume, 0.15f) << "a fade, not a jump";
    Run(1.f);
    EXPECT_FLOAT_EQ(source.volume, 0.1f) << "0.5 of 0.2, reached with the game paused";

    MusicManager::ResetVolume();
    Run(1.f);
    EXPECT_FLOAT_EQ(source.volume, 0.4f) << "0.5 of the start volume 0.8";
}

TEST_F(MusicManagerTest, PlayingByIndexAndNameAndItsRefusals) {
    LogCapture log;
    Make(3, Order::Direct, false);
    EXPECT_EQ(MusicManager::CurrentSong(), nullptr) << "nothing before the first song";
    Frames(1);
    EXPECT_TRUE(started.empty());

    MusicManager::Play(2);
    MusicManager::Play("s1");
    MusicManager::Play("none");
    MusicManager::Play(3);
    MusicManager::Play(-1);
    EXPECT_THAT(started, ElementsAreArray({"s2", "s1"}));
    // Both errors come from the indexes 3 and -1. The unknown name is passed over without an
    // error.
    EXPECT_EQ(log.Count("Index is out of the range!"), 2);
    EXPECT_EQ(log.ErrorCount(), 2);
    EXPECT_EQ(MusicManager::CurrentSong()->name, "s1") << "the current song goes on";
    MusicManager::Play();
    EXPECT_EQ(started.back(), "s2") << "Direct goes on from the song playing";
}

TEST_F(MusicManagerTest, PauseHoldsTheSongAndASecondPauseResumesIt) {
    MusicManager& music = Make(2, Order::Direct);
    Run(0.5f);
    MusicManager::Pause();
    // Four times the half second left of the song, so a clock that kept running would have moved
    // on.
    Run(2.f);
    EXPECT_THAT(started, ElementsAreArray({"s0"})) << "a paused song has not run out";
    EXPECT_NEAR(Source(music).Position(), 0.5f, 0.02f);
    MusicManager::Pause();
    // 0.5 s before the pause and 0.6 s after it make 1.1 s, just past the end of s0.
    Run(0.6f);
    EXPECT_THAT(started, ElementsAreArray({"s0", "s1"}));
}

TEST_F(MusicManagerTest, ALongFrameOverTheLastHundredthStillMovesOn) {
    // Frames of 0.1 s step from 0.9 straight past a 0.95 s song's end.
    Make(2, Order::Direct, true, 0.95f);
    // 15 frames: s0 is over by the tenth, and s1 is only about half way at the end, so there are
    // exactly two starts.
    Run(1.5f, 0.1f);
    EXPECT_THAT(started, ElementsAreArray({"s0", "s1"}));
}

TEST_F(MusicManagerTest, OneManagerForTheRun) {
    LogCapture log;
    MusicManager& first = Make(2, Order::Direct);
    MusicManager& second = Make(2, Order::Direct);
    (void)second;
    EXPECT_EQ(MusicManager::Instance.Get(), &first);
    Frames(1);
    EXPECT_EQ(engine.FindObjectsOfType<MusicManager>().size(), 1u) << "the newcomer destroyed itself";
    // The second manager was set to play on awake too, but its song must not be reported.
    EXPECT_THAT(started, ElementsAreArray({"s0"}));

    // The new scene has no manager of its own, so an instance found afterwards is the old one.
    engine.Scenes().LoadSceneFromJson(Json::parse(R"({"objects": [{"name": "Other"}]})"), 2);
    Frames(1);
    EXPECT_EQ(MusicManager::Instance.Get(), &first) << "it survives the scene load";
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(MusicManagerTest, AnEmptyPlaylistStaysSilent) {
    LogCapture log;
    MusicManager& music = Make(0, Order::Direct);
    Run(0.5f);
    MusicManager::Play();
    MusicManager::Play(0);
    // Starting up, Play and Play(0) together leave one message, and it is not an error; index 0 is
    // not reported as out of range either.
    EXPECT_EQ(log.Count("Songs array is empty!"), 1);
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_TRUE(started.empty());
    EXPECT_FALSE(Source(music).IsPlaying());
    EXPECT_FLOAT_EQ(Source(music).volume, 0.8f) << "the volume is left alone";
}

} // namespace
} // namespace Orvane
