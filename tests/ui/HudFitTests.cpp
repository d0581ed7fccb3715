#include "TestWorld.h"
#include "app/WorldMarks.h"
#include "battle/Gun.h"
#include "battle/Mob.h"
#include "battle/WaveManager.h"
#include "bonuses/BonusFactory.h"
#include "core/ConvertionRequest.h"
#include "core/DealRequest.h"
#include "core/Game.h"
#include "core/Strings.h"
#include "persistence/Preferences.h"
#include "persistence/Settings.h"
#include "platform/desktop/Window.h"
#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiRenderer.h"
#include "player/CameraScript.h"
#include "player/Joy.h"
#include "player/Player.h"
#include "shop/BagShopWindow.h"
#include "shop/GunShopWindow.h"
#include "shop/PlayerShopWindow.h"
#include "shop/ShopButton.h"
#include "shop/ShopWindow.h"
#include "shop/SkinShopWindow.h"
#include "ui/BattleHud.h"
#include "ui/GameUI.h"
#include "ui/HudClearance.h"
#include "ui/HudLayoutChecks.h"
#include "ui/HudWorld.h"
#include "ui/InventoryDisplay.h"
#include "ui/MessageWindow.h"
#include "ui/Popup.h"
#include "ui/ScrollHint.h"
#include "ui/SettingsWindow.h"
#include "ui/Tutorial.h"
#include "world/Grid.h"
#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include <cstdlib>
#include <filesystem>
#include <gmock/gmock.h>
#include <memory>
#include <vector>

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
        // The offscreen driver's surface keeps the size it was made with, and a picture larger than
        // it would be cut off: it is made as large as the largest screen, then turned upright.
        int width = 0, height = 0;
        for (const ScreenCase& s : Screens) {
            width = std::max(width, s.width);
            height = std::max(height, s.height);
        }
        try {
            window = std::make_unique<Window>(Window::Options{width, height, false, "test"});
        } catch (const std::exception& e) {
            GTEST_SKIP() << "No display can be made here, not even offscreen: " << e.what();
        }
        Resize(Screens[0]);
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

    // The level as it shows once its fade is over; false without its miner or its HUD.
    bool Shown() {
        Frames(2);
        miner = Player::Instance();
        ui = GameUI::Instance();
        if (!miner || !ui) return false;
        ui->fade->color.a = 0.f;
        return true;
    }
    // All four resources in amounts of four digits.
    void FillInventory() {
        for (Currency c : {Currency::Coins, Currency::Emeralds, Currency::Core, Currency::Stone})
            miner->Inventory().Add({c, 8888});
    }

    Player* miner = nullptr;
    GameUI* ui = nullptr;
    EventSystem events{engine};
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(HudFit, EveryScreenShowsEachPieceWholeApartAndInsideTheSafeArea) {
    ASSERT_TRUE(Shown());
    // Everything the HUD can show at once: all four resources in large amounts, a full bag and
    // every bonus of the miner running.
    FillInventory();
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
            ExpectWindowFits(settings, "the settings window, open while the screen turned", false,
                             s.pixelsPerPoint);
            ui->Settings();
        }
        Frames(1);
        ASSERT_EQ(window->DrawableSize(), glm::ivec2(s.width, s.height));
        ExpectPiecesApart(*ui, {"Joystick", "InventoryPanel", "BagCounter", "PickaxeBadge", "BagBadge",
                                "SettingsButton", "Bonuses"});
        ExpectControlsTappable(SafeRoot(*ui), s.pixelsPerPoint);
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

// Every text size in every shipped language, and the stick in each of its places, on every screen:
// the HUD's pieces, the stick's touch area among them, stay whole, apart and in the safe area; the
// settings window and the shop windows stay in it too (scrolling what does not fit); and every
// text a player reads there keeps the size the player chose: its box grew with it, and the
// renderer, which draws a text too large for its box smaller, had to take no more than a tenth
// off it (`UiRenderer::Kept`). German, Russian and Brazilian Portuguese bring the longest texts.
TEST_F(HudFit, EveryLanguageTextSizeAndPlaceOfTheStickFitsEveryScreen) {
    ASSERT_TRUE(Shown());
    FillInventory();
    for (BonusHandler* bonus : {&miner->MagnetBonus, &miner->StrengthBonus, &miner->SpeedBonus}) {
        bonus->SetTime(6000.f);
        bonus->SetActive(true);
    }
    Frames(20);
    using Side = Preferences::StickSide;
    struct Case {
        std::string language;
        int textSize;
        Side side;
        bool floating;
        // The windows too, not only the HUD: the place of the stick changes nothing in them.
        bool windows;
    };
    std::vector<Case> cases;
    for (int size : Preferences::TextSizes) {
        for (const std::string& language : Strings::Languages())
            cases.push_back({language, size, Side::Centre, false, true});
        for (const char* language : {"de", "ru"})
            for (Side side : {Side::Left, Side::Right, Side::Centre})
                for (bool floating : {false, true})
                    if (side != Side::Centre || floating)
                        cases.push_back({language, size, side, floating, false});
    }
    auto expectTextsKept = [&](const std::string& what) {
        EXPECT_THAT(UiRenderer::Crowded(), testing::IsEmpty()) << what;
        ExpectTextReadable(*ui);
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
            ExpectControlsTappable(SafeRoot(*ui), s.pixelsPerPoint);
            expectTextsKept("the HUD");
            if (!c.windows) continue;
            ui->Settings();
            Frames(1);
            ExpectWindowFits(settings, "the settings window", false, s.pixelsPerPoint);
            expectTextsKept("the settings window");
            ui->Settings();
            for (auto open :
                 {&GameUI::LevelUpPickaxe, &GameUI::LevelUpBag, &GameUI::LevelUpGun, &GameUI::LevelUpSkin}) {
                (ui->*open)();
                Frames(1);
                for (ShopWindow* window :
                     std::initializer_list<ShopWindow*>{ui->playerShopWindow.Get(), ui->bagShopWindow.Get(),
                                                        ui->gunShopWindow.Get(), ui->skinShopWindow.Get()})
                    if (window && window->window && window->window->ActiveSelf()) {
                        ExpectWindowFits(*window->window, "a shop window", false, s.pixelsPerPoint);
                        expectTextsKept("a shop window");
                        window->Close();
                    }
                Frames(1);
            }
        }
    }
    Settings::SetLangCode("en");
    Preferences::SetTextSize(100);
}

