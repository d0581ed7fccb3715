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
    // The rigs are laid out for a 16:9 screen. On a narrower one, at least this share of that
    // screen's width stays in the picture at the followed point: a wider lens first, up to
    // `MaxFitFov`, then a step back along the offset. 1 keeps the whole width (a battlefield).
    float keepWidth = 0.6f;

    static constexpr float LayoutAspect = 16.f / 9.f;
    static constexpr float MaxFitFov = 65.f;
    // How far ahead a fitted view moves, as a share of the distance it stepped back.
    static constexpr float LeadShare = 0.35f;

    const glm::vec3& Offset() const { return offset; }
    const glm::vec3& Rot() const { return rot; }
    bool OverrideX() const { return overrideX; }
    float XValue() const { return xValue; }
    float FoV() const { return fov; }
    // The rig as it suits a screen of `aspect` (width over height): itself on one as wide as
    // the layout's or wider.
    CameraRig FittedTo(float aspect) const;
};

void from_json(const Platform::Json& j, CameraRig& rig);

} // namespace Orvane
