#include "TestWorld.h"
#include "bonuses/BonusFactory.h"
#include "core/Developer.h"
#include "core/Game.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneReferences.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Orvane {
namespace {

using namespace Platform;

// A playable that does no more than keep its own flag and its object's active state in step, so a
// test can read the effect of a switch from the object.
struct FakePlayable : Component, IPlayable {
    bool active = true;
    std::vector<BonusType> bonuses;
    bool Active() const override { return active; }
    // The interface asks for a transform and the component already has one, so the call is passed
    // on to the base class by name; without the qualifier it would call itself.
    Transform& GetTransform() const override { return Component::GetTransform(); }
    void SetActive(bool value) override {
        active = value;
        Owner().SetActive(value);
    }
    void ReceiveBonus(BonusType type, BonusData) override { bonuses.push_back(type); }
};

// Lies in the world like a bonus pickup: listed while enabled.
struct LyingBonus : Component {
    void OnEnable() override { BonusFactory::Bonuses.push_back(&GetTransform()); }
    // Taking the entry out again keeps the shared list from holding a pointer to a transform that
    // is about to go away.
    void OnDisable() override { std::erase(BonusFactory::Bonuses, &GetTransform()); }
};

struct Changes {
    std::vector<int> indices;
    // Keeps the indices in order of arrival, so both the number of notifications and their
    // sequence can be checked.
    void OnChanged(Game&, int index, Game::GameState&) { indices.push_back(index); }
};

class GameTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        // Done through the playable and not the object, so that its flag and the object are both
        // off, as they would be for the state not in play.
        cannon.SetActive(false);
        // The game must be off while its table is filled: enabling it is what resolves each
        // playable object into its interface, and that has to find both entries ready.
        gameObject.SetActive(false);
        game.gameStates.resize(2);
        game.gameStates[0].playable = &minerObject;
        game.gameStates[0].joyVisible = true;
        game.gameStates[1].playable = &cannonObject;
        game.gameStates[1].cameraRig.fov = 40.f;
        gameObject.SetActive(true);
        // The event is static and outlives the fixture, so TearDown() has to remove the listener
        // before changes is destroyed.
        Game::onGameStateChanged.Add(&changes, &Changes::OnChanged);
    }
    void TearDown() override { Game::onGameStateChanged.Remove(&changes, &Changes::OnChanged); }

    SceneObject& Bonus(const char* name) {
        SceneObject& o = engine.CreateObject(name);
        o.AddComponent<LyingBonus>();
        return o;
    }

    Changes changes;
    // The order of these members matters: each component is added to the object declared before
    // it.
    SceneObject& minerObject = engine.CreateObject("Miner");
    FakePlayable& miner = minerObject.AddComponent<FakePlayable>();
    SceneObject& cannonObject = engine.CreateObject("Cannon");
    FakePlayable& cannon = cannonObject.AddComponent<FakePlayable>();
    SceneObject& gameObject = engine.CreateObject("Game");
    Game& game = gameObject.AddComponent<Game>();
};

TEST_F(GameTest, EnablingResolvesPlayablesAndPublishesTheInstance) {
    ASSERT_NE(Game::Instance(), nullptr);
    EXPECT_EQ(Game::CurrentGameStateIndex(), 0);
    EXPECT_TRUE(Game::CurrentGameState().JoyVisible());
    EXPECT_EQ(Game::Instance()->gameStates[1].Playable(), &cannon);
    EXPECT_TRUE(minerObject.ActiveSelf()) << "no activation is applied at start";
    EXPECT_FALSE(cannonObject.ActiveSelf());
    // Disabling the game withdraws the published instance, so code that runs after that gets null.
    Game::Instance()->Owner().SetActive(false);
    EXPECT_EQ(Game::Instance(), nullptr);
}