// Everything a player taps, on every screen and at every text size: the HUD's controls, the
// settings, each shop window's cards and close control, the message's answers and the offers over
// blocks are each at least a finger's size in the screen's points.
TEST_F(HudFit, EveryTappableThingIsAFingersSizeOnEveryScreen) {
    ASSERT_TRUE(Shown());
    FillInventory();
    Settings::SetLangCode("de");
    SceneObject& deal = engine.CreateObject("Deal");
    deal.GetTransform().SetPosition(miner->GetTransform().Position() + glm::vec3(2.f, 0.f, 2.f));
    SceneObject& block = engine.CreateObject("Block");
    block.GetTransform().SetPosition(miner->GetTransform().Position() + glm::vec3(-2.f, 0.f, 2.f));
    Transform& hud = ui->Owner().GetTransform();
    auto expectTaps = [&](const ScreenCase& s, const std::string& what) {
        std::vector<Selectable*> controls;
        Collect(hud, controls);
        EXPECT_FALSE(controls.empty()) << what;
        for (Selectable* control : controls) {
            Rect r = control->GetComponent<RectTransform>()->ScreenRect();
            EXPECT_GE(std::min(r.width, r.height) / s.pixelsPerPoint, TouchPixels - Slack)
                << what << ": " << control->Owner().Name() << " of "
                << control->GetTransform().Parent()->Owner().Name() << " is " << Describe(r);
        }
    };
    for (int size : Preferences::TextSizes)
        for (const ScreenCase& s : Screens) {
            SCOPED_TRACE(fmt::format("{}% {}x{}", size, s.width, s.height));
            Preferences::SetTextSize(size);
            Resize(s);
            Frames(1);
            expectTaps(s, "the HUD");
            ui->Settings();
            Frames(1);
            expectTaps(s, "the settings");
            ui->Settings();
            for (auto open :
                 {&GameUI::LevelUpPickaxe, &GameUI::LevelUpBag, &GameUI::LevelUpGun, &GameUI::LevelUpSkin}) {
                (ui->*open)();
                Frames(2);
                expectTaps(s, "a shop window");
                for (ShopWindow* window :
                     std::initializer_list<ShopWindow*>{ui->playerShopWindow.Get(), ui->bagShopWindow.Get(),
                                                        ui->gunShopWindow.Get(), ui->skinShopWindow.Get()})
                    if (window && window->window && window->window->ActiveSelf()) window->Close();
                Frames(1);
            }
            ui->ShowMessage({Strings::Get("portal.question"), "JA", "NEIN", {}});
            Frames(1);
            expectTaps(s, "the message");
            ui->messageWindow->OnClick(false);
            ui->PopupShow(std::make_shared<DealRequest>(&deal, std::vector<Currency>{Currency::Coins},
                                                        std::vector<int32_t>{250}, std::vector<bool>{true},
                                                        "Icons/CannonUpgrade", "deal.upgradeCannon",
                                                        std::function<void()>{}),
                          deal.GetTransform().Position());
            ui->PopupPickaxe(&block, 7, block.GetTransform().Position());
            Seconds(0.25f); // past their punch
            expectTaps(s, "the offers");
            ui->PopupCloseAll();
            Frames(1);
        }
    Settings::SetLangCode("en");
    Preferences::SetTextSize(100);
}

// The shops' cards on every screen and at every text size: the box never runs off across, the cards
// reflow to its width instead; scrolling down brings every card's buy control (or its mark of what
// is on) wholly into view; and the window says that it scrolls with a sign at the edge where more
// lies, which goes once the end is reached.
TEST_F(HudFit, ShopCardsReflowAndEveryCardCanBeReachedOnEveryScreen) {
    ASSERT_TRUE(Shown());
    FillInventory();
    // The box shows at its size at once, without its pop.
    Preferences::SetLessMotion(true);
    // German at every text size, Russian at the largest: the longest words of the six.
    std::vector<std::pair<const char*, int>> cases;
    for (int size : Preferences::TextSizes)
        cases.emplace_back("de", size);
    cases.emplace_back("ru", Preferences::TextSizes.back());
    for (const auto& [language, size] : cases)
        for (const ScreenCase& s : Screens) {
            SCOPED_TRACE(fmt::format("{} {}% {}x{}", language, size, s.width, s.height));
            Settings::SetLangCode(language);
            Preferences::SetTextSize(size);
            Resize(s);
            Frames(1);
            for (auto open : {&GameUI::LevelUpPickaxe, &GameUI::LevelUpGun, &GameUI::LevelUpSkin}) {
                (ui->*open)();
                Frames(2);
                ShopWindow* window = nullptr;
                for (ShopWindow* w : std::initializer_list<ShopWindow*>{
                         ui->playerShopWindow.Get(), ui->gunShopWindow.Get(), ui->skinShopWindow.Get()})
                    if (w && w->window && w->window->ActiveSelf()) window = w;
                ASSERT_TRUE(window);
                SCOPED_TRACE(window->Owner().Name());
                Transform& frame = *window->panel->GetTransform().Parent()->Parent();
                auto* scroll = frame.Owner().GetComponent<ScrollView>();
                auto* hint = frame.Owner().GetComponent<ScrollHint>();
                ASSERT_TRUE(scroll && hint);
                auto* view = frame.Owner().GetComponent<RectTransform>();
                const glm::vec2 whole = scroll->content->Size(), shown = view->Size();
                EXPECT_LE(whole.x, shown.x + Slack) << "the cards run off across";
                const bool scrolls = whole.y > shown.y + ScrollHint::Least;
                EXPECT_EQ(hint->below->ActiveSelf(), scrolls) << "the sign that more lies below";
                EXPECT_FALSE(hint->above->ActiveSelf());
                std::vector<ShopButton*> cards = window->Buttons();
                ASSERT_FALSE(cards.empty());
                std::vector<bool> reached(cards.size(), false);
                for (int step = 0; step < 40; ++step) {
                    const Rect seen = view->ScreenRect();
                    for (size_t i = 0; i < cards.size(); ++i) {
                        SceneObject* control = cards[i]->buyButton->Owner().ActiveSelf()
                                                   ? &cards[i]->buyButton->Owner()
                                                   : cards[i]->equippedMark.Get();
                        ASSERT_TRUE(control);
                        reached[i] =
                            reached[i] || Inside(control->GetComponent<RectTransform>()->ScreenRect(), seen);
                    }
                    const float before = scroll->Offset().y;
                    scroll->ScrollBy({0.f, shown.y * 0.5f});
                    if (scroll->Offset().y == before) break;
                }
                for (size_t i = 0; i < cards.size(); ++i)
                    EXPECT_TRUE(reached[i]) << "the buy control of card " << i << " never comes into view";
                Frames(1);
                EXPECT_FALSE(hint->below->ActiveSelf()) << "at the end";
                EXPECT_EQ(hint->above->ActiveSelf(), scrolls) << "the sign that more lies above";
                window->Close();
                Frames(1);
            }
        }
    Preferences::SetLessMotion(false);
    Settings::SetLangCode("en");
    Preferences::SetTextSize(100);
}

