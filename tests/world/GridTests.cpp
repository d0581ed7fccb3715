/*
 * Builds small grids around a few free cells and checks what the grid makes of them: where blocks,
 * ceiling, floor and edge walls go, how breaking a block reveals the cells behind it, and how
 * objects are found and restored by identifier. Hand-placed blocks are made first, then the grid
 * starts, sets its bounds and fills in the rest. A death acts at once on the free cells, while
 * replaced pieces go at the end of the frame, so tests run a frame before they read the new
 * layout.
 */
#include "platform/base/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/FloorField.h"
#include "platform/scene/SceneObject.h"
#include "world/GridObject.h"
#include "world/MineWorld.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace Orvane {
namespace {

using namespace Platform;
using Testing::FakeMiner;
using Testing::MineWorld;

// What stands on each cell, by template name ("Block", "CoinCeiling", ...).
std::map<std::pair<int, int>, std::string> Layout(const Grid& grid) {
    std::map<std::pair<int, int>, std::string> layout;
    // Skips objects that are switched off or waiting to be destroyed; otherwise a piece that was
    // just replaced could hide its successor on the same cell.
    for (GridObject* o : grid.GridObjects())
        if (o->Owner().ActiveSelf() && !o->Owner().Destroying())
            layout[{o->GridPos().x, o->GridPos().y}] = o->Owner().Name();
    return layout;
}

// The cells of the laid floor that have one.
int FloorCells(const Grid& grid) {
    const auto& cells = grid.Floor()->Cells();
    return static_cast<int>(std::count_if(cells.begin(), cells.end(),
                                          [](FloorField::Cell c) { return c.material != FloorField::None; }));
}

class GridTest : public MineWorld {};

TEST_F(GridTest, CellConversionsRoundHalvesToEven) {
    EXPECT_EQ(Grid::GridPosToWorld({3, -2}), glm::vec3(3 * 1.32f, 0.f, -2 * 1.32f));
    struct Case {
        float x, z;
        glm::ivec2 cell;
    };
    // Positions are divided by the cell size of 1.32: 0.66 gives 0.5 and goes to 0, 1.98 gives 1.5
    // and goes to 2, and 3.3 gives 2.5 and goes to 2. Away from the halves the nearest cell wins:
    // 7 gives about 5.3 and goes to 5. The height of 9 plays no part.
    for (Case c : {Case{0.66f, 1.98f, {0, 2}}, Case{-0.66f, 2.f, {0, 2}}, Case{1.32f * 2.5f, 0.f, {2, 0}},
                   Case{-1.33f, 7.f, {-1, 5}}})
        EXPECT_EQ(Grid::GridPosFromWorld({c.x, 9.f, c.z}), c.cell) << c.x << ", " << c.z;
}

TEST_F(GridTest, WallsStandJustOutsideTheBounds) {
    Grid& grid = MakeGrid({{0, 0}});
    Start(grid);
    glm::ivec2 x = grid.GridXBounds(), y = grid.GridYBounds();
    // Looks for a solid wall piece with a small sphere one unit above the floor. Other solid
    // objects may stand there too, so the name has to start with "Edge".
    auto solidAt = [](glm::ivec2 cell) {
        for (Collider* c :
             Physics::OverlapSphere(Grid::GridPosToWorld(cell) + glm::vec3(0.f, 1.f, 0.f), 0.1f))
            if (!c->IsTrigger() && c->Owner().Name().starts_with("Edge")) return true;
        return false;
    };
    // The bounds include their lower end and exclude their upper one. With -10 to 10 the outermost
    // cells inside are -10 and 9, so the walls stand on -11 and 10.
    for (glm::ivec2 outside : {glm::ivec2(x.x - 1, 0), glm::ivec2(x.y, 0), glm::ivec2(0, y.x - 1),
                               glm::ivec2(0, y.y), glm::ivec2(x.y, y.y)})
        EXPECT_TRUE(solidAt(outside)) << outside.x << ", " << outside.y;
    for (glm::ivec2 inside : {glm::ivec2(x.x, 0), glm::ivec2(x.y - 1, y.y - 1), glm::ivec2(0, 0)})
        EXPECT_FALSE(solidAt(inside)) << inside.x << ", " << inside.y;
}

TEST_F(GridTest, OneFreeCellIsRingedByBlocksThenCeilingAndTheWholeFloorIsLaid) {
    Grid& grid = MakeGrid({{0, 0}});
    Start(grid);

    EXPECT_EQ(grid.GridXBounds(), glm::ivec2(-10, 10));
    EXPECT_EQ(grid.GridYBounds(), glm::ivec2(-10, 10));
    // The four direct neighbours of the free cell become blocks, and the eight cells two steps
    // away, diagonals included, become ceiling: 12 pieces in all.
    std::map<std::pair<int, int>, std::string> expected{
        {{-1, 0}, "Block"},   {{0, 1}, "Block"},     {{0, -1}, "Block"},  {{1, 0}, "Block"},
        {{-1, 1}, "Ceiling"}, {{-1, -1}, "Ceiling"}, {{1, 1}, "Ceiling"}, {{1, -1}, "Ceiling"},
        {{-2, 0}, "Ceiling"}, {{2, 0}, "Ceiling"},   {{0, 2}, "Ceiling"}, {{0, -2}, "Ceiling"}};
    EXPECT_EQ(Layout(grid), expected);
    EXPECT_EQ(grid.BlockHolder()->GetTransform().ChildCount(), 12);
    ASSERT_NE(grid.Floor(), nullptr);
    EXPECT_EQ(FloorCells(grid), 400);
    EXPECT_EQ(grid.FloorHolder()->GetTransform().ChildCount(), 0)
        << "the floor is one field, not a tile a cell";
    EXPECT_EQ(grid.FreeCellsCount(), 1);
}

TEST_F(GridTest, TheFloorIsOneFieldOverTheBoundsWithEachCellsMaterialAndTurn) {
    for (bool turned : {false, true}) {
        auto biomes = Biomes();
        biomes->biomeDefinitions[0].randomRot = turned;
        Grid& grid = MakeGrid({{4, -2}}, biomes);
        grid.gridSize = {6, 4};
        // The offset is the middle of the grid: half of 6 by 4 below (3, -2) puts the lowest
        // corner on (0, -4). The hole at (1, -3) is therefore the field's cell (1, 1), and 23 of
        // the 24 cells keep a floor.
        grid.gridOffset = {3, -2};
        grid.SetHoles({{1, -3}});
        Start(grid);

        const FloorField& floor = *grid.Floor();
        // The field's cells lie under the grid's: cell (i, j) of the field is the grid's lowest corner plus
        // (i, j).
        ASSERT_EQ(floor.Size(), glm::ivec2(6, 4));
        EXPECT_FLOAT_EQ(floor.CellSize(), Grid::CellSize);
        // Origin is the outer corner of the first cell, not its middle, hence the half cell added
        // before comparing.
        const glm::vec3 centre = floor.Origin() + glm::vec3(0.5f, 0.f, 0.5f) * Grid::CellSize;
        EXPECT_NEAR(glm::distance(centre, Grid::GridPosToWorld({0, -4})), 0.f, 1e-5f);
        EXPECT_EQ(floor.Materials(), std::vector<std::string>{"FloorRock"});
        EXPECT_EQ(floor.At({1, 1}).material, FloorField::None) << "the hole";
        EXPECT_EQ(FloorCells(grid), 23);
        std::set<int> turns;
        for (FloorField::Cell c : floor.Cells())
            turns.insert(c.turn);
        EXPECT_EQ(turns.size(), turned ? 4u : 1u) << "turned: " << turned;
        // The next round builds its own grid, so this one must be gone first.
        engine.DestroyNow(grid.Owner());
    }
}

TEST_F(GridTest, PlacementIsRefusedOutsideTheBoundsInHolesAndBeforeTheFirstFrame) {
    Grid& grid = MakeGrid({{0, 0}, {5, 5}});
    grid.SetHoles({{3, 3}, {5, 5}});
    EXPECT_EQ(grid.PlaceObject("Block", {0, 3}), nullptr) << "the bounds are empty until the first frame";
    Start(grid);

    struct Case {
        glm::ivec2 cell;
        bool placed;
    };
    for (Case c : {Case{{10, 0}, false}, Case{{-10, 0}, true}, Case{{0, 10}, false}, Case{{0, -10}, true},
                   Case{{-11, 0}, false}, Case{{3, 3}, false}})
        EXPECT_EQ(grid.PlaceObject("Ceiling", c.cell) != nullptr, c.placed) << c.cell.x << ":" << c.cell.y;
    // A cell both free and a hole has neither a floor nor a block, though it is ringed as free.
    EXPECT_EQ(FloorCells(grid), 398);
    // The field counts from the grid's lowest corner, so the hole at (3, 3) is its cell (13, 13).
    EXPECT_EQ(grid.Floor()->At(glm::ivec2(3, 3) - glm::ivec2(-10, -10)).material, FloorField::None);
    EXPECT_EQ(grid.GetGridObject({5, 5}), nullptr);
    EXPECT_NE(grid.GetGridObject({5, 4}), nullptr);
}

TEST_F(GridTest, BreakingABlockRevealsItsNeighboursWithTheSameCellChoice) {
    // Half the cells get the coin versions, so the test sees each cell keep its choice.
    Grid& grid = MakeGrid({{0, 0}}, Biomes(50));
    // The test needs both a coin and a plain version among the cells to be revealed, or it would
    // compare one kind only. The assertions after the start stop it if the seed draws otherwise.
    grid.levelSeed = 3; // (1, -1) draws a coin ceiling, (1, 1) and (2, 0) plain ones

    Start(grid);
    auto before = Layout(grid);
    ASSERT_EQ(before.at({1, -1}), "CoinCeiling");
    ASSERT_EQ(before.at({2, 0}), "Ceiling");
    int changes = 0;
    Grid::onGridChanged.Add(this, [&](Grid&) { ++changes; });

    auto* broken = dynamic_cast<Block*>(grid.GetGridObject({1, 0}));
    ASSERT_NE(broken, nullptr);
    broken->Death();
    EXPECT_TRUE(grid.FreeCellContains({1, 0}));
    Frames(1);
    Grid::onGridChanged.Remove(this);

    auto after = Layout(grid);
    for (glm::ivec2 revealed : {glm::ivec2{1, 1}, glm::ivec2{1, -1}, glm::ivec2{2, 0}}) {
        std::string ceiling = before.at({revealed.x, revealed.y});
        std::string block = after.at({revealed.x, revealed.y});
        // The ceiling seen before tells which block must appear, so the draw has to depend on the
        // cell and the seed, not on the moment it is made.
        EXPECT_EQ(block, ceiling == "CoinCeiling" ? "CoinBlock" : "Block") << revealed.x << ":" << revealed.y;
    }
    // A new ring of ceiling closes behind the revealed blocks.
    for (glm::ivec2 ring :
         {glm::ivec2{3, 0}, glm::ivec2{2, 1}, glm::ivec2{2, -1}, glm::ivec2{1, 2}, glm::ivec2{1, -2}})
        EXPECT_THAT(after.at({ring.x, ring.y}), testing::EndsWith("Ceiling")) << ring.x << ":" << ring.y;
    EXPECT_EQ(after.count({1, 0}), 0u);
    // The block, then each replaced ceiling piece at the end of the frame.
    EXPECT_EQ(changes, 4);
}

TEST_F(GridTest, ABlockThatKeepsItsCellClosedStillRevealsItsNeighbours) {
    Block& door = SceneBlock({1, 0});
    // Breaking this block leaves its cell out of the free cells, so the reveal of (2, 0) has to
    // follow from the death itself and not from a newly freed cell.
    door.dontFreeCell = true;
    Grid& grid = MakeGrid({{0, 0}});
    Start(grid);
    ASSERT_EQ(grid.GetGridObject({1, 0}), &door);

    door.Death();
    Frames(1);
    EXPECT_FALSE(grid.FreeCellContains({1, 0}));
    EXPECT_EQ(grid.FreeCellsCount(), 1);
    EXPECT_EQ(Layout(grid).at({2, 0}), "Block");
}

TEST_F(GridTest, SaveIdentifiersFindObjectsByCellOrBySceneIdentifier) {
    Block& door = SceneBlock({3, -2}, "door");
    Block& plain = SceneBlock({-4, 1});
    Grid& grid = MakeGrid({{0, 0}});
    Start(grid);

    EXPECT_EQ(door.ID(), "door:3:-2");
    EXPECT_EQ(plain.ID(), "-4:1");
    EXPECT_EQ(grid.GetGridObject({1, 0})->ID(), "1:0");
    EXPECT_EQ(grid.GetSceneObjectByID("3:-2"), &door);
    EXPECT_EQ(grid.GetSceneObjectByID("-4:1"), &plain);
    // With a leading name the name decides; without one the cell does. So "3:-2" finds the door,
    // while "gate:3:-2" finds nothing although a block stands on that cell.
    EXPECT_EQ(grid.GetSceneObjectByID("door:9:9"), &door) << "the cell of a scene identifier is not compared";
    EXPECT_EQ(grid.GetSceneObjectByID("gate:3:-2"), nullptr);
    EXPECT_EQ(grid.GetSceneObjectByID("7:7"), nullptr);
    for (const char* broken : {"", "5", "a:b", "1:x"})
        EXPECT_EQ(grid.GetSceneObjectByID(broken), nullptr) << broken;
}

TEST_F(GridTest, TheFirstObjectRegisteredOnACellIsTheOneFound) {
    Block& first = SceneBlock({4, 4});
    Block& second = SceneBlock({4, 4});
    Grid& grid = MakeGrid({{0, 0}});
    Start(grid);
    EXPECT_EQ(grid.GetGridObject({4, 4}), &first);
    // The order of registration decides between two objects on one cell, and one that is switched
    // off gives way to the next.
    first.Owner().SetActive(false);
    EXPECT_EQ(grid.GetGridObject({4, 4}), &second);
}

TEST_F(GridTest, LoadAppliesRecordsToTheirObjectsAndReplacesTheFreeCells) {
    Block& door = SceneBlock({3, 3}, "door");
    Block& wall = SceneBlock({-3, -3});
    Grid& grid = MakeGrid({{0, 0}});
    grid.Owner().SetActive(true);
    Frames(1);

    auto open = std::make_shared<BlockData>();
    open->ID = "door:3:3";
    open->Enabled = false;
    open->Dead = true;
    auto hurt = std::make_shared<BlockData>();
    hurt->ID = "-3:-3";
    hurt->HP = 1.5f;
    auto stray = std::make_shared<BlockData>();
    stray->ID = "ghost:1:1";
    // The stray record matches no object in the scene and the null one holds nothing; both must be
    // passed over without stopping the record after them.
    grid.Load({open, stray, nullptr, hurt}, {Vector2IntSrl(0, 0), Vector2IntSrl(0, 1), Vector2IntSrl(3, 3)});

    EXPECT_FALSE(door.Owner().ActiveSelf());
    EXPECT_TRUE(door.Dead());
    EXPECT_FLOAT_EQ(wall.HP(), 1.5f);
    // The cell the door freed while switching off is dropped with the old list.
    EXPECT_EQ(grid.FreeCells(), (std::vector<glm::ivec2>{{0, 0}, {0, 1}, {3, 3}}));
}

TEST_F(GridTest, AfterSceneReloadTheTeardownFreesNothingAndPlacesNothing) {
    Grid& grid = MakeGrid({{0, 0}});
    Start(grid);
    int changes = 0;
    Grid::onGridChanged.Add(this, [&](Grid&) { ++changes; });
    size_t objects = engine.Objects().size();

    // Tells the grid that the scene is going. Without it, destroying the blocks could count as
    // opening their cells, and new pieces would be placed around them.
    grid.SceneReload();
    DestroyNow(*grid.BlockHolder());
    Grid::onGridChanged.Remove(this);
    EXPECT_EQ(grid.FreeCellsCount(), 1);
    EXPECT_EQ(changes, 0);
    // The holder and its 12 pieces, each with its model, and the mining effects and the three
    // damage stages of the 4 blocks among them went; nothing came.
    EXPECT_EQ(engine.Objects().size(), objects - 1 - 12 * 2 - 4 * (1 + 3));
}

TEST_F(GridTest, RepeatedSceneIdentifiersAreReported) {
    SceneBlock({1, 1}, "gate").Owner().SetName("GateA");
    SceneBlock({2, 2}, "gate").Owner().SetName("GateB");
    SceneBlock({3, 3}, "door");
    Grid& grid = MakeGrid({{0, 0}});
    Start(grid);
    // Capturing begins after the start, so what the grid logged until then stays out of the exact
    // list below.
    LogCapture log;
    grid.TestUIDs();
    std::vector<std::string> lines;
    for (const auto& line : log.Lines())
        lines.push_back(line.text);
    EXPECT_THAT(lines, testing::ElementsAre("Beginning the test...", "The uid:gate is repeating!", "GateA",
                                            "GateB", "Test complete!"));
}

} // namespace
} // namespace Orvane
