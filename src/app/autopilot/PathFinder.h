#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <vector>

namespace Orvane::Autoplay {

// A* over the cells of the mine with 4-neighbour steps. The caller says what a cell costs to
// enter: walking over an open cell, or walking after breaking what stands there; cells it does
// not know or cannot pass cost nothing and are never entered.
class PathFinder {
public:
    // The cost of stepping from a cell into its neighbour, none when that step cannot be taken.
    using CellCost = std::function<std::optional<float>(glm::ivec2 from, glm::ivec2 to)>;

    struct Route {
        // From the first step after the start to the goal.
        std::vector<glm::ivec2> cells;
        float cost = 0.f;
    };

    // Bounds are the half-open ranges [x0, x1) and [y0, y1) of cells searched.
    PathFinder(glm::ivec2 xBounds, glm::ivec2 yBounds) : xBounds(xBounds), yBounds(yBounds) {}

    // The cheapest route from `start` to any of `goals`. Ties go to the first goal found and to
    // the neighbour order (-x, +y, -y, +x), so a search repeats exactly.
    std::optional<Route> Find(glm::ivec2 start, const std::vector<glm::ivec2>& goals, const CellCost& cost,
                              float maxCost = 1e9f) const;

    // Every cell reachable from `start` with its cheapest cost, as one search that stops at
    // `maxCost`; the map's index is Index(cell), -1 for cells not reached.
    std::vector<float> Costs(glm::ivec2 start, const CellCost& cost, float maxCost) const;
    int Index(glm::ivec2 cell) const;
    bool Inside(glm::ivec2 cell) const;
    glm::ivec2 CellOf(int index) const;

private:
    struct Search {
        // The cheapest cost found to each cell (-1: not reached) and the cell it came from.
        std::vector<float> g;
        std::vector<int> from;
        // The goal it stopped at; -1 when none.
        int reached = -1;
    };
    // One search for both: A* towards the goals marked in `isGoal` with `estimate`, or with no
    // goals and a zero estimate, every cell's cheapest cost.
    Search Run(glm::ivec2 start, const CellCost& cost, float maxCost,
               const std::function<float(glm::ivec2)>& estimate, const std::vector<char>& isGoal) const;

    glm::ivec2 xBounds, yBounds;
};

} // namespace Orvane::Autoplay
