/*
 * Checks the colours two displays compute: a plate's progress tint and the blinking of a full
 * store.
 */
#include "TestWorld.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "ui/PlateDisplay.h"
#include "ui/StoreDisplay.h"

#include <gtest/gtest.h>

namespace Orvane {
namespace {

using namespace Platform;

using PlateDisplayTest = Testing::WorldTest;

// Values beyond the range must give the end colours, so 1.7 looks like 1 and -1 like 0.
TEST_F(PlateDisplayTest, ProgressRunsFromRedToTheSuccessColourAndIsClamped) {
    SceneObject& o = engine.CreateObject("Plate");
    auto& plate = o.AddComponent<PlateDisplay>();
    plate.bg = &o.AddComponent<Image>();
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

// The samples put red in the middle of the second, at 0.35 and 0.6, with white on both sides, and
// keep away from the switching points.
TEST(StoreDisplay, TheFullStoreBlinksOncePerSecond) {
    EXPECT_EQ(StoreDisplay::BlinkColor(0.1f), Color::White());
    EXPECT_EQ(StoreDisplay::BlinkColor(0.35f), (Color{1.f, 0.f, 0.f, 1.f}));
    EXPECT_EQ(StoreDisplay::BlinkColor(0.6f), (Color{1.f, 0.f, 0.f, 1.f}));
    EXPECT_EQ(StoreDisplay::BlinkColor(0.9f), Color::White());
}

} // namespace
} // namespace Orvane
