/*
 * Stores a grid of floor tiles and merges them into rectangles on demand. Edits that alter the
 * field give it a new version; Rects and Turned compare that with the version last split and run
 * Split only when they differ, so a run of edits costs one rebuild at the next read.
 */
#include "platform/render/FloorField.h"

#include <algorithm>

namespace Orvane::Platform {

namespace {
std::vector<FloorField*>& List() {
    static std::vector<FloorField*> fields;
    return fields;
}

uint64_t NextVersion() {
    // One counter serves all fields and starts handing out at 1. Version 0 thus means a field
    // never changed, whose empty rectangle list is already right.
    static uint64_t last = 0;
    return ++last;
}

// How far a rectangle reaches into a neighbouring cell of its own material, in cells: far more
// than the rounding of two edges that meet at a corner, far less than what could matter elsewhere.
constexpr float Overlap = 1.f / 64.f;
} // namespace

const std::vector<FloorField*>& FloorField::Enabled() {
    return List();
}

void FloorField::OnEnable() {
    // The list holds plain pointers, so OnDisable has to take the field out again.
    List().push_back(this);
}

void FloorField::OnDisable() {
    auto& list = List();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void FloorField::Changed() {
    version = NextVersion();
}

void FloorField::Reset(const glm::vec3& at, float side, glm::ivec2 cellsAcross) {
    origin = at;
    cellSize = side;
    // Negative sizes become 0, which leaves a field without cells where every lookup counts as
    // outside.
    size = glm::max(cellsAcross, glm::ivec2(0));
    materials.clear();
    cells.assign(static_cast<size_t>(size.x) * static_cast<size_t>(size.y), Cell{});
    Changed();
}

int FloorField::MaterialIndex(std::string_view material) {
    auto it = std::find(materials.begin(), materials.end(), material);
    if (it != materials.end()) return static_cast<int>(it - materials.begin());
    // The limit keeps indices within 0..253, so they fit a byte and never equal None.
    if (materials.size() >= MostMaterials) return -1;
    materials.emplace_back(material);
    return static_cast<int>(materials.size()) - 1;
}

void FloorField::Set(glm::ivec2 cell, int material, int turn) {
    if (!Inside(cell) || material < 0 || material >= static_cast<int>(materials.size())) return;
    Cell& c = cells[IndexOf(cell)];
    // The double remainder brings negative turns into 0..3: -1 becomes 3, and 5 becomes 1.
    const Cell now{static_cast<uint8_t>(material), static_cast<uint8_t>(((turn % 4) + 4) % 4)};
    // Writing the same tile again keeps the version, so caches keyed by it stay valid.
    if (c.material == now.material && c.turn == now.turn) return;
    c = now;
    Changed();
}

void FloorField::Clear(glm::ivec2 cell) {
    if (!Inside(cell) || cells[IndexOf(cell)].material == None) return;
    cells[IndexOf(cell)] = Cell{};
    Changed();
}

FloorField::Cell FloorField::At(glm::ivec2 cell) const {
    return Inside(cell) ? cells[IndexOf(cell)] : Cell{};
}

bool FloorField::Turned(int material) const {
    if (splitVersion != version) Split();
    return material >= 0 && static_cast<size_t>(material) < turned.size() &&
           turned[static_cast<size_t>(material)];
}

const std::vector<FloorField::Rect>& FloorField::Rects() const {
    // The returned list is rebuilt in place after a change, so don't keep references to its
    // rectangles across an edit.
    if (splitVersion != version) Split();
    return rects;
}

// Greedy: from each cell not yet taken, in row order, the larger of the rectangle that runs along
// the row first and the one that runs down the column first.
void FloorField::Split() const {
    splitVersion = version;
    rects.clear();
    turned.assign(materials.size(), false);
    for (const Cell& c : cells)
        if (c.material != None && c.turn != 0) turned[c.material] = true;
    std::vector<bool> taken(cells.size(), false);
    // Inside must be tested first: the index of a cell beyond the row's end would land in the next
    // row.
    auto free = [&](glm::ivec2 c, uint8_t material) {
        return Inside(c) && !taken[IndexOf(c)] && cells[IndexOf(c)].material == material;
    };
    auto rowFree = [&](int y, int x0, int width, uint8_t material) {
        for (int x = x0; x < x0 + width; ++x)
            if (!free({x, y}, material)) return false;
        return true;
    };
    auto columnFree = [&](int x, int y0, int height, uint8_t material) {
        for (int y = y0; y < y0 + height; ++y)
            if (!free({x, y}, material)) return false;
        return true;
    };
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            const uint8_t material = cells[IndexOf({x, y})].material;
            if (material == None || taken[IndexOf({x, y})]) continue;
            // Take a row of three tiles with three more below its first. Along the row gives 3 ×
            // 1, down the column 1 × 4, so the column wins with 4 cells and the other two become a
            // later 2 × 1 rectangle. Equal areas go to the row.
            glm::ivec2 along{1, 1}, down{1, 1};
            while (free({x + along.x, y}, material))
                ++along.x;
            while (rowFree(y + along.y, x, along.x, material))
                ++along.y;
            while (free({x, y + down.y}, material))
                ++down.y;
            while (columnFree(x + down.x, y, down.y, material))
                ++down.x;
            const glm::ivec2 extent = along.x * along.y >= down.x * down.y ? along : down;
            // Marking the cells keeps later rectangles from covering them again, so each floor
            // cell belongs to exactly one.
            for (int j = y; j < y + extent.y; ++j)
                for (int i = x; i < x + extent.x; ++i)
                    taken[IndexOf({i, j})] = true;
            rects.push_back(
                {{x, y}, extent, material, glm::vec2(x, y), glm::vec2(x + extent.x, y + extent.y)});
        }
    // Pushed out only where the whole side borders floor of the same material: a pixel that lands
    // there still finds its own cell and the same texture.
    auto same = [&](glm::ivec2 c, uint8_t material) {
        return Inside(c) && cells[IndexOf(c)].material == material;
    };
    for (Rect& r : rects) {
        const auto m = static_cast<uint8_t>(r.material);
        // One differing neighbour, a hole or the field's border keeps a side where it is. In the
        // example above, the 2 × 1 rectangle starting at x = 1 borders the column on its west, so
        // its lo.x becomes 1 - 1/64; the column's east side also meets holes and stays at 1.
        bool west = true, east = true, south = true, north = true;
        for (int j = r.from.y; j < r.from.y + r.size.y; ++j) {
            west = west && same({r.from.x - 1, j}, m);
            east = east && same({r.from.x + r.size.x, j}, m);
        }
        for (int i = r.from.x; i < r.from.x + r.size.x; ++i) {
            south = south && same({i, r.from.y - 1}, m);
            north = north && same({i, r.from.y + r.size.y}, m);
        }
        r.lo -= glm::vec2(west ? Overlap : 0.f, south ? Overlap : 0.f);
        r.hi += glm::vec2(east ? Overlap : 0.f, north ? Overlap : 0.f);
    }
}

Bounds FloorField::WorldBounds(const Rect& rect) const {
    // The rectangle's y runs along world z, and the box has no height. With cells of side 2 and
    // the origin at zero, lo (1, 0) and hi (3, 1) give centre (4, 0, 1) and half size (2, 0, 1).
    const glm::vec3 lo = origin + glm::vec3(rect.lo.x, 0.f, rect.lo.y) * cellSize;
    const glm::vec3 hi = origin + glm::vec3(rect.hi.x, 0.f, rect.hi.y) * cellSize;
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

} // namespace Orvane::Platform
