/*
 * Drives a miner through a frame-stepped test world and checks how it picks a target, changes
 * state, lands blows, vibrates, unloads its bag, saves itself and reacts to bonuses. Recording
 * targets and plain walls are placed around the miner, then frames run so that a physics step
 * performs the search; the results are read from the miner and from what the targets wrote down.
 * Several counters and events are static on the Player type, so they are shared by the miners a
 * test creates. Many checks depend on frame counts, with 60 frames making one second.
 */
#include "audio/Haptic.h"
#include "audio/RecordingJavaBridge.h"
#include "core/Game.h"
#include "persistence/PlayerData.h"
#include "persistence/Settings.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/haptics/HapticsPlatform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "player/CharacterSkinSystem.h"
#include "player/Joy.h"
#include "player/MiningWorld.h"
#include "player/PlayerAnimatorAnchor.h"
#include "player/SkinEntity.h"
#include "world/Effect.h"
#include "world/IInteractable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Orvane {
namespace {

using namespace Platform;
using ::testing::ElementsAre;

// Something to act on that writes down what the miner does to it.
class Target : public Component, public IInteractable {
public:
    uint8_t priority = 0;
    // The answer DoAction gives: false lets the miner ask but keeps it from entering the Action
    // state.
    bool accept = true;
    bool active = true;
    int actions = 0;
    int stops = 0;
    // One entry per blow in the order of landing, so a test can check both the number of blows and
    // their strength.
    std::vector<float> hits;

