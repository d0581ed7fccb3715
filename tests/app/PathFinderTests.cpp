#include "app/autopilot/PathFinder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Orvane::Autoplay::PathFinder;

// A map drawn upside down (row 0 is cell y 0): '.' open (1), 'b' a block to dig (5), '#' rock
// it cannot pass, 'S' the start and 'G' the goal, both open.
struct Map {
    std::vector<std::string> rows;
    glm::ivec2 Find(char c) const {
        for (int y = 0; y < static_cast<int>(rows.size()); ++y)
            for (int x = 0; x < static_cast<int>(rows[y].size()); ++x)
                if (rows[y][x] == c) return {x, y};
        return {-1, -1};
    }
    std::optional<float> Cost(glm::ivec2, glm::ivec2 to) const {
        char c = rows[to.y][to.x];
        if (c == '#') return std::nullopt;
        return c == 'b' ? 5.f : 1.f;
    }
};

TEST(PathFinder, TakesTheCheapestWayWalkingRoundOrDigging) {
    struct Case {
        const char* name;
        Map map;
        std::optional<float> cost;
    };
    for (const Case& c : {
             Case{"straight", {{"S..G"}}, 3.f},
             Case{"round a wall", {{"S#G", ".#.", "..."}}, 6.f},
             // Digging one block (5) beats a walk of eight round the wall.
             Case{"through a block", {{"SbG", ".#.", ".#.", "...", "..."}}, 6.f},
             Case{"walled in", {{"S#G"}}, std::nullopt},
         }) {
        const Map& map = c.map;
        PathFinder finder({0, static_cast<int>(map.rows[0].size())}, {0, static_cast<int>(map.rows.size())});
        auto route = finder.Find(map.Find('S'), {map.Find('G')},
                                 [&](glm::ivec2 from, glm::ivec2 to) { return map.Cost(from, to); });
        ASSERT_EQ(route.has_value(), c.cost.has_value()) << c.name;
        if (!route) continue;
        EXPECT_FLOAT_EQ(route->cost, *c.cost) << c.name;
        EXPECT_EQ(route->cells.back(), map.Find('G')) << c.name;
        // Every step goes to a side neighbour.
        glm::ivec2 at = map.Find('S');
        for (glm::ivec2 next : route->cells) {
            EXPECT_EQ(std::abs(next.x - at.x) + std::abs(next.y - at.y), 1) << c.name;
            at = next;
        }
        // The cost map of one search from the start agrees with the route.
        std::vector<float> costs = finder.Costs(
            map.Find('S'), [&](glm::ivec2 from, glm::ivec2 to) { return map.Cost(from, to); }, 1e6f);
        EXPECT_FLOAT_EQ(costs[static_cast<size_t>(finder.Index(map.Find('G')))], *c.cost) << c.name;
    }
}

TEST(PathFinder, AStepClosedOneWayIsTakenTheOtherWay) {
    // The step from (1,0) to (2,0) is closed, the way back is not: the route goes round.
    Map map{{"S..G", "...."}};
    auto cost = [&](glm::ivec2 from, glm::ivec2 to) -> std::optional<float> {
        if (from == glm::ivec2(1, 0) && to == glm::ivec2(2, 0)) return std::nullopt;
        return map.Cost(from, to);
    };
    PathFinder finder({0, 4}, {0, 2});
    auto there = finder.Find({0, 0}, {{3, 0}}, cost);
    ASSERT_TRUE(there);
    EXPECT_FLOAT_EQ(there->cost, 5.f);
    auto back = finder.Find({3, 0}, {{0, 0}}, cost);
    ASSERT_TRUE(back);
    EXPECT_FLOAT_EQ(back->cost, 3.f);
}

} // namespace
