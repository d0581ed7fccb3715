/*
 * Checks three small displays: a plate's background colour, the blinking colour of a full store
 * and the panels over blocks at a changed text size. The first two are driven directly, by handing
 * in a progress or a time, and need no HUD. The panels need the HUD world, and a frame after each
 * change of text size before their edges are measured.
 */
#include "TestWorld.h"
#include "persistence/Preferences.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/BlockDisplay.h"
#include "ui/HudWorld.h"
#include "ui/PlateDisplay.h"
#include "ui/StoreDisplay.h"

#include <gtest/gtest.h>

namespace Orvane {
namespace {

using namespace Platform;

using PlateDisplayTest = Testing::WorldTest;
using BlockPanelTest = Testing::HudWorld;

TEST_F(PlateDisplayTest, ProgressRunsFromRedToTheSuccessColourAndIsClamped) {
    SceneObject& o = engine.CreateObject("Plate");
    auto& plate = o.AddComponent<PlateDisplay>();
    plate.bg = &o.AddComponent<Image>();
    // 1.7 is treated as 1 and -1 as 0. The colours are compared exactly, so the ends must be hit
    // and not just approached.
    struct Case {
        float progress;
        Color expected;
    } cases[] = {{1.7f, PlateDisplay::SuccessColor},
                 {1.f, PlateDisplay::SuccessColor},
                 {-1.f, {1.f, 0.f, 0.f, 1.f}},
                 {0.f, {1.f, 0.f, 0.f, 1.f}}};
    for (const Case& c : cases) {
        plate.SetProgress(c.progress);
        EXPECT_EQ(plate.bg->color, c.expected) << c.progress;
    }
}

// Red at 0.35 and 0.6, white at 0.1 and 0.9: one red stretch in the middle of the second.
TEST(StoreDisplay, TheFullStoreBlinksOncePerSecond) {
    EXPECT_EQ(StoreDisplay::BlinkColor(0.1f), Color::White());
    EXPECT_EQ(StoreDisplay::BlinkColor(0.35f), (Color{1.f, 0.f, 0.f, 1.f}));
    EXPECT_EQ(StoreDisplay::BlinkColor(0.6f), (Color{1.f, 0.f, 0.f, 1.f}));
    EXPECT_EQ(StoreDisplay::BlinkColor(0.9f), Color::White());
}

// The panels over a store and a workshop grow with the player's text size, as the HUD does: half as
// large again at 150 %, the store's from its upper edge and the workshop's (which stands above the
// store's) from its lower one, so that the two keep apart; back at 100 % they are as made.
TEST_F(BlockPanelTest, ThePanelsOverBlocksGrowWithTheTextSizeAwayFromEachOther) {
    SceneObject& store = Instantiate("StoreDisplay", {0.f, 0.f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
    SceneObject& workshop = Instantiate("ConvertionDisplay", {0.f, 0.f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
    struct Edges {
        float scale, low, high;
    };
    // Takes the panel's edges from its centre, height and scale, in its parent's units. A panel
    // 200 high at scale 0.01 and y 3 spans 2 to 4; at scale 0.015 its half is 1.5, so an upper
    // edge kept at 4 needs the centre at 2.5.
    auto edges = [](SceneObject& root) {
        Transform& panel = root.GetComponent<BlockDisplay>()->window->GetTransform().GetChild(0);
        const float scale = panel.LocalScale().x;
        const float half = panel.Owner().GetComponent<RectTransform>()->sizeDelta.y * scale * 0.5f;
        return Edges{scale, panel.LocalPosition().y - half, panel.LocalPosition().y + half};
    };
    Frames(1);
    const Edges store100 = edges(store), workshop100 = edges(workshop);
    Preferences::SetTextSize(150);
    Frames(1);
    const Edges store150 = edges(store), workshop150 = edges(workshop);
    EXPECT_FLOAT_EQ(store150.scale, store100.scale * 1.5f);
    EXPECT_FLOAT_EQ(workshop150.scale, workshop100.scale * 1.5f);
    EXPECT_NEAR(store150.high, store100.high, 1e-4f) << "the store's panel grows down";
    EXPECT_LT(store150.low, store100.low);
    EXPECT_NEAR(workshop150.low, workshop100.low, 1e-4f) << "the workshop's grows up";
    EXPECT_GT(workshop150.high, workshop100.high);
    Preferences::SetTextSize(100);
    Frames(1);
    EXPECT_FLOAT_EQ(edges(store).scale, store100.scale);
    EXPECT_NEAR(edges(store).low, store100.low, 1e-4f);
}

} // namespace
} // namespace Orvane
