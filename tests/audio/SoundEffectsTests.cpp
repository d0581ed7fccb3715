/*
 * Plays sounds through an AudioSource in a stepped test world and reads the outcome back from that
 * source: which clip is on, its position, pitch and volume. The fixture puts the source and a
 * SoundContainer on one object and fills a small table of silent clips with known lengths, so that
 * what should be heard follows from the frames run. The last test builds a SoundEmitter instead,
 * which picks its own clip and pitch. Tests that draw random values seed the generator first, so
 * their runs repeat.
 */
#include "TestWorld.h"
#include "audio/SoundContainer.h"
#include "audio/SoundEmitter.h"
#include "platform/base/Random.h"
#include "platform/engine/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>

namespace Orvane {
namespace {

using namespace Platform;

// Run turns seconds into frames with this, so it has to match the time the test world gives a
// frame.
constexpr float Frame60 = 1.f / 60.f;

class SoundContainerTest : public Testing::WorldTest {
protected:
    SoundContainerTest() {
        SceneObject& o = engine.CreateObject("HUD sounds");
        source = &o.AddComponent<AudioSource>();
        container = &o.AddComponent<SoundContainer>();
        container->source = source;
        // Priorities rise from click to upgrade, and just the upgrade has a delay. The pop's 0.5 s
        // leaves room to try another sound while it still plays.
        Add("click", 0, 0.f, AudioClip::Silent("click", 0.1f));
        Add("pop", 1, 0.f, AudioClip::Silent("pop", 0.5f));
        Add("upgrade", 2, 0.3f, AudioClip::Silent("upgrade", 0.1f));
    }
    // The returned reference points into the container's vector, so a later Add may invalidate it.
    // A null clip gives a sound with an empty clip list.
    SoundContainer::Sound& Add(const char* id, int priority, float delay, std::shared_ptr<AudioClip> clip) {
        SoundContainer::Sound s;
        s.id = id;
        s.priority = priority;
        s.delay = delay;
        if (clip) s.clips.push_back(std::move(clip));
        container->sounds.push_back(s);
        return container->sounds.back();
    }
    // The clip is read only while the source plays, so a source that has not been given one yet is
    // no problem.
    std::string Playing() const { return source->IsPlaying() ? source->clip->Name() : "-"; }
    // Rounds to the nearest frame: 0.05 s is 3 frames even if the division yields 2.9999, which
    // plain truncation would turn into 2.
    void Run(float seconds) { Frames(static_cast<int>(seconds / Frame60 + 0.5f)); }

