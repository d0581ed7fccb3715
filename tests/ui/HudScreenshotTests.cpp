/*
 * Draws level 1 in a hidden window and judges the HUD by the pixels that come out. The fixture
 * makes the window, then the renderer on it, then loads the level. The test runs frames, changes
 * the miner's inventory and bag, and copies one frame into `rgb`, which the pixel helpers read, so
 * it must be filled before they are called. Where no window can be made, the test is skipped
 * instead of failing.
 */
#include "TestWorld.h"
#include "platform/desktop/Window.h"
#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "player/Player.h"
#include "ui/GameUI.h"
#include "ui/InventoryDisplay.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace Orvane {
namespace {

using namespace Platform;

constexpr int Width = 1280, Height = 720;

struct Pixel {
    int r, g, b;
};

// Level 1 as the player sees it, in an invisible window drawn by the software renderer.
class HudScreenshot : public Testing::WorldTest {
protected:
    void SetUp() override {
        // Set before the window is made, since SDL picks its video driver when video starts; the 1
        // replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        try {
            window = std::make_unique<Window>(Window::Options{Width, Height, false, "test"});
        } catch (const std::exception& e) {
            GTEST_SKIP() << "No display can be made here, not even offscreen: " << e.what();
        }
        renderer = std::make_unique<Renderer>(engine, *window);
        renderer->KeepFrames(true);
        LoadLevel(1);
    }

    Pixel At(int x, int y) const {
        // Row y = 0 is the last one in the buffer: At(10, 0) starts at byte (719 * 1280 + 10) * 3.
        // The index is not checked, so x and y must lie on the screen.
        const uint8_t* p = &rgb[(static_cast<size_t>(Height - 1 - y) * Width + static_cast<size_t>(x)) * 3];
        return {p[0], p[1], p[2]};
    }
    Pixel CentreOf(const Ref<Image>& image) const {
        glm::vec2 c = image->Rect()->ScreenRect().Center();
        return At(static_cast<int>(c.x), static_cast<int>(c.y));
    }
    // Pixels inside an element's rectangle brighter than light grey: the glyphs of white text.
    int BrightIn(const Component& element) const {
        Rect r = element.GetComponent<RectTransform>()->ScreenRect();
        int n = 0;
        for (int y = static_cast<int>(r.YMin()); y < static_cast<int>(r.YMax()); ++y)
            for (int x = static_cast<int>(r.XMin()); x < static_cast<int>(r.XMax()); ++x) {
                Pixel p = At(x, y);
                n += p.r > 220 && p.g > 220 && p.b > 220;
            }
        return n;
    }

    EventSystem events{engine};
    std::unique_ptr<Window> window;
    // Declared after the window it draws to, so that it is destroyed first.
    std::unique_ptr<Renderer> renderer;
    std::vector<uint8_t> rgb;
};

TEST_F(HudScreenshot, TheHudShowsTheInventoryTheCounterAndTheBadgesOverTheMine) {
    Frames(40); // past the fade
    Player* miner = Player::Instance();
    GameUI* ui = GameUI::Instance();
    ASSERT_TRUE(miner && ui);
    miner->Inventory().Add({Currency::Coins, 12});
    miner->Inventory().Add({Currency::Emeralds, 3});
    miner->Bag().Add({Currency::Stone, 2});
    Frames(30); // past the panel's punch
    int w = 0, h = 0;
    rgb = renderer->ReadPixels(w, h);
    // At() indexes with the constants, so a frame of another size must stop the test here.
    ASSERT_EQ(w, Width);
    ASSERT_EQ(h, Height);
    // Saved before the colour checks, so the picture is kept even when they fail.
    if (const char* keep = std::getenv("ORVANE_KEEP_SCREENSHOT")) renderer->SaveScreenshot(keep);

    std::set<int> colours;
    for (size_t i = 0; i < rgb.size(); i += 3)
        colours.insert(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
    EXPECT_GT(colours.size(), 500u) << "the mine and the HUD, not a flat fill";

    const auto& rows = ui->inventoryDisplay->resourceDisplays;
    Pixel coin = CentreOf(rows[static_cast<size_t>(Currency::Coins)].icon);
    EXPECT_TRUE(coin.r > 170 && coin.g > 110 && coin.b < 110) << coin.r << "," << coin.g << "," << coin.b;
    Pixel gem = CentreOf(rows[static_cast<size_t>(Currency::Emeralds)].icon);
    EXPECT_TRUE(gem.g > gem.r + 60 && gem.g > gem.b + 30) << gem.r << "," << gem.g << "," << gem.b;
    EXPECT_GT(BrightIn(*rows[static_cast<size_t>(Currency::Coins)].text), 40) << "the amount \"12\"";
    EXPECT_EQ(ui->bagCapacity->text, fmt::format("2 / {}", miner->GetBagStat()));
    EXPECT_GT(BrightIn(*ui->bagCapacity), 60) << "the counter's digits";
    EXPECT_GT(BrightIn(*ui->pickaxeLevel), 60) << "the pickaxe badge's level";
}

} // namespace
} // namespace Orvane
