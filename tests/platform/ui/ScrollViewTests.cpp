#include "platform/ui/Button.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiTestWorld.h"

#include <gtest/gtest.h>

namespace Orvane::Platform {
namespace {

using Testing::ExpectRect;
using Testing::UiTestWorld;

// A box of 600 × 1000 in a room of 400 × 300: the view shows what fits, a drag brings the rest
// into view as far as the content's edges, and what the view hides takes no taps.
TEST(ScrollView, ShowsWhatFitsAndDragsTheRestIntoView) {
    UiTestWorld world;
    SceneObject& room = world.Element("Room", {960, 540}, {400, 300});
    SceneObject& viewObject = world.Element("View", {200, 150}, {600, 1000}, &room);
    auto& view = *viewObject.GetComponent<RectTransform>();
    view.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    view.SetAnchoredPosition({0, 0});
    viewObject.AddComponent<RectMask>();
    auto& scroll = viewObject.AddComponent<ScrollView>();
    scroll.margin = 10;
    SceneObject& content = world.Element("Content", {0, 0}, {600, 1000}, &viewObject);
    scroll.content = content.GetComponent<RectTransform>();
    // One across the view's bottom edge, and one at the content's foot, out of view at first.
    int edgeClicks = 0, footClicks = 0;
    SceneObject& edge = world.Element("Edge", {300, 715}, {200, 60}, &content);
    edge.AddComponent<Button>().onClick.Add(&edge, [&] { ++edgeClicks; });
    SceneObject& foot = world.Element("Foot", {300, 40}, {200, 60}, &content);
    foot.AddComponent<Button>().onClick.Add(&foot, [&] { ++footClicks; });
    world.Frames(1);

    ExpectRect(view.ScreenRect(), {770, 400, 380, 280});
    ExpectRect(content.GetComponent<RectTransform>()->ScreenRect(), {660, -320, 600, 1000});
    world.Pointer({960, 395}, true);
    world.Pointer({960, 395}, false);
    EXPECT_EQ(edgeClicks, 0) << "the part of it that the view hides takes no taps";

    // Up by far more than there is: the content's foot comes to the view's bottom edge.
    for (float y : {450.f, 500.f, 2500.f})
        world.Pointer({960, y}, true);
    world.Pointer({960, 2500}, false);
    EXPECT_FLOAT_EQ(scroll.Offset().y, 720);
    EXPECT_FLOAT_EQ(scroll.Offset().x, 0);
    EXPECT_NEAR(content.GetComponent<RectTransform>()->ScreenRect().y, 400, 1e-3f);
    const glm::vec2 shown = foot.GetComponent<RectTransform>()->ScreenRect().Center();
    world.Pointer(shown, true);
    world.Pointer(shown, false);
    EXPECT_EQ(footClicks, 1);
    // Sideways, half the overflow either way.
    scroll.ScrollBy({-1000, -1000});
    EXPECT_FLOAT_EQ(scroll.Offset().x, -110);
    EXPECT_FLOAT_EQ(scroll.Offset().y, 0);

    // The wheel over the content, anywhere on it: down shows more below, up goes back; away from the
    // view it does nothing.
    world.engine.GetInput().InjectPointerPosition(shown);
    world.engine.GetInput().InjectWheel({0, -2});
    world.Frames(1);
    EXPECT_FLOAT_EQ(scroll.Offset().y, 2 * ScrollView::NotchUnits);
    world.engine.GetInput().InjectWheel({0, 1});
    world.Frames(1);
    EXPECT_FLOAT_EQ(scroll.Offset().y, ScrollView::NotchUnits);
    world.Frames(1);
    EXPECT_FLOAT_EQ(scroll.Offset().y, ScrollView::NotchUnits) << "a turn counts once";
    world.engine.GetInput().InjectPointerPosition({100, 100});
    world.engine.GetInput().InjectWheel({0, -1});
    world.Frames(1);
    EXPECT_FLOAT_EQ(scroll.Offset().y, ScrollView::NotchUnits);
}

} // namespace
} // namespace Orvane::Platform
