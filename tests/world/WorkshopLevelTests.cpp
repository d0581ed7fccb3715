#include "TestWorld.h"
#include "app/GameRegistry.h"
#include "core/ConvertionRequest.h"
#include "core/DealRequest.h"
#include "economy/Bag.h"
#include "persistence/SaveLoad.h"
#include "platform/desktop/Window.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "player/Player.h"
#include "ui/ConvertionDisplay.h"
#include "ui/GameUI.h"
#include "ui/Popup.h"
#include "ui/StoreDisplay.h"
#include "world/Block.h"

#include <cstdlib>
#include <functional>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Orvane {
namespace {

using namespace Platform;

// Level 1 played from a fresh save with the on-screen stick only, steered as a player steers: at
// the place it wants to go, until it is there.
class WorkshopLevel : public Testing::WorldTest {
protected:
    static constexpr glm::vec2 Dump{0.f, 11.88f};

    Player& Miner() const { return *Player::Instance(); }
    glm::vec2 At() const {
        glm::vec3 p = Miner().GetTransform().Position();
        return {p.x, p.z};
    }
    void Stick(glm::vec2 value) { engine.GetInput().InjectStick(value); }
    bool Until(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // Straight to each point in turn; false when a point is not reached in time.
    bool WalkTo(std::vector<glm::vec2> route) {
        for (glm::vec2 target : route) {
            bool there = Until(
                [&] {
                    glm::vec2 d = target - At();
                    if (glm::length(d) < 0.2f) return true;
                    Stick(glm::normalize(d));
                    return false;
                },
                10.f);
            if (!there) return false;
        }
        Stick({0.f, 0.f});
        return true;
    }
    // Leans on whatever is that way for a while (mining it when it can be mined), then stands.
    void Lean(glm::vec2 direction, float seconds) {
        Stick(direction);
        Frames(static_cast<int>(seconds * 60.f));
        Stick({0.f, 0.f});
    }
    int32_t Held(Currency c) const { return Miner().Inventory().GetCurrency(c); }
    Block& BlockNamed(const char* name) const { return *Find(name)->GetComponent<Block>(); }
    int nextLane = 0;
    std::shared_ptr<PopupRequest> Offer() const {
        Popup* p = GameUI::Instance()->popups[1].Get();
        return p && p->Visible() ? p->CurrentRequest() : nullptr;
    }
    // Into a wall of the dump hall and back onto the dump, a new row each trip, until the stone
    // for a batch is banked. The rows avoid the hard blocks a new pickaxe cannot break.
    void MineAndBank(int32_t stone = 5) {
        struct Lane {
            float z, direction;
        };
        static constexpr Lane lanes[] = {{11.88f, -1.f}, {10.56f, -1.f}, {14.52f, -1.f},
                                         {10.56f, 1.f},  {13.2f, 1.f},   {14.52f, 1.f}};
        for (int trip = 0; trip < 12 && Held(Currency::Stone) < stone; ++trip) {
            const Lane lane = lanes[nextLane++ % 6];
            ASSERT_TRUE(WalkTo({{At().x, 1.32f},
                                {0.f, 1.32f},
                                {0.f, 5.f},
                                {0.f, 10.f},
                                {0.f, lane.z},
                                {2.6f * lane.direction, lane.z}}));
            Lean({lane.direction, 0.f}, 5.f);
            ASSERT_TRUE(WalkTo({{At().x, lane.z}, {0.f, lane.z}, Dump}));
            EXPECT_TRUE(Until([&] { return Miner().Bag().Capacity() == 0; }, 4.f)) << "the bag is banked";
            Seconds(1.f); // the units on their way to the panel
        }
    }
    // To the stone workshop, and pay in everything it offers.
    void PayIn() {
        ASSERT_TRUE(WalkTo({{At().x, 5.f}, {0.f, 5.f}, {0.f, 1.32f}, {-10.56f, 1.32f}, {-10.56f, 3.6f}}));
        const int32_t stone = Held(Currency::Stone);
        ASSERT_GE(stone, 5);
        Lean({0.f, 1.f}, 0.3f);
        ASSERT_TRUE(Until([&] { return Offer() != nullptr; }, 2.f)) << "acting on the workshop offers";
        ASSERT_TRUE(dynamic_cast<ConvertionRequest*>(Offer().get()));
        EXPECT_EQ(Offer()->InAmount[0], stone / 5 * 5) << "every whole batch held is offered";
        ASSERT_TRUE(Selectable::ClickNamed("Popup1"));
        EXPECT_TRUE(Until([&] { return Held(Currency::Stone) == stone % 5; }, 0.5f));
    }
    // From the coin chest into the bag, and onto the dump.
    void CollectAndBank() {
        Block& chest = BlockNamed("Coin Chest");
        ASSERT_TRUE(WalkTo({{-10.56f, 2.6f}, {-9.24f, 2.6f}, {-9.24f, 3.6f}}));
        Lean({0.f, 1.f}, 0.3f);
        EXPECT_TRUE(Until([&] { return chest.exchange.Store == 0; }, 2.f)) << "acting empties the chest";
        for (int load = 0; load < 6; ++load) {
            // The coins lie in front of the chest; whatever the bag cannot take waits for the next load.
            Until([&] { return Miner().Bag().Full(); }, 1.5f);
            if (Miner().Bag().Capacity() == 0) break;
            ASSERT_TRUE(WalkTo({{-9.24f, 1.32f}, {0.f, 1.32f}, {0.f, 5.f}, Dump}));
            Until([&] { return Miner().Bag().Capacity() == 0; }, 4.f);
            ASSERT_TRUE(WalkTo({{0.f, 5.f}, {0.f, 1.32f}, {-9.24f, 1.32f}, {-9.24f, 3.3f}}));
        }
    }
};

TEST_F(WorkshopLevel, ANewPlayerPaysStoneInCollectsCoinsOpensTheDoorAndARestartKeepsItAll) {
    LoadLevel(1);
    Frames(40);
    Block& workshop = BlockNamed("Stone Workshop");
    Block& chest = BlockNamed("Coin Chest");

    // The first conversion is affordable within two minutes of mining.
    const float start = Time::TimeSinceLevelLoad();
    ASSERT_NO_FATAL_FAILURE(MineAndBank());
    EXPECT_GE(Held(Currency::Stone), 5);
    EXPECT_LT(Time::TimeSinceLevelLoad() - start, 120.f);

    while (Held(Currency::Coins) < 15) {
        ASSERT_NO_FATAL_FAILURE(MineAndBank());
        ASSERT_NO_FATAL_FAILURE(PayIn());
        EXPECT_TRUE(Until([&] { return workshop.exchange.CurrentValue[0] >= 5; }, 2.f))
            << "the stone flies into the workshop";
        EXPECT_TRUE(Until([&] { return chest.exchange.Store > 0; }, 8.f)) << "converted into the chest";
        ASSERT_NO_FATAL_FAILURE(CollectAndBank());
        ASSERT_LT(Time::TimeSinceLevelLoad() - start, 900.f);
    }

    // Through the tunnel to the west hall, to the trading post by the door.
    Block& door = BlockNamed("West Door");
    ASSERT_TRUE(WalkTo({{0.f, 1.32f}, {-11.9f, 1.32f}, {-11.9f, 2.64f}, {-17.2f, 2.64f}, {-21.1f, 4.9f}}));
    Lean({-1.f, 0.f}, 0.3f);
    ASSERT_TRUE(Until([&] { return Offer() != nullptr; }, 2.f));
    ASSERT_TRUE(dynamic_cast<DealRequest*>(Offer().get()));
    const int32_t coins = Held(Currency::Coins);
    ASSERT_TRUE(Selectable::ClickNamed("Popup1"));
    EXPECT_TRUE(Until([&] { return door.Dead(); }, 1.f));
    EXPECT_EQ(Held(Currency::Coins), coins - 15);
    EXPECT_TRUE(Find("Passage Lamp 1"));
    ASSERT_TRUE(WalkTo({{-21.1f, 2.64f}, {-23.76f, 2.64f}})) << "the side passage is open";

    // Once more to the workshop, leaving a conversion running and coins in the chest at the quit.
    ASSERT_TRUE(WalkTo({{-21.1f, 2.64f}, {-11.9f, 2.64f}, {-11.9f, 1.32f}}));
    ASSERT_NO_FATAL_FAILURE(MineAndBank());
    ASSERT_NO_FATAL_FAILURE(PayIn());
    Until([&] { return chest.exchange.Store > 0; }, 8.f);
    ASSERT_NO_FATAL_FAILURE(MineAndBank());
    ASSERT_NO_FATAL_FAILURE(PayIn());
    Seconds(2.f);
    ASSERT_GT(workshop.exchange.ConvertionTime, 0.5f);
    const float timer = workshop.exchange.ConvertionTime;
    const std::vector<int32_t> paid = workshop.exchange.CurrentValue;
    const int32_t stored = chest.exchange.Store;
    const std::vector<int32_t> held = Miner().Inventory().ToArray();
    ASSERT_GT(stored, 0);

    engine.DispatchQuit();
    ResetClassState();
    RegisterGame();
    SaveLoad::Init();
    LoadLevel(1);
    Frames(2);
    Block& workshopAgain = BlockNamed("Stone Workshop");
    EXPECT_NEAR(workshopAgain.exchange.ConvertionTime, timer, 0.05f);
    EXPECT_EQ(workshopAgain.exchange.CurrentValue, paid);
    EXPECT_EQ(BlockNamed("Coin Chest").exchange.Store, stored);
    EXPECT_EQ(Miner().Inventory().ToArray(), held);
    EXPECT_FALSE(Find("West Door")) << "the door stays open";
    EXPECT_TRUE(Find("Passage Lamp 1")) << "and the passage lit";
    EXPECT_TRUE(Find("Vault Door")) << "the vault waits for the second deal";
    EXPECT_EQ(BlockNamed("Door Deal").exchange.InCurrency()[0].Count(), 40) << "the raised price is kept";
}

// The workshop's offer, the flight of the paid stone, its timer and the chest's count, drawn by
// the software renderer as the player sees them. ORVANE_WORKSHOP_SHOTS names a folder to keep the
// pictures in.
TEST_F(WorkshopLevel, TheOfferTheFlightTheTimerAndTheChestAreOnScreen) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::unique_ptr<Window> window;
    try {
        window = std::make_unique<Window>(Window::Options{1280, 720, false, "test"});
    } catch (const std::exception& e) {
        GTEST_SKIP() << "No display can be made here, not even offscreen: " << e.what();
    }
    Renderer renderer(engine, *window);
    renderer.KeepFrames(true);
    const char* keep = std::getenv("ORVANE_WORKSHOP_SHOTS");
    auto shot = [&](const char* name) {
        if (keep) renderer.SaveScreenshot(std::string(keep) + "/" + name + ".png");
    };
    auto onScreen = [](const RectTransform& rect) {
        Rect r = rect.ScreenRect();
        return r.XMin() >= 0.f && r.YMin() >= 0.f && r.XMax() <= 1280.f && r.YMax() <= 720.f;
    };
    LoadLevel(1);
    Frames(40);
    // As banked after a few trips to the dump.
    Miner().Inventory().Add({Currency::Stone, 12});
    Block& chest = BlockNamed("Coin Chest");
    chest.exchange.Store = 24;
    chest.UpdateStoreDisplay();
    ASSERT_TRUE(WalkTo({{0.f, 1.32f}, {-10.56f, 1.32f}, {-10.56f, 3.6f}}));
    Lean({0.f, 1.f}, 0.3f);
    ASSERT_TRUE(Until([&] { return Offer() != nullptr; }, 2.f));
    Frames(20);
    shot("offer");
    Popup& popup = *GameUI::Instance()->popups[1];
    EXPECT_TRUE(onScreen(*popup.GetComponent<RectTransform>())) << "the offer floats over the workshop";

