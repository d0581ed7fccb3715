#pragma once

#include "platform/base/Math.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"

#include <cstdint>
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
    friend class RenderQueue;
    int slot = -1;
    // How long the transform has kept its pose, in drawn frames: the render queue's shadow cache
    // takes renderers that keep still as part of the level's fixed scenery.
    uint32_t seenVersion = 0;
    int stillFrames = 0;
};

void from_json(const Json& j, MeshRenderer& renderer);

} // namespace Orvane::Platform
