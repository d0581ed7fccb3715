/*
 * Checks the built-in meshes as geometry, the choice of a coarser mesh by size on screen, and the
 * lookup of meshes by name. Each shape in the table goes through one parameterized test of its
 * counts, bounds, normals and winding, and closed shapes must also have no gaps. The detail test
 * measures how far a coarse sphere sinks below the full one, in pixels.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <map>
#include <tuple>

namespace {

using Orvane::Platform::Mesh;

struct Shape {
    const char* name;
    size_t vertices, indices;
    glm::vec3 extents;
    bool closed;
};

// Vertex positions rounded, so that the seams and face corners of a closed shape meet.
std::tuple<int, int, int> Key(const glm::vec3& p) {
    // Rounding to the nearest 1/10000 gives 0.49999 and 0.50001 the same 5000; a plain cast would
    // cut the first to 4999 and open a false gap.
    return {static_cast<int>(std::lround(p.x * 1e4f)), static_cast<int>(std::lround(p.y * 1e4f)),
            static_cast<int>(std::lround(p.z * 1e4f))};
}

class BuiltinMesh : public testing::TestWithParam<Shape> {};

TEST_P(BuiltinMesh, HasItsSizeUnitNormalsAndConsistentWinding) {
    const Shape& shape = GetParam();
    auto mesh = Mesh::Find(shape.name);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->vertices.size(), shape.vertices);
    EXPECT_EQ(mesh->indices.size(), shape.indices);
    auto bounds = mesh->GetBounds();
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(bounds.center[a], 0.f, 1e-5f);
        EXPECT_NEAR(bounds.extents[a], shape.extents[a], 1e-5f);
    }
    for (const auto& v : mesh->vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-5f);
        // Every closed shape is convex about its centre, so its normals point away from it.
        if (shape.closed) {
            EXPECT_GT(glm::dot(v.normal, v.position), 0.f);
        }
    }
    // Counts each triangle side by its start and end position, not by vertex index, since vertices
    // at a seam share a place but not an index.
    std::map<std::pair<std::tuple<int, int, int>, std::tuple<int, int, int>>, int> directedEdges;
    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
        const auto& a = mesh->vertices[mesh->indices[i]];
        const auto& b = mesh->vertices[mesh->indices[i + 1]];
        const auto& c = mesh->vertices[mesh->indices[i + 2]];
        // The cross product points to the side from which a, b, c run counter-clockwise, so it
        // must agree with the normals. The strict comparison also fails a triangle without area,
        // such as one collapsed at a pole.
        glm::vec3 area = glm::cross(b.position - a.position, c.position - a.position);
        EXPECT_GT(glm::dot(area, a.normal + b.normal + c.normal), 0.f) << "triangle " << i / 3;
        ++directedEdges[{Key(a.position), Key(b.position)}];
        ++directedEdges[{Key(b.position), Key(c.position)}];
        ++directedEdges[{Key(c.position), Key(a.position)}];
    }
    // An open shape's border sides belong to one triangle only and have no way back to find.
    if (!shape.closed) return;
    // Watertight and consistently wound: each edge is crossed once in each direction.
    for (const auto& [edge, count] : directedEdges) {
        EXPECT_EQ(count, 1);
        auto back = directedEdges.find({edge.second, edge.first});
        EXPECT_TRUE(back != directedEdges.end() && back->second == 1);
    }
}

// The products show the grid: 17 * 25 is 17 rows of 24 segments plus a repeated seam vertex. Of
// the 16 bands between them, the two at the poles have one triangle a segment and the other 14
// have two, so 24 * 30 triangles, the same as 2 * 24 * 15.
INSTANTIATE_TEST_SUITE_P(Shapes, BuiltinMesh,
                         testing::Values(Shape{"Cube", 24, 36, {0.5f, 0.5f, 0.5f}, true},
                                         Shape{"BevelledCube", 24, 132, {0.5f, 0.5f, 0.5f}, true},
                                         Shape{"Sphere", 17 * 25, 2 * 24 * 15 * 3, {0.5f, 0.5f, 0.5f}, true},
                                         Shape{"Capsule", 18 * 25, 2 * 24 * 16 * 3, {0.5f, 1.f, 0.5f}, true},
                                         Shape{"Cylinder", 102, 96 * 3, {0.5f, 1.f, 0.5f}, true},
                                         Shape{"Sphere#8", 5 * 9, 2 * 8 * 3 * 3, {0.5f, 0.5f, 0.5f}, true},
                                         Shape{"Capsule#12", 8 * 13, 2 * 12 * 6 * 3, {0.5f, 1.f, 0.5f}, true},
                                         Shape{"Cylinder#16", 70, 64 * 3, {0.5f, 1.f, 0.5f}, true},
                                         Shape{"Plane", 121, 600, {5.f, 0.f, 5.f}, false},
                                         Shape{"Quad", 4, 6, {0.5f, 0.5f, 0.f}, false}),
                         [](const auto& info) {
                             // Test names may not contain '#', so "Sphere#8" runs as "Sphere_8".
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '#', '_');
                             return name;
                         });

// The deepest a sphere's surface sinks below the round one, as a share of its radius: the least
// distance from its centre to the plane of one of its triangles.
float Sag(const Mesh& sphere) {
    float least = 1.f;
    for (size_t i = 0; i + 2 < sphere.indices.size(); i += 3) {
        const glm::vec3 a = sphere.vertices[sphere.indices[i]].position,
                        b = sphere.vertices[sphere.indices[i + 1]].position,
                        c = sphere.vertices[sphere.indices[i + 2]].position;
        const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
        // The sphere's radius is 0.5, so doubling gives a share of it: a plane 0.49 from the
        // centre gives 0.98, a sag of 0.02.
        least = std::min(least, std::abs(glm::dot(n, a)) * 2.f);
    }
    return 1.f - least;
}

// Round shapes small on screen are drawn coarser, never more than half a pixel inside the full
// shape; large ones and every other shape as they are.
TEST(MeshDetail, ARoundShapeSmallOnScreenIsDrawnWithFewerSegmentsWithinHalfAPixel) {
    const float fullSag = Sag(*Mesh::Find("Sphere"));
    // A size of 0 gives the full sphere, not the coarsest one.
    struct Case {
        const char* name;
        float pixels;
        const char* drawn;
    } cases[] = {{"Sphere", 3.f, "Sphere#8"},           {"Sphere", 8.f, "Sphere#12"},
                 {"Capsule", 15.f, "Capsule#16"},       {"Cylinder", 60.f, "Cylinder"},
                 {"Sphere", 400.f, "Sphere"},           {"Cube", 2.f, "Cube"},
                 {"BevelledCube", 2.f, "BevelledCube"}, {"Sphere", 0.f, "Sphere"}};
    for (const auto& c : cases) {
        const std::string name = c.name;
        EXPECT_EQ(Mesh::Detailed(name, c.pixels), c.drawn) << c.name << " at " << c.pixels << " pixels";
    }
    // Growing by 1.3 each time tries 18 sizes, from 1 to about 86, closest together where the
    // shapes are coarsest. At 8 pixels the extra sag may be 0.5 / 8, about 0.06 of the radius.
    for (float pixels = 1.f; pixels < 100.f; pixels *= 1.3f) {
        const std::string sphere = "Sphere";
        auto mesh = Mesh::Find(Mesh::Detailed(sphere, pixels));
        ASSERT_TRUE(mesh);
        EXPECT_LE((Sag(*mesh) - fullSag) * pixels, 0.5f + 1e-3f) << pixels << " pixels";
    }
}

TEST(MeshLibrary, FindsRegisteredMeshesAndNothingForUnknownNames) {
    EXPECT_EQ(Mesh::Find("Teapot"), nullptr);
    Mesh pick = Mesh::Quad();
    Mesh::Register("Test/Pick", pick);
    auto found = Mesh::Find("Test/Pick");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->vertices.size(), 4u);
    EXPECT_EQ(Mesh::Find("Cube"), Mesh::Find("Cube")) << "built-in meshes are made once";
}

} // namespace
