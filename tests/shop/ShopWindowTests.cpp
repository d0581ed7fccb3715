/*
 * Runs the shop windows as a player would: the HUD opens a window, its cards show caption, change
 * and price, and a click buys or selects. A purchase is followed through to its results, such as
 * the balance, the level or ownership, the event, the sound and the burst of flakes. Levels of
 * pickaxe and bag count from 1 and catalogue entries from 0, so the entry at the index of the
 * current level is the next one on offer. Many prices are read from the packaged catalogue, and
 * balances are set relative to them.
 */
#include "shop/ShopWorld.h"

#include "battle/Gun.h"
#include "economy/ShopManager.h"
#include "persistence/Preferences.h"
#include "persistence/SaveLoad.h"
#include "platform/base/Motion.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shop/BagShopWindow.h"
#include "shop/GunShopWindow.h"
#include "shop/PlayerShopWindow.h"
#include "shop/ShopButton.h"
#include "shop/ShopCannon.h"
#include "shop/SkinShopWindow.h"
#include "ui/HudBurst.h"

#include <algorithm>
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace Orvane {
namespace {

using namespace Platform;

class ShopWindowTest : public Testing::ShopWorld {
protected:
    // An unset reference reads as a question mark, so a missing label fails the comparison and
    // does not crash the test.
    static std::string TextOf(const Ref<Platform::Text>& text) { return text ? text->text : "?"; }
    // False both for a card without a buy control and for one whose control is switched off.
    static bool BuyShown(const ShopButton& card) {
        return card.buyButton && card.buyButton->Owner().ActiveSelf();
    }
    // The level of the tutorial, with its own miner and HUD.
    void EnterFirstLevel() {
        LoadLevel(Json::parse(R"({"objects": [{"template": "Player", "name": "Miner"},
                                              {"template": "HUD", "name": "HUD"}]})"),
                  ShopWindow::TutorialLevel);
        Frames(1);
        // The loaded level has its own HUD and miner, so both pointers must be fetched again; the
        // ones held before belong to the level that was left.
        ui = GameUI::Instance();
        miner = Player::Instance();
        ASSERT_EQ(engine.Scenes().ActiveSceneIndex(), ShopWindow::TutorialLevel);
    }
    // A frame passes after the press and another after the release, so that pressing the same key
    // twice in a row counts as two presses.
    void Key(Platform::Key key) {
        engine.GetInput().InjectKey(key, true);
        Frames(1);
        engine.GetInput().InjectKey(key, false);
        Frames(1);
    }
};

TEST_F(ShopWindowTest, BuyingABagLevelPaysOnceRaisesTheLevelByOneAndOffersTheNext) {
    auto shop = ShopManager::Instance();
    const int32_t price = shop->GetBagItem(1).Price().at(0).Count();
    // The miner starts with no coins. Three more than the price are handed out, so the final
    // balance of 3 proves that the price was taken exactly once.
    miner->Inventory().Add({Currency::Coins, price + 3});
    ui->LevelUpBag();
    BagShopWindow& window = *ui->bagShopWindow;
    ASSERT_TRUE(ShopWindow::Opened());
    EXPECT_FALSE(miner->CanMove());
    ShopButton& card = *window.bagButton;
    EXPECT_EQ(TextOf(card.caption), shop->GetBagItem(1).DisplayName());
    EXPECT_EQ(TextOf(card.changeText), "CAPACITY 3 \u2192 5");
    EXPECT_EQ(TextOf(card.currencyEntry.amount), std::to_string(price));
    ASSERT_TRUE(card.buyButton->IsInteractable());

    // Clears the sounds made by opening the window, so that Playing reports what the purchase
    // itself plays.
    Silence();
    card.buyButton->Click();
    EXPECT_EQ(miner->BagLevel(), 2);
    EXPECT_EQ(miner->Bag().MaxCapacity, 5);
    // The purchase is heard, and bursts from the card over the window.
    EXPECT_EQ(Playing(), "upgrade");
    HudBurst& burst = *ui->purchaseBurst;
    ASSERT_TRUE(burst.Playing());
    EXPECT_EQ(burst.Thrown(), static_cast<int>(burst.flakes.size()));
    // No frame has passed since the click, so the flakes must still sit at the centre of the card.
    // Ten frames later the first one has to be more than 20 units away.
    const glm::vec2 centre = card.GetComponent<RectTransform>()->ScreenRect().Center();
    EXPECT_EQ(glm::vec2(burst.flakes[0]->GetTransform().Position()), centre);
    Frames(10);
    EXPECT_GT(glm::distance(glm::vec2(burst.flakes[0]->GetTransform().Position()), centre), 20.f);
    // The whole duration is waited for on top of the ten frames already gone, so the burst is
    // certainly over and its flakes are switched off.
    Seconds(HudBurst::Time);
    EXPECT_FALSE(burst.Playing());
    EXPECT_FALSE(burst.flakes[0]->Owner().ActiveSelf());
    EXPECT_EQ(miner->Inventory().GetCurrency(Currency::Coins), 3);
    ASSERT_EQ(EventNames(), std::vector<std::string>{"BackpackPurchase"});
    const AnalyticsParameters& keys = analytics->events[0].second;
    ASSERT_EQ(keys.size(), 5u);
    // The event reports the level reached, 2, and not the one held before.
    EXPECT_EQ(keys[0], (AnalyticsParameter{"Blvl", 2}));
    EXPECT_EQ(keys[1].key, "BC");
    EXPECT_EQ(keys[4].key, "Clvl");
    // The window stays open with the following level, which is out of reach.
    EXPECT_TRUE(ShopWindow::Opened());
    // The same card is refreshed in place for the entry at index 2. The 3 coins left do not cover
    // it, so its price is marked as short and its control is disabled.
    EXPECT_EQ(TextOf(card.caption), shop->GetBagItem(2).DisplayName());
    EXPECT_NE(TextOf(card.currencyEntry.amount).find(ShortPriceOpen), std::string::npos);
    EXPECT_FALSE(card.buyButton->IsInteractable());
}

