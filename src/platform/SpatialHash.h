#pragma once

#include "platform/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/vec3.hpp>
#include <unordered_map>
#include <vector>

namespace Orvane::Platform {

// Items by the columns of a uniform grid over the ground plane (x and z) that their bounds cover,
// for queries over many still colliders: a query visits only the columns it covers. A mine is
// flat, so height is left to the bounds test. Items bigger than a few cells wait in one
// list that every query looks through. T must have the members `hashMin`, `hashMax` (glm::ivec3),
// `hashed` (bool), `hashStamp` (uint32_t) and `bounds` (Bounds).
template <class T> class SpatialHash {
public:
    explicit SpatialHash(float cellSize) : inverseCell(1.f / cellSize) {}

    void Insert(T& item) {
        item.hashMin = Cell(item.bounds.Min());
        item.hashMax = Cell(item.bounds.Max());
        item.hashed = true;
        if (Oversize(item)) {
            oversize.push_back(&item);
            return;
        }
        ForCells(item.hashMin, item.hashMax, [&](uint64_t key) { cells[key].push_back(&item); });
    }
    void Erase(T& item) {
        if (!item.hashed) return;
        item.hashed = false;
        if (Oversize(item)) {
            std::erase(oversize, &item);
            return;
        }
        ForCells(item.hashMin, item.hashMax, [&](uint64_t key) {
            auto it = cells.find(key);
            if (it == cells.end()) return;
            auto& list = it->second;
            auto at = std::find(list.begin(), list.end(), &item);
            if (at != list.end()) {
                *at = list.back();
                list.pop_back();
            }
            if (list.empty()) cells.erase(it);
        });
    }
    // After the item's bounds changed.
    void Move(T& item) {
        if (item.hashed && Cell(item.bounds.Min()) == item.hashMin && Cell(item.bounds.Max()) == item.hashMax)
            return;
        Erase(item);
        Insert(item);
    }
    // Every item whose bounds meet `area`, once each, in no particular order.
    template <class F> void Query(const Bounds& area, F&& visit) {
        ++stamp;
        auto check = [&](T* item) {
            if (item->hashStamp == stamp) return;
            item->hashStamp = stamp;
            if (item->bounds.Intersects(area)) visit(*item);
        };
        glm::ivec3 lo = Cell(area.Min()), hi = Cell(area.Max());
        glm::ivec3 span = hi - lo + 1;
        if (static_cast<int64_t>(span.x) * span.y * span.z > static_cast<int64_t>(cells.size())) {
            // A query larger than the populated cells: walking those is cheaper.
            for (auto& [key, list] : cells)
                for (T* item : list)
                    check(item);
        } else {
            ForCells(lo, hi, [&](uint64_t key) {
                auto it = cells.find(key);
                if (it != cells.end())
                    for (T* item : it->second)
                        check(item);
            });
        }
        for (T* item : oversize)
            check(item);
    }

private:
    static constexpr int MaxCellsPerItem = 16;

    glm::ivec3 Cell(const glm::vec3& p) const {
        glm::vec3 c = glm::floor(glm::clamp(p * inverseCell, glm::vec3(-1e6f), glm::vec3(1e6f)));
        return {static_cast<int>(c.x), 0, static_cast<int>(c.z)};
    }
    static bool Oversize(const T& item) {
        glm::ivec3 span = item.hashMax - item.hashMin + 1;
        return static_cast<int64_t>(span.x) * span.y * span.z > MaxCellsPerItem;
    }
    static uint64_t Key(int x, int z) {
        return static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32 | static_cast<uint32_t>(z);
    }
    template <class F> static void ForCells(const glm::ivec3& lo, const glm::ivec3& hi, F&& f) {
        for (int z = lo.z; z <= hi.z; ++z)
            for (int x = lo.x; x <= hi.x; ++x)
                f(Key(x, z));
    }

    float inverseCell;
    std::unordered_map<uint64_t, std::vector<T*>> cells;
    std::vector<T*> oversize;
    uint32_t stamp = 0;
};

} // namespace Orvane::Platform