// The tutorial's arrow in the cannons' window points up at the first card's buy control from just
// under it, however the cards reflow, on every screen and at every text size.
TEST_F(HudFit, TheTutorialsArrowPointsAtTheFirstCannonWhereverItsCardStands) {
    ASSERT_TRUE(Shown());
    Tutorial::SetTutorialStep(GunShopWindow::TutorialStep);
    Preferences::SetLessMotion(true);
    for (int size : Preferences::TextSizes)
        for (const ScreenCase& s : Screens) {
            SCOPED_TRACE(fmt::format("{}% {}x{}", size, s.width, s.height));
            Preferences::SetTextSize(size);
            Resize(s);
            Frames(1);
            ui->LevelUpGun();
            Frames(2);
            GunShopWindow& window = *ui->gunShopWindow;
            SceneObject& arrow = *window.tutorialArrow[0];
            ASSERT_TRUE(arrow.ActiveInHierarchy());
            ShopButton& first = *window.Buttons().front();
            SceneObject& control =
                first.buyButton->Owner().ActiveSelf() ? first.buyButton->Owner() : *first.equippedMark;
            // Where the window scrolls, the player brings the card into view first; till then the
            // arrow waits under the box.
            Transform& frame = *window.panel->GetTransform().Parent()->Parent();
            const Rect view = frame.Owner().GetComponent<RectTransform>()->ScreenRect();
            auto arrowAt = [&] { return arrow.GetComponent<RectTransform>()->ScreenRect(); };
            const float unit = arrowAt().height / 110.f;
            if (!Inside(control.GetComponent<RectTransform>()->ScreenRect(), view)) {
                EXPECT_LE(arrowAt().YMax(), view.YMin() + (15.f + 24.f) * unit + Slack) << "under the box";
                frame.Owner().GetComponent<ScrollView>()->Reveal(*first.GetComponent<RectTransform>(), 40.f);
                Frames(1);
            }
            const Rect at = arrowAt(), buy = control.GetComponent<RectTransform>()->ScreenRect();
            EXPECT_TRUE(buy.XMin() <= at.Center().x && at.Center().x <= buy.XMax())
                << "the arrow at " << Describe(at) << ", the control at " << Describe(buy);
            EXPECT_LE(at.YMax(), buy.YMin() + Slack) << "under the control";
            EXPECT_GE(at.YMax(), buy.YMin() - 60.f * unit) << "just under it";
            window.Close();
            Frames(1);
        }
    Preferences::SetTextSize(100);
    Preferences::SetLessMotion(false);
}

// The keys walk the cards of a window that scrolls, as on a desktop at the largest text size: each
// card they move to comes wholly into view, down to the last and back up to the first.
TEST_F(HudFit, TheKeysBringEachCardTheyMoveToIntoView) {
    ASSERT_TRUE(Shown());
    Preferences::SetTextSize(Preferences::TextSizes.back());
    Resize({1280, 720, {}});
    ui->LevelUpSkin();
    Seconds(ShopWindow::PopTime + 0.1f); // past the box's pop
    ShopWindow& window = *ui->skinShopWindow;
    auto* view = window.panel->GetTransform().Parent()->Parent()->Owner().GetComponent<RectTransform>();
    ASSERT_GT(window.panel->GetComponent<RectTransform>()->Size().y, view->Size().y) << "the window scrolls";
    std::vector<ShopButton*> cards = window.Buttons();
    auto press = [&](Key key) {
        engine.GetInput().InjectKey(key, true);
        Frames(1);
        engine.GetInput().InjectKey(key, false);
        Frames(1);
    };
    std::vector<int> order;
    for (size_t i = 0; i < cards.size(); ++i)
        order.push_back(static_cast<int>(i));
    for (int i = static_cast<int>(cards.size()) - 2; i >= 0; --i)
        order.push_back(i);
    for (size_t step = 0; step < order.size(); ++step) {
        press(step < cards.size() ? Key::Right : Key::Left);
        ASSERT_EQ(window.Focus(), order[step]);
        Rect card = cards[static_cast<size_t>(order[step])]->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_TRUE(Inside(card, view->ScreenRect())) << "card " << order[step] << " at " << Describe(card)
                                                      << " outside " << Describe(view->ScreenRect());
    }
    window.Close();
    Preferences::SetTextSize(100);
}

