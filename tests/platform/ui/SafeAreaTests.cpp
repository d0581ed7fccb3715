#include "platform/input/Input.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestWorld.h"

#include <gtest/gtest.h>

namespace Orvane::Platform {
namespace {

using Testing::ExpectRect;
using Testing::UiTestWorld;

TEST(SafeArea, TheCanvasScalesByTheSafeAreasShorterSideAndTheSafeElementCoversIt) {
    struct Case {
        const char* what;
        int width, height;
        // The order is left, top, right, bottom: {0, 47, 0, 34} on a height of 844 leaves 844 - 47
        // - 34 = 763, starting 34 above the bottom.
        InputState::Insets insets;
        Rect safe;
    };
    const Case cases[] = {
        {"a desktop window", 1920, 1080, {}, {0, 0, 1920, 1080}},
        {"an upright phone with a notch", 390, 844, {0, 47, 0, 34}, {0, 34, 390, 763}},
        {"the phone on its side", 844, 390, {47, 0, 47, 21}, {47, 21, 750, 369}},
        {"an ultra-wide screen", 2560, 1080, {}, {0, 0, 2560, 1080}},
        // Insets wider than the window shrink in proportion and leave a pixel.
        {"a window dragged smaller than its insets", 100, 100, {150, 0, 50, 0}, {74.25f, 0, 1, 100}},
    };
    UiTestWorld world;
    auto& canvas = *world.canvasObject->GetComponent<Canvas>();
    SceneObject& safe = world.engine.CreateObject("Safe", &world.canvasObject->GetTransform());
    safe.AddComponent<RectTransform>();
    safe.AddComponent<SafeArea>();
    SceneObject& corner = world.Element("Corner", {0, 0}, {100, 100}, &safe);
    auto& rect = *corner.GetComponent<RectTransform>();
    // Replaces the bottom left anchor that Element sets, so the element hangs from the safe area's
    // top right corner.
    rect.anchorMin = rect.anchorMax = rect.pivot = {1.f, 1.f};
    rect.SetAnchoredPosition({0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.engine.GetInput().SetScreenSize(c.width, c.height);
        world.engine.GetInput().SetSafeInsets(c.insets);
        world.Frames(1);
        ExpectRect(Screen::SafeArea(), c.safe);
        // The upright phone gives 390 / 1080, about 0.36; the ultra-wide screen gives 1, as its
        // extra width does not count.
        float scale = std::min(c.safe.width, c.safe.height) / 1080.f;
        EXPECT_NEAR(canvas.ScaleFactor(), scale, 1e-5f);
        ExpectRect(safe.GetComponent<RectTransform>()->ScreenRect(), c.safe);
        // An element in the safe area's corner follows it as the screen turns.
        ExpectRect(rect.ScreenRect(),
                   {c.safe.XMax() - 100 * scale, c.safe.YMax() - 100 * scale, 100 * scale, 100 * scale});
    }
}

// Growing with the text, the safe area still covers the usable screen but draws what it holds
// larger, so its own rectangle measures less.
TEST(SafeArea, GrowingWithTheTextEnlargesItsContent) {
    UiTestWorld world;
    SceneObject& safe = world.engine.CreateObject("Safe", &world.canvasObject->GetTransform());
    safe.AddComponent<RectTransform>();
    auto& area = safe.AddComponent<SafeArea>();
    area.growWithText = true;
    SceneObject& box = world.Element("Box", {0, 0}, {600, 900}, &safe);
    box.GetComponent<RectTransform>()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    box.GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
    for (float g : {1.f, 1.5f, 1.25f}) {
        SCOPED_TRACE(g);
        Text::SetScale(g);
        world.Frames(1);
        EXPECT_FLOAT_EQ(area.Growth(), g);
        Rect whole = safe.GetComponent<RectTransform>()->ScreenRect();
        ExpectRect(whole, {0, 0, 1920, 1080});
        EXPECT_NEAR(safe.GetComponent<RectTransform>()->Size().y, 1080 / g, 1e-2f);
        ExpectRect(box.GetComponent<RectTransform>()->ScreenRect(),
                   {960 - 300 * g, 540 - 450 * g, 600 * g, 900 * g});
    }
    Text::SetScale(1.f);
}

TEST(StackLayout, ARowPutsTheShownChildrenSideBySideAndFitsTheirWidth) {
    UiTestWorld world;
    SceneObject& row = world.Element("Row", {100, 100}, {0, 50});
    auto& layout = row.AddComponent<HorizontalLayout>();
    layout.padding = 5;
    layout.spacing = 10;
    layout.fit = true;
    SceneObject* items[3];
    for (int i = 0; i < 3; ++i) {
        items[i] = &world.Element("Item", {0, 0}, {40.f + 10.f * static_cast<float>(i), 50}, &row);
        items[i]->GetComponent<RectTransform>()->pivot = {0.f, 0.5f};
    }
    items[1]->SetActive(false);
    layout.Arrange();
    EXPECT_FLOAT_EQ(row.GetComponent<RectTransform>()->sizeDelta.x, 5 + 40 + 10 + 60 + 5);
    EXPECT_FLOAT_EQ(items[0]->GetComponent<RectTransform>()->AnchoredPosition().x, 5);
    EXPECT_FLOAT_EQ(items[2]->GetComponent<RectTransform>()->AnchoredPosition().x, 5 + 40 + 10);
    // Too long for its limit, the row goes on in a second line and the element grows by it.
    items[1]->SetActive(true);
    layout.wrapAt = 120;
    layout.Arrange();
    auto& own = *row.GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(own.sizeDelta.x, 5 + 40 + 10 + 50 + 5);
    EXPECT_FLOAT_EQ(own.sizeDelta.y, 50 + 10 + 50);
    auto& last = *items[2]->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(last.AnchoredPosition().x, 5);
    EXPECT_FLOAT_EQ(last.AnchoredPosition().y, -(25 + 50 + 10));
    // Centred, the shorter second line stands in the middle of the first.
    layout.centreLines = true;
    layout.Arrange();
    EXPECT_FLOAT_EQ(last.AnchoredPosition().x, 5 + (40 + 10 + 50 - 60) / 2.f);
    EXPECT_FLOAT_EQ(items[0]->GetComponent<RectTransform>()->AnchoredPosition().x, 5);
    layout.centreLines = false;
    // Back within the limit, one line of the element's first height.
    items[2]->SetActive(false);
    layout.Arrange();
    EXPECT_FLOAT_EQ(own.sizeDelta.y, 50);
}

} // namespace
} // namespace Orvane::Platform
