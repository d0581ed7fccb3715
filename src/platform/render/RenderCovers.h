#pragma once

#include "platform/base/Math.h"
#include "platform/render/FlatMesh.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Orvane::Platform {

class Mesh;
class MeshRenderer;
class Texture2D;

// The renderers marked as occluders that hide what lies behind their opaque texels: a flat,
// rectangular mesh with a texture, such as a fog laid over the unexplored part of a level. Whatever
// the camera sees only through opaque texels of a cover would be painted over by it, so it need
// not be drawn at all; the picture stays the same to the pixel.
class RenderCovers {
public:
    // This frame's covers, seen from the camera at `eye`.
    void Gather(const std::vector<MeshRenderer*>& renderers, const glm::vec3& eye);
    bool Empty() const { return covers.empty(); }
    // The box (in the mesh's own space, placed by `model`) lies wholly behind a cover, and every
    // texel the camera's view of it passes through is opaque, filtering included.
    bool Hides(const glm::mat4& model, const Bounds& box) const;

private:
    struct Flat {
        std::weak_ptr<const Mesh> source;
        FlatMesh shape;
    };
    // How many texels are not fully opaque in each rectangle from the origin, updated with the texture.
    struct Opacity {
        std::weak_ptr<const Texture2D> source;
        uint64_t version = 0;
        int width = 0, height = 0;
        std::vector<int> notOpaque;
        int Count(int x0, int y0, int x1, int y1) const;
    };
    struct Cover {
        glm::mat4 worldToLocal{1.f};
        glm::vec3 eye{0.f}; // in the cover's space
        const FlatMesh* flat = nullptr;
        const Opacity* opacity = nullptr;
        glm::vec2 uvScale{1.f}, uvOffset{0.f};
    };

    const FlatMesh& FlatOf(const std::string& mesh);
    const Opacity& OpacityOf(const std::shared_ptr<Texture2D>& texture);
    static bool Hides(const Cover& cover, const glm::mat4& model, const Bounds& box);

    std::vector<Cover> covers;
    std::unordered_map<std::string, Flat> flats;
    std::unordered_map<const Texture2D*, Opacity> opacities;
};

} // namespace Orvane::Platform
