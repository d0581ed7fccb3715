#include "platform/render/RenderQueue.h"

#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace Orvane::Platform {

namespace {
std::shared_ptr<Material> DefaultMaterial() {
    static auto material = std::make_shared<Material>("Default");
    return material;
}

RenderInstance Instance(const glm::mat4& model, const Color& c) {
    RenderInstance i;
    std::memcpy(i.model, glm::value_ptr(model), sizeof(i.model));
    i.color[0] = c.r, i.color[1] = c.g, i.color[2] = c.b, i.color[3] = c.a;
    return i;
}

bool Drawable(const MeshRenderer& r) {
    return r.visible && r.color.a > 0.f;
}

// Each step can be undone, so different inputs give different outputs; zero stays zero.
uint64_t Mix(uint64_t h) {
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebull;
    return h ^ (h >> 31);
}

// What a still caster adds to the shadow map: its mesh and its pose, bit for bit.
uint64_t CasterSignature(const std::string& mesh, const glm::mat4& model) {
    // std::hash may differ between runs, so a signature is good only within this one.
    uint64_t h = std::hash<std::string>{}(mesh);
    uint32_t bits[16];
    std::memcpy(bits, glm::value_ptr(model), sizeof(bits));
    for (uint32_t b : bits)
        h = Mix(h ^ b);
    return h;
}
} // namespace

RenderQueue::Batch& RenderQueue::BatchFor(std::unordered_map<std::string, Batch>& batches,
                                          const std::string& mesh, const std::string& material) {
    // The member string is reused, so a lookup need not allocate once it has grown. Mesh names
    // must hold no newline, as Build splits the key at the first one.
    key.assign(mesh);
    key.push_back('\n');
    key.append(material);
    auto it = batches.find(key);
    if (it == batches.end()) {
        it = batches.emplace(key, Batch{}).first;
        it->second.mesh = mesh;
        // Without a mesh the radius stays at -1, which Build reads as size unknown.
        if (auto shape = Mesh::Find(mesh)) {
            Bounds b = shape->GetBounds();
            it->second.sphere = glm::vec4(b.center, glm::length(b.extents));
            it->second.box = b;
            const glm::vec3 size = b.Size();
            // Relative to the longest side: 10 x 0 x 10 is flat, 10 x 0.001 x 10 is not, since its
            // limit is 0.0001.
            it->second.flat =
                std::min({size.x, size.y, size.z}) <= 1e-5f * std::max({size.x, size.y, size.z});
        }
    }
    return it->second;
}

RenderQueue::Frustum RenderQueue::FrustumOf(const glm::mat4& m) {
    // Rows of the matrix combined: a point is inside when −w ≤ x, y, z ≤ w in clip space.
    glm::vec4 row[4];
    // glm indexes by column first, so row i takes element i of each column.
    for (int i = 0; i < 4; ++i)
        row[i] = glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]);
    Frustum f = {row[3] + row[0], row[3] - row[0], row[3] + row[1],
                 row[3] - row[1], row[3] + row[2], row[3] - row[2]};
    // With normals of length one, the plane test yields a true distance that can be compared with
    // a radius.
    for (auto& plane : f)
        plane /= glm::length(glm::vec3(plane));
    return f;
}

bool RenderQueue::Inside(const Frustum& frustum, const glm::vec3& centre, float radius) {
    for (const auto& plane : frustum)
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
    return true;
}

