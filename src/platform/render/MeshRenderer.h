#pragma once

#include "platform/base/Math.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

namespace Orvane::Platform {

// Draws a mesh with a material at its object's transform. Meshes and materials are named
// (Mesh::Find, Material::Find); the colour tints this one object on top of its material.
class MeshRenderer : public Component {
public:
    std::string mesh = "Cube";
    std::string material;
    Color color = Color::White();
    bool castShadows = true;
    bool visible = true;
    // A flat cover, such as a fog: what the camera sees only through its opaque texels is not drawn.
    bool occluder = false;

    // The renderers taking part in frames, in no particular order.
    static const std::vector<MeshRenderer*>& Enabled();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int slot = -1;
};

void from_json(const Json& j, MeshRenderer& renderer);

} // namespace Orvane::Platform
