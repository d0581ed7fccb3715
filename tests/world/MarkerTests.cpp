/*
 * Checks that a marker goes inactive once one of the eight cells around it is open, whether open
 * when the grid starts or broken later, with the markers placed before Start switches the grid on.
 */
#include "world/Marker.h"

#include "MineWorld.h"
#include "world/GridObject.h"

namespace Orvane {
namespace {

using namespace Platform;

class MarkerWorld : public Testing::MineWorld {
protected:
    SceneObject& MarkerOn(glm::ivec2 cell) {
        SceneObject& o = engine.CreateObject("Marker");
        // The offset keeps the marker off the cell's exact position, so the gridPos check below
        // also shows that a nearby position resolves to its cell.
        o.GetTransform().SetPosition(Grid::GridPosToWorld(cell) + glm::vec3(0.2f, 1.f, -0.2f));
        o.AddComponent<Marker>();
        return o;
    }
    void Break(Grid& grid, glm::ivec2 cell) {
        auto* block = dynamic_cast<Block*>(grid.GetGridObject(cell));
        ASSERT_NE(block, nullptr) << cell.x << ":" << cell.y;
        block->KillBlock();
        Frames(1);
    }
};

TEST_F(MarkerWorld, GoesOnceACellOnOrBesideItOpens) {
    Grid& grid = MakeGrid({{0, 0}});
    SceneObject& beside = MarkerOn({1, 1});
    SceneObject& twoAway = MarkerOn({2, 2});
    SceneObject& onTop = MarkerOn({3, 0});
    Start(grid);
    EXPECT_FALSE(beside.ActiveSelf()) << "diagonally next to an open cell from the start";
    EXPECT_TRUE(twoAway.ActiveSelf());
    EXPECT_EQ(twoAway.GetComponent<Marker>()->gridPos, glm::ivec2(2, 2));

    Break(grid, {1, 0});
    EXPECT_TRUE(twoAway.ActiveSelf()) << "(1, 0) is not among the eight around (2, 2)";
    EXPECT_TRUE(onTop.ActiveSelf());
    // (2, 0) touches (3, 0) but is two rows from (2, 2), so twoAway needs the next break.
    Break(grid, {2, 0});
    EXPECT_FALSE(onTop.ActiveSelf());
    Break(grid, {2, 1});
    EXPECT_FALSE(twoAway.ActiveSelf());
}

} // namespace
} // namespace Orvane
