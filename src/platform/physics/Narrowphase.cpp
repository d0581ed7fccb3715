/*
 * Answers the exact geometric questions for pairs of placed shapes: distance to a point, overlap,
 * the push that separates two shapes, and a moving sphere's first contact. Spheres reduce to a
 * point query, capsules to segment queries, and two boxes to separating axes. Only the penetration
 * of a box with a capsule or another box goes to Bullet, after Overlap has accepted the pair.
 * Nothing is kept between calls.
 */
#include "platform/physics/Narrowphase.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <utility>

namespace Orvane::Platform {

namespace {

using Kind = CollisionShape::Kind;

// Compares exactly on purpose: a near-identity rotation must take the full path, and missing a
// harmless case costs only time.
bool IsIdentity(const glm::quat& q) {
    return q.w == 1.f && q.x == 0.f && q.y == 0.f && q.z == 0.f;
}

glm::vec3 ClosestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
    glm::vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // A segment with almost no length would divide by nearly zero below, so its start stands for
    // the whole of it.
    if (len2 < 1e-12f) return a;
    float t = std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f);
    return a + ab * t;
}

// Closest points of segments p1-q1 and p2-q2 (after Ericson, Real-Time Collision Detection 5.1.9).
void ClosestSegmentSegment(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2,
                           glm::vec3& c1, glm::vec3& c2) {
    // s and t are the positions along the two segments, each in [0, 1]. For (0,0,0)-(2,0,0)
    // against (3,1,0)-(3,2,0), s comes out as 1.5 and is clamped to 1, t becomes -1 and is clamped
    // to 0, and the closest points are (2,0,0) and (3,1,0).
    glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.f, t = 0.f;
    const float eps = 1e-12f;
    if (a <= eps && e <= eps) {
        c1 = p1;
        c2 = p2;
        return;
    }
    if (a <= eps) {
        t = std::clamp(f / e, 0.f, 1.f);
    } else {
        float c = glm::dot(d1, r);
        if (e <= eps) {
            s = std::clamp(-c / a, 0.f, 1.f);
        } else {
            float b = glm::dot(d1, d2);
            float denom = a * e - b * b;
            // denom nears zero for parallel segments, where many pairs are equally close; s = 0 is
            // picked and t follows from it.
            s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.f, 1.f) : 0.f;
            t = (b * s + f) / e;
            // Once t is clamped, the s it was derived from is no longer the best one, so s is
            // solved again against that end of the second segment.
            if (t < 0.f) {
                t = 0.f;
                s = std::clamp(-c / a, 0.f, 1.f);
            } else if (t > 1.f) {
                t = 1.f;
                s = std::clamp((b - c) / a, 0.f, 1.f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

// Any unit vector at right angles to `v` (for pairs whose centres coincide).
glm::vec3 Perpendicular(const glm::vec3& v) {
    // Crossing with a nearly parallel vector would give almost nothing to normalize, so the x axis
    // takes over when v is close to vertical.
    glm::vec3 other = std::abs(v.y) < 0.9f ? glm::vec3(0.f, 1.f, 0.f) : glm::vec3(1.f, 0.f, 0.f);
    return glm::normalize(glm::cross(v, other));
}

float SegmentBoxDistance(const CollisionShape& capsule, const CollisionShape& box) {
    // The distance from a point moving along the segment to a convex box is convex in the
    // parameter, so a golden-section search finds its minimum.
    glm::vec3 a = capsule.SegmentStart(), b = capsule.SegmentEnd();
    auto f = [&](float t) { return Narrowphase::PointDistance(box, a + (b - a) * t); };
    // With this ratio one of the two inner probes lands where the next pass needs one, so each
    // pass measures a single new distance.
    const float g = 0.618034f;
    float lo = 0.f, hi = 1.f;
    float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    float f1 = f(x1), f2 = f(x2);
    // The bracket shrinks to 0.618 of its width each pass, so about 29 passes bring it below 1e-6,
    // well within the cap of 40.
    for (int i = 0; i < 40 && hi - lo > 1e-6f; ++i) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - g * (hi - lo);
            f1 = f(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + g * (hi - lo);
            f2 = f(x2);
        }
    }
    // The search only closes in on the ends of the segment without sampling them, so both are
    // measured here.
    return std::min({f1, f2, f(0.f), f(1.f)});
}

bool BoxesOverlap(const CollisionShape& a, const CollisionShape& b, float margin) {
    // Separating axes, worked in a's frame: the three face normals of each box and the nine cross
    // products of their edges.
    glm::mat3 ra = glm::mat3_cast(a.rotation), rb = glm::mat3_cast(b.rotation);
    // Each box takes half the margin. Two unturned boxes with half extents 0.5 and a margin of 0.1
    // grow to 0.55 each, so centres 1.2 apart along x are separate and 1.1 is the limit.
    glm::vec3 ea = a.halfExtents + glm::vec3(margin * 0.5f), eb = b.halfExtents + glm::vec3(margin * 0.5f);
    glm::vec3 d = b.center - a.center;
    float r[3][3], absR[3][3];
    glm::vec3 t;
    for (int i = 0; i < 3; ++i) {
        t[i] = glm::dot(d, ra[i]);
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(ra[i], rb[j]);
            absR[i][j] = std::abs(r[i][j]);
        }
    }
    for (int i = 0; i < 3; ++i)
        if (std::abs(t[i]) > ea[i] + absR[i][0] * eb[0] + absR[i][1] * eb[1] + absR[i][2] * eb[2])
            return false;
    for (int j = 0; j < 3; ++j) {
        // The centre offset, held in a's axes, is turned into b's by the same matrix r, so no
        // further world-space work is needed.
        float tb = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(tb) > absR[0][j] * ea[0] + absR[1][j] * ea[1] + absR[2][j] * ea[2] + eb[j]) return false;
    }
    // Edges that are nearly parallel give a cross product of almost nothing, which must not pass
    // for a separating axis: a little slack on the projected sizes keeps those tests inconclusive.
    constexpr float Slack = 1e-6f;
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis is the cross product of a's edge i and b's edge j. It is not normalized:
            // the distance and both projected sizes carry the same factor, so the comparison
            // holds.
            float dist = std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
            float pa = ea[i1] * (absR[i2][j] + Slack) + ea[i2] * (absR[i1][j] + Slack);
            float pb = eb[j1] * (absR[i][j2] + Slack) + eb[j2] * (absR[i][j1] + Slack);
            if (dist > pa + pb) return false;
        }
    }
    return true;
}

