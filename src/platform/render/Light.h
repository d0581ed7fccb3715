#pragma once

#include "platform/base/Math.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"

namespace Orvane::Platform {

// A directional light shining along its object's forward axis, with the scene's ambient light.
// The first enabled light lights the scene; without one a soft light from above stands in.
class Light : public Component {
public:
    Color color{1.f, 0.96f, 0.9f, 1.f};
    float intensity = 1.f;
    Color ambient{0.45f, 0.47f, 0.55f, 1.f};
    bool shadows = true;
    // How dark shadowed surfaces get: 0 none, 1 down to the ambient light alone.
    float shadowStrength = 0.65f;

    static Light* Main();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

void from_json(const Json& j, Light& light);

} // namespace Orvane::Platform
