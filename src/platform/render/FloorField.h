#pragma once

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Platform {

// A level plane of square tiles, each with a material (or none: a hole) and a quarter turn, drawn
// as a few large quads. Each cell shows what a tile of its own would: a built-in plane scaled to
// the cell and turned about the up axis by `turn` × 90 degrees (Rotation::FromEuler), its texture
// coordinates running 0..1 across it. The renderer works the cell and its turn out for each pixel,
// so a quad's edges cross the picture's pixel blocks once per rectangle instead of once per cell.
// The field casts no shadow and is drawn after everything solid.
class FloorField : public Component {
public:
    static constexpr uint8_t None = 0xFF;
    static constexpr int MostMaterials = 254;

    struct Cell {
        uint8_t material = None;
        uint8_t turn = 0;
    };
    // Cells of one material, in cells from the field's first; `lo` and `hi` are the corners as
    // drawn, pushed a hair into neighbouring cells of the same material, so that no pixel falls
    // between two rectangles where their edges meet another's corner.
    struct Rect {
        glm::ivec2 from{0}, size{0};
        int material = 0;
        glm::vec2 lo{0.f}, hi{0.f};
    };

    // An empty field of `size` cells whose first cell's corner (lowest x and z) is at `origin`;
    // the plane lies at the origin's height. The materials are forgotten too.
    void Reset(const glm::vec3& origin, float cellSize, glm::ivec2 size);
    // The material's index in this field, added when new; -1 when the field holds too many.
    int MaterialIndex(std::string_view material);
    // Out-of-field cells are ignored; `turn` counts quarter turns (any integer).
    void Set(glm::ivec2 cell, int material, int turn);
    void Clear(glm::ivec2 cell);
    Cell At(glm::ivec2 cell) const;

    const glm::vec3& Origin() const { return origin; }
    float CellSize() const { return cellSize; }
    glm::ivec2 Size() const { return size; }
    const std::vector<std::string>& Materials() const { return materials; }
    // Row after row (x fastest).
    const std::vector<Cell>& Cells() const { return cells; }
    // Changes with every change of a cell; unique among all fields, so a cache keyed by it never
    // mistakes one field for another.
    uint64_t Version() const { return version; }
    // The cells that have a floor, split into few large rectangles of one material each; made
    // again after a change.
    const std::vector<Rect>& Rects() const;
    // Whether any cell of the material is turned: a field whose cells all lie as drawn needs no
    // turn looked up for them.
    bool Turned(int material) const;
    // A rectangle as drawn, in the world.
    Bounds WorldBounds(const Rect& rect) const;

    // The fields taking part in frames.
    static const std::vector<FloorField*>& Enabled();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Inside(glm::ivec2 cell) const {
        return cell.x >= 0 && cell.y >= 0 && cell.x < size.x && cell.y < size.y;
    }
    size_t IndexOf(glm::ivec2 cell) const {
        return static_cast<size_t>(cell.y) * static_cast<size_t>(size.x) + static_cast<size_t>(cell.x);
    }
    void Changed();
    void Split() const;

    glm::vec3 origin{0.f};
    float cellSize = 1.f;
    glm::ivec2 size{0};
    std::vector<std::string> materials;
    std::vector<Cell> cells;
    uint64_t version = 0;
    mutable uint64_t splitVersion = 0;
    mutable std::vector<Rect> rects;
    mutable std::vector<bool> turned;
};

} // namespace Orvane::Platform