btVector3 Bt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
glm::vec3 Glm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// The rotation that turns world up onto the unit vector v (Bullet's capsules stand along y).
glm::quat FromUp(const glm::vec3& v) {
    float d = v.y;
    if (d > 0.99999f) return {1.f, 0.f, 0.f, 0.f};
    // Straight down, the formula below would normalize a quaternion of almost zero, so a half turn
    // about x is given outright.
    if (d < -0.99999f) return {0.f, 1.f, 0.f, 0.f};
    glm::vec3 c = glm::cross(glm::vec3(0.f, 1.f, 0.f), v);
    // The scalar 1 + cos and the cross product, normalized, give the half-angle rotation without
    // any trigonometry.
    return glm::normalize(glm::quat(1.f + d, c.x, c.y, c.z));
}

// Boxes keep a small rounding margin: GJK needs one, and it only softens their corners.
constexpr float BoxMargin = 0.005f;

// A Bullet shape and its world transform, made on the stack for one test.
struct BulletShape {
    explicit BulletShape(const CollisionShape& s) {
        if (s.kind == Kind::Box) {
            // Flat boxes get a minimal thickness, and the margin is held to half the smallest
            // extent: 0.004 gives a margin of 0.002, not 0.005.
            glm::vec3 e = glm::max(s.halfExtents, glm::vec3(1e-4f));
            float margin = std::min(BoxMargin, std::min({e.x, e.y, e.z}) * 0.5f);
            auto& b = *new (&storage.box) btBoxShape(Bt(e));
            b.setMargin(margin);
            shape = &b;
            // Bullet takes the quaternion as x, y, z, w, while the glm constructor used in this
            // file takes w first.
            transform.setRotation(btQuaternion(s.rotation.x, s.rotation.y, s.rotation.z, s.rotation.w));
        } else {
            // Spheres take part as capsules of no length: the same closed surface.
            shape = new (&storage.capsule) btCapsuleShape(s.radius, s.halfLength * 2.f);
            glm::quat q = FromUp(s.axis);
            transform.setRotation(btQuaternion(q.x, q.y, q.z, q.w));
        }
        transform.setOrigin(Bt(s.center));
    }
    // Placement new made the shape inside storage, so its destructor must be called by hand. It is
    // virtual and so reaches the box or the capsule. Copying is deleted because shape points into
    // this very object.
    ~BulletShape() { shape->~btConvexShape(); }
    BulletShape(const BulletShape&) = delete;
    BulletShape& operator=(const BulletShape&) = delete;

