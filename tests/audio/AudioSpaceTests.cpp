/*
 * Builds ambience zones around one listener and checks which zone is chosen, how the volumes fade
 * and when the effects switch. Zone makes an object with a source, a space and a child effect
 * source, Stand moves the listener, and Run steps the engine so that the choice and the fades can
 * advance. The tests run at least one frame after a move before they read selectedSpace.
 */
#include "TestWorld.h"
#include "audio/AudioSpace.h"
#include "audio/AudioSpaceListener.h"
#include "platform/engine/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Orvane {
namespace {

using namespace Platform;

constexpr float Frame60 = 1.f / 60.f;

class AudioSpaceTest : public Testing::WorldTest {
protected:
    AudioSpaceTest() { listener = &engine.CreateObject("Listener").AddComponent<AudioSpaceListener>(); }

    // A zone with its own looping source (silent until chosen) and one effect source.
    AudioSpace& Zone(const char* name, uint8_t priority, bool global, glm::vec3 at = {},
                     Bounds box = {{0, 0, 0}, {2, 2, 2}}) {
        // Held until the function returns, so priority, bounds and effects are all filled in
        // before the scope closes.
        Engine::SetUp setUp(engine);
        SceneObject& o = engine.CreateObject(name);
        o.GetTransform().SetPosition(at);
        auto& source = o.AddComponent<AudioSource>();
        source.volume = 0.f;
        auto& space = o.AddComponent<AudioSpace>();
        space.priority = priority;
        space.global = global;
        space.volume = 0.3f;
        space.bounds = box;
        auto& effect = engine.CreateObject("Effect", &o.GetTransform()).AddComponent<AudioSource>();
        // Starts off, so an effect found on later was switched on by its space.
        effect.SetEnabled(false);
        space.effects.emplace_back(&effect);
        return space;
    }
    static float Volume(AudioSpace& s) { return s.source->volume; }
    static bool EffectOn(AudioSpace& s) { return s.effects[0]->Enabled(); }
    void Stand(glm::vec3 at) { listener->GetTransform().SetPosition(at); }
    // Rounds to the nearest frame: 0.6 s is 36 frames, even if the float division lands just under
    // it.
    void Run(float seconds) { Frames(static_cast<int>(seconds / Frame60 + 0.5f)); }

    AudioSpaceListener* listener;
};

TEST_F(AudioSpaceTest, TheBestZoneAroundTheListenerFadesInAndTheOneBeforeOut) {
    AudioSpace& cave = Zone("Cave", 0, true);
    AudioSpace& grotto = Zone("Grotto", 5, false, {10, 0, 0});
    Stand({0, 0, 0});
    Run(0.6f);
    EXPECT_EQ(listener->selectedSpace.Get(), &cave);
    EXPECT_TRUE(cave.Active());
    EXPECT_FLOAT_EQ(Volume(cave), 0.3f);
    EXPECT_TRUE(EffectOn(cave));
    EXPECT_FALSE(EffectOn(grotto));

    // The box reaches 2 to each side of its centre, here 8 to 12 on x, so this point is inside
    // both zones and priority 5 beats 0.
    Stand({11, 1, -1});
    Frames(1);
    EXPECT_EQ(listener->selectedSpace.Get(), &grotto);
    EXPECT_TRUE(grotto.Active());
    EXPECT_FALSE(cave.Active());
    EXPECT_FALSE(EffectOn(cave));
    EXPECT_TRUE(EffectOn(grotto));
    // Half a second of real time, linear: a quarter in, the fades are half way.
    engine.SetTimeScale(0.f);
    Run(0.25f);
    // A full fade is 30 frames of 0.01 each, so the tolerance of 0.02 leaves room for the frame
    // that made the switch.
    EXPECT_NEAR(Volume(grotto), 0.15f, 0.02f);
    EXPECT_NEAR(Volume(cave), 0.15f, 0.02f);
    Run(0.3f);
    EXPECT_FLOAT_EQ(Volume(grotto), 0.3f);
    EXPECT_FLOAT_EQ(Volume(cave), 0.f);

    // Stepping out of the box, and back in before the fades are over.
    Stand({13, 0, 0});
    Run(0.1f);
    EXPECT_EQ(listener->selectedSpace.Get(), &cave);
    Stand({10, 0, 0});
    Run(0.6f);
    EXPECT_EQ(listener->selectedSpace.Get(), &grotto);
    EXPECT_FLOAT_EQ(Volume(grotto), 0.3f) << "the later fade wins";
    EXPECT_FLOAT_EQ(Volume(cave), 0.f);
}

TEST_F(AudioSpaceTest, EqualPrioritiesKeepTheirEnableOrderAndDisabledZonesDropOut) {
    AudioSpace& first = Zone("First", 2, true);
    AudioSpace& second = Zone("Second", 2, true);
    EXPECT_THAT(AudioSpace::AudioSpaces, ::testing::ElementsAre(&first, &second));
    Frames(1);
    EXPECT_EQ(listener->selectedSpace.Get(), &first);

    // Switching off the whole object, not just the component, must take the zone out of the static
    // list at once, before a frame runs.
    first.Owner().SetActive(false);
    EXPECT_THAT(AudioSpace::AudioSpaces, ::testing::ElementsAre(&second));
    Frames(1);
    EXPECT_EQ(listener->selectedSpace.Get(), &second);
    EXPECT_FALSE(first.Active());

    // Outside every zone the last one fades out and none is chosen.
    second.Owner().SetActive(false);
    Zone("Box", 1, false, {50, 0, 0});
    Run(0.6f);
    EXPECT_EQ(listener->selectedSpace.Get(), nullptr);
    EXPECT_FALSE(second.Active());
}

TEST_F(AudioSpaceTest, BoxesFollowTheirObjectButNotItsScale) {
    AudioSpace& zone = Zone("Box", 0, false, {5, 0, 0}, Bounds{{0, 1, 0}, {1, 1, 1}});
    // If the scale of 10 counted, the box would span -5 to 15 on x and take in the points at x 7
    // and 0 below.
    zone.Owner().GetTransform().SetLocalScale({10, 10, 10});
    struct Case {
        glm::vec3 at;
        bool inside;
    };
    for (const Case& c : {Case{{5, 1, 0}, true}, Case{{5.9f, 1.9f, 0.9f}, true}, Case{{5, -0.5f, 0}, false},
                          Case{{7, 1, 0}, false}, Case{{0, 1, 0}, false}})
        EXPECT_EQ(zone.InBounds(c.at), c.inside) << c.at.x << " " << c.at.y << " " << c.at.z;
    zone.global = true;
    EXPECT_TRUE(zone.InBounds({1000, 0, 0}));

    // Setting the same activity again does nothing: no second fade, effects left as they are.
    zone.SetActive(false);
    EXPECT_FALSE(zone.Active());
    // Switched on by hand as a marker: a second SetActive(false) that did its work again would
    // turn it off.
    zone.effects[0]->SetEnabled(true);
    zone.SetActive(false);
    EXPECT_TRUE(EffectOn(zone));
}

} // namespace
} // namespace Orvane
