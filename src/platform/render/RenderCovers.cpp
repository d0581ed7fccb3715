/*
 * Finds objects that need no drawing because a flat, opaque cover stands between them and the
 * camera. Gather picks the usable covers, taking the mesh's shape from FlatOf and the texture's
 * transparency from OpacityOf, both cached. Hides then projects a box's corners from the eye onto
 * each cover and looks up the texels they span. A failed test leaves the object to be drawn.
 * Gather must run again before Hides when the camera or the covers have changed.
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
#include <glm/mat2x2.hpp>
#include <glm/matrix.hpp>

namespace Orvane::Platform {

void RenderCovers::Gather(const std::vector<MeshRenderer*>& renderers, const glm::vec3& eye) {
    // Covers point into the two maps, so they are emptied before an opacity is erased;
    // unordered_map keeps its other entries in place as it grows.
    covers.clear();
    std::erase_if(opacities, [](const auto& entry) { return entry.second.source.expired(); });
    for (MeshRenderer* r : renderers) {
        if (!r->occluder || !r->visible || r->color.a < 1.f) continue;
        auto material = Material::Find(r->material);
        if (!material || !material->mainTexture || material->color.a < 1.f) continue;
        const Texture2D& texture = *material->mainTexture;
        // Mipmaps blend texels from far around, and a repeated texture shows its far edge here.
        if (texture.filterMode == FilterMode::Trilinear || texture.wrapMode != TextureWrapMode::Clamp)
            continue;
        const Flat& flat = FlatOf(r->mesh);
        if (!flat.usable) continue;
        Cover c;
        // In the mesh's own space the cover is a plane at one coordinate, and an affine transform
        // keeps sight lines straight, so the test can be made there.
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
    // Covers are tried one by one: a box hidden only by two of them together is still drawn.
    for (const Cover& c : covers)
        if (Hides(c, model, box)) return true;
    return false;
}

bool RenderCovers::Hides(const Cover& c, const glm::mat4& model, const Bounds& box) {
    const Flat& f = *c.flat;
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
        // eyeSide and side have opposite signs here, so t lies between 0 and 1: with the eye at 4
        // and the corner at -1 it is 4 / 5, or 0.8 of the way.
        glm::vec3 p = c.eye + t * (q - c.eye);
        glm::vec2 onPlane(p[f.u], p[f.v]);
        // All eight crossings must fall on the cover; the box is convex, so its whole projection
        // then does too.
        if (onPlane.x < f.lo.x || onPlane.y < f.lo.y || onPlane.x > f.hi.x || onPlane.y > f.hi.y)
            return false;
        glm::vec2 uv = (f.uvOrigin + f.toUv * (onPlane - f.origin)) * c.uvScale + c.uvOffset;
        uvMin = glm::min(uvMin, uv);
        uvMax = glm::max(uvMax, uv);
    }
    // The projected box lies within the corners' rectangle; bilinear filtering reaches the next
    // texel out on each side, and the texture's edges repeat beyond it.
    const Opacity& o = *c.opacity;
    auto texel = [](float coordinate, int size) {
        // Texel centres sit at half steps: at width 8, a coordinate of 0.5 gives 3.5 and so texel
        // 3, and the + 1 below adds its neighbour 4.
        return static_cast<int>(std::floor(coordinate * static_cast<float>(size) - 0.5f));
    };
    int x0 = std::clamp(texel(uvMin.x, o.width), 0, o.width - 1);
    int x1 = std::clamp(texel(uvMax.x, o.width) + 1, 0, o.width - 1);
    int y0 = std::clamp(texel(uvMin.y, o.height), 0, o.height - 1);
    int y1 = std::clamp(texel(uvMax.y, o.height) + 1, 0, o.height - 1);
    return o.Count(x0, y0, x1, y1) == 0;
}

const RenderCovers::Flat& RenderCovers::FlatOf(const std::string& name) {
    auto mesh = Mesh::Find(name);
    Flat& f = flats[name];
    // A different mesh under the same name fails this test and is measured afresh. A refused mesh
    // is remembered as well, with usable still false.
    if (f.source.lock() == mesh && mesh) return f;
    f = {};
    f.source = mesh;
    if (!mesh || mesh->indices.size() < 3) return f;
    Bounds b = mesh->GetBounds();
    const glm::vec3 size = b.Size();
    // The thinnest side is the flat axis: a size of 10 × 0 × 10 gives axis 1, with u and v as x
    // and z.
    f.axis = size.x <= size.y && size.x <= size.z ? 0 : size.y <= size.z ? 1 : 2;
    f.u = f.axis == 0 ? 1 : 0;
    f.v = f.axis == 2 ? 1 : 2;
    const float extent = std::max({size.x, size.y, size.z});
    if (extent <= 0.f || size[f.axis] > 1e-5f * extent) return f;
    f.level = b.center[f.axis];
    f.lo = {b.Min()[f.u], b.Min()[f.v]};
    f.hi = {b.Max()[f.u], b.Max()[f.v]};
    // It must fill its rectangle: a disc or a frame hides less than its bounds.
    auto at = [&](uint32_t i) {
        const glm::vec3& p = mesh->vertices[i].position;
        return glm::vec2(p[f.u], p[f.v]);
    };
    float area = 0.f;
    for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
        glm::vec2 a = at(mesh->indices[i]), e1 = at(mesh->indices[i + 1]) - a,
                  e2 = at(mesh->indices[i + 2]) - a;
        area += std::abs(e1.x * e2.y - e1.y * e2.x) * 0.5f;
    }
    const float rectangle = (f.hi.x - f.lo.x) * (f.hi.y - f.lo.y);
    // A disc covers only about 79% of its square and is refused; so is a sheet with both faces
    // modelled, whose area comes out double.
    if (rectangle <= 0.f || std::abs(area - rectangle) > 1e-3f * rectangle) return f;
    // The texture coordinates as a linear function of the position, from the first triangle;
    // every vertex must agree with it.
    const uint32_t i0 = mesh->indices[0], i1 = mesh->indices[1], i2 = mesh->indices[2];
    glm::mat2 positions(at(i1) - at(i0), at(i2) - at(i0));
    if (std::abs(glm::determinant(positions)) < 1e-12f) return f;
    glm::mat2 uvs(mesh->vertices[i1].uv - mesh->vertices[i0].uv,
                  mesh->vertices[i2].uv - mesh->vertices[i0].uv);
    f.origin = at(i0);
    f.uvOrigin = mesh->vertices[i0].uv;
    // Solves toUv × positions = uvs, which needs the non-zero determinant checked above.
    f.toUv = uvs * glm::inverse(positions);
    for (uint32_t i = 0; i < mesh->vertices.size(); ++i) {
        glm::vec2 predicted = f.uvOrigin + f.toUv * (at(i) - f.origin);
        if (glm::distance(predicted, mesh->vertices[i].uv) > 1e-4f) return f;
    }
    f.usable = true;
    return f;
}

const RenderCovers::Opacity& RenderCovers::OpacityOf(const std::shared_ptr<Texture2D>& texture) {
    Opacity& o = opacities[texture.get()];
    // A new texture can get a freed one's address, so the weak source is compared as well as the
    // key; the version tells when to count again.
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
            const int clear = pixels[at] < 255 ? 1 : 0;
            // The counts above and to the left share a part, which is taken off once. In a 2 × 2
            // texture with (1, 0) and (0, 1) not opaque, the table's rows become 0 0 0, 0 0 1 and
            // 0 1 2.
            o.notOpaque[static_cast<size_t>((y + 1) * stride + x + 1)] =
                clear + o.notOpaque[static_cast<size_t>(y * stride + x + 1)] +
                o.notOpaque[static_cast<size_t>((y + 1) * stride + x)] -
                o.notOpaque[static_cast<size_t>(y * stride + x)];
        }
    return o;
}

// Four look-ups for a rectangle of any size, with both ends included, hence the + 1. In that 2 × 2
// table the column x = 1 gives 2 - 1 - 0 + 0 = 1.
int RenderCovers::Opacity::Count(int x0, int y0, int x1, int y1) const {
    const int stride = width + 1;
    auto sum = [&](int x, int y) { return notOpaque[static_cast<size_t>(y * stride + x)]; };
    return sum(x1 + 1, y1 + 1) - sum(x0, y1 + 1) - sum(x1 + 1, y0) + sum(x0, y0);
}

} // namespace Orvane::Platform