    // The empty constructor and destructor leave both members unbuilt; BulletShape makes exactly
    // one of them.
    union Storage {
        Storage() {}
        ~Storage() {}
        btBoxShape box;
        btCapsuleShape capsule;
    } storage;
    btConvexShape* shape = nullptr;
    btTransform transform = btTransform::getIdentity();
};

bool BulletPenetration(const CollisionShape& a, const CollisionShape& b, glm::vec3& direction,
                       float& distance) {
    BulletShape sa(a), sb(b);
    btGjkEpaSolver2::sResults r;
    btVector3 guess = Bt(b.center - a.center);
    // The solver needs a direction to start from, and coinciding centres give none, so any fixed
    // one is used.
    if (guess.length2() < 1e-12f) guess = btVector3(1.f, 0.f, 0.f);
    if (!btGjkEpaSolver2::Penetration(sa.shape, sa.transform, sb.shape, sb.transform, guess, r, true))
        return false;
    // Moving a's deepest point onto b's surface separates them.
    glm::vec3 move = Glm(r.witnesses[1] - r.witnesses[0]);
    // Bullet reports penetration as a negative distance, so the sign is turned to get a depth.
    float depth = -static_cast<float>(r.distance);
    if (depth <= 0.f) return false;
    float len = glm::length(move);
    direction = len > 1e-6f ? move / len : glm::normalize(glm::mat3_cast(a.rotation) * Glm(r.normal));
    distance = depth;
    return true;
}

// On success, moving the sphere by distance along direction clears the other shape; the outputs
// are left alone when it returns false.
bool SpherePenetration(const CollisionShape& sphere, const CollisionShape& other, glm::vec3& direction,
                       float& distance) {
    if (other.kind == Kind::Box) {
        glm::quat inv = glm::inverse(other.rotation);
        // In the box's own frame the box is axis-aligned, so clamping the centre to its extents
        // gives the nearest point.
        glm::vec3 local = inv * (sphere.center - other.center);
        glm::vec3 clamped = glm::clamp(local, -other.halfExtents, other.halfExtents);
        glm::vec3 out = local - clamped;
        float d = glm::length(out);
        if (d > 1e-6f) {
            if (d >= sphere.radius) return false;
            direction = other.rotation * (out / d);
            distance = sphere.radius - d;
            return true;
        }
        // The centre is inside: leave through the nearest face.
        int axis = 0;
        // For a box with half extents 1 and a centre at local (0.8, 0, 0), x is nearest with 0.2
        // to go. A sphere of radius 0.5 must then move 0.7 along +x to be fully outside.
        float best = other.halfExtents.x - std::abs(local.x);
        for (int i = 1; i < 3; ++i) {
            float depth = other.halfExtents[i] - std::abs(local[i]);
            if (depth < best) {
                best = depth;
                axis = i;
            }
        }
        glm::vec3 n{0.f};
        n[axis] = local[axis] < 0.f ? -1.f : 1.f;
        direction = other.rotation * n;
        distance = best + sphere.radius;
        return true;
    }
    glm::vec3 core = other.kind == Kind::Capsule
                         ? ClosestOnSegment(other.SegmentStart(), other.SegmentEnd(), sphere.center)
                         : other.center;
    glm::vec3 v = sphere.center - core;
    float d = glm::length(v);
    float reach = sphere.radius + other.radius;
    // Exact touching is not penetration here, whereas Overlap counts it as contact.
    if (d >= reach) return false;
    direction = d > 1e-6f
                    ? v / d
                    : (other.kind == Kind::Capsule ? Perpendicular(other.axis) : glm::vec3(0.f, 1.f, 0.f));
    distance = reach - d;
    return true;
}

} // namespace

// Returns 0 for a point inside or on the shape, and closest is then the point itself, not a point
// on the surface. Callers that need a way out must find it themselves, as SpherePenetration does.
float Narrowphase::PointDistance(const CollisionShape& s, const glm::vec3& p, glm::vec3* closest) {
    switch (s.kind) {
    case Kind::Sphere:
    case Kind::Capsule: {
        glm::vec3 core =
            s.kind == Kind::Capsule ? ClosestOnSegment(s.SegmentStart(), s.SegmentEnd(), p) : s.center;
        glm::vec3 v = p - core;
        float d = glm::length(v);
        if (d <= s.radius) {
            if (closest) *closest = p;
            return 0.f;
        }
        // Goes from the core towards p by the radius; d is greater than the radius here, so the
        // division holds for a radius of zero too.
        if (closest) *closest = core + v * (s.radius / d);
        return d - s.radius;
    }
    case Kind::Box: {
        // Most boxes are blocks standing square to the world; turning by no rotation changes nothing.
        bool square = IsIdentity(s.rotation);
        glm::vec3 local = square ? p - s.center : glm::inverse(s.rotation) * (p - s.center);
        glm::vec3 clamped = glm::clamp(local, -s.halfExtents, s.halfExtents);
        if (closest) *closest = s.center + (square ? clamped : s.rotation * clamped);
        return glm::length(local - clamped);
    }
    }
    return 0.f;
}

