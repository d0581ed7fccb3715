/*
 * Checks the shared helpers: chance and random picks, angles, geometry, layer masks, reused sound
 * sources and remembered look-ups, then clamping of build indices, the surviving sequence host and
 * lazily loaded resources. The random tests seed the one shared generator and replay it, so they
 * rely on each helper taking the same draws in the same order. Anything that depends on time
 * passing is driven by Frames, not by the real clock.
 */
#include "TestWorld.h"
#include "core/ResourceProperty.h"
#include "core/SequenceHost.h"
#include "core/Utils.h"
#include "platform/base/Random.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Layers.h"
#include "platform/resources/Resources.h"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Orvane {
namespace {

using namespace Platform;

using UtilsTest = Testing::WorldTest;

TEST_F(UtilsTest, ChanceRollsAgainstTheSharedGenerator) {
    Random::Seed(7);
    for (int i = 0; i < 200; ++i) {
        EXPECT_FALSE(Utils::CalculateChance(0));
        EXPECT_TRUE(Utils::CalculateChance(100));
        EXPECT_TRUE(Utils::CalculateChance(100.f));
    }
    // 50 succeeds exactly for the draws 1..50: replay the draws with the same seed.
    Random::Seed(11);
    std::vector<int> draws;
    for (int i = 0; i < 100; ++i)
        draws.push_back(Random::Range(1, 101));
    // The replay stays in step only if each CalculateChance call uses up exactly one draw, so a
    // helper that skipped the generator for some chances would have to be matched here.
    Random::Seed(11);
    for (int draw : draws)
        EXPECT_EQ(Utils::CalculateChance(50), draw <= 50);
    EXPECT_FLOAT_EQ(Utils::PercentToValue(25.f), 0.25f);
    EXPECT_FLOAT_EQ(Utils::PercentToMultiplier(25.f), 0.75f);
}

TEST_F(UtilsTest, RandomPicksRepeatAfterSeedingAndStayInRange) {
    // The checks below read the result by index: 0 is the float range, 1 the integer range, 2 to 4
    // the vector, 5 the bool, 6 the picked element and 7 to 9 the position.
    auto sample = [] {
        std::vector<float> out;
        out.push_back(Utils::RandomRange(glm::vec2(2.f, 3.f)));
        out.push_back(static_cast<float>(Utils::RandomRange(glm::ivec2(4, 6))));
        glm::vec3 v = Utils::RandomVector(-1.f, 1.f);
        out.insert(out.end(), {v.x, v.y, v.z});
        out.push_back(Utils::RandomBool() ? 1.f : 0.f);
        out.push_back(static_cast<float>(Utils::RandomElement(std::vector<int>{10, 20, 30})));
        glm::vec3 p = Utils::GetRandomPositionInBounds(Bounds{{0, 0, 0}, {1, 2, 3}});
        out.insert(out.end(), {p.x, p.y, p.z});
        return out;
    };
    Random::Seed(3);
    auto first = sample();
    Random::Seed(3);
    // Compared without a tolerance: the same seed must give the very same values.
    EXPECT_EQ(sample(), first);
    for (int i = 0; i < 500; ++i) {
        auto s = sample();
        EXPECT_TRUE(s[0] >= 2.f && s[0] <= 3.f);
        EXPECT_TRUE(s[1] == 4.f || s[1] == 5.f) << "the integer maximum is exclusive";
        EXPECT_TRUE(s[6] == 10.f || s[6] == 20.f || s[6] == 30.f);
        // The bounds are centred on the origin, so the limits are checked as distances from zero
        // on each axis.
        EXPECT_TRUE(std::abs(s[7]) <= 1.f && std::abs(s[8]) <= 2.f && std::abs(s[9]) <= 3.f);
    }
}

TEST_F(UtilsTest, AngleArithmetic) {
    struct Clamp {
        float angle, min, max, expected;
    };
    // 350 is the same direction as -10, so it is within the limits and comes back as 350, not as
    // -10. The last case writes the lower limit itself as 350, with the range running through
    // zero: 340 lies just below it and is raised to 350. 200 is outside and ends at the maximum,
    // 10.
    for (const Clamp& c : {Clamp{350, -10, 10, 350}, Clamp{30, -10, 10, 10}, Clamp{200, -10, 10, 10},
                           Clamp{5, -10, 10, 5}, Clamp{340, 350, 10, 350}}) {
        EXPECT_FLOAT_EQ(Utils::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
    }
    // Each axis turns the short way: from 350 to 10 is +20, so halfway is 360, not 180. The result
    // is not wrapped back to 0.
    EXPECT_EQ(Utils::AngleLerp({350, 0, 90}, {10, 180, 0}, 0.5f), glm::vec3(360, 90, 45));
    EXPECT_EQ(Utils::AngleLerp({0, 0, 0}, {90, 0, 0}, 2.f), glm::vec3(90, 0, 0)) << "t is clamped";

    Frames(1);
    glm::vec3 velocity(0.f), angle(350, 0, 0);
    // velocity is carried from call to call; without that each step would start from rest. The
    // target 10 is reached as 370, since the angle grows from 350 without wrapping.
    for (int i = 0; i < 120; ++i)
        angle = Utils::DampAngle(angle, {10, 0, 0}, velocity, 0.1f);
    EXPECT_NEAR(angle.x, 370.f, 0.01f) << "damped the short way round, to 10° beyond 360";
}

TEST_F(UtilsTest, GeometryAndLists) {
    auto& a = engine.CreateObject("a");
    auto& b = engine.CreateObject("b");
    auto& c = engine.CreateObject("c");
    a.GetTransform().SetPosition({3, 0, 0});
    b.GetTransform().SetPosition({0, 3, 0});
    c.GetTransform().SetPosition({0, 0, 5});
    float dist = 0.f;
    glm::vec3 dir;
    // a and b are both at squared distance 9 and c is at 25, so the order of the list decides. dir
    // is the full offset to the winner, not a unit vector.
    Transform* closest =
        Utils::GetClosest({0, 0, 0}, {&a.GetTransform(), &b.GetTransform(), &c.GetTransform()}, dist, dir);
    EXPECT_EQ(closest, &a.GetTransform()) << "ties keep the earlier element";
    EXPECT_FLOAT_EQ(dist, 9.f) << "the squared distance";
    EXPECT_EQ(dir, glm::vec3(3, 0, 0));
    // An empty list still writes both outputs, so the values of the call above do not linger.
    EXPECT_EQ(Utils::GetClosest({0, 0, 0}, {}, dist, dir), nullptr);
    EXPECT_TRUE(std::isinf(dist));
    EXPECT_EQ(dir, glm::vec3(0.f));

    EXPECT_EQ(Utils::GetAveregePos({&a, &b, &c}), glm::vec3(1, 1, 5.f / 3.f));
    // (15 - 10) / (20 - 10) is 0.5; 25 would give 1.5 and is held at 1.
    EXPECT_FLOAT_EQ(Utils::NormalizeValue(15, 10, 20), 0.5f);
    EXPECT_FLOAT_EQ(Utils::NormalizeValue(25, 10, 20), 1.f);
    a.SetTag("Player");
    EXPECT_TRUE(Utils::CompareTags(a, {"Wall", "Player"}));
    EXPECT_FALSE(Utils::CompareTags(b, {"Wall", "Player"}));

    for (int i = 0; i < 3; ++i)
        engine.CreateObject("child", &a.GetTransform());
    Utils::ClearChildren(a);
    // The children are counted a frame later, so ClearChildren may leave their destruction to the
    // end of the frame.
    Frames(1);
    EXPECT_EQ(a.GetTransform().ChildCount(), 0);
}

TEST_F(UtilsTest, MasksOfTheNamedLayers) {
    // The masks are compared with the layer numbers looked up by name, so renumbering a layer
    // without its mask fails here.
    EXPECT_EQ(Utils::InteractionMask, 1 << Layers::NameToLayer("Interaction"));
    EXPECT_EQ(Utils::EntityMask, 1 << Layers::NameToLayer("Entity"));
    EXPECT_EQ(Utils::InteractionEntityMask, Utils::InteractionMask | Utils::EntityMask);
    EXPECT_EQ(Utils::BotNicknames.size(), 105u);
}

TEST_F(UtilsTest, PlayAudioMakesATwoDimensionalSourceThatOutlivesItsClipByASecondAndIsUsedAgain) {
    auto clip = AudioClip::Silent("hit", 2.f);
    auto& source = Utils::PlayAudio(clip, 0.5f, 1.2f);
    // Unlike the plain reference to source, a Ref can be tested after the object is gone, which
    // tells a sleeping source from a destroyed one.
    Ref<SceneObject> object(source.Owner());
    EXPECT_EQ(object->Name(), "hit_source");
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.spatialBlend, 0.f);
    EXPECT_FLOAT_EQ(source.volume, 0.5f);
    EXPECT_FLOAT_EQ(source.pitch, 1.2f);
    // A second hit while the first plays gets a source of its own.
    EXPECT_NE(&Utils::PlayAudio(clip, 0.2f, 1.f), &source);
    // A 2 s clip and one more second make 3 s, or 180 frames at 60 a second: 179 stop just short
    // and the next two go past. The pitch of 1.2 does not shorten the wait; with it the source
    // would be due after about 160 frames.
    Frames(179);
    EXPECT_TRUE(object && object->ActiveSelf()) << "still there just before 3 s";
    Frames(2);
    ASSERT_TRUE(object) << "kept for the next hit";
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_FALSE(source.IsPlaying());
    // The next hit of the same clip takes a waiting source instead of making one.
    const size_t objects = SceneObjects().size();
    // Both earlier sources are waiting by now and either may be taken, so the name and the object
    // count are checked, not the address.
    auto& again = Utils::PlayAudio(clip, 0.7f, 1.f);
    EXPECT_EQ(SceneObjects().size(), objects);
    EXPECT_EQ(again.Owner().Name(), "hit_source");
    EXPECT_TRUE(again.IsPlaying() && again.Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(again.volume, 0.7f);
}

TEST_F(UtilsTest, CameraAndMixerLookUpsRefreshWhenTheirTargetIsGone) {
    EXPECT_EQ(Utils::MainCamera(), nullptr);
    auto& first = engine.CreateObject("cam1");
    first.SetTag("MainCamera");
    auto& camera1 = first.AddComponent<Camera>();
    EXPECT_EQ(Utils::MainCamera(), &camera1);
    // Destroyed at once, with no frame in between, so the next look-up must itself notice that the
    // remembered camera is gone.
    engine.DestroyNow(first);
    auto& second = engine.CreateObject("cam2");
    second.SetTag("MainCamera");
    auto& camera2 = second.AddComponent<Camera>();
    EXPECT_EQ(Utils::MainCamera(), &camera2);

    // The mixer is looked up once per run (another test may have done it): it is there and stays the same.
    Resources::ProvideJson("Mixer", Json::parse(R"({"parameters": {"volume": -6}})"));
    AudioMixer* mixer = Utils::Mixer();
    ASSERT_NE(mixer, nullptr);
    float db = 1.f;
    // Only the presence of the parameter is checked, not -6, because the mixer may come from an
    // earlier test with other values.
    EXPECT_TRUE(mixer->GetFloat("volume", db));
    EXPECT_EQ(Utils::Mixer(), mixer);
}

class SceneIndexTest : public Testing::WorldTest {
protected:
    void SetUp() override { engine.Scenes().SetBuildList({"a", "b", "c"}); }
};

TEST_F(SceneIndexTest, BuildIndicesAreClampedToTheBuild) {
    // Three scenes make 0 to 2 valid: -1 rises to 0, while 3 and 99 drop to 2.
    for (auto [in, out] : {std::pair{-1, 0}, {0, 0}, {2, 2}, {3, 2}, {99, 2}}) {
        int index = in;
        Utils::SceneManagement::ValidateBuildIndex(index);
        EXPECT_EQ(index, out) << in;
    }
    engine.Scenes().LoadSceneFromJson(Json::parse(R"({"objects": []})"), 2);
    EXPECT_TRUE(Utils::SceneManagement::IsLastScene());
    engine.Scenes().LoadSceneFromJson(Json::parse(R"({"objects": []})"), 1);
    EXPECT_FALSE(Utils::SceneManagement::IsLastScene());
}

using SequenceHostTest = Testing::WorldTest;

TEST_F(SequenceHostTest, OneSurvivingHostIsMadeOnFirstUse) {
    SequenceHost& host = SequenceHost::Instance();
    EXPECT_TRUE(host.Owner().KeptAcrossScenes());
    EXPECT_EQ(&SequenceHost::Instance(), &host);
    // A scene load clears away ordinary objects; the same address afterwards shows that the host
    // was neither lost nor made anew.
    engine.Scenes().LoadSceneFromJson(Json::parse(R"({"objects": []})"), 0);
    EXPECT_EQ(&SequenceHost::Instance(), &host);
}

TEST(ResourceProperty, LoadsLazilyAndRetriesAMissingAsset) {
    struct Asset {
        int value = 0;
    };
    // Resources are shared by the whole run, so a mixer cached under this name would make the
    // first read succeed.
    Resources::ClearCache();
    ResourceProperty<AudioMixer> missing("NoSuchMixer");
    EXPECT_EQ(missing.Value(), nullptr);
    Resources::ProvideJson("NoSuchMixer", Json::parse(R"({"parameters": {"volume": 0}})"));
    EXPECT_NE(missing.Value(), nullptr) << "looked for again on the next read";
    EXPECT_EQ(missing.Value(), missing.Value());
}

} // namespace
} // namespace Orvane
