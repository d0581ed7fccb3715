/*
 * Tracks enabled lights in the order they were enabled and reads a light's fields from JSON. The
 * list holds bare pointers, so a light must be disabled before it is destroyed.
 */
#include "platform/render/Light.h"

#include <algorithm>
#include <vector>

namespace Orvane::Platform {

namespace {
std::vector<Light*>& Lights() {
    static std::vector<Light*> lights;
    return lights;
}
} // namespace

Light* Light::Main() {
    return Lights().empty() ? nullptr : Lights().front();
}

void Light::OnEnable() {
    Lights().push_back(this);
}
// Re-enabling appends at the back, so a main light switched off and on yields to the next.
void Light::OnDisable() {
    std::erase(Lights(), this);
}

void from_json(const Json& j, Light& light) {
    Read(j, "color", light.color);
    Read(j, "intensity", light.intensity);
    Read(j, "ambient", light.ambient);
    Read(j, "shadows", light.shadows);
    Read(j, "shadowStrength", light.shadowStrength);
}

} // namespace Orvane::Platform
