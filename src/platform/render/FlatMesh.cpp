/*
 * Tests whether a mesh can be replaced by one flat textured rectangle, and works out that
 * rectangle and its texture mapping. The checks run in turn, and a failed one returns the result
 * with usable still false, so the other fields count only when it is true.
 */
#include "platform/render/FlatMesh.h"

#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace Orvane::Platform {

FlatMesh FlatMesh::Of(const Mesh& mesh) {
    FlatMesh f;
    if (mesh.indices.size() < 3) return f;
    Bounds b = mesh.GetBounds();
    const glm::vec3 size = b.Size();
    // The thinnest axis is the flat one; ties go to the earlier axis.
    f.axis = size.x <= size.y && size.x <= size.z ? 0 : size.y <= size.z ? 1 : 2;
    f.u = f.axis == 0 ? 1 : 0;
    f.v = f.axis == 2 ? 1 : 2;
    const float extent = std::max({size.x, size.y, size.z});
    // The thickness limit is relative to the largest side, so scale doesn't matter.
    if (extent <= 0.f || size[f.axis] > 1e-5f * extent) return f;
    f.level = b.center[f.axis];
    f.lo = {b.Min()[f.u], b.Min()[f.v]};
    f.hi = {b.Max()[f.u], b.Max()[f.v]};
    // It must fill its rectangle: a disc or a frame hides less than its bounds.
    auto at = [&](uint32_t i) {
        const glm::vec3& p = mesh.vertices[i].position;
        return glm::vec2(p[f.u], p[f.v]);
    };
    float area = 0.f;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        glm::vec2 a = at(mesh.indices[i]), e1 = at(mesh.indices[i + 1]) - a, e2 = at(mesh.indices[i + 2]) - a;
        // Taking the absolute value ignores winding. A unit quad sums to 0.5 + 0.5 = 1 and passes;
        // with back faces too it sums to 2 and is refused.
        area += std::abs(e1.x * e2.y - e1.y * e2.x) * 0.5f;
    }
    const float rectangle = (f.hi.x - f.lo.x) * (f.hi.y - f.lo.y);
    if (rectangle <= 0.f || std::abs(area - rectangle) > 1e-3f * rectangle) return f;
    // The texture coordinates as a linear function of the position, from the first triangle;
    // every vertex must agree with it.
    const uint32_t i0 = mesh.indices[0], i1 = mesh.indices[1], i2 = mesh.indices[2];
    glm::mat2 positions(at(i1) - at(i0), at(i2) - at(i0));
    // A first triangle without area has no inverse to solve with.
    if (std::abs(glm::determinant(positions)) < 1e-12f) return f;
    glm::mat2 uvs(mesh.vertices[i1].uv - mesh.vertices[i0].uv, mesh.vertices[i2].uv - mesh.vertices[i0].uv);
    f.origin = at(i0);
    f.uvOrigin = mesh.vertices[i0].uv;
    f.toUv = uvs * glm::inverse(positions);
    for (uint32_t i = 0; i < mesh.vertices.size(); ++i)
        if (glm::distance(f.UvAt(at(i)), mesh.vertices[i].uv) > 1e-4f) return f;
    f.usable = true;
    return f;
}

} // namespace Orvane::Platform
