#pragma once

#include "platform/base/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Orvane::Platform {

class Material;
class Mesh;
class Texture2D;

// A blended, flat, textured mesh (a fog laid over a level) paints nothing where its texture is
// clear, yet a software renderer shades and blends every pixel it covers. Such a mesh is drawn as
// tiles of its texture's cells instead, each holding only the cells whose filtered texels are not
// all clear: the picture stays the same, the clear part costs nothing. A tile's mesh is made again
// only when its cells change, so clearing a few texels rebuilds the tiles they lie in.
class TrimmedFlats {
public:
    // Texels a tile side.
    static constexpr int TileTexels = 16;

    struct Tile;
    using Tiles = std::vector<Tile>;
    struct Tile {
        // A registered mesh name; empty while the tile shows nothing.
        std::string mesh;
        // The tile's whole rectangle in the flat mesh's own space, for culling.
        Bounds box;
    };

    // The tiles to draw in place of `mesh` with a blended `material`; null when it is to be drawn
    // whole (not flat, a texture that repeats, mipmaps, or a texture not filling the mesh).
    const Tiles* For(const std::string& mesh, const Material& material);

private:
    struct Entry {
        std::weak_ptr<const Mesh> source;
        std::weak_ptr<const Texture2D> texture;
        uint64_t version = 0;
        glm::vec4 uvTransform{0.f};
        bool usable = false;
        int id = 0;
        std::vector<Tile> tiles;
        // Per tile, which of its cells were drawn when its mesh was made.
        std::vector<std::vector<bool>> shown;
    };
    void Make(Entry& entry, const Mesh& mesh, const Texture2D& texture, glm::vec2 uvScale,
              glm::vec2 uvOffset);

    std::unordered_map<std::string, Entry> entries;
    std::string key;
};

} // namespace Orvane::Platform
