#include "TestWorld.h"
#include "battle/Mob.h"
#include "battle/WaveManager.h"
#include "core/ConvertionRequest.h"
#include "core/Game.h"
#include "core/Strings.h"
#include "persistence/Preferences.h"
#include "persistence/Settings.h"
#include "platform/desktop/Window.h"
#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "platform/render/Renderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiRenderer.h"
#include "player/Joy.h"
#include "player/Player.h"
#include "shop/BagShopWindow.h"
#include "shop/GunShopWindow.h"
#include "shop/PlayerShopWindow.h"
#include "shop/ShopWindow.h"
#include "shop/SkinShopWindow.h"
#include "ui/BattleHud.h"
#include "ui/GameUI.h"
#include "ui/HudLayoutChecks.h"
#include "ui/HudWorld.h"
#include "ui/MessageWindow.h"
#include "ui/Popup.h"
#include "ui/SettingsWindow.h"

#include <cstdlib>
#include <filesystem>
#include <gmock/gmock.h>
#include <memory>

namespace Orvane {
namespace {

using namespace Platform;
using Testing::HudLayoutChecks;
namespace fs = std::filesystem;

// Level 1 in one invisible window drawn by the software renderer, started upright and then
// resized through every screen, as a player turning a phone or dragging a window would.
class HudFit : public Testing::WorldTest, protected HudLayoutChecks {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        try {
            window =
                std::make_unique<Window>(Window::Options{Screens[0].width, Screens[0].height, false, "test"});
        } catch (const std::exception& e) {
            GTEST_SKIP() << "No display can be made here, not even offscreen: " << e.what();
        }
        renderer = std::make_unique<Renderer>(engine, *window);
        renderer->KeepFrames(true);
        LoadLevel(1);
    }

    void Resize(const ScreenCase& s) {
        window->SetSize(s.width, s.height);
        glm::ivec2 size = window->DrawableSize();
        engine.GetInput().SetScreenSize(size.x, size.y);
        engine.GetInput().SetSafeInsets(s.insets);
    }