    ASSERT_TRUE(Selectable::ClickNamed("Popup1"));
    Frames(12);
    shot("flight");
    Seconds(1.5f);
    shot("timer");
    auto* display = BlockNamed("Stone Workshop").Owner().GetComponentInChildren<ConvertionDisplay>();
    ASSERT_TRUE(display);
    EXPECT_EQ(display->quantity->text, "x6");
    EXPECT_TRUE(display->Owner().ActiveInHierarchy()) << "the timer shows while converting";
    Seconds(6.f);
    shot("chest");
    EXPECT_EQ(chest.exchange.Store, 30);
    auto* store = chest.Owner().GetComponentInChildren<StoreDisplay>();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->amount->text, "30/30");

    Miner().Inventory().Add({Currency::Coins, 20});
    Block& door = BlockNamed("West Door");
    ASSERT_TRUE(
        WalkTo({{-10.56f, 1.32f}, {-11.9f, 1.32f}, {-11.9f, 2.64f}, {-17.2f, 2.64f}, {-21.1f, 4.9f}}));
    Lean({-1.f, 0.f}, 0.3f);
    ASSERT_TRUE(Until([&] { return Offer() != nullptr; }, 2.f));
    Frames(20);
    shot("deal");
    EXPECT_TRUE(onScreen(*popup.GetComponent<RectTransform>())) << "the deal floats over its post";
    ASSERT_TRUE(Selectable::ClickNamed("Popup1"));
    Seconds(1.f);
    shot("open");
    EXPECT_TRUE(door.Dead());
}

} // namespace
} // namespace Orvane
