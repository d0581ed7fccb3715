/*
 * Checks that anchors, pivot, size and anchored position give the expected rectangle in screen
 * pixels. Layout values are in canvas units, and the canvas scale turns them into pixels measured
 * from the bottom left. Each test reads the rectangle once, and two of them then change the screen
 * or the parent, run a frame and read it again, to show that elements follow.
 */
#include "platform/ui/RectTransform.h"

#include "platform/ui/UiTestWorld.h"

#include <gtest/gtest.h>

namespace Orvane::Platform {
namespace {

using Testing::UiTestWorld;

// The tolerance of a thousandth of a pixel takes up the rounding that a scale of 2/3 brings.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// Both rectangles are in pixels; the fields above them are in canvas units and stay the same for
// both screens.
struct Placement {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Rect at1080p; // 1920×1080, one screen pixel per canvas unit
    Rect wide;    // 1440×720, two thirds of a pixel per canvas unit and a wider canvas
};

TEST(RectTransform, LaysOutAgainstTheCanvasAndFollowsScreenResizes) {
    const Placement cases[] = {
        {"bottom left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {20, 20},
         {100, 50},
         {20, 20, 100, 50},
         {20.f * 2 / 3, 20.f * 2 / 3, 100.f * 2 / 3, 50.f * 2 / 3}},
        {"top right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {200, 100},
         {1710, 970, 200, 100},
         {1440 - 10.f * 2 / 3 - 200.f * 2 / 3, 720 - 10.f * 2 / 3 - 100.f * 2 / 3, 200.f * 2 / 3,
          100.f * 2 / 3}},
        {"stretched over the screen",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {0, 0, 1920, 1080},
         {0, 0, 1440, 720}},
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {300, 300},
         {810, 390, 300, 300},
         {720 - 100, 360 - 100, 200, 200}},
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.what);
        UiTestWorld world(1920, 1080);
        SceneObject& o = world.engine.CreateObject("Element", &world.canvasObject->GetTransform());
        auto& rect = o.AddComponent<RectTransform>();
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.sizeDelta = c.sizeDelta;
        rect.SetAnchoredPosition(c.anchored);
        ExpectRect(rect.ScreenRect(), c.at1080p);

        world.engine.GetInput().SetScreenSize(1440, 720);
        world.Frames(1);
        ExpectRect(rect.ScreenRect(), c.wide);
        // The resize changes pixels only; the anchored position in canvas units must come back as
        // it was set.
        EXPECT_NEAR(rect.AnchoredPosition().x, c.anchored.x, 1e-3f);
        EXPECT_NEAR(rect.AnchoredPosition().y, c.anchored.y, 1e-3f);
    }
}

TEST(RectTransform, WorldPositionAndScaleDescribeTheScreenRectangle) {
    // The HUD measures elements by world position and world scale; both must agree with the
    // rectangle the pointer hits.
    UiTestWorld world(1280, 720);
    // At a scale of 2/3 the panel is 160 by 80 pixels around x = 200, so its left edge is at 200 -
    // 80 = 120.
    SceneObject& panel = world.Element("Panel", {300, 200}, {240, 120});
    auto& rect = *panel.GetComponent<RectTransform>();
    glm::vec3 p = panel.GetTransform().Position();
    glm::vec3 s = panel.GetTransform().LossyScale();
    Rect r = rect.ScreenRect();
    EXPECT_NEAR(r.width, rect.Size().x * s.x, 1e-3f);
    EXPECT_NEAR(r.height, rect.Size().y * s.y, 1e-3f);
    EXPECT_NEAR(r.x, p.x - r.width / 2, 1e-3f);
    EXPECT_NEAR(r.y, p.y - r.height / 2, 1e-3f);
}

TEST(RectTransform, NestedElementsAnchorToTheirParent) {
    UiTestWorld world;
    // The panel spans 300 to 700 in x and starts at 400 in y, so a badge of 50 in its bottom right
    // corner starts at x = 650.
    SceneObject& panel = world.Element("Panel", {500, 500}, {400, 200});
    SceneObject& badge = world.engine.CreateObject("Badge", &panel.GetTransform());
    auto& rect = badge.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {1.f, 0.f};
    rect.pivot = {1.f, 0.f};
    rect.sizeDelta = {50, 50};
    rect.SetAnchoredPosition({0, 0});
    ExpectRect(rect.ScreenRect(), {650, 400, 50, 50});

    // Widening the parent keeps the badge in its corner.
    panel.GetComponent<RectTransform>()->sizeDelta = {600, 200};
    world.Frames(1);
    ExpectRect(rect.ScreenRect(), {750, 400, 50, 50});
}

} // namespace
} // namespace Orvane::Platform
