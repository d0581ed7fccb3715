/*
 * Enabling puts an outline on a shared list and disabling takes it off, while JSON reaches its
 * fields by way of a Settings copy and Apply.
 */
#include "platform/render/MeshOutline.h"

#include <algorithm>

namespace Orvane::Platform {

namespace {
std::vector<MeshOutline*>& Outlines() {
    static std::vector<MeshOutline*> outlines;
    return outlines;
}
} // namespace

void MeshOutline::Apply(const Settings& s) {
    mode = s.mode;
    color = s.color;
    width = s.width;
}

const std::vector<MeshOutline*>& MeshOutline::Enabled() {
    return Outlines();
}
void MeshOutline::OnEnable() {
    Outlines().push_back(this);
}
void MeshOutline::OnDisable() {
    std::erase(Outlines(), this);
}

// {"mode": 3, "color": [1, 0.29, 0, 1], "width": 2}
void from_json(const Json& j, MeshOutline::Settings& s) {
    int mode = static_cast<int>(s.mode);
    Read(j, "mode", mode);
    // The range is checked before the cast, so 5 or -1 throws with s untouched.
    if (mode < 0 || mode > static_cast<int>(MeshOutline::Mode::SilhouetteOnly))
        throw DataError("outline mode " + std::to_string(mode) + " is not one of 0..4");
    s.mode = static_cast<MeshOutline::Mode>(mode);
    Read(j, "color", s.color);
    Read(j, "width", s.width);
}

void from_json(const Json& j, MeshOutline& outline) {
    // Parsing into a copy keeps the component as it was when a value is refused.
    MeshOutline::Settings s = outline.GetSettings();
    from_json(j, s);
    outline.Apply(s);
}

} // namespace Orvane::Platform
