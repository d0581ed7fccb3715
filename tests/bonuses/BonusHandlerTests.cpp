/*
 * Runs a timed bonus through its life: the fixture subscribes a counter to the handler's change
 * event, then steps frames and ticks the handler by hand, as it is a plain member here. The count
 * tells announced starts and ends apart from silent restarts.
 */
#include "TestWorld.h"
#include "bonuses/BonusHandler.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

namespace Orvane {
namespace {

struct ChangeCounter {
    int changes = 0;
    void OnChanged(BonusHandler&) { ++changes; }
};

class BonusHandlerTest : public Testing::WorldTest {
protected:
    void SetUp() override { handler.onChanged.Add(&counter, &ChangeCounter::OnChanged); }
    void TickFor(float seconds) {
        // The added 0.5 rounds to the nearest frame at 60 per second: 4.9 s gives 294 frames, 0.2
        // s gives 12.
        for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i) {
            Frames(1);
            handler.Tick();
        }
    }
    BonusHandler handler;
    ChangeCounter counter;
};

TEST_F(BonusHandlerTest, ARunAnnouncesItsStartAndItsEnd) {
    handler.Set({5.f, 1.5f});
    EXPECT_TRUE(handler.Active());
    EXPECT_FLOAT_EQ(handler.Value(), 1.5f);
    TickFor(4.9f);
    EXPECT_TRUE(handler.Active());
    TickFor(0.2f);
    EXPECT_FALSE(handler.Active());
    EXPECT_FLOAT_EQ(handler.Time(), 0.f);
    EXPECT_EQ(counter.changes, 2);
}

TEST_F(BonusHandlerTest, SettingAgainRestartsWithoutAddingUp) {
    handler.Set({5.f, 2.f});
    TickFor(3.f);
    handler.Set({5.f, 2.f});
    EXPECT_FLOAT_EQ(handler.Time(), 5.f);
    EXPECT_EQ(counter.changes, 1) << "still active: no second announcement";
}

TEST_F(BonusHandlerTest, QuietCases) {
    // These three calls reach an idle handler and start nothing, so both changes counted at the
    // end come from the real run below.
    handler.Disable();
    handler.Set({0.f, 3.f});
    handler.SetTime(-1.f);
    EXPECT_FALSE(handler.Active());
    EXPECT_EQ(counter.changes, 0);
    handler.Set({2.f, 3.f});
    handler.Disable();
    EXPECT_FALSE(handler.Active());
    EXPECT_EQ(counter.changes, 2);
}

} // namespace
} // namespace Orvane
