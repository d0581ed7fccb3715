#include "core/CameraRig.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace Orvane {

using namespace Platform;

void from_json(const Json& j, CameraRig& rig) {
    Read(j, "offset", rig.offset);
    Read(j, "rot", rig.rot);
    Read(j, "overrideX", rig.overrideX);
    Read(j, "xValue", rig.xValue);
    Read(j, "fov", rig.fov);
    Read(j, "keepWidth", rig.keepWidth);
}

CameraRig CameraRig::FittedTo(float aspect) const {
    constexpr float Radians = std::numbers::pi_v<float> / 180.f;
    if (!(aspect > 0.f) || aspect >= LayoutAspect) return *this;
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

} // namespace Orvane
