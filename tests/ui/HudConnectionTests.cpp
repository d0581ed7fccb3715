/*
 * Checks that the HUD follows a real miner and cannon instead of values handed to it. The tests
 * change the miner's inventory, bag, levels or bonuses and read the matching piece of the HUD, or
 * the stack on his back, once it has had time to follow. The bonus test replaces the HUD after
 * adding the cannon, so that the cannon already stands when the new HUD looks for bonuses to show.
 */
#include "battle/Gun.h"
#include "economy/CurrencyConfig.h"
#include "platform/engine/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Templates.h"
#include "ui/BagDisplay.h"
#include "ui/BonusCounter.h"
#include "ui/HudWorld.h"
#include "ui/InventoryDisplay.h"

namespace Orvane {
namespace {

using namespace Platform;

// A level's HUD over its miner.
struct MinerHud : Testing::HudWorld {
    MinerHud() : HudWorld(true) {}
};

TEST_F(MinerHud, ThePanelCountsTheMinersInventoryAndItsResourcesLandThere) {
    InventoryDisplay& panel = *ui->inventoryDisplay;
    EXPECT_EQ(panel.Bound(), &miner->Inventory());
    EXPECT_FALSE(panel.mainWindow->Enabled()) << "nothing held: no panel";
    miner->Inventory().Add({Currency::Emeralds, 7});
    Seconds(0.4f); // past the punch
    const auto& row = panel.resourceDisplays[static_cast<size_t>(Currency::Emeralds)];
    EXPECT_TRUE(row.holder->ActiveSelf());
    EXPECT_EQ(row.text->text, "7");
    EXPECT_EQ(row.icon->sprite, "Icons/Emeralds");
    EXPECT_TRUE(panel.mainWindow->Enabled());
    // The only row held is listed first, at the panel's top.
    Rect rowRect = row.holder->GetComponent<RectTransform>()->ScreenRect();
    // Emeralds come after the coins in the row order; an empty coins row that kept its place would
    // push this gap well beyond 10.
    Rect panelRect = panel.GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(panelRect.YMax() - rowRect.YMax(), 10.f, 1.f);
    EXPECT_GT(rowRect.YMin(), panelRect.YMin());

    ASSERT_NE(ui->InventoryReceivePoint(), nullptr);
    EXPECT_EQ(miner->inventoryReceivePoint.Get(), &ui->InventoryReceivePoint()->Owner());
}

TEST_F(MinerHud, TheCounterFollowsTheBagEachFrameAndBlinksWhenFull) {
    int32_t capacity = miner->GetBagStat();
    // With room for a single unit, the first one would already fill the bag and the check for
    // white below could fail.
    ASSERT_GT(capacity, 1);
    miner->Bag().Add({Currency::Stone, 1});
    Frames();
    EXPECT_EQ(ui->bagCapacity->text, fmt::format("1 / {}", capacity));
    EXPECT_EQ(ui->bagCapacity->color, Color::White());
    miner->Bag().Add({Currency::Stone, capacity - 1});
    bool red = false, white = false;
    // 130 frames are a little over two seconds at sixty a second, long enough to meet both colours
    // of the blink.
    for (int i = 0; i < 130; ++i) {
        Frames();
        red = red || ui->bagCapacity->color == Color{1.f, 0.f, 0.f, 1.f};
        white = white || ui->bagCapacity->color == Color::White();
    }
    EXPECT_EQ(ui->bagCapacity->text, fmt::format("{0} / {0}", capacity));
    EXPECT_TRUE(red && white) << "full: it blinks";
}

TEST_F(MinerHud, TheMinersLevelsReachTheBadges) {
    miner->SetPickaxeLevel(2);
    EXPECT_EQ(ui->pickaxeLevel->text, "LVL.2") << "restored while loading: at once";
    Seconds(0.3f);
    miner->SetBagLevel(3);
    Seconds(0.25f);
    EXPECT_EQ(ui->bagLevel->text, "LVL.3");
    EXPECT_EQ(ui->pickaxeLevel->text, "LVL.2");
}

TEST_F(MinerHud, TheMinersAndTheCannonsBonusesShowTheirTimers) {
    ASSERT_EQ(ui->bonusCounters.size(), static_cast<size_t>(GameUI::BonusSlots));
    // The first three slots belong to the miner, the last two to the cannon; with no cannon those
    // stay without a handler.
    const BonusHandler* expected[] = {&miner->MagnetBonus, &miner->StrengthBonus, &miner->SpeedBonus, nullptr,
                                      nullptr};
    for (size_t i = 0; i < ui->bonusCounters.size(); ++i)
        EXPECT_EQ(ui->bonusCounters[i]->Handler(), expected[i]) << "slot " << i;
    BonusData data;
    data.time = 5.f;
    miner->ReceiveBonus(BonusType::Strength, data);
    Frames(2);
    BonusCounter& strength = *ui->bonusCounters[1];
    EXPECT_TRUE(strength.Owner().ActiveSelf());
    EXPECT_FALSE(ui->bonusCounters[0]->Owner().ActiveSelf());
    ASSERT_NE(strength.BonusDefinition(), nullptr);
    float duration = strength.BonusDefinition()->GetBonusData().Time();
    // The fill is the bonus's time over the duration in its definition, not over the 5 s handed
    // in: 4 of 8 would show half.
    EXPECT_NEAR(strength.counter->FillAmount(), miner->StrengthBonus.Time() / duration, 1e-4f);

    SCOPED_TRACE("a level with a cannon");
    // The old HUD has to go first, since a second one destroys itself while the first stands. The
    // cannon comes before the new HUD, and ui is then pointed at the new one because the old
    // object is gone.
    DestroyNow(ui->Owner());
    auto& cannon = *Instantiate("Cannon").GetComponent<Cannon::Gun>();
    ui = Instantiate("HUD").GetComponent<GameUI>();
    Frames();
    EXPECT_EQ(ui->bonusCounters[3]->Handler(), &cannon.DexterityBonus);
    EXPECT_EQ(ui->bonusCounters[4]->Handler(), &cannon.ShieldBonus);
    cannon.ReceiveBonus(BonusType::Shield, data);
    Frames(2);
    EXPECT_TRUE(ui->bonusCounters[4]->Owner().ActiveSelf());
}

TEST_F(MinerHud, TheStackOnTheMinersBackShowsAFewUnitsInTheirLooksAndCountsTheRest) {
    auto& display = *Instantiate("BagDisplay").GetComponent<BagDisplay>();
    Frames();
    EXPECT_EQ(display.ShownCount(), 0);
    ASSERT_TRUE(display.countHolder && display.countText);
    EXPECT_FALSE(display.countHolder->ActiveSelf());
    // Raised so that 2 coins and 23 stone, 25 units, fit with room to spare.
    miner->Bag().MaxCapacity = 30;
    miner->Bag().Add({Currency::Coins, 2});
    miner->Bag().Add({Currency::Stone, 23});
    Frames();
    ASSERT_LT(display.shownLimit, BagDisplay::MaxCount);
    EXPECT_EQ(display.ShownCount(), display.shownLimit) << "never a tower through walls";
    EXPECT_TRUE(display.countHolder->ActiveSelf());
    // The label gives the whole bag, 2 + 23 = 25, and not just the units left undrawn.
    EXPECT_EQ(display.countText->text, "\u00d725");
    auto config = CurrencyConfig::Instance();
    ASSERT_TRUE(config);
    // Units are stacked in the order they went in: 0 and 1 are the coins, 2 is the first stone.
    auto meshOf = [&](int i) { return display.Unit(i)->GetComponentInChildren<MeshRenderer>()->mesh; };
    EXPECT_EQ(meshOf(0), config->GetCurrencyDefinition(Currency::Coins).mesh);
    EXPECT_EQ(meshOf(2), config->GetCurrencyDefinition(Currency::Stone).mesh);
    // Stacked upwards from the miner's back, the count over the top.
    const int top = display.shownLimit - 1;
    EXPECT_GT(display.Unit(top)->GetTransform().Position().y,
              display.Unit(0)->GetTransform().Position().y + 1.f);
    EXPECT_GT(display.countHolder->GetTransform().Position().y,
              display.Unit(top)->GetTransform().Position().y);
    miner->Bag().Empty();
    Frames();
    EXPECT_EQ(display.ShownCount(), 0);
    EXPECT_FALSE(display.countHolder->ActiveSelf());
}

} // namespace
} // namespace Orvane
