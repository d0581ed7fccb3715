#include "core/CameraRig.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>
#include <utility>

namespace Orvane {

using namespace Platform;

namespace {
constexpr float Radians = std::numbers::pi_v<float> / 180.f;
}

void from_json(const Json& j, CameraRig::Frame& frame) {
    Read(j, "halfWidth", frame.halfWidth);
    Read(j, "near", frame.near);
    Read(j, "far", frame.far);
    Read(j, "height", frame.height);
    Read(j, "pitch", frame.pitch);
    Read(j, "reach", frame.reach);
}

void from_json(const Json& j, CameraRig& rig) {
    Read(j, "offset", rig.offset);
    Read(j, "rot", rig.rot);
    Read(j, "overrideX", rig.overrideX);
    Read(j, "xValue", rig.xValue);
    Read(j, "fov", rig.fov);
    Read(j, "keepWidth", rig.keepWidth);
    Read(j, "frame", rig.frame);
}

CameraRig CameraRig::FittedTo(const View& view) const {
    if (!(view.aspect > 0.f) || view.aspect >= LayoutAspect) return *this;
    return Framed() ? Framing(view) : KeepingWidth(view.aspect);
}

CameraRig CameraRig::KeepingWidth(float aspect) const {
    // Tangents of half the horizontal angle: what the layout shows, what must stay, what is shown.
    const float halfV = fov * Radians / 2.f;
    const float wanted = std::tan(halfV) * LayoutAspect * std::clamp(keepWidth, 0.f, 1.f);
    if (std::tan(halfV) * aspect >= wanted) return *this;
    CameraRig fitted = *this;
    const float needed = 2.f * std::atan(wanted / aspect);
    const float lens = std::min(needed, std::max(fov * Radians, MaxFitFov * Radians));
    fitted.fov = lens / Radians;
    // What the lens leaves short, distance makes up: the width seen grows with it.
    const float back = wanted / (std::tan(lens / 2.f) * aspect);
    fitted.offset = offset * back;
    // A tall picture has room above what it follows and little use for what lies behind: the view
    // moves ahead (along the offset's level part, reversed) by a share of the step back.
    const glm::vec3 level{offset.x, 0.f, offset.z};
    if (const float length = std::sqrt(level.x * level.x + level.z * level.z); length > 0.f)
        fitted.offset -= level / length * ((back - 1.f) * std::sqrt(glm::dot(offset, offset)) * LeadShare);
    return fitted;
}

// The camera stays on a ray through the followed point, so that point keeps its place on the
// screen while the camera backs off until the frame's near corners fit the width. Between the
// layout's shape and an upright phone's, the view tilts from the rig's pitch towards the frame's
// and the followed point slides from where the rig shows it down to a thumb's reach: at the
// layout's shape the result is the rig itself, so a window dragged narrower glides, not jumps.
CameraRig CameraRig::Framing(const View& view) const {
    const float tanV = std::tan(fov * Radians / 2.f);
    const float t = std::clamp((LayoutAspect - view.aspect) / (LayoutAspect - TallAspect), 0.f, 1.f);
    auto axes = [](float pitch) {
        return std::pair{glm::vec2{-std::sin(pitch), std::cos(pitch)},
                         glm::vec2{std::cos(pitch), std::sin(pitch)}};
    };
    // (y, z) from here on: the frame is symmetric about the camera's x.
    const glm::vec2 rigOffset{offset.y, offset.z};
    const float rigDistance = glm::length(rigOffset);
    if (!(rigDistance > 0.f) || !(tanV > 0.f)) return *this;
    const float rigPitch = rot.x * Radians;
    const auto [rigForward, rigUp] = axes(rigPitch);
    // Where the rig shows the followed point, as a share of the height from the bottom.
    const float rigAt = 0.5f + 0.5f * glm::dot(-rigOffset, rigUp) / (glm::dot(-rigOffset, rigForward) * tanV);
    const float at = rigAt + t * (view.bottom + frame.reach - rigAt);
    // The angle below the view's middle at which the followed point is seen.
    const float below = std::atan((1.f - 2.f * at) * tanV);
    // Never looking down past the vertical, where the camera would stand ahead of what it follows.
    const float pitch = std::min(rigPitch + t * (frame.pitch * Radians - rigPitch), 89.f * Radians - below);
    const auto [forward, up] = axes(pitch);
    const float depression = pitch + below;
    const glm::vec2 away{std::sin(depression), -std::cos(depression)};
    // The near corners within the usable width: their depth in the view grows with the distance.
    const float halfShare = std::max(0.01f, std::min(0.5f - view.left, view.right - 0.5f) * 2.f);
    const float nearDepth = frame.halfWidth / (halfShare * tanV * view.aspect);
    const float forWidth = (nearDepth - frame.near * forward.y) / std::cos(below);
    // The frame's far top at or under the usable top; the layout itself keeps its own framing.
    const float top = view.top + (1.f - t) * (2.f - view.top);
    const float k = (2.f * top - 1.f) * tanV;
    const glm::vec2 farTop{frame.height, frame.far};
    float forTop = 0.f;
    if (const float d = k * std::cos(below) + std::sin(below); d > 1e-4f)
        forTop = (glm::dot(farTop, up) - k * glm::dot(farTop, forward)) / d;
    const float distance = std::max({(1.f - t) * rigDistance, forWidth, forTop, 0.1f});
    CameraRig fitted = *this;
    fitted.offset.y = away.x * distance;
    fitted.offset.z = away.y * distance;
    fitted.rot.x = pitch / Radians;
    return fitted;
}

} // namespace Orvane
