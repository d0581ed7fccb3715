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

bool PathFinder::Inside(glm::ivec2 c) const {
    return c.x >= xBounds.x && c.x < xBounds.y && c.y >= yBounds.x && c.y < yBounds.y;
}

int PathFinder::Index(glm::ivec2 c) const {
    if (!Inside(c)) return -1;
    return (c.y - yBounds.x) * (xBounds.y - xBounds.x) + (c.x - xBounds.x);
}

glm::ivec2 PathFinder::CellOf(int index) const {
    int width = xBounds.y - xBounds.x;
    return {xBounds.x + index % width, yBounds.x + index / width};
}

std::optional<PathFinder::Route> PathFinder::Find(glm::ivec2 start, const std::vector<glm::ivec2>& goals,
                                                  const CellCost& cost, float maxCost) const {
    if (!Inside(start) || goals.empty()) return std::nullopt;
    const int size = (xBounds.y - xBounds.x) * (yBounds.y - yBounds.x);
    std::vector<float> g(static_cast<size_t>(size), -1.f);
    std::vector<int> from(static_cast<size_t>(size), -1);
    std::vector<char> isGoal(static_cast<size_t>(size), 0);
    for (glm::ivec2 goal : goals)
        if (int i = Index(goal); i >= 0) isGoal[static_cast<size_t>(i)] = 1;
    auto estimate = [&](glm::ivec2 c) {
        float best = 1e9f;
        for (glm::ivec2 goal : goals)
            best = std::min(best, static_cast<float>(std::abs(goal.x - c.x) + std::abs(goal.y - c.y)));
        return best;
    };
    std::priority_queue<Open> open;
    uint64_t order = 0;
    int s = Index(start);
    g[static_cast<size_t>(s)] = 0.f;
    open.push({estimate(start), order++, s});
    while (!open.empty()) {
        Open top = open.top();
        open.pop();
        glm::ivec2 cell = CellOf(top.index);
        float here = g[static_cast<size_t>(top.index)];
        if (top.f > here + estimate(cell) + 1e-4f) continue;
        if (isGoal[static_cast<size_t>(top.index)]) {
            Route route;
            route.cost = here;
            for (int i = top.index; i != s; i = from[static_cast<size_t>(i)])
                route.cells.push_back(CellOf(i));
            std::reverse(route.cells.begin(), route.cells.end());
            return route;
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
            if (known >= 0.f && known <= total) continue;
            known = total;
            from[static_cast<size_t>(n)] = top.index;
            open.push({total + estimate(next), order++, n});
        }
    }
    return std::nullopt;
}

std::vector<float> PathFinder::Costs(glm::ivec2 start, const CellCost& cost, float maxCost) const {
    const int size = (xBounds.y - xBounds.x) * (yBounds.y - yBounds.x);
    std::vector<float> g(static_cast<size_t>(size), -1.f);
    int s = Index(start);
    if (s < 0) return g;
    std::priority_queue<Open> open;
    uint64_t order = 0;
    g[static_cast<size_t>(s)] = 0.f;
    open.push({0.f, order++, s});
    while (!open.empty()) {
        Open top = open.top();
        open.pop();
        float here = g[static_cast<size_t>(top.index)];
        if (top.f > here + 1e-4f) continue;
        glm::ivec2 cell = CellOf(top.index);
        for (glm::ivec2 step : Steps) {
            int n = Index(cell + step);
            if (n < 0) continue;
            std::optional<float> c = cost(cell, cell + step);
            if (!c) continue;
            float total = here + *c;
            if (total > maxCost) continue;
            float& known = g[static_cast<size_t>(n)];
            if (known >= 0.f && known <= total) continue;
            known = total;
            open.push({total, order++, n});
        }
    }
    return g;
}

} // namespace Orvane::Autoplay