// The longest texts of each language at the largest text size, on every screen: the message box
// grows with its lines and the offers over blocks with the words they show (what a deal does), so
// that no text is cut or drawn smaller than the player chose, and both stay whole in the safe area.
TEST_F(HudFit, TheMessageAndTheOffersGrowWithTheirTextInEveryLanguage) {
    ASSERT_TRUE(Shown());
    Preferences::SetTextSize(Preferences::TextSizes.back());
    // Pictures only where they are asked for.
    const char* keep = std::getenv("ORVANE_HUD_SCREENSHOTS");
    SceneObject& post = engine.CreateObject("TradingPost");
    post.GetTransform().SetPosition(miner->GetTransform().Position() + glm::vec3(1.f, 0.f, 3.f));
    SceneObject& upgrader = engine.CreateObject("Upgrader");
    upgrader.GetTransform().SetPosition(miner->GetTransform().Position() + glm::vec3(-3.f, 0.f, -1.f));
    for (const std::string& language : Strings::Languages()) {
        Settings::SetLangCode(language);
        const std::string messages[] = {Strings::Get("portal.question"),
                                        Strings::Format("settings.importHint", "progress.dat")};
        for (const ScreenCase& s : Screens) {
            SCOPED_TRACE(fmt::format("{} {}x{}", language, s.width, s.height));
            Resize(s);
            Frames(1);
            for (const std::string& message : messages) {
                ui->ShowMessage({message, Strings::Get("common.yes"), Strings::Get("common.no"), {}});
                Frames(2);
                EXPECT_THAT(UiRenderer::Crowded(), testing::IsEmpty()) << "the message";
                if (keep && *keep && &message == &messages[0])
                    renderer->SaveScreenshot((fs::path(keep) / fmt::format("text150-{}-message-{}x{}.png",
                                                                           language, s.width, s.height))
                                                 .string());
                ExpectWindowFits(*ui->messageWindow->holder, "the message", false, s.pixelsPerPoint);
                ui->messageWindow->OnClick(false);
            }
            // The portal's deal and the cannon's upgrade, as they are offered.
            ui->PopupShow(std::make_shared<DealRequest>(&post, std::vector<Currency>{Currency::Core},
                                                        std::vector<int32_t>{1}, std::vector<bool>{true},
                                                        "Icons/Portal", "deal.open", std::function<void()>{}),
                          post.GetTransform().Position());
            ui->PopupShow(std::make_shared<DealRequest>(&upgrader, std::vector<Currency>{Currency::Coins},
                                                        std::vector<int32_t>{340}, std::vector<bool>{false},
                                                        "Icons/CannonUpgrade", "deal.upgradeCannon",
                                                        std::function<void()>{}),
                          upgrader.GetTransform().Position());
            Seconds(0.25f); // past their punch
            EXPECT_THAT(UiRenderer::Crowded(), testing::IsEmpty()) << "the offers";
            if (keep && *keep)
                renderer->SaveScreenshot(
                    (fs::path(keep) / fmt::format("text150-{}-offers-{}x{}.png", language, s.width, s.height))
                        .string());
            for (const auto& ref : ui->popups)
                if (Popup* popup = ref.Get(); popup && popup->Visible()) {
                    Rect r = popup->GetComponent<RectTransform>()->ScreenRect();
                    EXPECT_TRUE(Inside(r, Screen::SafeArea()))
                        << popup->Owner().Name() << " at " << Describe(r);
                    ExpectDrawnWithin(popup->GetTransform(), r, popup->Owner().Name());
                }
            ui->PopupCloseAll();
            Frames(1);
        }
    }
    Settings::SetLangCode("en");
    Preferences::SetTextSize(100);
}

// How a screen looks to a player without red-sensitive (protanopia) or green-sensitive
// (deuteranopia) cones, by the matrices of Machado, Oliveira and Fernandes (2009) at full
// severity on linear RGB, and to one who sees no colour at all.
struct Vision {
    const char* name;
    glm::mat3 m; // columns
};
const Vision Visions[] = {
    {"normal", glm::mat3(1.f)},
    {"protanopia", glm::transpose(glm::mat3(0.152286f, 1.052583f, -0.204868f, 0.114503f, 0.786281f, 0.099216f,
                                            -0.003882f, -0.048116f, 1.051998f))},
    {"deuteranopia", glm::transpose(glm::mat3(0.367322f, 0.860646f, -0.227968f, 0.280085f, 0.672501f,
                                              0.047413f, -0.01182f, 0.04294f, 0.968881f))},
    {"no colour", glm::transpose(glm::mat3(0.2126f, 0.7152f, 0.0722f, 0.2126f, 0.7152f, 0.0722f, 0.2126f,
                                           0.7152f, 0.0722f))},
};

float Linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
glm::vec3 Seen(const Vision& v, glm::vec3 srgb) {
    glm::vec3 lin(Linear(srgb.r), Linear(srgb.g), Linear(srgb.b));
    return glm::clamp(v.m * lin, 0.f, 1.f);
}
float Luminance(glm::vec3 lin) {
    return 0.2126f * lin.r + 0.7152f * lin.g + 0.0722f * lin.b;
}
float Contrast(float a, float b) {
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

// Where an element shows on the screen: a world canvas's through the camera, as it is drawn.
Rect OnScreen(const RectTransform& rect) {
    for (const Transform* t = &rect.GetTransform(); t; t = t->Parent())
        if (const auto* canvas = t->Owner().GetComponent<Canvas>();
            canvas && canvas->IsRoot() && canvas->renderMode == Canvas::RenderMode::WorldSpace) {
            const Camera* camera = Camera::Main();
            Rect local = rect.LocalRect();
            glm::vec2 lo(1e9f), hi(-1e9f);
            for (glm::vec2 c :
                 {glm::vec2(local.XMin(), local.YMin()), glm::vec2(local.XMax(), local.YMax()),
                  glm::vec2(local.XMin(), local.YMax()), glm::vec2(local.XMax(), local.YMin())}) {
                glm::vec3 p = camera->WorldToScreenPoint(rect.GetTransform().TransformPoint({c, 0.f}));
                lo = glm::min(lo, glm::vec2(p));
                hi = glm::max(hi, glm::vec2(p));
            }
            return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        }
    return rect.ScreenRect();
}

// Not faded out by a group it lies in.
bool Visible(const Text& text) {
    for (const Transform* t = &text.GetTransform(); t; t = t->Parent())
        for (const CanvasGroup* group : t->Owner().GetComponents<CanvasGroup>())
            if (group->Enabled() && group->Alpha() < 0.01f) return false;
    return text.color.a > 0.01f;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    // A pixel by screen position (origin bottom left).
    glm::vec3 At(int x, int y) const {
        size_t i =
            (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        return glm::vec3(rgb[i], rgb[i + 1], rgb[i + 2]) / 255.f;
    }
};

// The HUD, a shop window, a deal pop-up and the settings window as every kind of colour vision
// sees them: the four currency icons stay apart (by their shapes where colour fails), and every
// text keeps a contrast of at least 4.5:1 against what lies behind it, measured on the frame
// drawn without the texts.
TEST_F(HudFit, CurrencyIconsStayApartAndTextsReadableForEveryColourVision) {
    ASSERT_TRUE(Shown());
    FillInventory();
    // Upright, as the window starts: a phone's screen.
    Frames(30);
    auto shoot = [&] {
        Picture p;
        p.rgb = renderer->ReadPixels(p.width, p.height);
        return p;
    };

    const Picture hud = shoot();
    std::vector<std::vector<glm::vec3>> icons;
    for (const auto& display : ui->inventoryDisplay->resourceDisplays) {
        Rect r = display.icon->GetComponent<RectTransform>()->ScreenRect();
        std::vector<glm::vec3> crop;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x)
                crop.push_back(
                    hud.At(static_cast<int>(r.x + r.width * (static_cast<float>(x) + 0.5f) / 48.f),
                           static_cast<int>(r.y + r.height * (static_cast<float>(y) + 0.5f) / 48.f)));
        icons.push_back(std::move(crop));
    }
    ASSERT_EQ(icons.size(), 4u);
    for (const Vision& v : Visions)
        for (size_t a = 0; a < icons.size(); ++a)
            for (size_t b = a + 1; b < icons.size(); ++b) {
                float difference = 0.f;
                for (size_t i = 0; i < icons[a].size(); ++i)
                    difference += glm::length(Seen(v, icons[a][i]) - Seen(v, icons[b][i])) / std::sqrt(3.f);
                difference /= static_cast<float>(icons[a].size());
                EXPECT_GT(difference, 0.08f) << v.name << ": the icons of currencies " << a << " and " << b;
            }

    SceneObject& owner = engine.CreateObject("DealOwner");
    owner.GetTransform().SetPosition(miner->GetTransform().Position() + glm::vec3(0.f, 0.f, 2.f));
    struct State {
        const char* name;
        std::function<void()> open, close;
    };
    const State states[] = {
        {"the HUD", [] {}, [] {}},
        {"a shop window", [&] { ui->LevelUpBag(); }, [&] { ui->bagShopWindow->Close(); }},
        {"a deal pop-up",
         [&] {
             ui->PopupShow(std::make_shared<DealRequest>(
                               &owner, std::vector<Currency>{Currency::Coins, Currency::Emeralds},
                               std::vector<int32_t>{5, 99999}, std::vector<bool>{true, false}, "Icons/Portal",
                               "deal.open", std::function<void()>{}),
                           owner.GetTransform().Position());
         },
         [&] { ui->PopupCloseAll(); }},
        {"the settings window", [&] { ui->Settings(); }, [&] { ui->Settings(); }},
    };
    for (const State& state : states) {
        SCOPED_TRACE(state.name);
        state.open();
        Frames(30);
        std::vector<Text*> shown;
        for (Text* t : FindObjectsOfType<Text>())
            if (t->Enabled() && t->Owner().ActiveInHierarchy() && !t->PlainText().empty() && Visible(*t))
                shown.push_back(t);
        for (Text* t : shown)
            t->SetEnabled(false);
        Frames(1);
        const Picture behind = shoot();
        for (Text* t : shown)
            t->SetEnabled(true);
        for (Text* t : shown) {
            Rect r = OnScreen(*t->GetComponent<RectTransform>());
            const int x0 = std::max(0, static_cast<int>(r.x)), y0 = std::max(0, static_cast<int>(r.y));
            const int x1 = std::min(behind.width, static_cast<int>(r.XMax()));
            const int y1 = std::min(behind.height, static_cast<int>(r.YMax()));
            if (x1 <= x0 || y1 <= y0) continue;
            for (const Text::Run& run : t->Runs())
                for (const Vision& v : Visions) {
                    const float ink = Luminance(Seen(v, {run.color.r, run.color.g, run.color.b}));
                    std::vector<float> contrasts;
                    for (int y = y0; y < y1; y += 2)
                        for (int x = x0; x < x1; x += 2)
                            contrasts.push_back(Contrast(ink, Luminance(Seen(v, behind.At(x, y)))));
                    // The worst tenth is left out: a glint or an icon's edge under a corner of the box.
                    std::nth_element(contrasts.begin(), contrasts.begin() + contrasts.size() / 10,
                                     contrasts.end());
                    EXPECT_GE(contrasts[contrasts.size() / 10], 4.5f)
                        << v.name << ": \"" << run.text << "\" of " << t->Owner().Name();
                }
        }
        state.close();
        Frames(5);
    }
}

// What a player sees of the battle once the camera has settled on the screen: the field whole from
// the line it defends to the enemies' end, inside the safe area; the cannon anywhere on its track;
// a finger putting the cannon under itself; none of the mine. Upright, the enemies' end shows under
// the HUD's band, the cannon sits within a thumb's reach and the field runs on under the bottom
// edge, with no empty strip below it.
void ExpectBattlefieldFramed(Cannon::WaveManager& manager, BattleHud& hud) {
    const Camera* camera = Camera::Main();
    const Cannon::Gun* gun = Cannon::Gun::Instance();
    ASSERT_TRUE(camera && gun && manager.zPoint && manager.redWall);
    Transform& field = manager.GetTransform();
    Transform* left = field.Find("WallLeft");
    Transform* right = field.Find("WallRight");
    Transform* ground = field.Find("Ground");
    Transform* backdrop = field.Find("Backdrop");
    ASSERT_TRUE(left && right && ground && backdrop);
    const float width = static_cast<float>(Screen::Width()), height = static_cast<float>(Screen::Height());
    const Rect safe = Screen::SafeArea();
    const bool upright = height > width;
    auto onScreen = [&](glm::vec3 p) { return camera->WorldToScreenPoint(p); };
    auto inSafeArea = [&](glm::vec3 p, const char* what) {
        const glm::vec3 at = onScreen(p);
        EXPECT_TRUE(at.z > 0.f && at.x >= safe.XMin() && at.x <= safe.XMax() && at.y >= safe.YMin() &&
                    at.y <= safe.YMax())
            << what << " shows at " << at.x << ", " << at.y << " outside " << HudLayoutChecks::Describe(safe);
    };
    const float xMin = left->Owner().GetComponent<Collider>()->GetBounds().Max().x;
    const float xMax = right->Owner().GetComponent<Collider>()->GetBounds().Min().x;
    const float lineZ = manager.zPoint->GetTransform().Position().z;
    const float farZ = manager.redWall->GetComponent<Collider>()->GetBounds().Min().z;
    const float bandBottom = hud.band->GetComponent<RectTransform>()->ScreenRect().YMin();
    for (float x : {xMin, xMax}) {
        inSafeArea({x, 0.f, lineZ}, "a corner of the defended line");
        inSafeArea({x, 0.f, farZ}, "a corner of the enemies' end");
        if (upright) {
            EXPECT_LT(onScreen({x, 0.f, farZ}).y, bandBottom) << "the enemies' end hides under the band";
        }
    }
    // The cart at either end of its track.
    const glm::vec3 cannon = gun->GetTransform().Position();
    for (float x : {gun->xRange.x - 0.95f, gun->xRange.y + 0.95f})
        for (float dz : {-0.75f, 0.75f})
            inSafeArea({x, 0.f, cannon.z + dz}, "the cannon");
    if (upright) {
        EXPECT_LT(onScreen(cannon).y, safe.YMin() + safe.height * 0.25f)
            << "the cannon is out of a thumb's reach";
        // The plane's mesh is 10 units a side.
        const float groundNear = ground->Position().z - ground->LossyScale().z * 5.f;
        for (float x : {0.f, width}) {
            const glm::vec3 eye = camera->GetTransform().Position();
            const glm::vec3 ray = camera->ScreenToWorldPoint({x, 0.f, 1.f}) - eye;
            ASSERT_LT(ray.y, 0.f) << "the bottom edge looks above the floor";
            const glm::vec3 floor = eye + ray * (-eye.y / ray.y);
            EXPECT_GT(floor.z, groundNear) << "the bottom edge shows the void behind the field";
        }
    }
    // A finger at a share of the width rolls the cannon to the place under it.
    for (float f : {0.3f, 0.5f, 0.7f}) {
        const float x = gun->PointerTarget(f);
        if (x <= gun->xRange.x || x >= gun->xRange.y) continue;
        EXPECT_NEAR(onScreen({x, cannon.y, cannon.z}).x, f * width, width * 0.02f) << "a finger at " << f;
    }
    // Every block of the mine, its outer walls too, is out of the view or behind the field's dark.
    const Grid* grid = FindObjectOfType<Grid>();
    ASSERT_TRUE(grid);
    const glm::vec3 eye = camera->GetTransform().Position();
    const glm::vec3 dark = backdrop->Position(), darkHalf = backdrop->LossyScale() * 0.5f;
    int seen = 0;
    for (int cx = -grid->gridSize.x / 2 - 1; cx <= grid->gridSize.x / 2; ++cx)
        for (int cz = -grid->gridSize.y / 2 - 1; cz <= grid->gridSize.y / 2; ++cz)
            for (float dx : {-0.5f, 0.5f})
                for (float dz : {-0.5f, 0.5f}) {
                    const glm::vec3 p = Grid::GridPosToWorld({cx, cz}) +
                                        glm::vec3(dx, 0.f, dz) * Grid::CellSize + glm::vec3(0.f, 2.f, 0.f);
                    const glm::vec3 v = camera->WorldToViewportPoint(p);
                    if (v.z <= 0.f || v.x < 0.f || v.x > 1.f || v.y < 0.f || v.y > 1.f) continue;
                    const float k = (dark.z - eye.z) / (p.z - eye.z);
                    const glm::vec3 cross = eye + (p - eye) * k;
                    const bool hidden = k > 0.f && k < 1.f && std::abs(cross.x - dark.x) <= darkHalf.x &&
                                        std::abs(cross.y - dark.y) <= darkHalf.y;
                    if (!hidden) ++seen;
                }
    EXPECT_EQ(seen, 0) << "corners of the mine's blocks show beyond the field";
}

// A battle of level 1 on every screen: its band instead of the mining pieces, then the victory.
TEST_F(HudFit, TheBattleBandAndItsResultFitEveryScreen) {
    Frames(2);
    ui = GameUI::Instance();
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
    // The screens of the layout checks, and a tall phone with its camera's cut-out and gesture bar.
    std::vector<ScreenCase> screens(std::begin(Screens), std::end(Screens));
    screens.push_back({1080, 2400, {0, 96, 0, 63}});
    auto* camera = FindObjectOfType<CameraScript>();
    ASSERT_TRUE(camera);
    for (const ScreenCase& s : screens) {
        SCOPED_TRACE(fmt::format("battle {}x{}", s.width, s.height));
        Resize(s);
        Frames(2);
        // Where the easing settles.
        camera->MoveCamera(1.f);
        Frames(1);
        ExpectBattlefieldFramed(*manager, *battle);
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
    for (const ScreenCase& s : screens) {
        SCOPED_TRACE(fmt::format("result {}x{}", s.width, s.height));
        Resize(s);
        Frames(2);
        ExpectWindowFits(*battle->result, "the battle's result", false, s.pixelsPerPoint);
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

// What the player is offered, on every screen: the workshop's offer with its
// price pill and its clock, the marks over the shops the inventory can pay at, the pickaxe's card
// with a four-digit price in two currencies and the cannons' cards. The offers and the cards stay
// whole in the safe area and clear of the HUD's pieces.
TEST_F(HudFit, OffersMarksAndCardsFitEveryScreen) {
    ASSERT_TRUE(Shown());
    miner->Inventory().Add({Currency::Coins, 900});
    miner->Inventory().Add({Currency::Stone, 12});
    miner->Inventory().Add({Currency::Emeralds, 30});
    // The pickaxe's card offers the last level. Beside the stone workshop, which offers its trade.
    miner->SetPickaxeLevel(6);
    miner->GetTransform().SetPosition({-10.56f, 0.f, 3.9f});
    Frames(240); // past the badge's level-up show
    const char* keep = std::getenv("ORVANE_HUD_SCREENSHOTS");
    fs::path folder = keep && *keep ? fs::path(keep) : DataDir() / "screenshots";
    fs::create_directories(folder);
    std::vector<ScreenCase> screens(std::begin(Screens), std::end(Screens));
    auto shot = [&](const std::string& what, const ScreenCase& s) {
        EXPECT_TRUE(renderer->SaveScreenshot(
            (folder / fmt::format("{}-{}x{}.png", what, s.width, s.height)).string()));
    };
    // A card's face is a control holding the buy control, so the window is checked by its box and
    // its texts.
    auto expectCardsFit = [&](ShopWindow& window, const std::string& what) {
        Rect box = window.panel->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_TRUE(Inside(box, Screen::SafeArea())) << what << " at " << Describe(box);
        EXPECT_THAT(UiRenderer::Crowded(), testing::IsEmpty()) << what;
    };
    for (const ScreenCase& s : screens) {
        SCOPED_TRACE(fmt::format("{}x{}", s.width, s.height));
        // A window of the screen's own size: the pictures are the game's as it starts there.
        renderer.reset();
        window = std::make_unique<Window>(Window::Options{s.width, s.height, false, "test"});
        renderer = std::make_unique<Renderer>(engine, *window);
        renderer->KeepFrames(true);
        Resize(s);
        Frames(3);
        std::vector<RectTransform*> pieces;
        CollectPieces(SafeRoot(*ui), pieces);
        int offers = 0;
        for (const auto& ref : ui->popups) {
            Popup* popup = ref.Get();
            if (!popup || !popup->Visible()) continue;
            ++offers;
            Rect r = popup->GetComponent<RectTransform>()->ScreenRect();
            EXPECT_TRUE(Inside(r, Screen::SafeArea())) << popup->Owner().Name() << " at " << Describe(r);
            for (RectTransform* piece : pieces)
                EXPECT_FALSE(Overlap(r, piece->ScreenRect()))
                    << popup->Owner().Name() << " under " << piece->Owner().Name();
        }
        EXPECT_GT(offers, 0) << "the workshop offers its trade";
        shot("offers", s);

        ui->LevelUpPickaxe();
        Frames(2);
        expectCardsFit(*ui->playerShopWindow, "the pickaxe's card");
        shot("pickaxe-card", s);
        ui->playerShopWindow->Close();
        ui->LevelUpGun();
        Frames(2);
        expectCardsFit(*ui->gunShopWindow, "the cannons' cards");
        shot("cannon-cards", s);
        ui->gunShopWindow->Close();
        Frames(1);
    }
    // By the shops, which the inventory can pay at, with a bonus just out of its block.
    miner->GetTransform().SetPosition({6.6f, 0.f, 1.3f});
    BonusFactory::SpawnBonus({6.6f, 0.f, 3.96f}, BonusType::Magnet);
    Frames(30);
    for (const ScreenCase& s : {ScreenCase{1280, 720, {}}, ScreenCase{1170, 2532, {0, 141, 0, 102}}}) {
        renderer.reset();
        window = std::make_unique<Window>(Window::Options{s.width, s.height, false, "test"});
        renderer = std::make_unique<Renderer>(engine, *window);
        renderer->KeepFrames(true);
        Resize(s);
        Frames(3);
        shot("marks", s);
    }
    // Every bonus's name fits its plate in every language.
    for (int type = 0; type < 6; ++type)
        BonusFactory::SpawnBonus({2.64f * static_cast<float>(type - 3), 0.f, 3.96f},
                                 static_cast<BonusType>(type));
    for (const std::string& language : Strings::Languages()) {
        SCOPED_TRACE(language);
        Settings::SetLangCode(language);
        Frames(2);
        EXPECT_THAT(UiRenderer::Crowded(), testing::IsEmpty());
    }
    Settings::SetLangCode("en");
}

// The windows and pop-ups at every screen and text size, on a headless HUD: the message box and
// offers whose blocks lie beyond the screen's edges.
struct HudWindowsFit : Testing::HudWorld, HudLayoutChecks {};

TEST_F(HudWindowsFit, TheMessageAndOffersAtTheEdgesStayWholeInTheSafeArea) {
    SceneObject& east = engine.CreateObject("FarEast");
    east.GetTransform().SetPosition({60.f, 0.f, 0.f});
    SceneObject& west = engine.CreateObject("FarSouthWest");
    west.GetTransform().SetPosition({-60.f, 0.f, -30.f});
    for (int size : Preferences::TextSizes)
        for (const ScreenCase& s : Screens) {
            SCOPED_TRACE(fmt::format("{}% {}x{}", size, s.width, s.height));
            Preferences::SetTextSize(size);
            engine.GetInput().SetScreenSize(s.width, s.height);
            engine.GetInput().SetSafeInsets(s.insets);
            Frames(1);
            ui->ShowMessage({"Go through the portal?", "YES", "NO", {}});
            Frames(1);
            ExpectWindowFits(*ui->messageWindow->holder, "the message", false, s.pixelsPerPoint);
            ui->messageWindow->OnClick(false);

            Popup* offer = ui->PopupShow(
                std::make_shared<ConvertionRequest>(
                    &east, std::vector<Currency>{Currency::Coins, Currency::Emeralds, Currency::Stone},
                    std::vector<int32_t>{1000, 250, 9999}, std::vector<bool>{true, false, true},
                    Currency::Core, 12, std::function<void()>{}),
                east.GetTransform().Position());
            ASSERT_TRUE(offer);
            Popup* notice = ui->PopupPickaxe(&west, 7, west.GetTransform().Position());
            Seconds(0.25f); // past their punch
            for (Popup* popup : {offer, notice}) {
                Rect r = popup->GetComponent<RectTransform>()->ScreenRect();
                EXPECT_TRUE(Inside(r, Screen::SafeArea())) << popup->Owner().Name() << " at " << Describe(r);
                ExpectDrawnWithin(popup->GetTransform(), r, popup->Owner().Name());
                ExpectControlsTappable(popup->GetTransform(), s.pixelsPerPoint);
            }
            ui->PopupClose(&east);
            ui->PopupClose(&west);
        }
    Preferences::SetTextSize(100);
}

// The "+n" that rises from a block grows with the player's text size as the HUD's own figures do,
// on every screen: its pill and its figure are half as large again at 150 %.
TEST_F(HudWindowsFit, TheRisingGainGrowsWithTheTextSize) {
    auto gainAt = [&](int size) {
        Preferences::SetTextSize(size);
        Frames(1);
        ui->ShowWorldGain({0.f, 0.f, 2.f}, Currency::Coins, 3);
        Frames(1);
        std::vector<WorldGain*> gains = FindObjectsOfType<WorldGain>();
        EXPECT_EQ(gains.size(), 1u);
        WorldGain& gain = *gains.front();
        const float pill = gain.GetComponent<RectTransform>()->ScreenRect().height;
        const float figure = gain.label->fontSize * gain.label->GetTransform().LossyScale().y;
        Seconds(WorldGain::Time + 0.1f); // gone again
        return glm::vec2(pill, figure);
    };
    for (const ScreenCase& s : Screens) {
        SCOPED_TRACE(fmt::format("{}x{}", s.width, s.height));
        engine.GetInput().SetScreenSize(s.width, s.height);
        engine.GetInput().SetSafeInsets(s.insets);
        const glm::vec2 normal = gainAt(100), large = gainAt(150);
        EXPECT_NEAR(large.x / normal.x, 1.5f, 0.01f) << "the pill";
        EXPECT_NEAR(large.y / normal.y, 1.5f, 0.01f) << "the figure";
    }
    Preferences::SetTextSize(100);
}

// A mark over an affordable offer and the pickaxe notice, over blocks all across the screen, on every
// screen: neither lies under a piece of the HUD. A mark that cannot get clear within its reach waits
// out of sight; most get clear by moving.
TEST_F(HudWindowsFit, MarksAndNoticesStayClearOfTheHudsPieces) {
    SceneObject& holder = engine.CreateObject("Shop");
    SceneObject& mark = WorldMarks::MakeAttention(holder, {0.f, 3.5f, 0.f});
    mark.SetActive(true);
    auto& clearance = *mark.GetComponent<HudClearance>();
    SceneObject& block = engine.CreateObject("Block");
    int moved = 0;
    for (const ScreenCase& s : Screens) {
        engine.GetInput().SetScreenSize(s.width, s.height);
        engine.GetInput().SetSafeInsets(s.insets);
        Frames(2);
        std::vector<RectTransform*> pieces;
        CollectPieces(SafeRoot(*ui), pieces);
        ASSERT_FALSE(pieces.empty());
        for (float x = -12.f; x <= 12.f; x += 3.f)
            for (float z = -4.f; z <= 14.f; z += 3.f) {
                SCOPED_TRACE(fmt::format("{}x{} at {}, {}", s.width, s.height, x, z));
                holder.GetTransform().SetPosition({x, 0.f, z});
                block.GetTransform().SetPosition({x, 0.f, z});
                Popup* notice = ui->PopupPickaxe(&block, 7, block.GetTransform().Position());
                ASSERT_TRUE(notice);
                Seconds(0.25f); // past the notice's punch
                const bool shown = clearance.shown->ActiveSelf();
                const Rect at = clearance.OnScreen();
                moved +=
                    shown && glm::distance(mark.GetTransform().Position(),
                                           holder.GetTransform().TransformPoint({0.f, 3.5f, 0.f})) > 0.01f;
                const Rect noticeAt = notice->GetComponent<RectTransform>()->ScreenRect();
                for (RectTransform* piece : pieces) {
                    if (shown && at.width > 0.f) {
                        EXPECT_FALSE(Overlap(at, piece->ScreenRect()))
                            << "the mark " << Describe(at) << " under " << piece->Owner().Name();
                    }
                    EXPECT_FALSE(Overlap(noticeAt, piece->ScreenRect()))
                        << "the notice " << Describe(noticeAt) << " under " << piece->Owner().Name();
                }
                ui->PopupClose(&block);
            }
    }
    EXPECT_GT(moved, 0) << "some marks began under the HUD and moved clear of it";
}

} // namespace
} // namespace Orvane
