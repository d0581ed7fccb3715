/*
 * Checks the pairwise shape tests on bare shapes, without a world or colliders. Penetration is
 * tied to Overlap: moving the first shape by the reported direction and distance must separate the
 * pair, and pairs that Overlap keeps apart must give no penetration either. SphereCast is checked
 * for its travelled distance, contact point and normal. Expected numbers follow from the half
 * extents and radii in each case, with gaps kept small so that a loose bounding test would not
 * pass.
 */
#include "platform/physics/Narrowphase.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>

using namespace Orvane::Platform;

namespace {

// The w component comes first.
const glm::quat Identity{1.f, 0.f, 0.f, 0.f};

// Box takes half extents, so 0.5 gives sides of length 1.
CollisionShape UnitBox(const glm::vec3& c, const glm::quat& q = Identity) {
    return CollisionShape::Box(c, glm::vec3(0.5f), q);
}

// The height h includes both round caps: the segment ends lie r inside it, so r = 0.5 and h = 2
// give ends at 0.5 and 1.5 above the base. h must be at least 2 * r, or the ends change places.
CollisionShape Upright(const glm::vec3& base, float r, float h) {
    return CollisionShape::Capsule(base + glm::vec3(0.f, r, 0.f), base + glm::vec3(0.f, h - r, 0.f), r);
}

// The direction is the way a has to move to get clear of b, so swapping the two shapes flips it.
struct PenetrationCase {
    std::string name;
    CollisionShape a, b;
    glm::vec3 direction;
    float distance;
};

} // namespace

TEST(Narrowphase, PenetrationGivesTheShortestWayOut) {
    glm::quat turned = glm::angleAxis(glm::radians(45.f), glm::vec3(0.f, 1.f, 0.f));
    // Two less obvious distances: a sphere centre at 0.4 is 0.1 below the top face, and adding its
    // radius 0.25 gives 0.35. The box turned by 45 degrees reaches half its diagonal, 0.707, along
    // x, so 0.5 + 0.707 - 1 leaves 0.207.
    const PenetrationCase cases[] = {
        {"spheres",
         CollisionShape::Sphere({0.8f, 0.f, 0.f}, 0.5f),
         CollisionShape::Sphere({0.f, 0.f, 0.f}, 0.5f),
         {1.f, 0.f, 0.f},
         0.2f},
        {"sphere beside a box",
         CollisionShape::Sphere({0.f, 0.f, -0.8f}, 0.5f),
         UnitBox({0.f, 0.f, 0.f}),
         {0.f, 0.f, -1.f},
         0.2f},
        {"sphere centre inside a box",
         CollisionShape::Sphere({0.f, 0.4f, 0.f}, 0.25f),
         UnitBox({0.f, 0.f, 0.f}),
         {0.f, 1.f, 0.f},
         0.35f},
        {"box onto a sphere",
         UnitBox({0.f, 0.f, 0.f}),
         CollisionShape::Sphere({0.f, 0.f, -0.8f}, 0.5f),
         {0.f, 0.f, 1.f},
         0.2f},
        {"parallel capsules",
         Upright({0.f, 0.f, 0.f}, 0.5f, 2.f),
         Upright({0.7f, 0.f, 0.f}, 0.5f, 2.f),
         {-1.f, 0.f, 0.f},
         0.3f},
        {"capsule into a wall",
         Upright({0.f, 0.f, 0.f}, 0.4f, 2.f),
         CollisionShape::Box({0.f, 1.f, 0.85f}, {2.f, 2.f, 0.5f}, Identity),
         {0.f, 0.f, -1.f},
         0.05f},
        {"boxes side by side", UnitBox({0.f, 0.f, 0.f}), UnitBox({0.9f, 0.f, 0.f}), {-1.f, 0.f, 0.f}, 0.1f},
        {"box against a turned box",
         UnitBox({0.f, 0.f, 0.f}),
         UnitBox({1.f, 0.f, 0.f}, turned),
         {-1.f, 0.f, 0.f},
         0.5f + 0.70711f - 1.f},
    };
    for (const auto& c : cases) {
        glm::vec3 dir;
        float dist = 0.f;
        ASSERT_TRUE(Narrowphase::Penetration(c.a, c.b, dir, dist)) << c.name;
        EXPECT_NEAR(dist, c.distance, 0.01f) << c.name;
        // For unit vectors, 0.999 allows an error of about 2.6 degrees.
        EXPECT_GT(glm::dot(dir, c.direction), 0.999f)
            << c.name << " went " << dir.x << " " << dir.y << " " << dir.z;
        // Moving a by the answer leaves the pair just touching.
        CollisionShape moved = c.a;
        // The extra 0.01 covers the tolerance on the distance and opens a small gap: no overlap at
        // all, but one within the 0.03 margin passed below.
        moved.center += dir * (dist + 0.01f);
        EXPECT_FALSE(Narrowphase::Overlap(moved, c.b)) << c.name;
        EXPECT_TRUE(Narrowphase::Overlap(moved, c.b, 0.03f)) << c.name;
    }
}

