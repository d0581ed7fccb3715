// Every door a deal opens holds until the deal is made: from the level's start, breaking only
// what a pickaxe can break, the miner never gets behind it. The grid is walked as the level builds
// it: open cells, the hand-placed objects on their cells and, everywhere else, the block the grid
// would place there.
#include "TestWorld.h"
#include "economy/ShopManager.h"
#include "platform/engine/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Templates.h"
#include "player/Player.h"
#include "world/Block.h"
#include "world/Grid.h"

#include <deque>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Orvane {
namespace {

using namespace Platform;
using Cell = std::pair<int, int>;

class LevelDoors : public Testing::WorldTest {
protected:
    // Whether the miner can stand on the cell or break its block with pickaxe `level`; `open`
    // are the doors whose deals are made.
    bool Passable(const Grid& grid, glm::ivec2 cell, int level, const std::set<const Block*>& open) {
        if (!grid.CheckPos(cell) || grid.IsHole(cell)) return false;
        if (auto placed = handPlaced.find({cell.x, cell.y}); placed != handPlaced.end()) {
            const Block* block = placed->second;
            if (!block) return false; // a grid object that is no block stands for good
            if (open.contains(block)) return true;
            return Breakable(*block, level);
        }
        if (grid.FreeCellContains(cell)) return true;
        return GeneratedBreakable(grid.GetRandomBlock(cell), level);
    }
    static bool Breakable(const Block& block, int level) {
        return !block.Invincible() && block.RequiredPickaxe() > 0 && block.RequiredPickaxe() <= level;
    }
    // The grid's own blocks, asked of one copy of each template.
    bool GeneratedBreakable(const std::string& name, int level) {
        auto known = generated.find(name);
        if (known == generated.end()) {
            SceneObject& probe = Instantiate(name, glm::vec3(0.f, -100.f, 0.f));
            const Block* block = probe.GetComponent<Block>();
            known = generated
                        .emplace(name, block ? std::pair{block->Invincible(), block->RequiredPickaxe()}
                                             : std::pair{true, 0})
                        .first;
            DestroyNow(probe);
        }
        auto [invincible, required] = known->second;
        return !invincible && required > 0 && required <= level;
    }
    std::set<Cell> Reach(const Grid& grid, glm::ivec2 start, int level, const std::set<const Block*>& open) {
        std::set<Cell> seen{{start.x, start.y}};
        std::deque<glm::ivec2> queue{start};
        while (!queue.empty()) {
            glm::ivec2 c = queue.front();
            queue.pop_front();
            for (glm::ivec2 n : Grid::GetNeighboursPoses(c))
                if (!seen.contains({n.x, n.y}) && Passable(grid, n, level, open)) {
                    seen.insert({n.x, n.y});
                    queue.push_back(n);
                }
        }
        return seen;
    }

    std::map<Cell, const Block*> handPlaced;
    std::map<std::string, std::pair<bool, int32_t>> generated;
};

TEST_F(LevelDoors, NoDealDoorCanBeDugRoundWithAnyPickaxeThePlayerCanHaveBeforeTheDeal) {
    LoadLevel(1);
    const int levels = engine.Scenes().SceneCount();
    ASSERT_GT(levels, 1);
    for (int index = 1; index < levels; ++index) {
        SCOPED_TRACE(fmt::format("level {}", index));
        LoadLevel(index);
        Frames(2);
        Grid* grid = Grid::Instance();
        Player* miner = Player::Instance();
        ASSERT_TRUE(grid && miner);
        // The pickaxe shop sells every level without a deal being made, so before any deal a
        // player may hold the best pickaxe there is.
        const int best = ShopManager::Instance()->MaxPickaxeLevel();
        handPlaced.clear();
        std::vector<std::vector<const Block*>> dealDoors;
        for (const Ref<GridObject>& ref : grid->SceneObjects()) {
            GridObject* object = ref.Get();
            if (!object || !object->Owner().ActiveSelf()) continue;
            auto* block = dynamic_cast<Block*>(object);
            handPlaced[{object->GridPos().x, object->GridPos().y}] = block;
            if (!block || block->exchange.Type() != Exchange::ExchangeType::Deal) continue;
            // Each step of a deal opens its doors; the doors of later steps stay shut until then.
            for (const auto& step : block->exchange.steps) {
                std::vector<const Block*> doors;
                for (const auto& binding : step.Bindings())
                    if (binding.call == "KillBlock" && binding.target)
                        if (const Block* door = binding.target->GetComponent<Block>()) doors.push_back(door);
                if (!doors.empty()) dealDoors.push_back(doors);
            }
        }
        const glm::ivec2 start = Grid::GridPosFromWorld(miner->GetTransform().Position());
        std::set<const Block*> open;
        for (const std::vector<const Block*>& doors : dealDoors) {
            const std::set<Cell> before = Reach(*grid, start, best, open);
            for (const Block* door : doors) {
                std::set<const Block*> through = open;
                through.insert(door);
                int gained = 0;
                for (const Cell& c : Reach(*grid, start, best, through))
                    gained += !before.contains(c) && c != Cell{door->GridPos().x, door->GridPos().y};
                EXPECT_GT(gained, 0) << door->Owner().Name() << " at " << door->GridPos().x << ":"
                                     << door->GridPos().y << " opens nothing that could not be dug to";
            }
            open.insert(doors.begin(), doors.end());
        }
    }
}

} // namespace
} // namespace Orvane
