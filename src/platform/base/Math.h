#pragma once

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace Orvane::Platform {

// World conventions: y is up, +z is forward and +x is right (a left-handed frame), angles are in
// degrees and Euler rotations apply z first, then x, then y.
constexpr glm::vec3 Forward{0.f, 0.f, 1.f};
constexpr glm::vec3 Right{1.f, 0.f, 0.f};
constexpr glm::vec3 Up{0.f, 1.f, 0.f};

struct Color {
    float r = 0.f, g = 0.f, b = 0.f, a = 1.f;

    static constexpr Color White() { return {1.f, 1.f, 1.f, 1.f}; }
    static constexpr Color Black() { return {0.f, 0.f, 0.f, 1.f}; }
    static constexpr Color Clear() { return {0.f, 0.f, 0.f, 0.f}; }
    static Color Lerp(const Color& a, const Color& b, float t);
    bool operator==(const Color&) const = default;
};

// An axis-aligned box by centre and half sizes.
struct Bounds {
    glm::vec3 center{0.f};
    glm::vec3 extents{0.f};

    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    glm::vec3 Size() const { return extents * 2.f; }
    bool Contains(const glm::vec3& p) const;
    bool Intersects(const Bounds& other) const;
    void Encapsulate(const glm::vec3& p);
};

struct Rect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;

    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    glm::vec2 Center() const { return {x + width / 2.f, y + height / 2.f}; }
    bool Contains(const glm::vec2& p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    bool operator==(const Rect&) const = default;
};

namespace Mathf {
constexpr float Pi = 3.14159265358979f;
constexpr float Deg2Rad = Pi / 180.f;
constexpr float Rad2Deg = 180.f / Pi;
constexpr float Infinity = INFINITY;

inline float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float InverseLerp(float a, float b, float v) {
    return a == b ? 0.f : Clamp01((v - a) / (b - a));
}
// v wrapped into [0, length).
inline float Repeat(float v, float length) {
    return std::clamp(v - std::floor(v / length) * length, 0.f, length);
}
// The shortest signed difference between two angles, in (-180, 180].
float DeltaAngle(float current, float target);
float MoveTowards(float current, float target, float maxDelta);
// Critically damped spring towards target; velocity is carried between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed = Infinity);
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance);
} // namespace Mathf

// Rotation helpers in the world conventions above.
namespace Rotation {
glm::quat FromEuler(const glm::vec3& degrees);
// Euler angles of a rotation, each in [0, 360).
glm::vec3 ToEuler(const glm::quat& q);
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = Up);
glm::quat AngleAxis(float degrees, const glm::vec3& axis);
float Angle(const glm::quat& a, const glm::quat& b);
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
} // namespace Rotation

// A curve of keyframes evaluated by cubic Hermite interpolation, clamped to its first and last
// values outside the keys.
class AnimationCurve {
public:
    struct Keyframe {
        float time = 0.f;
        float value = 0.f;
        float inTangent = 0.f;
        float outTangent = 0.f;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return keys; }
    void AddKey(Keyframe key);

private:
    std::vector<Keyframe> keys;
};

} // namespace Orvane::Platform
