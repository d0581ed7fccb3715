/*
 * Searches a bounded grid of cells for the cheapest walk in four directions, where the caller's
 * cost function prices or forbids each step. Find and Costs share one search, Run: Find steers it
 * with a distance estimate and stops at a goal, while Costs lets it spread until nothing
 * affordable is left. Cells travel through the search as flat indices, and -1 stands for outside,
 * not reached or no predecessor.
 */
#include "app/autopilot/PathFinder.h"

#include <algorithm>
#include <cmath>
#include <queue>

namespace Orvane::Autoplay {

namespace {
constexpr glm::ivec2 Steps[4] = {{-1, 0}, {0, 1}, {0, -1}, {1, 0}};

struct Open {
    float f;
    uint64_t order;
    int index;
    // The smallest estimate first; of equal ones the one opened first.
    bool operator<(const Open& other) const { return f != other.f ? f > other.f : order > other.order; }
};
} // namespace

// The lower bounds are inclusive and the upper ones exclusive.
bool PathFinder::Inside(glm::ivec2 c) const {
    return c.x >= xBounds.x && c.x < xBounds.y && c.y >= yBounds.x && c.y < yBounds.y;
}

// Numbers cells row by row: with x from -2 up to 3 and y from 0 up to 4, the width is 5 and cell
// (1, 2) gets 2 * 5 + 3 = 13. CellOf turns 13 back into (1, 2).
int PathFinder::Index(glm::ivec2 c) const {
    if (!Inside(c)) return -1;
    return (c.y - yBounds.x) * (xBounds.y - xBounds.x) + (c.x - xBounds.x);
}

glm::ivec2 PathFinder::CellOf(int index) const {
    int width = xBounds.y - xBounds.x;
    return {xBounds.x + index % width, yBounds.x + index / width};
}

PathFinder::Search PathFinder::Run(glm::ivec2 start, const CellCost& cost, float maxCost,
                                   const std::function<float(glm::ivec2)>& estimate,
                                   const std::vector<char>& isGoal) const {
    const int size = (xBounds.y - xBounds.x) * (yBounds.y - yBounds.x);
    Search search{std::vector<float>(static_cast<size_t>(size), -1.f),
                  std::vector<int>(static_cast<size_t>(size), -1), -1};
    std::vector<float>& g = search.g;
    int s = Index(start);
    if (s < 0) return search;
    std::priority_queue<Open> open;
    uint64_t order = 0;
    g[static_cast<size_t>(s)] = 0.f;
    open.push({estimate(start), order++, s});
    while (!open.empty()) {
        Open top = open.top();
        open.pop();
        glm::ivec2 cell = CellOf(top.index);
        float here = g[static_cast<size_t>(top.index)];
        // A cell is pushed again when a cheaper way to it turns up, so its older, dearer entries
        // are skipped here. The small margin absorbs float rounding.
        if (top.f > here + estimate(cell) + 1e-4f) continue;
        // Tested on leaving the queue, not on entering it, since a cheaper way to the goal may
        // still be waiting.
        if (!isGoal.empty() && isGoal[static_cast<size_t>(top.index)]) {
            search.reached = top.index;
            return search;
        }
        for (glm::ivec2 step : Steps) {
            glm::ivec2 next = cell + step;
            int n = Index(next);
            if (n < 0) continue;
            std::optional<float> c = cost(cell, next);
            if (!c) continue;
            float total = here + *c;
            if (total > maxCost) continue;
            float& known = g[static_cast<size_t>(n)];
            // A negative value means not reached yet, so step costs must not be negative. On a tie
            // the earlier predecessor stays.
            if (known >= 0.f && known <= total) continue;
            known = total;
            search.from[static_cast<size_t>(n)] = top.index;
            open.push({total + estimate(next), order++, n});
        }
    }
    return search;
}

std::optional<PathFinder::Route> PathFinder::Find(glm::ivec2 start, const std::vector<glm::ivec2>& goals,
                                                  const CellCost& cost, float maxCost) const {
    if (!Inside(start) || goals.empty()) return std::nullopt;
    const int size = (xBounds.y - xBounds.x) * (yBounds.y - yBounds.x);
    std::vector<char> isGoal(static_cast<size_t>(size), 0);
    // Goals outside the bounds can't be reached; if all are, the result is none.
    for (glm::ivec2 goal : goals)
        if (int i = Index(goal); i >= 0) isGoal[static_cast<size_t>(i)] = 1;
    // The distance in steps to the nearest goal, which no route undercuts.
    auto estimate = [&](glm::ivec2 c) {
        float best = 1e9f;
        for (glm::ivec2 goal : goals)
            best = std::min(best, static_cast<float>(std::abs(goal.x - c.x) + std::abs(goal.y - c.y)));
        return best;
    };
    Search search = Run(start, cost, maxCost, estimate, isGoal);
    if (search.reached < 0) return std::nullopt;
    Route route;
    route.cost = search.g[static_cast<size_t>(search.reached)];
    // Walks the predecessors back from the goal. The start is left out, so starting on a goal
    // gives an empty route of cost 0.
    for (int i = search.reached, s = Index(start); i != s; i = search.from[static_cast<size_t>(i)])
        route.cells.push_back(CellOf(i));
    std::reverse(route.cells.begin(), route.cells.end());
    return route;
}

std::vector<float> PathFinder::Costs(glm::ivec2 start, const CellCost& cost, float maxCost) const {
    // With no estimate and no goal the same search reaches every cell within `maxCost`.
    return Run(start, cost, maxCost, [](glm::ivec2) { return 0.f; }, {}).g;
}

} // namespace Orvane::Autoplay
