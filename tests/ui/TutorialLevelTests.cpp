/*
 * Steers the miner through the start of level 1 by injecting stick values and running frames, and
 * checks the arrow and the hint after each stage. WalkTo supplies the steering, Until runs the
 * frames, and the miner's position is read again on each pass. The test is one continuous run:
 * each stage starts from the place, bag and step the last one left, so a failed ASSERT ends it
 * there.
 */
#include "TestWorld.h"
#include "economy/Bag.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "ui/Tutorial.h"

#include <functional>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace Orvane {
namespace {

using namespace Platform;

// Level 1 from a fresh save, played by following the tutorial's arrows with the stick only.
class TutorialLevel : public Testing::WorldTest {
protected:
    static Player& Miner() { return *Player::Instance(); }
    // Drops the height: a route point such as {2.64, -1.32} is world x and z.
    static glm::vec2 At() {
        const glm::vec3 p = Miner().GetTransform().Position();
        return {p.x, p.z};
    }
    static glm::vec3 PositionOf(const char* name) { return Find(name)->GetTransform().Position(); }
    void Stick(glm::vec2 value) { engine.GetInput().InjectStick(value); }
    // Counts 60 frames to a second, so 10 seconds is at most 600 frames. The condition is tested
    // before each frame and may itself steer.
    bool Until(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // Straight to each point in turn, then stands.
    bool WalkTo(const std::vector<glm::vec2>& route) {
        for (glm::vec2 target : route) {
            const bool there = Until(
                [&] {
                    const glm::vec2 d = target - At();
                    // Also keeps a zero vector away from normalize, which would divide by zero.
                    if (glm::length(d) < 0.2f) return true;
                    Stick(glm::normalize(d));
                    return false;
                },
                10.f);
            if (!there) return false;
        }
        Stick({0.f, 0.f});
        return true;
    }
    // Refers to the live text; copy it to compare it with a later line.
    static const std::string& Line() { return Tutorial::Instance()->hintText->text; }
};

TEST_F(TutorialLevel, TheFirstArrowsLeadANewPlayerToDigCollectUnloadAndOnToTheWorkshop) {
    LoadLevel(1);
    Frames(2);
    ASSERT_EQ(Tutorial::TutorialStep(), 0) << "a fresh game starts the tutorial";
    EXPECT_EQ(Tutorial::ArrowTarget(), PositionOf("Coin block 3"))
        << "the nearest coin block, on a clear way";
    EXPECT_TRUE(Tutorial::Instance()->WorldArrowVisible());
    EXPECT_NE(Line().find("0/1"), std::string::npos) << Line();

    // Up to the marked block, and against it until something is in the bag.
    ASSERT_TRUE(WalkTo({{2.64f, -1.32f}, {2.64f, -2.64f}}));
    ASSERT_TRUE(Until(
        [&] {
            Stick({0.f, -1.f});
            return Tutorial::TutorialStep() == 1;
        },
        20.f))
        << "digging the block and picking up its coins completes the first step";
    Stick({0.f, 0.f});
    EXPECT_GE(Miner().Bag().GetCurrency(Currency::Coins), 1);
    const std::string collect = Line();

    // What the block dropped lies around or rides in the bag: the arrow ends at the dump.
    Until([&] { return Miner().Bag().Full(); }, 3.f);
    // Until returns as soon as its condition holds, so the tutorial needs this frame to react to
    // the bag.
    Frames(1);
    EXPECT_EQ(Tutorial::ArrowTarget(), Tutorial::DumpPosition) << "a full bag is taken to the dump";
    ASSERT_TRUE(WalkTo({{2.64f, -1.32f}, {0.f, -1.32f}, {0.f, 5.f}, {0.f, 11.88f}}));
    ASSERT_TRUE(Until([&] { return Tutorial::TutorialStep() == 2; }, 5.f))
        << "unloading completes the second step";
    EXPECT_EQ(Tutorial::ArrowTarget(), PositionOf("Stone Workshop"));
    EXPECT_NE(Line(), collect);
}

} // namespace
} // namespace Orvane
