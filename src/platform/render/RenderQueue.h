#pragma once

#include "platform/render/FloorField.h"
#include "platform/render/Material.h"
#include "platform/render/MeshOutline.h"
#include "platform/render/RenderCovers.h"
#include "platform/render/TrimmedFlats.h"

#include <array>
#include <cstdint>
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
        // The mesh's bounding sphere (centre, radius) and box in its own space, for culling.
        glm::vec4 sphere{0.f, 0.f, 0.f, -1.f};
        Bounds box;
        // Flat meshes (floors) hide nothing standing on them, so they are drawn after the rest.
        bool flat = false;
        // The largest round radius of a copy on screen this frame, in pixels: a round shape's
        // detail (Mesh::Detailed); `mesh` is then the shape as drawn.
        float pixels = 0.f;
    };
    // A floor field's rectangles of one material that the camera sees this frame.
    struct FieldDraw {
        const FloorField* field = nullptr;
        int materialIndex = 0;
        std::shared_ptr<Material> material;
        std::vector<const FloorField::Rect*> rects;
    };
    struct OutlineGroup {
        MeshOutline::Settings settings;
        std::vector<Batch> parts;
    };

    // The planes of a view-projection's volume, each (normal, distance) facing inwards.
    using Frustum = std::array<glm::vec4, 6>;
    static Frustum FrustumOf(const glm::mat4& viewProjection);

    // A shadow caster counts as still once its transform has kept its pose for this many frames.
    static constexpr int StillAfterFrames = 30;

    // Gathers the enabled renderers that the camera can see (in its view and not behind a cover),
    // the shadow casters inside the light's volume, and the outlines when they are drawn. Solid
    // batches come near to far, flat ones last; transparent ones far to near. Given the volume of
    // a cached shadow map, the casters that keep still and lie in it go to StillCasters instead,
    // and StillSignature sums up what they are and where, to tell when the cache is out of date.
    // Given the picture's height in pixels, round shapes are drawn with the detail their size on
    // it needs (Mesh::Detailed).
    void Build(const glm::vec3& cameraPosition, const glm::mat4& viewProjection,
               const glm::mat4& lightViewProjection, bool withOutlines = true,
               const glm::mat4* stillLightViewProjection = nullptr, int pictureHeight = 0);

    const std::vector<Batch*>& Opaque() const { return opaque; }
    const std::vector<Batch*>& Transparent() const { return transparent; }
    const std::vector<Batch*>& ShadowCasters() const { return shadowCasters; }
    const std::vector<Batch*>& StillCasters() const { return stillCasters; }
    uint64_t StillSignature() const { return stillSignature; }
    const std::vector<OutlineGroup>& Outlines() const { return outlines; }
    // The floor fields, drawn after the solid batches; they cast no shadow.
    const std::vector<FieldDraw>& Fields() const { return fields; }
    size_t InstanceCount() const { return instanceCount; }
    // On by default: blended flat covers are drawn only where their texture shows (TrimmedFlats).
    void SetTrimmedFlats(bool on) { trimFlats = on; }

private:
    static bool Inside(const Frustum& frustum, const glm::vec3& centre, float radius);
    Batch& BatchFor(std::unordered_map<std::string, Batch>& batches, const std::string& mesh,
                    const std::string& material);

    RenderCovers covers;
    TrimmedFlats trims;
    bool trimFlats = true;
    std::unordered_map<std::string, Batch> drawn, shadowed, still, trimmed;
    std::vector<Batch*> opaque, transparent, shadowCasters, stillCasters;
    uint64_t stillSignature = 0;
    std::vector<OutlineGroup> outlines;
    std::vector<FieldDraw> fields;
    std::string key;
    size_t instanceCount = 0;
};

} // namespace Orvane::Platform