    EventSystem events{engine};
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(HudFit, EveryScreenShowsEachPieceWholeApartAndInsideTheSafeArea) {
    Frames(2);
    Player* miner = Player::Instance();
    GameUI* ui = GameUI::Instance();
    ASSERT_TRUE(miner && ui);
    // The level as it shows once its fade is over.
    ui->fade->color.a = 0.f;
    // Everything the HUD can show at once: all four resources in large amounts, a full bag and
    // every bonus of the miner running.
    for (Currency c : {Currency::Coins, Currency::Emeralds, Currency::Core, Currency::Stone})
        miner->Inventory().Add({c, 8888});
    miner->Bag().Add({Currency::Stone, miner->GetBagStat()});
    for (BonusHandler* bonus : {&miner->MagnetBonus, &miner->StrengthBonus, &miner->SpeedBonus}) {
        bonus->SetTime(600.f);
        bonus->SetActive(true);
    }
    Frames(20); // past the panel's punch
    // Where shots are kept to be looked at (the README's pictures), else the world's own folder.
    const char* keep = std::getenv("ORVANE_HUD_SCREENSHOTS");
    fs::path folder = keep && *keep ? fs::path(keep) : DataDir() / "screenshots";
    fs::create_directories(folder);
    SceneObject& settings = ui->settingsWindow->Owner();
    for (size_t i = 0; i < std::size(Screens); ++i) {
        const ScreenCase& s = Screens[i];
        SCOPED_TRACE(fmt::format("{}x{}", s.width, s.height));
        if (i > 0) {
            // The settings window stays open across the turn and follows it; once the turn comes
            // while the HUD is hidden (the camera looking at something), and shows afterwards.
            ui->Settings();
            Frames(1);
            if (i == 3) ui->Hide();
            Resize(s);
            Frames(1);
            if (i == 3) {
                ui->Show();
                Frames(1);
            }
            ASSERT_TRUE(settings.ActiveSelf());
            ExpectWindowFits(settings, "the settings window, open while the screen turned");
            ui->Settings();
        }
        Frames(1);
        ASSERT_EQ(window->DrawableSize(), glm::ivec2(s.width, s.height));
        ExpectPiecesApart(*ui, {"Joystick", "InventoryPanel", "BagCounter", "PickaxeBadge", "BagBadge",
                                "SettingsButton", "Bonuses"});
        ExpectControlsTappable(SafeRoot(*ui));
        ExpectTextReadable(*ui);
        // The stick's centre moved with its touch area.
        Joy& joy = *ui->Joy();
        glm::vec2 area = joy.GetComponent<RectTransform>()->ScreenRect().Center();
        EXPECT_NEAR(joy.startPos.x, area.x, Slack);
        EXPECT_NEAR(joy.startPos.y, area.y, Slack);
        EXPECT_TRUE(
            renderer->SaveScreenshot((folder / fmt::format("hud-{}x{}.png", s.width, s.height)).string()));
    }
}

// Every shipped language at every text size, and the stick in each of its places, on every screen:
// the HUD's pieces stay whole and apart, and every text a player reads there, in the settings
// window and in the shop windows fits its box (the renderer draws a text smaller as far as it
// fits, and tells of one that does not or that it had to make much smaller).
TEST_F(HudFit, EveryLanguageTextSizeAndPlaceOfTheStickFitsEveryScreen) {
    Frames(2);
    Player* miner = Player::Instance();
    GameUI* ui = GameUI::Instance();
    ASSERT_TRUE(miner && ui);
    ui->fade->color.a = 0.f;
    for (Currency c : {Currency::Coins, Currency::Emeralds, Currency::Core, Currency::Stone})
        miner->Inventory().Add({c, 8888});
    Frames(20);
    using Side = Preferences::StickSide;
    struct Case {
        const char* language;
        int textSize;
        Side side;
        bool floating;
    };
    std::vector<Case> cases;
    for (const std::string& language : Strings::Languages())
        for (int size : Preferences::TextSizes)
            cases.push_back({language.c_str(), size, Side::Centre, false});
    for (Side side : {Side::Left, Side::Right, Side::Centre})
        for (bool floating : {false, true})
            if (side != Side::Centre || floating) cases.push_back({"ru", 150, side, floating});
    auto expectTextsFit = [&](const std::string& what) {
        Frames(1);
        EXPECT_THAT(UiRenderer::Crowded(), testing::IsEmpty()) << what;
    };
    SceneObject& settings = ui->settingsWindow->Owner();
    for (const Case& c : cases) {
        Settings::SetLangCode(c.language);
        Preferences::SetTextSize(c.textSize);
        Preferences::SetStick(c.side);
        Preferences::SetFloatingStick(c.floating);
        for (const ScreenCase& s : Screens) {
            SCOPED_TRACE(fmt::format("{} {}% stick {}{} {}x{}", c.language, c.textSize,
                                     static_cast<int>(c.side), c.floating ? " floating" : "", s.width,
                                     s.height));
            Resize(s);
            Frames(1);
            ExpectPiecesApart(*ui, {"Joystick", "InventoryPanel", "BagCounter", "PickaxeBadge", "BagBadge",
                                    "SettingsButton", "Bonuses"});
            ExpectControlsTappable(SafeRoot(*ui));
            expectTextsFit("the HUD");
            if (c.side != Side::Centre || c.floating) continue;
            ui->Settings();
            Frames(1);
            ExpectWindowFits(settings, "the settings window");
            expectTextsFit("the settings window");
            ui->Settings();
            for (auto open :
                 {&GameUI::LevelUpPickaxe, &GameUI::LevelUpBag, &GameUI::LevelUpGun, &GameUI::LevelUpSkin}) {
                (ui->*open)();
                Frames(1);
                expectTextsFit("a shop window");
                for (ShopWindow* window :
                     std::initializer_list<ShopWindow*>{ui->playerShopWindow.Get(), ui->bagShopWindow.Get(),
                                                        ui->gunShopWindow.Get(), ui->skinShopWindow.Get()})
                    if (window && window->window && window->window->ActiveSelf()) window->Close();
                Frames(1);
            }
        }
    }
}

// A battle of level 1 on every screen: its band instead of the mining pieces, then the victory.
TEST_F(HudFit, TheBattleBandAndItsResultFitEveryScreen) {
    Frames(2);
    GameUI* ui = GameUI::Instance();
    ASSERT_TRUE(ui);
    ui->fade->color.a = 0.f;
    auto* battle = ui->GetComponent<BattleHud>();
    auto* manager = FindObjectOfType<Cannon::WaveManager>();
    ASSERT_TRUE(battle && manager);
    Game::ChangeGameState(1);
    Frames(5);
    const char* keep = std::getenv("ORVANE_HUD_SCREENSHOTS");
    fs::path folder = keep && *keep ? fs::path(keep) : DataDir() / "screenshots";
    fs::create_directories(folder);
    auto kill = [&] {
        for (const Cannon::MobData& d : manager->MobDatas())
            if (Cannon::Mob* m = d.GetMob(); m && m->Owner().ActiveSelf()) m->Damage(1000.f);
    };
    kill();
    Frames(10);
    for (const ScreenCase& s : Screens) {
        SCOPED_TRACE(fmt::format("battle {}x{}", s.width, s.height));
        Resize(s);
        Frames(1);
        EXPECT_TRUE(battle->band->ActiveSelf());
        EXPECT_EQ(battle->waveText->text, "Wave 1/2");
        ExpectPiecesApart(*ui, {"BattleBand", "SettingsButton"});
        ExpectTextReadable(*ui);
        EXPECT_TRUE(
            renderer->SaveScreenshot((folder / fmt::format("battle-{}x{}.png", s.width, s.height)).string()));
    }
    for (int frame = 0; frame < 30 * 60 && manager->LastOutcome() == Cannon::WaveManager::Outcome::None;
         ++frame) {
        kill();
        Frames(1);
    }
    ASSERT_EQ(manager->LastOutcome(), Cannon::WaveManager::Outcome::Won);
    Frames(5);
    ASSERT_TRUE(battle->ResultShown());
    EXPECT_EQ(battle->resultTitle->text, "Victory");
    EXPECT_THAT(battle->resultLine->text, testing::HasSubstr("coins"));
    for (const ScreenCase& s : Screens) {
        SCOPED_TRACE(fmt::format("result {}x{}", s.width, s.height));
        Resize(s);
        Frames(1);
        ExpectWindowFits(*battle->result, "the battle's result");
        ExpectTextReadable(*ui);
        EXPECT_TRUE(renderer->SaveScreenshot(
            (folder / fmt::format("victory-{}x{}.png", s.width, s.height)).string()));
    }
    battle->Back();
    EXPECT_EQ(Game::CurrentGameStateIndex(), 0) << "the button takes the player back to the mine";
    Frames(1);
    EXPECT_FALSE(battle->ResultShown());
    EXPECT_FALSE(battle->band->ActiveSelf());
}

// The windows and pop-ups at every screen, on a headless HUD: the message box and offers whose
// blocks lie beyond the screen's edges.
struct HudWindowsFit : Testing::HudWorld, HudLayoutChecks {};

TEST_F(HudWindowsFit, TheMessageAndOffersAtTheEdgesStayWholeInTheSafeArea) {
    SceneObject& east = engine.CreateObject("FarEast");
    east.GetTransform().SetPosition({60.f, 0.f, 0.f});
    SceneObject& west = engine.CreateObject("FarSouthWest");
    west.GetTransform().SetPosition({-60.f, 0.f, -30.f});
    for (const ScreenCase& s : Screens) {
        SCOPED_TRACE(fmt::format("{}x{}", s.width, s.height));
        engine.GetInput().SetScreenSize(s.width, s.height);
        engine.GetInput().SetSafeInsets(s.insets);
        Frames(1);
        ui->ShowMessage({"Go through the portal?", "YES", "NO", {}});
        Frames(1);
        ExpectWindowFits(*ui->messageWindow->holder, "the message");
        ui->messageWindow->OnClick(false);

        Popup* offer = ui->PopupShow(
            std::make_shared<ConvertionRequest>(
                &east, std::vector<Currency>{Currency::Coins, Currency::Emeralds, Currency::Stone},
                std::vector<int32_t>{1000, 250, 9999}, std::vector<bool>{true, false, true}, Currency::Core,
                12, std::function<void()>{}),
            east.GetTransform().Position());
        ASSERT_TRUE(offer);
        Popup* notice = ui->PopupPickaxe(&west, 7, west.GetTransform().Position());
        Seconds(0.25f); // past their punch
        for (Popup* popup : {offer, notice}) {
            Rect r = popup->GetComponent<RectTransform>()->ScreenRect();
            EXPECT_TRUE(Inside(r, Screen::SafeArea())) << popup->Owner().Name() << " at " << Describe(r);
            ExpectDrawnWithin(popup->GetTransform(), r, popup->Owner().Name());
            ExpectControlsTappable(popup->GetTransform());
        }
        ui->PopupClose(&east);
        ui->PopupClose(&west);
    }
}

} // namespace
} // namespace Orvane