TEST(Narrowphase, SeparatedShapesNeitherOverlapNorPenetrate) {
    glm::quat turned = glm::angleAxis(glm::radians(45.f), glm::vec3(0.f, 0.f, 1.f));
    // Gaps are about a hundredth: the spheres stand 1.01 apart with radii adding up to 1. At the
    // box corner the sphere's centre is 0.4 * 1.414 = 0.566 away, more than its radius 0.5.
    const std::pair<CollisionShape, CollisionShape> pairs[] = {
        {CollisionShape::Sphere({0.f, 0.f, 0.f}, 0.5f), CollisionShape::Sphere({1.01f, 0.f, 0.f}, 0.5f)},
        // Near the corner of a box, outside the rounding a bounding test would accept.
        {CollisionShape::Sphere({0.9f, 0.9f, 0.f}, 0.5f), UnitBox({0.f, 0.f, 0.f})},
        {Upright({0.f, 0.f, 0.f}, 0.5f, 2.f), Upright({1.02f, 0.f, 0.f}, 0.5f, 2.f)},
        {Upright({0.f, 0.f, 0.f}, 0.4f, 2.f), UnitBox({0.f, 2.51f, 0.f})},
        // The bounding boxes of these overlap; only the turned box's true faces keep them apart.
        {UnitBox({0.f, 0.f, 0.f}), UnitBox({1.22f, 0.f, 0.f}, turned)},
    };
    for (const auto& [a, b] : pairs) {
        glm::vec3 dir;
        float dist;
        EXPECT_FALSE(Narrowphase::Overlap(a, b));
        EXPECT_FALSE(Narrowphase::Penetration(a, b, dir, dist));
    }
}

TEST(Narrowphase, SphereCastStopsAtTheFirstContact) {
    glm::vec3 point, normal;
    float distance = 0.f;
    // Straight at a box face: the sphere's front touches the face at x = -0.5.
    ASSERT_TRUE(Narrowphase::SphereCast({-3.f, 0.f, 0.f}, 0.25f, {1.f, 0.f, 0.f}, 10.f,
                                        UnitBox({0.f, 0.f, 0.f}), distance, point, normal));
    // The distance is how far the centre travels: it stops 0.25 short of the face, at x = -0.75,
    // so from -3 that is 2.25.
    EXPECT_NEAR(distance, 2.25f, 1e-3f);
    EXPECT_NEAR(point.x, -0.5f, 1e-3f);
    EXPECT_NEAR(normal.x, -1.f, 1e-3f);
    // Too short to reach, and passing beside.
    EXPECT_FALSE(Narrowphase::SphereCast({-3.f, 0.f, 0.f}, 0.25f, {1.f, 0.f, 0.f}, 2.f,
                                         UnitBox({0.f, 0.f, 0.f}), distance, point, normal));
    // At y = 0.8 the sphere's lowest point is 0.55, just above the box top at 0.5.
    EXPECT_FALSE(Narrowphase::SphereCast({-3.f, 0.8f, 0.f}, 0.25f, {1.f, 0.f, 0.f}, 10.f,
                                         UnitBox({0.f, 0.f, 0.f}), distance, point, normal));
    // Starting inside counts as a hit where it stands.
    ASSERT_TRUE(Narrowphase::SphereCast({0.f, 0.f, 0.f}, 0.25f, {1.f, 0.f, 0.f}, 10.f,
                                        CollisionShape::Sphere({0.3f, 0.f, 0.f}, 0.2f), distance, point,
                                        normal));
    // The centres are 0.3 apart with radii adding up to 0.45, so the sweep never has to move and
    // the distance is exactly zero.
    EXPECT_EQ(distance, 0.f);
}
