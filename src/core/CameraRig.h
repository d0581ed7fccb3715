#pragma once

#include "platform/resources/Json.h"

#include <glm/vec3.hpp>

namespace Orvane {

// Where the camera sits relative to what it follows, copied by value into the camera. Each game
// state names its rig; the camera script eases towards the current one.
struct CameraRig {
    glm::vec3 offset{0.f};
    glm::vec3 rot{0.f}; // Euler angles, degrees
    bool overrideX = false;
    float xValue = 0.f;
    float fov = 60.f; // vertical, degrees

    const glm::vec3& Offset() const { return offset; }
    const glm::vec3& Rot() const { return rot; }
    bool OverrideX() const { return overrideX; }
    float XValue() const { return xValue; }
    float FoV() const { return fov; }
};

void from_json(const Platform::Json& j, CameraRig& rig);

} // namespace Orvane
