#pragma once

#include "platform/Component.h"
#include "platform/Json.h"

#include <glm/vec3.hpp>

namespace Orvane {

// Drives the game camera. The rig is the pose a game state asks of it.
class CameraScript : public Platform::Component {
public:
    // Where the camera sits relative to what it follows, copied by value into the camera.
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

    // True while a look-at sequence flies the camera; the on-screen stick's fading pauses.
    static inline bool Looking = false;
};

inline void from_json(const Platform::Json& j, CameraScript::CameraRig& rig) {
    Platform::Read(j, "offset", rig.offset);
    Platform::Read(j, "rot", rig.rot);
    Platform::Read(j, "overrideX", rig.overrideX);
    Platform::Read(j, "xValue", rig.xValue);
    Platform::Read(j, "fov", rig.fov);
}

} // namespace Orvane