    uint8_t Priority() const override { return priority; }
    bool Active() const override { return active; }
    SceneObject& GO() const override { return Owner(); }
    bool DoAction(IInteractor&) override {
        ++actions;
        return accept;
    }
    void StopAction() override { ++stops; }
    void ShowRequirements(IInteractor&) override {}
    void HideRequirements() override {}
    // Health stays at 1 and Dead stays false whatever Damage receives, so a target outlasts any
    // number of blows and ends an action only through its flags.
    float HP() const override { return 1.f; }
    bool Dead() const override { return false; }
    void Damage(float amount) override { hits.push_back(amount); }
    void DamageStraight(float) override {}
    void Death() override {}
};

// Builds scenes in which position alone decides the search: a new miner stands at the origin
// facing +z, and a target's collider reaches just 0.1 to each side of its centre.
class PlayerTest : public Testing::MiningWorld {
protected:
    // A small interactable standing at `position`, its collider at chest height.
    Target& MakeTarget(const glm::vec3& position, uint8_t priority = 0) {
        SceneObject& o = engine.CreateObject("Target");
        o.SetLayer(Layers::Interaction);
        o.GetTransform().SetPosition(position);
        auto& box = o.AddComponent<BoxCollider>();
        box.SetCenter({0.f, 1.f, 0.f});
        // Kept small so that a target 0.4 to the side covers x from 0.3 to 0.5 and stays clear of
        // a cast straight ahead.
        box.SetSize(glm::vec3(0.2f));
        auto& target = o.AddComponent<Target>();
        target.priority = priority;
        return target;
    }
    // A wall on the interaction layers that offers no action.
    void Obstacle(const glm::vec3& position) {
        SceneObject& o = engine.CreateObject("Obstacle");
        o.SetLayer(Layers::Interaction);
        o.GetTransform().SetPosition(position);
        auto& box = o.AddComponent<BoxCollider>();
        box.SetCenter({0.f, 1.f, 0.f});
        box.SetSize(glm::vec3(0.2f));
    }
    // Steps until the miner has searched at least once.
    void Settle() { Frames(3); }
    Animator& MinerAnimator(Player& miner) { return *miner.GetAnimatorAnchor()->GetAnimator(); }
    Joy& Stick() { return *Instantiate("Joystick").GetComponent<Joy>(); }
};

// A candidate straight ahead would stop the forward cast, so these stand to the side of it.
TEST_F(PlayerTest, TheSearchPicksTheLowestDistanceMinusPriorityAndKeepsTheBoxOrderOnTies) {
    Player& miner = Miner();
    // The z values put the targets at exact distances: 0.4² + (1 − 0.16) = 1 gives 1.0 here, and
    // 0.4² + (2.25 − 0.16) = 2.25 gives 1.5 for the other.
    Target& near = MakeTarget({0.4f, 0.f, std::sqrt(1.f - 0.16f)}, 0);
    Target& far = MakeTarget({-0.4f, 0.f, std::sqrt(2.25f - 0.16f)}, 1);
    Settle();
    EXPECT_EQ(miner.ActiveInteractable(), &far) << "1.5 − 1 beats 1.0 − 0";
    EXPECT_EQ(near.actions, 0);
    EXPECT_EQ(miner.CurrentState(), Player::State::Action);
    EXPECT_TRUE(MinerAnimator(miner).GetBool("Mining"));
}

TEST_F(PlayerTest, EqualScoresGoToTheCandidateTheBoxListsFirst) {
    // Both targets are equally far and of equal priority. Running the pair mirrored shows that the
    // order of creation settles the tie, not the side a target stands on.
    for (float firstX : {0.4f, -0.4f}) {
        Player& miner = Miner();
        Target& first = MakeTarget({firstX, 0.f, 1.f});
        Target& second = MakeTarget({-firstX, 0.f, 1.f});
        Settle();
        EXPECT_EQ(miner.ActiveInteractable(), &first) << firstX;
        EXPECT_EQ(second.actions, 0);
        // The next round needs an empty scene, or the leftovers would join its search.
        DestroyNow(miner.Owner());
        DestroyNow(first.Owner());
        DestroyNow(second.Owner());
    }
}

TEST_F(PlayerTest, TheForwardCastDecidesWhatCanBeChosen) {
    {
        // It hits a wall beyond the box first: nothing is chosen.
        Player& miner = Miner();
        // The same offset is chosen in the tie test above, so the wall is what prevents the choice
        // here.
        Target& side = MakeTarget({0.4f, 0.f, 1.f});
        Obstacle({0.f, 0.f, 1.75f});
        Settle();
        EXPECT_EQ(miner.ActiveInteractable(), nullptr);
        EXPECT_EQ(side.actions, 0);
    }
    // Walks a copy of the object list, since destroying objects changes the engine's own.
    for (SceneObject* o : std::vector<SceneObject*>(engine.Objects()))
        if (o->Name() == "Player" || o->Name() == "Target" || o->Name() == "Obstacle") DestroyNow(*o);
    {
        // It hits the candidate ahead: that one is chosen over a better-scored one beside it.
        Player& miner = Miner();
        // By score this one would win clearly: its distance of about 0.72 minus 5 is −4.28,
        // against 1.2 for the target ahead.
        MakeTarget({0.4f, 0.f, 0.6f}, 5);
        Target& ahead = MakeTarget({0.f, 0.f, 1.2f});
        Settle();
        EXPECT_EQ(miner.ActiveInteractable(), &ahead);
    }
}

TEST_F(PlayerTest, RefusedAndInactiveCandidatesLeaveTheMinerIdle) {
    Player& miner = Miner();
    Target& refusing = MakeTarget({0.f, 0.f, 1.f});
    refusing.accept = false;
    Settle();
    // Compared relatively, because how many physics steps fall into the settling frames is not
    // fixed.
    int asked = refusing.actions;
    EXPECT_GE(asked, 1);
    Frames(3);
    EXPECT_GT(refusing.actions, asked) << "asked again at every physics step";
    EXPECT_EQ(miner.CurrentState(), Player::State::Idle);
    EXPECT_FALSE(MinerAnimator(miner).GetBool("Mining"));

    // Unlike a refusing target, an inactive one is not even asked, so the count has to stand
    // still.
    refusing.active = false;
    int before = refusing.actions;
    Frames(3);
    EXPECT_EQ(refusing.actions, before);
}

TEST_F(PlayerTest, StatesFollowTheTargetAndTheWalk) {
    Player& miner = Miner();
    // Joy turns the injected stick into a steering value, so one must be in the scene although the
    // test never reads it.
    Joy& stick = Stick();
    (void)stick;
    Target& target = MakeTarget({0.f, 0.f, 1.f});
    Settle();
    ASSERT_EQ(miner.CurrentState(), Player::State::Action);

    // Walking away ends the action at once and tells the target.
    engine.GetInput().InjectStick(glm::vec2(0.f, -1.f));
    Frames(6);
    EXPECT_EQ(miner.CurrentState(), Player::State::Walking);
    EXPECT_EQ(miner.ActiveInteractable(), nullptr);
    EXPECT_EQ(target.stops, 1);
    EXPECT_FALSE(MinerAnimator(miner).GetBool("Mining"));

    // Coming to rest makes it idle, and idle it searches again.
    engine.GetInput().InjectStick(std::nullopt);
    Frames(6);
    EXPECT_EQ(miner.CurrentState(), Player::State::Idle);
    // Walking moved the miner away and turned it round. Transform and rigid body are both put back
    // so that they agree, and the facing is reset because the target must lie straight ahead
    // again.
    miner.GetTransform().SetPosition(glm::vec3(0.f));
    miner.rigid->SetPosition(glm::vec3(0.f));
    miner.GetTransform().SetForward(Forward);
    Frames(5);
    ASSERT_EQ(miner.CurrentState(), Player::State::Action);

    // A target that goes inactive ends the action.
    target.active = false;
    Frames(1);
    EXPECT_EQ(miner.CurrentState(), Player::State::Idle);
    EXPECT_EQ(miner.ActiveInteractable(), nullptr);
}

TEST_F(PlayerTest, StrengthScalesTheBlowRoundingHalvesToEven) {
    struct Case {
        int32_t pickaxeLevel; // the catalogue's damage: 1, 2, 3 and 5 for levels 1 to 4
        float strength;
        float blow;
    };
    // The products are chosen to land on halves: 3 × 1.5 = 4.5 gives 4, 5 × 1.5 = 7.5 gives 8 and
    // 1 × 2.5 = 2.5 gives 2. Rounding halves up would turn the first into 5 and the third into 3.
    // A strength of 0 marks the case without a bonus, where level 3 deals its plain 3.
    for (const Case& c : {Case{3, 1.5f, 4.f}, Case{4, 1.5f, 8.f}, Case{1, 2.5f, 2.f}, Case{3, 0.f, 3.f}}) {
        Player& miner = Miner();
        Target& target = MakeTarget({0.f, 0.f, 1.f});
        miner.SetPickaxeLevel(c.pickaxeLevel);
        if (c.strength > 0.f) miner.ReceiveBonus(BonusType::Strength, {10.f, c.strength});
        Settle();
        ASSERT_EQ(miner.ActiveInteractable(), &target);
        // Struck by hand only three frames in, well before the mining clip's first blow at 0.3 s,
        // so exactly one hit is expected.
        miner.PickaxeHit();
        EXPECT_THAT(target.hits, ElementsAre(c.blow)) << c.pickaxeLevel << " × " << c.strength;
        EXPECT_FLOAT_EQ(miner.BlowStrength(), c.strength > 0.f ? c.strength : 1.f)
            << "what a block multiplies by";
        DestroyNow(miner.Owner());
        DestroyNow(target.Owner());
    }
    // No target: the blow goes nowhere.
    Player& idle = Miner({10.f, 0.f, 10.f});
    // Nothing is asserted: the call just has to return without a target.
    idle.PickaxeHit();
}

TEST_F(PlayerTest, TheMiningClipLandsAboutTwoBlowsASecondThroughTheWornSkin) {
    Player& miner = Miner();
    Target& target = MakeTarget({0.f, 0.f, 1.f});
    auto& anchor = *miner.Owner().GetComponent<PlayerAnimatorAnchor>();
    int effects = 0;
    anchor.pickaxeEffect->onEffect.Listeners().Add(&effects, [&] { ++effects; });
    Settle();
    ASSERT_EQ(miner.CurrentState(), Player::State::Action);
    // Two seconds hold four blows half a second apart; a fifth would come at 2.3 s.
    Frames(120);
    EXPECT_EQ(target.hits.size(), 4u) << "blows at 0.3, 0.8, 1.3 and 1.8 s";
    EXPECT_EQ(effects, 4);

    // An event of a skin that is not worn lands nothing.
    auto& skins = *miner.Owner().GetComponent<CharacterSkinSystem>();
    SkinEntity* worn = skins.GetSkinEntity();
    skins.SelectSkin(2);
    Frames(1);
    // Read after the frame that follows the skin change, so a blow the clip may land in that frame
    // is not mistaken for one from the calls below.
    size_t before = target.hits.size();
    worn->Hit();
    EXPECT_EQ(target.hits.size(), before);
    skins.GetSkinEntity()->Hit();
    EXPECT_EQ(target.hits.size(), before + 1);
    // Changing skins must hide the old one as well as show the new one.
    int shown = 0;
    for (auto& skin : skins._skins)
        shown += skin->Owner().ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
}

TEST_F(PlayerTest, LevelWritesBelowTwoStoreOneAndAnnounceIt) {
    Player& miner = Miner();
    std::vector<int32_t> announced;
    Player::onPickaxeLevelChanged.Add(&announced,
                                      [&](Player&, int32_t level) { announced.push_back(level); });
    // Each write is announced, even one that leaves the level as it was: 0 and −7 are both stored
    // as 1, and the 1 after them is announced again.
    for (int32_t level : {0, -7, 1, 3})
        miner.SetPickaxeLevel(level);
    EXPECT_THAT(announced, ElementsAre(1, 1, 1, 3));
    // Models are indexed from zero, so level 3 shows index 2.
    int shown = -1;
    for (size_t i = 0; i < miner.pickaxeModels.size(); ++i)
        if (miner.pickaxeModels[i]->ActiveSelf()) shown = static_cast<int>(i);
    EXPECT_EQ(shown, 2) << "the third model at level 3";

    miner.SetBagLevel(0);
    EXPECT_EQ(miner.BagLevel(), 1);
    EXPECT_EQ(miner.bag.MaxCapacity, 3);
    miner.SetBagLevel(3);
    EXPECT_EQ(miner.bag.MaxCapacity, 8) << "the catalogue's third bag";
}

TEST_F(PlayerTest, BlocksBrokenInTheLevelsFirstFifthOfASecondDoNotCount) {
    Player::BlockDestroyed();
    EXPECT_EQ(Player::BlocksDestroyed, 0);
    Frames(11);
    Player::BlockDestroyed();
    EXPECT_EQ(Player::BlocksDestroyed, 0) << "0.183 s";
    // Thirteen frames make 0.217 s, just past the limit. The two earlier calls are dropped, not
    // held back, so the count becomes 1 and not 3.
    Frames(2);
    Player::BlockDestroyed();
    EXPECT_EQ(Player::BlocksDestroyed, 1);
}

TEST_F(PlayerTest, VibrationShortensAsMorePickupsFlyIn) {
    Player& miner = Miner();
    (void)miner;
    Settings::SetVibration(true);
    // Stands in for the Android side and records each call as text, which lets the test compare
    // length and amplitude without a device.
    auto bridge = std::make_shared<RecordingJavaBridge>();
    HapticsPlatform::Install(HapticsPlatform::Path::Android, bridge,
                             std::make_shared<RecordingIosFeedback>());
    Frames(1);
    EXPECT_TRUE(bridge->Requests().empty()) << "nothing in flight, nothing felt";
    struct Case {
        int32_t flying;
        std::string effect;
    };
    // The arguments are milliseconds and amplitude. The length falls from 19 ms with one pickup to
    // 5 ms with a hundred and goes no lower at 400, while the amplitude stays at 30.
    for (const Case& c :
         {Case{1, "(19L, 30)"}, Case{50, "(12L, 30)"}, Case{100, "(5L, 30)"}, Case{400, "(5L, 30)"}}) {
        Player::SetReceivingResources(c.flying);
        // One vibration every 0.3 s: the frames of a second hold three or four, 18 frames apart.
        std::vector<int> at;
        for (int frame = 0; frame < 60; ++frame) {
            // Emptied before each frame so that a recorded call belongs to the frame just run.
            bridge->calls.clear();
            Frames(1);
            for (const std::string& call : bridge->Requests())
                if (call.find("createOneShot") != std::string::npos) {
                    EXPECT_EQ(call, "android.os.VibrationEffect.createOneShot" + c.effect) << c.flying;
                    at.push_back(frame);
                }
        }
        ASSERT_GE(at.size(), 3u) << c.flying;
        // 0.3 s is 18 frames; one frame of slack allows for rounding in the summed frame times.
        for (size_t i = 1; i < at.size(); ++i)
            EXPECT_NEAR(at[i] - at[i - 1], 18, 1) << c.flying;
    }
    // The path was installed through a static call, so it is put back for whatever test runs next.
    HapticsPlatform::Restore();
}

TEST_F(PlayerTest, DumpZonesUnloadOncePerVisitHoweverManyOverlap) {
    auto zone = [&](const glm::vec3& p) { Instantiate("ResourceDump", p); };
    // The zones overlap: at x = 0.5 the miner is inside both, at −0.5 in the first alone and at
    // 1.6 in the second alone.
    zone({0.f, 0.f, 0.f});
    zone({1.f, 0.f, 0.f});
    Player& miner = Miner({-10.f, 0.f, 0.f});
    // Two frames hold at least one physics step, which finds the zones entered and left.
    auto moveTo = [&](float x) {
        miner.rigid->SetPosition({x, 0.f, 0.f});
        Frames(2);
    };
    auto carried = [&] { return miner.bag.Capacity(); };
    Frames(1);
    // The bag lists one currency index per unit, so this is one unit of currency 0 and one of
    // currency 3.
    miner.bag.Set({0, 3});
    moveTo(-0.5f);
    EXPECT_EQ(carried(), 2) << "the unload waits 0.1 s";
    Frames(6);
    EXPECT_EQ(carried(), 0);

    miner.bag.Set({3});
    moveTo(0.5f); // into the second zone, still in the first
    Frames(10);
    EXPECT_EQ(carried(), 1) << "no second unload on the same visit";

    moveTo(1.6f); // out of the first, still in the second
    Frames(10);
    EXPECT_EQ(carried(), 1);
    // Only with every zone left does the count reach 0, which ends the visit and lets the next
    // entry unload.
    moveTo(10.f);
    EXPECT_EQ(miner.Dumps(), 0);
    moveTo(0.f);
    Frames(8);
    EXPECT_EQ(carried(), 0) << "a new visit unloads again";
    Frames(90);
    // The inventory holds an amount per currency index: one unit of 0 from the first load, and two
    // of 3, one from each load.
    EXPECT_EQ(miner.inventory.ToArray(), (std::vector<int32_t>{1, 0, 0, 2}));
}

TEST_F(PlayerTest, ABagThatFillsInsideAZoneIsUnloadedThere) {
    Instantiate("ResourceDump", {0.f, 0.f, 0.f});
    Player& miner = Miner({0.f, 0.f, 0.f});
    // Long enough for the unload of the arrival itself, due after 0.1 s, to pass with an empty
    // bag; otherwise it could take the unit set below.
    Frames(8);
    ASSERT_GT(miner.Dumps(), 0);
    miner.bag.Set({0});
    Frames(10);
    EXPECT_EQ(miner.bag.Capacity(), 1) << "what is not a full bag waits for the next visit";
    // Three units fill the starting bag, whose capacity is 3.
    miner.bag.Set({0, 3, 3});
    ASSERT_TRUE(miner.bag.Full());
    Frames(8);
    EXPECT_EQ(miner.bag.Capacity(), 0) << "a full bag is unloaded without walking out and in";
    EXPECT_GT(miner.Dumps(), 0) << "still inside";
}

TEST_F(PlayerTest, SavedStateRoundTripsAndOtherRecordsAreIgnored) {
    Player& miner = Miner();
    Frames(1);
    miner.inventory.Set({5, 6, 7, 8});
    miner.bag.Set({2, 3});
    miner.SetPickaxeLevel(2);
    Player::BlocksDestroyed = 9;
    // GetData hands out a base record, so the cast also proves that the miner saves its own kind.
    auto data = std::dynamic_pointer_cast<PlayerData>(miner.GetData());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Inventory, (std::vector<int32_t>{5, 6, 7, 8}));
    EXPECT_EQ(data->Bag, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(data->PickaxeLevel, 2);
    EXPECT_EQ(data->BlocksDestroyed, 9);

    Player& other = Miner({5.f, 0.f, 0.f});
    std::vector<int32_t> skins;
    Player::onSkinChanged.Add(&skins, [&](int32_t s) { skins.push_back(s); });
    data->PickaxeLevel = 0; // below the catalogue: the first level, with a line
    data->BagLevel = 2;
    data->SelectedSkin = 3;
    other.Load(data);
    // Loading twice shows what adds up and what does not: the bag gains 2 and 3 again, its four
    // units fitting the level 2 capacity of 5, while the inventory is replaced and stays the same.
    other.Load(std::make_shared<PlayerData>(*data)); // the same skin again: no second notice
    // A missing record leaves everything loaded so far in place.
    other.Load(nullptr);
    EXPECT_EQ(other.PickaxeLevel(), 1);
    EXPECT_EQ(other.bag.MaxCapacity, 5);
    EXPECT_EQ(other.bag.ToArray(), (std::vector<int32_t>{2, 3, 2, 3})) << "saved units are appended";
    EXPECT_THAT(skins, ElementsAre(3));

    // Capturing starts only here, so the one error counted comes from the damaged record and not
    // from the level 0 loaded earlier.
    LogCapture log;
    auto damaged = std::make_shared<PlayerData>();
    // One amount instead of four: the inventory is refused as a whole, not filled in part.
    damaged->Inventory = {1};
    other.Load(damaged);
    EXPECT_EQ(other.inventory.ToArray(), (std::vector<int32_t>{5, 6, 7, 8})) << "kept, not lost";
    EXPECT_EQ(log.ErrorCount(), 1);

    other.LeavingLevel();
    EXPECT_FALSE(other.CanMove()) << "the record of the next level is written: the miner stands still";
}

TEST_F(PlayerTest, BonusesScaleSpeedAndPickupRadiusAndEndWithTheGameState) {
    SceneObject& gameObject = engine.CreateObject("Game");
    Game& game = gameObject.AddComponent<Game>();
    // State 1 must exist for the change made further down.
    game.gameStates.resize(2);
    Player& miner = Miner();
    Frames(1);
    float radius = miner.pickupColl->Radius();
    miner.ReceiveBonus(BonusType::Magnet, {5.f, 2.f});
    EXPECT_FLOAT_EQ(miner.pickupColl->Radius(), 2.f * radius);
    Frames(1);
    EXPECT_EQ(miner.CharacterOutline(), miner.magnetOutlineSetting);

    // The power-up outline replaces the magnet's, although the magnet was received first.
    miner.ReceiveBonus(BonusType::Speed, {5.f, 1.5f});
    miner.SpeedTracks = 1;
    miner.ReceiveBonus(BonusType::Dexterity, {5.f, 9.f});
    Frames(1);
    // The base speed of 5 is multiplied by the bonus's 1.5 and by another 1.5 for the speed track,
    // giving 11.25. The Dexterity factor of 9 leaves it alone.
    EXPECT_FLOAT_EQ(miner.speed, 5.f * 1.5f * 1.5f);
    EXPECT_EQ(miner.CharacterOutline(), miner.powerUpOutlineSetting);

    Game::ChangeGameState(1);
    // Checked without running a frame: the state change itself ends the bonuses and restores the
    // radius.
    EXPECT_FALSE(miner.MagnetBonus.Active());
    EXPECT_FALSE(miner.SpeedBonus.Active());
    EXPECT_FLOAT_EQ(miner.pickupColl->Radius(), radius);
    Game::ChangeGameState(0);
    // The track is not a bonus and outlives the state change, so it is cleared by hand before the
    // base speed is expected; the next frame then works out speed and outline anew.
    miner.SpeedTracks = 0;
    Frames(1);
    EXPECT_FLOAT_EQ(miner.speed, 5.f);
    EXPECT_EQ(miner.CharacterOutline(), miner.defaultOutlineSettings);
}

} // namespace
} // namespace Orvane
