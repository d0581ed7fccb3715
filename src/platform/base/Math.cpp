/*
 * Supplies the float maths for colours, boxes, smoothing, rotations and keyframe curves. The
 * functions keep no global state: SmoothDamp carries its spring speed in the caller's velocity,
 * and a curve owns its keys. FromEuler and ToEuler are derived from the same axis order, so a
 * change to one needs the matching change in the other. RotateTowards rests on Angle to find its
 * share of the turn. Curves stay sorted by time through the constructor and AddKey, which
 * Evaluate's binary search depends on.
 */
#include "platform/base/Math.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

namespace Orvane::Platform {

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool Bounds::Contains(const glm::vec3& p) const {
    glm::vec3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    // On each axis the centres may be as far apart as the half sizes added together, so boxes that
    // merely touch count as intersecting.
    glm::vec3 d = glm::abs(center - o.center), e = extents + o.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

void Bounds::Encapsulate(const glm::vec3& p) {
    // A default box is the point at the origin and keeps that point inside when it grows. To
    // enclose a set of points, start with center at the first one.
    glm::vec3 lo = glm::min(Min(), p), hi = glm::max(Max(), p);
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
}

namespace Mathf {

float DeltaAngle(float current, float target) {
    // From 350 to 10 the raw difference is -340, which wraps to 20. From 10 to 350 it is 340,
    // which becomes -20.
    float d = Repeat(target - current, 360.f);
    return d > 180.f ? d - 360.f : d;
}

float MoveTowards(float current, float target, float maxDelta) {
    // Landing exactly on the target stops the value from stepping back and forth across it.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// The usual game-engine approximation of a critically damped spring (Game Programming Gems 4, 1.10).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    // The floor keeps omega finite when smoothTime is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * deltaTime;
    // Stands in for e^-x without calling std::exp: at x = 1 it gives 1 / 2.715 = 0.3683, against
    // 0.3679.
    float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance the spring sees limits its speed. With the default infinite maxSpeed
    // this changes nothing.
    change = std::clamp(change, -maxChange, maxChange);
    // The spring now pulls towards a point at most maxChange away; originalTo keeps the real goal
    // for the overshoot test.
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((originalTo - current > 0.f) == (output > originalTo)) {
        output = originalTo;
        // output already equals originalTo here, so the spring comes to rest; the deltaTime test
        // avoids 0 / 0.
        velocity = deltaTime > 0.f ? (output - originalTo) / deltaTime : 0.f;
    }
    return output;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed) {
    glm::vec3 out;
    // Axes are damped separately, so maxSpeed limits each component and a diagonal move can be
    // faster than that.
    for (int i = 0; i < 3; ++i)
        out[i] = SmoothDamp(current[i], target[i], velocity[i], smoothTime, deltaTime, maxSpeed);
    return out;
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance) {
    glm::vec3 d = target - current;
    float length = glm::length(d);
    if (length <= maxDistance || length == 0.f) return target;
    return current + d / length * maxDistance;
}

} // namespace Mathf

namespace Rotation {

glm::quat FromEuler(const glm::vec3& deg) {
    glm::vec3 r = deg * Mathf::Deg2Rad;
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // Quaternion products act from right to left, so qz turns first.
    return qy * qx * qz;
}

glm::vec3 ToEuler(const glm::quat& q) {
    // For M = Ry·Rx·Rz: M[1][2] = -sin x, M[0][2] = sin y cos x, M[2][2] = cos y cos x,
    // M[1][0] = cos x sin z, M[1][1] = cos x cos z (row, column).
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm indexes the column first; this lets the code below follow the row and column notation of
    // the formulas.
    auto at = [&](int row, int col) { return m[col][row]; };
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    float sx = std::clamp(-at(1, 2), -1.f, 1.f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Gimbal lock: put all of the remaining turn into y.
        y = std::atan2(-at(2, 0), at(0, 0));
        // With x at 90 only y - z can be recovered: y = 50 and z = 20 come back as y = 30 and z =
        // 0.
        z = 0.f;
    }
    glm::vec3 e = glm::vec3(x, y, z) * Mathf::Rad2Deg;
    for (int i = 0; i < 3; ++i) {
        e[i] = Mathf::Repeat(e[i], 360.f);
        // A tiny negative angle wraps to just under 360; folding it to 0 keeps an unturned axis
        // reading as 0.
        if (e[i] >= 360.f - 1e-4f) e[i] = 0.f;
    }
    return e;
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    if (glm::dot(forward, forward) < 1e-12f) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    // An up parallel to forward gives no right axis. Looking along +y with the default up, +z
    // steps in and yields r = (-1, 0, 0) and u = (0, 0, 1).
    if (glm::dot(r, r) < 1e-12f)
        r = glm::cross(glm::vec3(0, 0, 1) == f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1), f);
    r = glm::normalize(r);
    // Recomputed because the given up need not be perpendicular to forward.
    glm::vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(degrees * Mathf::Deg2Rad, glm::normalize(axis));
}

float Angle(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same rotation, hence the absolute value; the cap keeps acos in its domain.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
    // acos is imprecise near 1, so turns below roughly 0.16 degrees count as none.
    return d > 1.f - 1e-6f ? 0.f : std::acos(d) * 2.f * Mathf::Rad2Deg;
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.f) return to;
    // With 90 degrees to go and maxDegrees 30, this goes a third of the way. The zero angle has
    // already returned, so the division is defined.
    return glm::slerp(from, to, std::min(1.f, maxDegrees / angle));
}

} // namespace Rotation

AnimationCurve::AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {
    // Stability keeps keys with equal times in the order given; AddKey likewise inserts after its
    // equals.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 == t0 ? 0.f : (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, 0.f, slope}, {t1, v1, slope, 0.f}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.f, 0.f}, {t1, v1, 0.f, 0.f}});
}

void AnimationCurve::AddKey(Keyframe key) {
    auto at = std::upper_bound(keys.begin(), keys.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keys.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // For a finite time the returns above leave it strictly between the first and last keys, so
    // next has a key before it and is not the end.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float dt = b.time - a.time;
    if (dt <= 0.f) return b.value;
    float t = (time - a.time) / dt;
    float t2 = t * t, t3 = t2 * t;
    // Halfway, h00 and h01 are 0.5 and h10 and h11 are 0.125 and -0.125. Tangents are slopes per
    // unit of time, so dt scales them to the 0..1 span of t.
    float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

} // namespace Orvane::Platform
