#pragma once

#include "platform/base/Math.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Platform {

// Triangles with a normal and a texture coordinate per vertex. Each triangle winds so that
// cross(b − a, c − a) points along its vertices' normals (outwards on closed shapes).
class Mesh {
public:
    struct Vertex {
        glm::vec3 position{0.f};
        glm::vec3 normal{0.f, 1.f, 0.f};
        glm::vec2 uv{0.f};
    };

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    Bounds GetBounds() const;

    // The built-in shapes, each centred on the origin.
    // 1 × 1 × 1.
    static Mesh Cube();
    // 1 × 1 × 1 with its edges and corners cut by `bevel` (flat chamfers, so rock reads as rock).
    static Mesh BevelledCube(float bevel = 0.08f);
    // Diameter 1.
    static Mesh Sphere(int segments = 24, int rings = 16);
    // Height 2 along y, radius 0.5.
    static Mesh Capsule(int segments = 24, int rings = 16);
    // Height 2 along y, radius 0.5, closed by flat caps.
    static Mesh Cylinder(int segments = 24);
    // 10 × 10 in the xz plane facing up, `segments` quads a side.
    static Mesh Plane(int segments = 10);
    // 1 × 1 in the xy plane facing −z (towards a camera that looks along +z).
    static Mesh Quad();

    // The round built-in shapes ("Sphere", "Capsule", "Cylinder") with as few segments as keep the
    // outline of one whose round radius covers `pixels` on screen within half a pixel of the full
    // shape's: a name of a coarser built-in ("Sphere#12"), or the name given.
    static const std::string& Detailed(const std::string& name, float pixels);

    // A mesh by name: "Cube", "BevelledCube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad", or
    // one registered by the game. Null when unknown.
    static std::shared_ptr<const Mesh> Find(std::string_view name);
    static void Register(std::string name, Mesh mesh);

private:
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    uint32_t AddVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv);
    // A quad of four new vertices sharing one normal, corners in order around it.
    void AddQuad(const glm::vec3 (&corners)[4], const glm::vec3& normal);
    // Rows of vertices (rings × (segments + 1)) stitched into a band of quads.
    void StitchRows(uint32_t first, int rows, int columns);
};

} // namespace Orvane::Platform