TEST_F(ShopWindowTest, OneCoinShortShowsTheRedPriceAndBuysNothing) {
    auto shop = ShopManager::Instance();
    const int32_t price = shop->GetPickaxeItem(1).Price().at(0).Count();
    miner->Inventory().Add({Currency::Coins, price - 1});
    ui->LevelUpPickaxe();
    ShopButton& card = *ui->playerShopWindow->pickaxeButton;
    // A price that cannot be met keeps its figure but is wrapped in the two short price markers.
    EXPECT_EQ(TextOf(card.currencyEntry.amount),
              std::string(ShortPriceOpen) + std::to_string(price) + std::string(ShortPriceClose));
    EXPECT_FALSE(card.CanBuy());
    EXPECT_FALSE(card.buyButton->IsInteractable());
    // BuyClick is called directly, going past the disabled control, and the icon is clicked as
    // well. The purchase has to check the balance itself and not rely on the control being
    // disabled.
    card.BuyClick();
    card.iconButton->Click();
    EXPECT_FALSE(ui->purchaseBurst->Playing()) << "nothing bought, nothing bursts";
    EXPECT_EQ(miner->PickaxeLevel(), 1);
    EXPECT_EQ(miner->Inventory().GetCurrency(Currency::Coins), price - 1);
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(ShopWindowTest, EveryPriceEntryIsShownAndMustBeAffordable) {
    // The third pickaxe costs coins and stone; holding the coins but not the stone buys nothing.
    auto shop = ShopManager::Instance();
    miner->SetPickaxeLevel(2);
    const auto& price = shop->GetPickaxeItem(2).Price();
    ASSERT_EQ(price.size(), 2u);
    ASSERT_EQ(price[1].Currency(), Currency::Stone);
    miner->Inventory().Add({Currency::Coins, price[0].Count()});
    // The coins match exactly and the stone is one short, so the second entry alone decides the
    // outcome.
    miner->Inventory().Add({Currency::Stone, price[1].Count() - 1});
    ui->LevelUpPickaxe();
    ShopButton& card = *ui->playerShopWindow->pickaxeButton;
    EXPECT_EQ(TextOf(card.currencyEntry.amount), std::to_string(price[0].Count()));
    EXPECT_EQ(TextOf(card.extraEntry.amount),
              std::string(ShortPriceOpen) + std::to_string(price[1].Count()) + std::string(ShortPriceClose));
    EXPECT_TRUE(card.extraEntry.holder->ActiveSelf());
    EXPECT_FALSE(card.CanBuy());
    card.BuyClick();
    EXPECT_EQ(miner->PickaxeLevel(), 2);
    // Neither currency may change: a purchase must not take the coins first and then fail on the
    // stone.
    EXPECT_EQ(miner->Inventory().GetCurrency(Currency::Coins), price[0].Count());
    EXPECT_EQ(miner->Inventory().GetCurrency(Currency::Stone), price[1].Count() - 1);
}

// A price in two currencies reads as two figures, each after its own icon: however long the figures
// (four digits, struck through when short) and however large the text, nothing of one entry runs
// into the other, each figure has the room it reads in, and the whole price stays on its control.
TEST_F(ShopWindowTest, ATwoCurrencyPriceLaysEachFigureAfterItsIconApartFromTheOther) {
    auto shop = ShopManager::Instance();
    struct Case {
        int level; // the pickaxe held; the card offers the next
        bool shortOfCoins;
    };
    // The last entry's index is also the level of a miner who is one short of the maximum. With
    // five pickaxes it would be 4, and the card would offer the fifth.
    const int last = shop->MaxPickaxeLevel() - 1;
    // Every text size is combined with every case, because a long figure in large text is where
    // the layout is tightest.
    for (int textSize : Preferences::TextSizes)
        for (Case c : {Case{2, false}, Case{last, false}, Case{last, true}}) {
            SCOPED_TRACE(
                fmt::format("pickaxe {} at {}%{}", c.level + 1, textSize, c.shortOfCoins ? " short" : ""));
            Preferences::SetTextSize(textSize);
            miner->SetPickaxeLevel(c.level);
            const auto& price = shop->GetPickaxeItem(c.level).Price();
            ASSERT_EQ(price.size(), 2u);
            // Just the first currency is handed out, so the flag decides whether its figure is
            // shown as payable or as short.
            miner->Inventory().Add({price[0].Currency(), c.shortOfCoins ? 0 : price[0].Count()});
            ui->LevelUpPickaxe();
            Frames(1);
            ShopButton& card = *ui->playerShopWindow->pickaxeButton;
            ASSERT_TRUE(card.extraEntry.holder->ActiveSelf());
            // The parameter type is deduced, so the word template is needed for the compiler to
            // read GetComponent as a template call.
            auto rect = [](const auto& ref) {
                return ref->template GetComponent<RectTransform>()->ScreenRect();
            };
            const Rect control = rect(card.buyButton);
            std::vector<Rect> parts;
            for (const CurrencyEntry* entry : {&card.currencyEntry, &card.extraEntry}) {
                const Rect icon = rect(entry->icon), figure = rect(entry->amount);
                // Half a unit of slack absorbs rounding in the layout.
                EXPECT_LE(icon.XMax(), figure.XMin() + 0.5f) << "the figure after its icon";
                const Platform::Text& text = *entry->amount;
                // The rectangle is in screen units, so the width needed is worked out for the
                // screen too: font size times the object's scale times the text scale set by the
                // preference.
                const float scale = entry->amount->GetTransform().LossyScale().x;
                EXPECT_GE(
                    figure.width + 0.5f,
                    Platform::Text::Width(text.PlainText(), text.fontSize * scale * Platform::Text::Scale()))
                    << "\"" << text.PlainText() << "\" has the room it reads in";
                parts.push_back(icon);
                parts.push_back(figure);
            }
            for (size_t i = 0; i < parts.size(); ++i) {
                EXPECT_TRUE(parts[i].XMin() >= control.XMin() && parts[i].XMax() <= control.XMax() &&
                            parts[i].YMin() >= control.YMin() && parts[i].YMax() <= control.YMax())
                    << "part " << i << " leaves the control";
                // Parts 0 and 1 are the icon and figure of the first entry, 2 and 3 those of the
                // second. For i of 0 or 1 the inner loop starts at 2, and for 2 or 3 it starts at
                // 4 and does nothing, so parts are compared across entries and not within one.
                for (size_t j = std::max<size_t>(i + 1, 2 * (i / 2 + 1)); j < parts.size(); ++j) {
                    const Rect &a = parts[i], &b = parts[j];
                    // Two parts collide just when they overlap by more than half a unit on both
                    // axes, so entries may stand side by side or one above the other.
                    EXPECT_FALSE(a.XMin() < b.XMax() - 0.5f && b.XMin() < a.XMax() - 0.5f &&
                                 a.YMin() < b.YMax() - 0.5f && b.YMin() < a.YMax() - 0.5f)
                        << "part " << i << " of the first entry runs into part " << j << " of the second";
                }
            }
            ui->playerShopWindow->Close();
            // Takes away whatever is left of the first currency, so that the next case starts from
            // zero. Otherwise the case that should be short could still afford its price.
            miner->Inventory().Subtract(
                {price[0].Currency(), miner->Inventory().GetCurrency(price[0].Currency())});
        }
    // The text size is a global preference, so it is put back for the tests that follow.
    Preferences::SetTextSize(100);
}

TEST_F(ShopWindowTest, TheLastLevelIsShownAsMaxLevelWithNoBuyControl) {
    auto shop = ShopManager::Instance();
    miner->SetPickaxeLevel(shop->MaxPickaxeLevel());
    // With plenty of coins, the missing buy control can be explained by the level alone and not by
    // the balance.
    miner->Inventory().Add({Currency::Coins, 100000});
    ui->LevelUpPickaxe();
    ShopButton& card = *ui->playerShopWindow->pickaxeButton;
    EXPECT_EQ(TextOf(card.caption), shop->GetPickaxeItem(shop->MaxPickaxeLevel() - 1).DisplayName());
    EXPECT_EQ(TextOf(card.changeText), "Max Level");
    EXPECT_FALSE(BuyShown(card));
    EXPECT_FALSE(card.lockHolder->ActiveSelf());
    ui->playerShopWindow->Close();
    EXPECT_FALSE(ShopWindow::Opened());
    EXPECT_TRUE(miner->CanMove());
}

TEST_F(ShopWindowTest, CannonsShowUpgradedDamageAndABoughtOneIsFiredAtOnce) {
    auto shop = ShopManager::Instance();
    auto& record = *SaveLoad::ProgressData()->GunData;
    // Each upgrade multiplies the damage by 1.04, so two turn 10 into 10 x 1.04 x 1.04 = 10.816,
    // which is shown as 10.82.
    record.UpgradeLevel = 2;
    record.BoughtGuns[0] = true;
    // The damage the cannon fires with: 10 after two upgrades is 10.82.
    EXPECT_EQ(GunShopWindow::StatsText({Cannon::Gun::UpgradedDamage(10.f, 2), 1.f, 1}),
              "10.82 DAMAGE\n1.00 SHOTS A SECOND\n1 PELLET A SHOT");
    miner->Inventory().Add({Currency::Coins, shop->GetGunItem(1).Price().at(0).Count()});
    ui->LevelUpGun();
    GunShopWindow& window = *ui->gunShopWindow;
    ASSERT_EQ(window.gunButtons.size(), static_cast<size_t>(shop->MaxGunItems()));
    // Cards stand in catalogue order: the card at index 0 belongs to cannon 0, here owned and in
    // use, and the next one is still an offer.
    ShopButton& owned = *window.gunButtons[0];
    const GunData& first = shop->GetGunItem(0).Data();
    EXPECT_EQ(TextOf(owned.changeText),
              GunShopWindow::StatsText({first.Damage() * 1.04f * 1.04f, first.FireDelay(), 1}));
    EXPECT_FALSE(BuyShown(owned));
    EXPECT_TRUE(owned.CanBeSelected());
    EXPECT_TRUE(owned.Selected());
    EXPECT_TRUE(owned.equippedMark->ActiveSelf());
    ShopButton& offer = *window.gunButtons[1];
    EXPECT_TRUE(offer.lockHolder->ActiveSelf());
    EXPECT_FALSE(offer.CanBeSelected());

    Silence();
    // Buying also equips. The purchase has to record ownership, switch the current cannon and move
    // the mark from the first card to the second, all before another frame passes.
    offer.buyButton->Click();
    EXPECT_TRUE(ShopCannon::Bought(1));
    EXPECT_EQ(ShopCannon::CurrentGun(), 1) << "what was bought is fired";
    EXPECT_EQ(Playing(), "upgrade");
    ASSERT_EQ(EventNames(), std::vector<std::string>{"CannonPurchase"});
    EXPECT_EQ(analytics->events[0].second[0], (AnalyticsParameter{"CT", 1}));
    EXPECT_TRUE(window.gunButtons[1]->CanBeSelected());
    EXPECT_TRUE(window.gunButtons[1]->Selected());
    EXPECT_TRUE(window.gunButtons[1]->equippedMark->ActiveSelf());
    EXPECT_FALSE(window.gunButtons[0]->Selected());
    EXPECT_FALSE(window.gunButtons[0]->equippedMark->ActiveSelf()) << "one card says Equipped";

    // This is the card's own button and not its buy control; on an owned cannon it selects without
    // paying.
    window.gunButtons[0]->button->Click();
    EXPECT_EQ(ShopCannon::CurrentGun(), 0);
    EXPECT_TRUE(window.gunButtons[0]->equippedMark->ActiveSelf());
    EXPECT_FALSE(window.gunButtons[1]->equippedMark->ActiveSelf());
    window.gunButtons[1]->button->Click();
    EXPECT_EQ(ShopCannon::CurrentGun(), 1);
    // An offer is not selectable: clicking its card changes nothing.
    window.gunButtons[2]->button->Click();
    EXPECT_EQ(ShopCannon::CurrentGun(), 1);
}

// With the level's cannon to count its muzzles: the cannon in use says what it fires, every other
// card (bought or offered) what taking it would change, pellets a shot among them.
TEST_F(ShopWindowTest, CannonCardsSayWhatTakingThemChangesAgainstTheCannonInUse) {
    Instantiate("Cannon");
    Frames(1);
    // Owns cannons 0 and 2 and leaves 1 on offer, so bought and unbought cards can be compared in
    // one window. Cannon 0 stays the one in use.
    ShopCannon::SetBought(0);
    ShopCannon::SetBought(2);
    ui->LevelUpGun();
    GunShopWindow& window = *ui->gunShopWindow;
    ASSERT_GE(window.gunButtons.size(), 3u);
    // Reads the label anew on each call, so the same helper shows the texts before and after
    // another cannon is selected.
    auto change = [&](size_t i) { return TextOf(window.gunButtons[i]->changeText); };
    EXPECT_EQ(change(0), "1 DAMAGE\n2.00 SHOTS A SECOND\n1 PELLET A SHOT");
    EXPECT_EQ(change(1), "DAMAGE 1 \u2192 1.5\nSHOTS A SECOND 2.00 \u2192 1.25\nPELLETS A SHOT 1 \u2192 3");
    EXPECT_EQ(change(2), "DAMAGE 1 \u2192 3\nSHOTS A SECOND 2.00 \u2192 1.25\nPELLETS A SHOT 1 \u2192 8");
    window.gunButtons[2]->button->Click();
    ASSERT_EQ(ShopCannon::CurrentGun(), 2);
    // Selecting a cannon has to rewrite every card: the chosen one now states plain values, and
    // the others compare themselves with it and not with cannon 0.
    EXPECT_EQ(change(2), "3 DAMAGE\n1.25 SHOTS A SECOND\n8 PELLETS A SHOT");
    EXPECT_EQ(change(0), "DAMAGE 3 \u2192 1\nSHOTS A SECOND 1.25 \u2192 2.00\nPELLETS A SHOT 8 \u2192 1");
    // A line appears just where the values differ. Cannons 1 and 2 both fire 1.25 shots a second,
    // so that line is missing here.
    EXPECT_EQ(change(1), "DAMAGE 3 \u2192 1.5\nPELLETS A SHOT 8 \u2192 3") << "the same shots a second";
}

TEST_F(ShopWindowTest, ABoughtSkinIsWornAtOnce) {
    auto shop = ShopManager::Instance();
    miner->Inventory().Add({Currency::Coins, shop->GetSkinItem(1).Price().at(0).Count()});
    ui->LevelUpSkin();
    SkinShopWindow& window = *ui->skinShopWindow;
    ASSERT_EQ(window.skinButtons.size(), static_cast<size_t>(Player::SkinCount));
    EXPECT_TRUE(window.skinButtons[0]->Selected());
    // Reduced motion is a global setting, so it is switched on just around the purchase that
    // throws the flakes and switched off straight after.
    Motion::SetReduced(true);
    window.skinButtons[1]->buyButton->Click();
    Motion::SetReduced(false);
    // Half is rounded up: 7 flakes would give 4, and a single flake would still be thrown.
    EXPECT_EQ(ui->purchaseBurst->Thrown(), static_cast<int>(ui->purchaseBurst->flakes.size() + 1) / 2)
        << "less motion throws half the flakes";
    EXPECT_TRUE(Player::BoughtSkins[1]);
    EXPECT_EQ(Player::SelectedSkin(), 1);
    EXPECT_TRUE(window.skinButtons[1]->Selected());
    EXPECT_TRUE(window.skinButtons[1]->equippedMark->ActiveSelf());
    EXPECT_FALSE(window.skinButtons[0]->equippedMark->ActiveSelf());
    ASSERT_EQ(EventNames(), std::vector<std::string>{"SkinPurchase"});
    EXPECT_EQ(analytics->events[0].second[0], (AnalyticsParameter{"Skin", 1}));
    // Changing back to a skin already owned goes through the card and not through its buy control.
    window.skinButtons[0]->button->Click();
    EXPECT_EQ(Player::SelectedSkin(), 0);
    EXPECT_TRUE(window.skinButtons[0]->equippedMark->ActiveSelf());
}

TEST_F(ShopWindowTest, TheKeyboardChoosesBuysAndCloses) {
    auto shop = ShopManager::Instance();
    miner->Inventory().Add({Currency::Coins, 10000});
    ui->LevelUpGun();
    GunShopWindow& window = *ui->gunShopWindow;
    // The first press puts the focus on card 0 and the second moves it to card 1, so the window
    // opens with no card focused.
    Key(Key::Right);
    Key(Key::Right);
    EXPECT_EQ(window.Focus(), 1);
    EXPECT_TRUE(window.gunButtons[1]->focusFrame->ActiveSelf());
    EXPECT_FALSE(window.gunButtons[0]->focusFrame->ActiveSelf());
    // On a card still for sale, Return buys the cannon and puts it to use in one press.
    Key(Key::Return);
    EXPECT_TRUE(ShopCannon::Bought(1));
    EXPECT_EQ(ShopCannon::CurrentGun(), 1);
    Key(Key::Left);
    Key(Key::Return);
    EXPECT_EQ(ShopCannon::CurrentGun(), 0) << "Enter on an owned cannon selects it";
    Key(Key::Escape);
    EXPECT_FALSE(ShopWindow::Opened());
    EXPECT_FALSE(window.window->ActiveSelf());
}

TEST_F(ShopWindowTest, TheTutorialsPurchaseStepsAdvanceOnTheFirstLevel) {
    miner->Inventory().Add({Currency::Coins, 10000});
    // Elsewhere the hooks stay still.
    tutorialStep = PlayerShopWindow::TutorialStep;
    ui->LevelUpPickaxe();
    Frames(1);
    EXPECT_FALSE(ui->playerShopWindow->tutorialArrow->ActiveSelf());
    ui->playerShopWindow->pickaxeButton->BuyClick();
    EXPECT_EQ(tutorialAdvances, 0);
    EXPECT_TRUE(ShopWindow::Opened());
    ui->playerShopWindow->Close();

    EnterFirstLevel();
    // The coins have to be added again because this is another miner with an inventory of its own.
    miner->Inventory().Add({Currency::Coins, 10000});
    ui->LevelUpPickaxe();
    Frames(1);
    EXPECT_TRUE(ui->playerShopWindow->tutorialArrow->ActiveSelf());
    ui->playerShopWindow->pickaxeButton->BuyClick();
    EXPECT_EQ(tutorialAdvances, 1);
    EXPECT_FALSE(ShopWindow::Opened()) << "the step closes the window";
    // One purchase leads to level 2, so the new miner began at level 1 in spite of the pickaxe
    // bought on the level before.
    EXPECT_EQ(miner->PickaxeLevel(), 2);

    // The test moves the step on by hand. The advance counter keeps running, so the expected 2
    // means one more advance for the cannon.
    tutorialStep = GunShopWindow::TutorialStep;
    ui->LevelUpGun();
    Frames(1);
    EXPECT_TRUE(ui->gunShopWindow->tutorialArrow[0]->ActiveSelf());
    ui->gunShopWindow->gunButtons[0]->BuyClick();
    EXPECT_EQ(tutorialAdvances, 2);
    EXPECT_FALSE(ShopWindow::Opened());
}

} // namespace
} // namespace Orvane