void RenderQueue::Build(const glm::vec3& cameraPosition, const glm::mat4& viewProjection,
                        const glm::mat4& lightViewProjection, bool withOutlines,
                        const glm::mat4* stillLightViewProjection, int pictureHeight) {
    covers.Gather(MeshRenderer::Enabled(), cameraPosition);
    // Pixels a world unit covers at a clip depth of one: the projection's vertical scale, which is
    // the length of its second row once a view's rotation is taken out, across half the picture.
    const glm::vec4 depthRow(viewProjection[0][3], viewProjection[1][3], viewProjection[2][3],
                             viewProjection[3][3]);
    const float focal =
        glm::length(glm::vec3(viewProjection[0][1], viewProjection[1][1], viewProjection[2][1])) * 0.5f *
        static_cast<float>(pictureHeight);
    // The built-in round shapes have a round radius of half a unit before their scale; what is
    // behind the eye counts as close.
    auto pixels = [&](const glm::mat4& model, float scale) {
        if (focal <= 0.f) return 0.f;
        const float depth = glm::dot(depthRow, model[3]);
        return depth > 1e-4f ? 0.5f * scale * focal / depth : 1e9f;
    };
    // A batch's shape is drawn as its largest copy on screen needs, so that detail never splits a
    // batch into more draws.
    auto detail = [](Batch& batch, const std::string& key) {
        batch.mesh = Mesh::Detailed(key.substr(0, key.find('\n')), batch.pixels);
    };
    auto largestScale = [](const glm::mat4& model) {
        return std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                         glm::length(glm::vec3(model[2]))});
    };
    Frustum seen = FrustumOf(viewProjection), lit = FrustumOf(lightViewProjection);
    Frustum cached = stillLightViewProjection ? FrustumOf(*stillLightViewProjection) : lit;
    for (auto* map : {&drawn, &shadowed, &still, &trimmed})
        for (auto& [k, b] : *map) {
            b.instances.clear();
            b.pixels = 0.f;
        }
    opaque.clear();
    transparent.clear();
    shadowCasters.clear();
    stillCasters.clear();
    stillSignature = 0;
    size_t stillCount = 0;
    outlines.clear();
    instanceCount = 0;

    for (MeshRenderer* r : MeshRenderer::Enabled()) {
        if (!Drawable(*r)) continue;
        const glm::mat4& model = r->GetTransform().LocalToWorld();
        Batch& batch = BatchFor(drawn, r->mesh, r->material);
        // A mesh that is not there is reported when drawn; keep it, culling cannot size it.
        glm::vec3 centre = glm::vec3(model * glm::vec4(glm::vec3(batch.sphere), 1.f));
        float scale = largestScale(model);
        float radius = batch.sphere.w * scale;
        bool known = batch.sphere.w >= 0.f;
        const float size = pixels(model, scale);
        if (!known || (Inside(seen, centre, radius) && (covers.Empty() || !covers.Hides(model, batch.box)))) {
            batch.instances.push_back(Instance(model, r->color));
            batch.pixels = std::max(batch.pixels, size);
        }
        if (!r->castShadows) continue;
        const uint32_t version = r->GetTransform().WorldVersion();
        if (version != r->seenVersion) {
            r->seenVersion = version;
            r->stillFrames = 0;
        } else if (r->stillFrames < StillAfterFrames) {
            ++r->stillFrames;
        }
        if (stillLightViewProjection && known && r->stillFrames >= StillAfterFrames) {
            if (!Inside(cached, centre, radius)) continue;
            Batch& caster = BatchFor(still, r->mesh, {});
            caster.instances.push_back(Instance(model, r->color));
            caster.pixels = std::max(caster.pixels, size);
            // A sum, so that the order of the renderers does not matter.
            stillSignature += CasterSignature(r->mesh, model);
            ++stillCount;
        } else if (!known || Inside(lit, centre, radius)) {
            Batch& caster = BatchFor(shadowed, r->mesh, {});
            caster.instances.push_back(Instance(model, r->color));
            caster.pixels = std::max(caster.pixels, size);
        }
    }
    stillSignature = Mix(stillSignature ^ stillCount);
    // A field's rectangles are culled like the tiles they stand for: out of view or behind a cover.
    fields.clear();
    for (const FloorField* field : FloorField::Enabled()) {
        const size_t first = fields.size();
        for (const FloorField::Rect& rect : field->Rects()) {
            const Bounds box = field->WorldBounds(rect);
            if (!Inside(seen, box.center, glm::length(box.extents)) ||
                (!covers.Empty() && covers.Hides(glm::mat4(1.f), box)))
                continue;
            auto draw = std::find_if(fields.begin() + static_cast<long>(first), fields.end(),
                                     [&](const FieldDraw& d) { return d.materialIndex == rect.material; });
            if (draw == fields.end()) {
                auto material = Material::Find(field->Materials()[static_cast<size_t>(rect.material)]);
                draw = fields.insert(
                    fields.end(),
                    FieldDraw{field, rect.material, material ? material : DefaultMaterial(), {}});
            }
            draw->rects.push_back(&rect);
        }
    }
    for (ParticleSystem* ps : ParticleSystem::Enabled()) {
        if (ps->Particles().empty()) continue;
        Batch& batch = BatchFor(drawn, ps->mesh, {});
        for (const auto& p : ps->Particles()) {
            // Full size for the first half of its life, then shrinking away.
            float size = p.size * std::min(1.f, 2.f * (1.f - p.age / p.lifetime));
            glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.f), p.position), glm::vec3(size));
            batch.instances.push_back(Instance(model, p.color));
        }
    }

    for (auto& [k, batch] : drawn) {
        if (batch.instances.empty()) continue;
        std::string material = k.substr(k.find('\n') + 1);
        batch.material = material.empty() ? nullptr : Material::Find(material);
        if (!batch.material) batch.material = DefaultMaterial();
        detail(batch, k);
        const TrimmedFlats::Tiles* tiles =
            trimFlats && batch.material->transparent ? trims.For(batch.mesh, *batch.material) : nullptr;
        if (!tiles) {
            instanceCount += batch.instances.size();
            (batch.material->transparent ? transparent : opaque).push_back(&batch);
            continue;
        }
        // Each copy as the tiles of it that show something and that the camera sees.
        for (const RenderInstance& instance : batch.instances) {
            const glm::mat4 model = glm::make_mat4(instance.model);
            const float scale = largestScale(model);
            for (const TrimmedFlats::Tile& tile : *tiles) {
                if (tile.mesh.empty() || !Inside(seen, glm::vec3(model * glm::vec4(tile.box.center, 1.f)),
                                                 glm::length(tile.box.extents) * scale))
                    continue;
                Batch& part = BatchFor(trimmed, tile.mesh, material);
                part.material = batch.material;
                part.instances.push_back(instance);
            }
        }
    }
    for (auto& [k, batch] : trimmed)
        if (!batch.instances.empty()) {
            instanceCount += batch.instances.size();
            transparent.push_back(&batch);
        }
    for (auto& [k, batch] : shadowed)
        if (!batch.instances.empty()) {
            detail(batch, k);
            shadowCasters.push_back(&batch);
        }
    for (auto& [k, batch] : still)
        if (!batch.instances.empty()) {
            detail(batch, k);
            // The cache holds the shapes at the detail they were drawn with.
            stillSignature += Mix(std::hash<std::string>{}(batch.mesh));
            stillCasters.push_back(&batch);
        }

    // Far to near, so that what is in front blends over what is behind.
    auto distance = [&](const RenderInstance& i) {
        glm::vec3 p(i.model[12], i.model[13], i.model[14]);
        glm::vec3 d = p - cameraPosition;
        return glm::dot(d, d);
    };
    // Near to far for solid things: what is hidden behind them then fails the depth test before
    // it is shaded.
    for (Batch* b : opaque)
        std::sort(
            b->instances.begin(), b->instances.end(),
            [&](const RenderInstance& x, const RenderInstance& y) { return distance(x) < distance(y); });
    // Batch by batch too, by their nearest instance; the floor after what stands on it.
    std::sort(opaque.begin(), opaque.end(), [&](const Batch* x, const Batch* y) {
        if (x->flat != y->flat) return y->flat;
        return distance(x->instances[0]) < distance(y->instances[0]);
    });
    for (Batch* b : transparent)
        std::sort(
            b->instances.begin(), b->instances.end(),
            [&](const RenderInstance& x, const RenderInstance& y) { return distance(x) > distance(y); });
    std::sort(transparent.begin(), transparent.end(), [&](const Batch* x, const Batch* y) {
        return distance(x->instances[0]) > distance(y->instances[0]);
    });

    if (!withOutlines) return;
    for (MeshOutline* outline : MeshOutline::Enabled()) {
        if (outline->color.a <= 0.f) continue;
        OutlineGroup group{outline->GetSettings(), {}};
        for (MeshRenderer* r : outline->Owner().GetComponentsInChildren<MeshRenderer>()) {
            if (!r->IsActiveAndEnabled() || !Drawable(*r)) continue;
            const glm::mat4& model = r->GetTransform().LocalToWorld();
            auto part = std::find_if(group.parts.begin(), group.parts.end(),
                                     [&](const Batch& b) { return b.mesh == r->mesh; });
            if (part == group.parts.end())
                part = group.parts.insert(group.parts.end(), Batch{r->mesh, {}, {}, {}, {}, false, 0.f});
            part->instances.push_back(Instance(model, r->color));
            part->pixels = std::max(part->pixels, pixels(model, largestScale(model)));
        }
        // The outline follows the shape as drawn.
        for (Batch& part : group.parts)
            part.mesh = Mesh::Detailed(part.mesh, part.pixels);
        if (!group.parts.empty()) outlines.push_back(std::move(group));
    }
}

} // namespace Orvane::Platform