TEST_F(GameTest, SwitchingActivatesInTableOrderClearsBonusesAndNotifies) {
    // A Ref tests false once its object is destroyed, which lets the test ask about the bonus
    // after it is gone. The removal is checked one frame after the switch.
    Ref<SceneObject> bonus(Bonus("bonus"));
    Game::ChangeGameState(1);
    EXPECT_FALSE(minerObject.ActiveSelf());
    EXPECT_TRUE(cannonObject.ActiveSelf());
    EXPECT_THAT(changes.indices, testing::ElementsAre(1));
    EXPECT_FLOAT_EQ(Game::CurrentGameState().CameraRig().FoV(), 40.f);
    Frames(1);
    EXPECT_FALSE(bonus) << "bonus pickups lying in the mine are removed";

    Game::ChangeGameState(0);
    EXPECT_TRUE(minerObject.ActiveSelf());
    EXPECT_FALSE(cannonObject.ActiveSelf());
    EXPECT_THAT(changes.indices, testing::ElementsAre(1, 0));
}

TEST_F(GameTest, RequestingTheCurrentStateDoesNothing) {
    // The bonus serves as a witness: a change to the state already in play would have removed it.
    Ref<SceneObject> bonus(Bonus("bonus"));
    Game::ChangeGameState(0);
    Frames(1);
    EXPECT_TRUE(bonus);
    EXPECT_TRUE(changes.indices.empty());
}

TEST_F(GameTest, AnIndexOutsideTheTableIsRefused) {
    LogCapture log;
    // With two states, 2 is the first index past the end and -1 the last one before the start.
    // Each refusal logs its own error, hence the count of 2.
    Game::ChangeGameState(2);
    Game::ChangeGameState(-1);
    EXPECT_EQ(Game::CurrentGameStateIndex(), 0);
    EXPECT_TRUE(changes.indices.empty());
    EXPECT_EQ(log.Count("Index is out of the range!"), 2);
}

TEST_F(GameTest, DigitKeysSwitchStatesOnlyForADeveloper) {
    for (bool developer : {false, true}) {
        SCOPED_TRACE(developer ? "developer" : "player");
        Developer::Enabled = developer;
        changes.indices.clear();
        // Key 2 leads to index 1 and key 1 back to index 0. Both runs end in state 0, so it is the
        // recorded list that tells them apart: {1, 0} for a developer and nothing for a player.
        for (Key key : {Key::Alpha2, Key::Alpha1}) {
            engine.GetInput().InjectKey(key, true);
            Frames(1);
            engine.GetInput().InjectKey(key, false);
            Frames(1);
        }
        EXPECT_EQ(Game::CurrentGameStateIndex(), 0);
        EXPECT_EQ(changes.indices, (developer ? std::vector<int>{1, 0} : std::vector<int>()));
    }
}

using GameSetUp = Testing::WorldTest;

TEST_F(GameSetUp, APlayableWithoutTheInterfaceIsReportedOnce) {
    SceneObject& plain = engine.CreateObject("Plain");
    SceneObject& gameObject = engine.CreateObject("Game");
    gameObject.SetActive(false);
    auto& game = gameObject.AddComponent<Game>();
    {
        // The JSON names its playable by text, and this list is what the name Plain is looked up
        // in, so it has to be alive while from_json() runs. The inner block ends it right after.
        SceneReferences refs({&plain, &gameObject});
        from_json(Json::parse(R"({"gameStates": [{"playable": "Plain", "joyVisible": true,
                                                  "cameraRig": {"offset": [0, 8, -6], "fov": 50}}]})"),
                  game);
    }
    LogCapture log;
    // The log capture starts just before this line because the missing interface is noticed when
    // the game is enabled, not when the JSON is read.
    gameObject.SetActive(true);
    EXPECT_EQ(log.Count("The playable object do not implements IPlayable interface!"), 1);
    EXPECT_EQ(game.gameStates[0].Playable(), nullptr);
    EXPECT_EQ(game.gameStates[0].CameraRig().Offset(), glm::vec3(0, 8, -6));
    EXPECT_FLOAT_EQ(game.gameStates[0].CameraRig().FoV(), 50.f);
    Game::ChangeGameState(1 - 1 + 0); // the current index: ignored
    // The total is still 1 after the playable was asked for and the state requested, so neither of
    // them reports the problem again.
    EXPECT_EQ(log.ErrorCount(), 1);
}

} // namespace
} // namespace Orvane
