#pragma once

#include "platform/render/Material.h"
#include "platform/render/MeshOutline.h"

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Orvane::Platform {

// One drawn copy of a mesh, as the graphics card reads it: model matrix, then tint.
struct RenderInstance {
    float model[16];
    float color[4];
};

// What a frame draws, sorted into instanced batches: the scene's mesh renderers and particles,
// grouped by mesh and material, plus the shadow casters and the outlined objects.
class RenderQueue {
public:
    struct Batch {
        std::string mesh;
        std::shared_ptr<Material> material;
        std::vector<RenderInstance> instances;
        // The mesh's bounding sphere (centre, radius) in its own space, for culling.
        glm::vec4 sphere{0.f, 0.f, 0.f, -1.f};
    };
    struct OutlineGroup {
        MeshOutline::Settings settings;
        std::vector<Batch> parts;
    };

    // The planes of a view-projection's volume, each (normal, distance) facing inwards.
    using Frustum = std::array<glm::vec4, 6>;
    static Frustum FrustumOf(const glm::mat4& viewProjection);

    // Gathers the enabled renderers that the camera can see, and the shadow casters inside the
    // light's volume; transparent batches come sorted far to near from the camera.
    void Build(const glm::vec3& cameraPosition, const glm::mat4& viewProjection,
               const glm::mat4& lightViewProjection);

    const std::vector<Batch*>& Opaque() const { return opaque; }
    const std::vector<Batch*>& Transparent() const { return transparent; }
    const std::vector<Batch*>& ShadowCasters() const { return shadowCasters; }
    const std::vector<OutlineGroup>& Outlines() const { return outlines; }
    size_t InstanceCount() const { return instanceCount; }

private:
    static bool Inside(const Frustum& frustum, const glm::vec3& centre, float radius);
    Batch& BatchFor(std::unordered_map<std::string, Batch>& batches, const std::string& mesh,
                    const std::string& material);

    std::unordered_map<std::string, Batch> drawn, shadowed;
    std::vector<Batch*> opaque, transparent, shadowCasters;
    std::vector<OutlineGroup> outlines;
    std::string key;
    size_t instanceCount = 0;
};

} // namespace Orvane::Platform
