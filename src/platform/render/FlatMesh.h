#pragma once

#include <glm/mat2x2.hpp>
#include <glm/vec2.hpp>

namespace Orvane::Platform {

class Mesh;

// A mesh lying in one plane across two of its axes and filling its bounding rectangle there, with
// texture coordinates that follow the plane linearly: a cover laid over a level, a quad, a tile.
struct FlatMesh {
    bool usable = false;
    int axis = 1;      // the flat axis
    int u = 0, v = 2;  // the other two
    float level = 0.f; // the flat axis's coordinate
    // The rectangle, across (u, v).
    glm::vec2 lo{0.f}, hi{0.f};
    // The texture coordinate at a place on the plane: uvOrigin + toUv × (place − origin).
    glm::vec2 origin{0.f}, uvOrigin{0.f};
    glm::mat2 toUv{1.f};

    glm::vec2 UvAt(glm::vec2 onPlane) const { return uvOrigin + toUv * (onPlane - origin); }

    // Not usable when the mesh is not flat, leaves part of its rectangle open (a disc, a frame), or
    // bends its texture across the plane.
    static FlatMesh Of(const Mesh& mesh);
};

} // namespace Orvane::Platform
