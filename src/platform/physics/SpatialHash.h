#pragma once

#include "platform/base/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace Orvane::Platform {

// Items by the columns of a uniform grid over the ground plane (x and z) that their bounds cover,
// for queries over many still colliders: a query visits only the columns it covers. A mine is
// flat, so height is left to the bounds test. The columns are one dense array over the area in
// use, grown as items arrive; items bigger than a few cells, or too far out for the array, wait
// in one list that every query looks through. Each column keeps a copy of its items' bounds, so
// a query rejects most of them without touching the items. T must have the members `hashMin`,
// `hashMax` (glm::ivec3), `hashed`, `hashOversize` (bool) and `bounds` (Bounds).
template <class T> class SpatialHash {
public:
    explicit SpatialHash(float cellSize) : inverseCell(1.f / cellSize) {}

    void Insert(T& item) {
        item.hashMin = Cell(item.bounds.Min());
        item.hashMax = Cell(item.bounds.Max());
        item.hashed = true;
        item.hashOversize = Oversize(item) || !Cover(item.hashMin, item.hashMax);
        if (item.hashOversize) {
            oversize.push_back(&item);
            return;
        }
        Record record{item.bounds, item.hashMin.x, item.hashMin.z, &item};
        ForCells(item.hashMin, item.hashMax, [&](Column& column) { Push(column, record); });
    }
    void Erase(T& item) {
        if (!item.hashed) return;
        item.hashed = false;
        if (item.hashOversize) {
            std::erase(oversize, &item);
            return;
        }
        ForCells(item.hashMin, item.hashMax, [&](Column& column) {
            Record* first = records.data() + column.begin;
            Record* end = first + column.size;
            Record* at = std::find_if(first, end, [&](const Record& r) { return r.item == &item; });
            if (at == end) return;
            *at = end[-1];
            --column.size;
        });
    }
    // After the item's bounds changed.
    void Move(T& item) {
        if (item.hashed && Cell(item.bounds.Min()) == item.hashMin &&
            Cell(item.bounds.Max()) == item.hashMax) {
            if (item.hashOversize) return;
            ForCells(item.hashMin, item.hashMax, [&](Column& column) {
                for (uint32_t i = 0; i < column.size; ++i)
                    if (Record& r = records[column.begin + i]; r.item == &item) r.bounds = item.bounds;
            });
            return;
        }
        Erase(item);
        Insert(item);
    }
    // Every item whose bounds meet `area`, once each, in no particular order.
    template <class F> void Query(const Bounds& area, F&& visit) {
        glm::ivec3 lo = Cell(area.Min()), hi = Cell(area.Max());
        lo = glm::max(lo, origin);
        hi = glm::min(hi, origin + glm::ivec3(width, 0, depth) - 1);
        // Columns filled at different times lie apart: asking for all of them first lets the
        // waits overlap.
        for (int z = lo.z; z <= hi.z; ++z) {
            const Column* row = columns.data() + static_cast<size_t>(z - origin.z) * width;
            for (int x = lo.x; x <= hi.x; ++x)
                __builtin_prefetch(records.data() + row[x - origin.x].begin);
        }
        for (int z = lo.z; z <= hi.z; ++z) {
            const Column* row = columns.data() + static_cast<size_t>(z - origin.z) * width;
            for (int x = lo.x; x <= hi.x; ++x) {
                const Column& column = row[x - origin.x];
                const Record* first = records.data() + column.begin;
                for (const Record* r = first; r != first + column.size; ++r) {
                    // An item spanning several columns is met in the first one the query shares.
                    if (x != std::max(r->x, lo.x) || z != std::max(r->z, lo.z)) continue;
                    if (Meet(r->bounds, area)) visit(*r->item);
                }
            }
        }
        for (T* item : oversize)
            if (Meet(item->bounds, area)) visit(*item);
    }

private:
    struct Record {
        Bounds bounds;
        // The item's first column.
        int x, z;
        T* item;
    };
    // A column's records are a run of `records`; a full column moves to a run twice as long at
    // the end. The runs left behind never add up to the ones in use, and a level's columns
    // filled together lie together.
    struct Column {
        uint32_t begin = 0, size = 0, capacity = 0;
    };

    static constexpr int MaxCellsPerItem = 16;
    // Beyond this the array would cost more memory than the list costs time.
    static constexpr int64_t MaxColumns = 1 << 20;

    // The same sums as Bounds::Intersects, inlined for the hot loop.
    static bool Meet(const Bounds& a, const Bounds& b) {
        glm::vec3 d = glm::abs(a.center - b.center), e = a.extents + b.extents;
        return d.x <= e.x && d.y <= e.y && d.z <= e.z;
    }
    glm::ivec3 Cell(const glm::vec3& p) const {
        glm::vec3 c = glm::floor(glm::clamp(p * inverseCell, glm::vec3(-1e6f), glm::vec3(1e6f)));
        return {static_cast<int>(c.x), 0, static_cast<int>(c.z)};
    }
    static bool Oversize(const T& item) {
        glm::ivec3 span = item.hashMax - item.hashMin + 1;
        return static_cast<int64_t>(span.x) * span.y * span.z > MaxCellsPerItem;
    }
    // Grows the array to hold the cells lo..hi; false when that would make it too big.
    bool Cover(const glm::ivec3& lo, const glm::ivec3& hi) {
        glm::ivec3 end = origin + glm::ivec3(width, 0, depth);
        if (width > 0 && lo.x >= origin.x && lo.z >= origin.z && hi.x < end.x && hi.z < end.z) return true;
        glm::ivec3 newLo = width > 0 ? glm::min(lo, origin) : lo;
        glm::ivec3 newEnd = width > 0 ? glm::max(hi + 1, end) : hi + 1;
        // Room to spare on every side, so a level laid out cell by cell grows the array rarely.
        glm::ivec3 size = newEnd - newLo;
        glm::ivec3 spare{std::max(8, size.x / 2), 0, std::max(8, size.z / 2)};
        if (width > 0) {
            newLo -= glm::ivec3(lo.x < origin.x ? spare.x : 0, 0, lo.z < origin.z ? spare.z : 0);
            newEnd += glm::ivec3(hi.x >= end.x ? spare.x : 0, 0, hi.z >= end.z ? spare.z : 0);
        } else {
            newLo -= spare;
            newEnd += spare;
        }
        int64_t newWidth = static_cast<int64_t>(newEnd.x) - newLo.x;
        int64_t newDepth = static_cast<int64_t>(newEnd.z) - newLo.z;
        if (newWidth * newDepth > MaxColumns) {
            // Too far out with the spare room: try the bare extent once.
            newLo = width > 0 ? glm::min(lo, origin) : lo;
            newEnd = width > 0 ? glm::max(hi + 1, end) : hi + 1;
            newWidth = static_cast<int64_t>(newEnd.x) - newLo.x;
            newDepth = static_cast<int64_t>(newEnd.z) - newLo.z;
            if (newWidth * newDepth > MaxColumns) return false;
        }
        std::vector<Column> grown(static_cast<size_t>(newWidth * newDepth));
        for (int z = 0; z < depth; ++z)
            for (int x = 0; x < width; ++x) {
                size_t to = static_cast<size_t>(z + origin.z - newLo.z) * newWidth + (x + origin.x - newLo.x);
                grown[to] = std::move(columns[static_cast<size_t>(z) * width + x]);
            }
        columns = std::move(grown);
        origin = {newLo.x, 0, newLo.z};
        width = static_cast<int>(newWidth);
        depth = static_cast<int>(newDepth);
        return true;
    }
    void Push(Column& column, const Record& record) {
        if (column.size == column.capacity) {
            uint32_t capacity = std::max(4u, column.capacity * 2);
            auto begin = static_cast<uint32_t>(records.size());
            records.resize(records.size() + capacity);
            std::copy_n(records.begin() + column.begin, column.size, records.begin() + begin);
            column.begin = begin;
            column.capacity = capacity;
        }
        records[column.begin + column.size++] = record;
    }
    template <class F> void ForCells(const glm::ivec3& lo, const glm::ivec3& hi, F&& f) {
        for (int z = lo.z; z <= hi.z; ++z)
            for (int x = lo.x; x <= hi.x; ++x)
                f(columns[static_cast<size_t>(z - origin.z) * width + (x - origin.x)]);
    }

    float inverseCell;
    std::vector<Column> columns;
    std::vector<Record> records;
    glm::ivec3 origin{0};
    int width = 0, depth = 0;
    std::vector<T*> oversize;
};

} // namespace Orvane::Platform