bool Narrowphase::Overlap(const CollisionShape& a, const CollisionShape& b, float margin) {
    // A sphere reaches a shape when its centre is within its radius, so every pair with a sphere
    // is settled by one point query, and only capsules and boxes remain below.
    if (a.kind == Kind::Sphere) return PointDistance(b, a.center) <= a.radius + margin;
    if (b.kind == Kind::Sphere) return PointDistance(a, b.center) <= b.radius + margin;
    if (a.kind == Kind::Capsule && b.kind == Kind::Capsule) {
        glm::vec3 c1, c2;
        ClosestSegmentSegment(a.SegmentStart(), a.SegmentEnd(), b.SegmentStart(), b.SegmentEnd(), c1, c2);
        return glm::length(c1 - c2) <= a.radius + b.radius + margin;
    }
    if (a.kind == Kind::Box && b.kind == Kind::Box) return BoxesOverlap(a, b, margin);
    // One of each kind is left at this point, in either order; the test is symmetric, so the roles
    // can be sorted out freely.
    const CollisionShape& capsule = a.kind == Kind::Capsule ? a : b;
    const CollisionShape& box = a.kind == Kind::Box ? a : b;
    return SegmentBoxDistance(capsule, box) <= capsule.radius + margin;
}

// direction is the unit way to move a, and distance how far, so that it leaves b.
bool Narrowphase::Penetration(const CollisionShape& a, const CollisionShape& b, glm::vec3& direction,
                              float& distance) {
    if (a.kind == Kind::Sphere) return SpherePenetration(a, b, direction, distance);
    if (b.kind == Kind::Sphere) {
        if (!SpherePenetration(b, a, direction, distance)) return false;
        // The shapes were swapped for the call, so the result moves b; the opposite direction
        // moves a by the same amount.
        direction = -direction;
        return true;
    }
    if (a.kind == Kind::Capsule && b.kind == Kind::Capsule) {
        glm::vec3 c1, c2;
        ClosestSegmentSegment(a.SegmentStart(), a.SegmentEnd(), b.SegmentStart(), b.SegmentEnd(), c1, c2);
        glm::vec3 v = c1 - c2;
        float d = glm::length(v);
        float reach = a.radius + b.radius;
        if (d >= reach) return false;
        if (d > 1e-6f) {
            direction = v / d;
        } else {
            // The segments cross, so there is no line between them to push along. The normal of
            // the plane they span is used instead, or any perpendicular if they are parallel.
            glm::vec3 n = glm::cross(a.axis, b.axis);
            direction = glm::dot(n, n) > 1e-8f ? glm::normalize(n) : Perpendicular(a.axis);
        }
        distance = reach - d;
        return true;
    }
    // A cheap exact rejection first: EPA is only worth running on pairs that do touch.
    if (!Overlap(a, b)) return false;
    return BulletPenetration(a, b, direction, distance);
}

// direction must be of unit length, since t serves both as the travelled distance and as the
// factor on it. A sphere that already touches the shape at the origin hits at distance 0.
bool Narrowphase::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                             float maxDistance, const CollisionShape& shape, float& distance,
                             glm::vec3& point, glm::vec3& normal) {
    // Conservative advancement: the sphere can always travel its current clearance without
    // touching, and the clearance of these shapes is exact.
    constexpr float Contact = 1e-4f;
    float t = 0.f;
    // Grazing paths close the gap in ever smaller steps, so the count is capped; a cast still
    // short of contact after 96 steps reports no hit.
    for (int i = 0; i < 96; ++i) {
        glm::vec3 p = origin + direction * t;
        glm::vec3 closest;
        float gap = PointDistance(shape, p, &closest) - radius;
        if (gap <= Contact) {
            distance = t;
            point = closest;
            glm::vec3 n = p - closest;
            float len = glm::length(n);
            // With the sphere's centre on or inside the shape there is no outward vector, so the
            // normal faces back along the cast.
            normal = len > 1e-6f ? n / len : -direction;
            return true;
        }
        // With radius 0.5 and a wall 3 units ahead, the first gap is 2.5; the step lands in
        // contact, and the hit distance is 2.5.
        t += gap;
        if (t > maxDistance) return false;
    }
    return false;
}

} // namespace Orvane::Platform
