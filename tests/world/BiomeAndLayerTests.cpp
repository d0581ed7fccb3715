/*
 * Checks how the mine gets its look and hardness: the biome table that supplies templates, and the
 * sorter that grades blocks by how far away they stand. The first tests ask the loaded table and a
 * lone sorter directly; the level test then loads a scene and reads the results off the running
 * grid. Objects do their set-up during frames, so a test that depends on it runs one before it
 * looks.
 */
#include "platform/render/FloorField.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Json.h"
#include "platform/scene/SceneManager.h"
#include "world/BlockSorter.h"
#include "world/GridObject.h"
#include "world/MineWorld.h"

#include <gtest/gtest.h>

namespace Orvane {
namespace {

using namespace Platform;
using Testing::MineWorld;

class BiomeAndLayerTest : public MineWorld {};

TEST_F(BiomeAndLayerTest, ABiomeIndexOutsideTheTableFallsBackToBiomeZero) {
    auto config = Resources::Load<BiomeConfig>("BiomeConfig");
    ASSERT_TRUE(config);
    ASSERT_GE(config->BiomesCount(), 2);
    EXPECT_EQ(config->GetBiome(1).Floor(), "CrystalFloor");
    // -1 lies below the table, the count is the first index past its end, and 99 is far beyond.
    // Comparing addresses shows that entry 0 itself comes back, not an equal copy.
    for (int index : {-1, config->BiomesCount(), 99})
        EXPECT_EQ(&config->GetBiome(index), &config->GetBiome(0));
    EXPECT_TRUE(BiomeConfig().GetBiome(0).Block().empty()) << "an empty table places nothing";
}

TEST_F(BiomeAndLayerTest, ATableNamingAnUnknownTemplateFailsAtLoadNamingTheField) {
    Resources::ProvideJson("BrokenBiomes",
                           Json::parse(R"({"biomeDefinitions": [{"block": "NoSuchBlock"}]})"));
    try {
        Resources::Load<BiomeConfig>("BrokenBiomes");
        FAIL() << "loaded";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("BrokenBiomes"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("NoSuchBlock"), std::string::npos) << e.what();
    }
}

TEST_F(BiomeAndLayerTest, LayersGradeBlocksByTheirDistanceInUnitsOfTheSorterScale) {
    BlockSorter& sorter = engine.CreateObject("Layers").AddComponent<BlockSorter>();
    sorter.layers = {{1, 5, "A"}, {2, 10, "B"}, {3, 20, "C"}};
    struct Case {
        float distance, scale;
        int layer;
    };
    // The distance is divided by the sorter's scale before it is graded: 15 at scale 2 counts as
    // 7.5 and gets layer 1, and 39 counts as 19.5 and gets layer 2. Both 3, short of the first
    // layer, and 25, past the last, give 0.
    for (Case c : {Case{7.f, 1.f, 1}, Case{25.f, 1.f, 0}, Case{3.f, 1.f, 0}, Case{15.f, 1.f, 2},
                   Case{15.f, 2.f, 1}, Case{39.f, 2.f, 2}}) {
        sorter.GetTransform().SetLocalScale(glm::vec3(c.scale));
        Block& block = engine.CreateObject("Block").AddComponent<Block>();
        block.GetTransform().SetPosition({0.f, 0.f, c.distance});
        EXPECT_EQ(sorter.GetBlockLayer(block), c.layer) << c.distance << " at scale " << c.scale;
    }
    EXPECT_EQ(BlockSorter::GetLayerColor(3), (Color{1.f, 0.92f, 0.016f, 1.f}));
    EXPECT_EQ(BlockSorter::GetLayerColor(7), BlockSorter::GetLayerColor(1));
}

TEST_F(BiomeAndLayerTest, TheTestLevelGradesItsBlocksAndBuildsItsBiomes) {
    engine.Scenes().LoadSceneFromJson(ParseJsonFile(ORVANE_TEST_DATA_DIR "/levels/MineTest.json"), 1);
    Frames(1);
    Grid* grid = Grid::Instance();
    ASSERT_NE(grid, nullptr);

    auto* door = dynamic_cast<Block*>(grid->GetSceneObjectByID("door:0:3"));
    auto* wall = dynamic_cast<Block*>(grid->GetSceneObjectByID("far-wall:4:4"));
    ASSERT_NE(door, nullptr);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(door->ID(), "door:0:3");
    EXPECT_EQ(grid->GetGridObject({0, 3}), door) << "the hand-placed block holds its cell";
    EXPECT_EQ(door->RequiredPickaxe(), 1);
    EXPECT_EQ(door->Renderers().at(0)->material, "Rock");
    EXPECT_EQ(wall->RequiredPickaxe(), 3);
    EXPECT_EQ(wall->Renderers().at(0)->material, "RockHard");

    // The cell marked with biome 1 takes that biome's templates; the hole stays empty.
    EXPECT_EQ(grid->GetGridObject({1, 2})->Owner().Name(), "CrystalBlock");
    EXPECT_EQ(grid->GetGridObject({-1, 2}), nullptr);
    const FloorField& floor = *grid->Floor();
    int crystalFloors = 0, floors = 0;
    for (FloorField::Cell cell : floor.Cells()) {
        // None marks a cell without floor and is no index into the materials, so it is skipped
        // before the lookup.
        if (cell.material == FloorField::None) continue;
        ++floors;
        crystalFloors += floor.Materials().at(cell.material) == "FloorCrystal";
    }
    EXPECT_EQ(crystalFloors, 2);
    // The level is 12 by 12 cells and one is a hole, which leaves 143 with a floor.
    EXPECT_EQ(floors, 12 * 12 - 1);
}

TEST_F(BiomeAndLayerTest, ASorterWithoutBlocksChangesNothing) {
    Block& block = SceneBlock({2, 2});
    block.requiredPickaxe = 4;
    BlockSorter& sorter = engine.CreateObject("Layers").AddComponent<BlockSorter>();
    // The sorter's list of blocks stays empty. The block's 4 differs from the layer's 1, so a
    // regrading would show.
    sorter.layers = {{1, 50, "A"}};
    Frames(1);
    EXPECT_EQ(block.RequiredPickaxe(), 4);
}

} // namespace
} // namespace Orvane