    AudioSource* source;
    SoundContainer* container;
};

TEST_F(SoundContainerTest, ALesserSoundWaitsUntilTheMoreImportantOneHasEnded) {
    container->PlaySound("pop");
    Run(0.1f);
    container->PlaySound("click");
    EXPECT_EQ(Playing(), "pop") << "priority 0 does not cut off priority 1";
    // 0.6 s after its start the 0.5 s pop has run out.
    Run(0.5f);
    EXPECT_EQ(Playing(), "-");
    container->PlaySound("click");
    EXPECT_EQ(Playing(), "click") << "once the pop has ended it plays";

    // Halfway through the 0.1 s click the position is above zero, so a zero after the next call
    // proves a restart.
    Run(0.05f);
    container->PlaySound("click");
    EXPECT_EQ(source->Position(), 0.f) << "an equal priority restarts";
    container->PlaySound("pop");
    EXPECT_EQ(Playing(), "pop") << "a higher one cuts off";
}

TEST_F(SoundContainerTest, ASoundCannotReplayWithinItsDelayOfGameTime) {
    container->PlaySound("upgrade");
    Run(0.2f);
    source->Stop();
    container->PlaySound("upgrade");
    EXPECT_EQ(Playing(), "-") << "0.2 s into a 0.3 s delay";
    // 0.35 s since the play that counted; the refused attempt at 0.2 s did not start the delay
    // again.
    Run(0.15f);
    container->PlaySound("upgrade");
    EXPECT_EQ(Playing(), "upgrade");

    // The interval runs on scaled time: a paused game holds it.
    source->Stop();
    engine.SetTimeScale(0.f);
    Run(1.f);
    container->PlaySound("upgrade");
    EXPECT_EQ(Playing(), "-");
}

TEST_F(SoundContainerTest, PitchAndVolumeOfAPlay) {
    Random::Seed(3);
    SoundContainer::Sound& click = container->sounds[0];
    click.volume = 0.5f;
    click.pitch = 1.2f;
    click.pitchRange = 0.1f;
    // Equal priority and no delay let all the plays through although no frame passes between them.
    std::set<float> pitches;
    for (int i = 0; i < 100; ++i) {
        container->PlaySound("click");
        EXPECT_NEAR(source->pitch, 1.2f, 0.1f + 1e-6f);
        EXPECT_FLOAT_EQ(source->volume, 0.5f);
        pitches.insert(source->pitch);
    }
    EXPECT_GT(pitches.size(), 50u) << "spread, not fixed";

    // A pitch passed in replaces the random one while the volume still comes from the sound; a
    // third argument replaces that too.
    container->PlaySound("click", 0.7f);
    EXPECT_FLOAT_EQ(source->pitch, 0.7f);
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
    container->PlaySound("click", 0.8f, 0.25f);
    EXPECT_FLOAT_EQ(source->pitch, 0.8f);
    EXPECT_FLOAT_EQ(source->volume, 0.25f);
    EXPECT_TRUE(container->IsPlaying());
    container->StopSound();
    EXPECT_FALSE(container->IsPlaying());
}

TEST_F(SoundContainerTest, UnknownOrEmptySoundsPlayNothing) {
    // Its priority is above the others', so it would show in lastPriority if a sound without clips
    // were recorded.
    Add("mute", 5, 0.f, nullptr);
    container->PlaySound("missing");
    container->PlaySound("mute");
    EXPECT_EQ(Playing(), "-");
    EXPECT_EQ(container->lastPriority, 0) << "a refused sound leaves the last priority alone";
}

using SoundEmitterTest = Testing::WorldTest;

TEST_F(SoundEmitterTest, PlaysARandomClipAtARandomPitchWithinItsRange) {
    Random::Seed(8);
    std::shared_ptr<AudioClip> a = AudioClip::Silent("a", 0.2f), b = AudioClip::Silent("b", 0.2f);
    SceneObject* object;
    {
        // playOnAwake and the clips are set after AddComponent, so the component may not awake
        // before the block has filled them in.
        Engine::SetUp setUp(engine);
        object = &engine.CreateObject("Steps");
        object->AddComponent<AudioSource>();
        auto& emitter = object->AddComponent<SoundEmitter>();
        emitter.pitchRange = {0.9f, 1.1f};
        emitter.clips = {a, b};
        emitter.playOnAwake = true;
    }
    auto& emitter = *object->GetComponent<SoundEmitter>();
    AudioSource& source = *object->GetComponent<AudioSource>();
    EXPECT_TRUE(source.IsPlaying()) << "played on creation";

    std::set<std::string> heard;
    for (int i = 0; i < 100; ++i) {
        // A frame moves the position off zero, which makes the restart below visible.
        Frames(1);
        emitter.Play();
        EXPECT_GE(source.pitch, 0.9f);
        EXPECT_LE(source.pitch, 1.1f);
        EXPECT_EQ(source.Position(), 0.f) << "each play starts over";
        heard.insert(source.clip->Name());
    }
    EXPECT_EQ(heard.size(), 2u);

    emitter.clips.clear();
    source.Stop();
    emitter.Play();
    EXPECT_FALSE(source.IsPlaying()) << "no clips, no sound and no fault";
}

} // namespace
} // namespace Orvane
