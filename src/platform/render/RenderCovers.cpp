/*
 * Finds boxes that are wholly hidden behind flat, opaque covers as seen from one eye point. Gather
 * picks the usable covers and stores the eye in each one's local space, so it must run again
 * before Hides when the eye or a cover has moved. Hides projects a box's corners through the eye
 * onto each cover and asks the texture's summed table whether a texel there is not fully opaque.
 * Mesh shapes and opacity tables are cached between gathers. A doubtful case answers false, which
 * costs a draw but loses no picture.
 */
#include "platform/render/RenderCovers.h"

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace Orvane::Platform {

void RenderCovers::Gather(const std::vector<MeshRenderer*>& renderers, const glm::vec3& eye) {
    covers.clear();
    // Covers point into this cache, so they are cleared before its entries go.
    std::erase_if(opacities, [](const auto& entry) { return entry.second.source.expired(); });
    for (MeshRenderer* r : renderers) {
        if (!r->occluder || !r->visible || r->color.a < 1.f) continue;
        auto material = Material::Find(r->material);
        if (!material || !material->mainTexture || material->color.a < 1.f) continue;
        const Texture2D& texture = *material->mainTexture;
        // Mipmaps blend texels from far around, and a repeated texture shows its far edge here.
        if (texture.filterMode == FilterMode::Trilinear || texture.wrapMode != TextureWrapMode::Clamp)
            continue;
        const FlatMesh& flat = FlatOf(r->mesh);
        if (!flat.usable) continue;
        Cover c;
        c.worldToLocal = glm::inverse(r->GetTransform().LocalToWorld());
        c.eye = glm::vec3(c.worldToLocal * glm::vec4(eye, 1.f));
        // Seen edge-on, a cover hides nothing.
        if (std::abs(c.eye[flat.axis] - flat.level) < 1e-3f) continue;
        c.flat = &flat;
        c.opacity = &OpacityOf(material->mainTexture);
        c.uvScale = material->textureScale;
        c.uvOffset = material->textureOffset;
        covers.push_back(c);
    }
}

bool RenderCovers::Hides(const glm::mat4& model, const Bounds& box) const {
    // Covers are tried one at a time: a box that only two of them hide together counts as not
    // hidden.
    for (const Cover& c : covers)
        if (Hides(c, model, box)) return true;
    return false;
}

bool RenderCovers::Hides(const Cover& c, const glm::mat4& model, const Bounds& box) {
    const FlatMesh& f = *c.flat;
    const glm::mat4 toCover = c.worldToLocal * model;
    const float eyeSide = c.eye[f.axis] - f.level;
    glm::vec2 uvMin(1e30f), uvMax(-1e30f);
    for (int corner = 0; corner < 8; ++corner) {
        glm::vec3 sign((corner & 1) ? 1.f : -1.f, (corner & 2) ? 1.f : -1.f, (corner & 4) ? 1.f : -1.f);
        glm::vec3 q = glm::vec3(toCover * glm::vec4(box.center + sign * box.extents, 1.f));
        const float side = q[f.axis] - f.level;
        // Not wholly on the far side: some of it may stand in front of the cover.
        if (side * eyeSide >= 0.f || std::abs(side) < 1e-4f) return false;
        // Where the line of sight to the corner crosses the cover.
        const float t = eyeSide / (eyeSide - side);
        glm::vec3 p = c.eye + t * (q - c.eye);
        glm::vec2 onPlane(p[f.u], p[f.v]);
        // One corner seen past the cover's edge means that part of the box may show.
        if (onPlane.x < f.lo.x || onPlane.y < f.lo.y || onPlane.x > f.hi.x || onPlane.y > f.hi.y)
            return false;
        glm::vec2 uv = f.UvAt(onPlane) * c.uvScale + c.uvOffset;
        uvMin = glm::min(uvMin, uv);
        uvMax = glm::max(uvMax, uv);
    }
    // The projected box lies within the corners' rectangle; bilinear filtering reaches the next
    // texel out on each side, and the texture's edges repeat beyond it.
    const Opacity& o = *c.opacity;
    // Gives the lower of the two texels that bilinear filtering blends, as texel centres lie at
    // halves: 0.5 across 8 texels gives floor(3.5) = 3, and the + 1 on the upper ends below takes
    // in texel 4.
    auto texel = [](float coordinate, int size) {
        return static_cast<int>(std::floor(coordinate * static_cast<float>(size) - 0.5f));
    };
    int x0 = std::clamp(texel(uvMin.x, o.width), 0, o.width - 1);
    int x1 = std::clamp(texel(uvMax.x, o.width) + 1, 0, o.width - 1);
    int y0 = std::clamp(texel(uvMin.y, o.height), 0, o.height - 1);
    int y1 = std::clamp(texel(uvMax.y, o.height) + 1, 0, o.height - 1);
    return o.Count(x0, y0, x1, y1) == 0;
}

const FlatMesh& RenderCovers::FlatOf(const std::string& name) {
    auto mesh = Mesh::Find(name);
    Flat& f = flats[name];
    // The shape is kept only while the name still finds the same mesh. Two null pointers compare
    // equal, hence the second test, which sends an unknown name on to an empty shape.
    if (f.source.lock() == mesh && mesh) return f.shape;
    f.source = mesh;
    f.shape = mesh ? FlatMesh::Of(*mesh) : FlatMesh{};
    return f.shape;
}

const RenderCovers::Opacity& RenderCovers::OpacityOf(const std::shared_ptr<Texture2D>& texture) {
    Opacity& o = opacities[texture.get()];
    // The key is a bare address, which a later texture may be given again, so the owner is
    // compared as well as the version.
    if (o.source.lock() == texture && o.version == texture->Version()) return o;
    o.source = texture;
    o.version = texture->Version();
    o.width = texture->Width();
    o.height = texture->Height();
    // Summed over the rectangle from (0, 0) to each texel, one row and column of zeros in front.
    const int stride = o.width + 1;
    o.notOpaque.assign(static_cast<size_t>(stride) * static_cast<size_t>(o.height + 1), 0);
    const auto& pixels = texture->Pixels();
    for (int y = 0; y < o.height; ++y)
        for (int x = 0; x < o.width; ++x) {
            const size_t at =
                (static_cast<size_t>(y) * static_cast<size_t>(o.width) + static_cast<size_t>(x)) * 4 + 3;
            // Even an alpha of 254 counts as clear, since a little of what lies behind would still
            // show through.
            const int clear = pixels[at] < 255 ? 1 : 0;
            // The sums above and to the left both contain the rectangle diagonal to this texel, so
            // it is taken off once.
            o.notOpaque[static_cast<size_t>((y + 1) * stride + x + 1)] =
                clear + o.notOpaque[static_cast<size_t>(y * stride + x + 1)] +
                o.notOpaque[static_cast<size_t>((y + 1) * stride + x)] -
                o.notOpaque[static_cast<size_t>(y * stride + x)];
        }
    return o;
}

int RenderCovers::Opacity::Count(int x0, int y0, int x1, int y1) const {
    const int stride = width + 1;
    auto sum = [&](int x, int y) { return notOpaque[static_cast<size_t>(y * stride + x)]; };
    // Both ends are inclusive, hence the + 1. For the texels 2 to 3 of row 1 this is sum(4, 2) −
    // sum(2, 2) − sum(4, 1) + sum(2, 1), where the last term gives back the corner taken off
    // twice.
    return sum(x1 + 1, y1 + 1) - sum(x0, y1 + 1) - sum(x1 + 1, y0) + sum(x0, y0);
}

} // namespace Orvane::Platform
