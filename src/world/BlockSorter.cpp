/*
 * Sorts placed blocks into distance layers once, when the component starts, and leaves them
 * graded. OnStart walks the referenced blocks, asks GetBlockLayer for the layer of each, then
 * passes that layer's pickaxe level and material on to the block, its renderers and its mining
 * particles. The particles cannot take a material name, so MaterialColor boils it down to one
 * colour. The layers and blocks come from from_json and must be in place before OnStart.
 */
#include "world/BlockSorter.h"

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "world/Block.h"

#include <glm/geometric.hpp>

namespace Orvane {

using namespace Platform;

const std::array<Color, 6> BlockSorter::gizmoColors{{
    {0.f, 1.f, 1.f, 1.f},
    {0.f, 0.f, 1.f, 1.f},
    {0.f, 1.f, 0.f, 1.f},
    {1.f, 0.92f, 0.016f, 1.f},
    {1.f, 0.f, 0.f, 1.f},
    {1.f, 0.f, 1.f, 1.f},
}};

int BlockSorter::GetBlockLayer(const Block& block) const {
    float r = glm::distance(GetTransform().Position(), block.GetTransform().Position());
    float scale = GetTransform().LocalScale().x;
    int found = 0;
    // Runs from the last layer to the first, so a later hit overwrites an earlier one and the
    // lowest matching index remains. With scale 2 and distances 3, 6, 10 the limits are 6, 12, 20:
    // a block 9 away matches index 2, then 1, and gets 1. A block exactly on a limit falls outside
    // that layer.
    for (int i = static_cast<int>(layers.size()); i-- > 0;)
        if (r < scale * static_cast<float>(layers[static_cast<size_t>(i)].distance)) found = i;
    return found;
}

Color BlockSorter::GetLayerColor(int index) {
    // With six colours, index 7 gives 1, and -1 gives -1, then 5, then 5.
    const int count = static_cast<int>(gizmoColors.size());
    // Negative indices wrap too rather than reading before the table.
    return gizmoColors[static_cast<size_t>(((index % count) + count) % count)];
}

void BlockSorter::OnStart() {
    // GetBlockLayer answers 0 even without layers, so indexing below relies on this check.
    if (layers.empty()) return;
    for (const Ref<Block>& ref : blocks) {
        Block* block = ref.Get();
        if (!block) continue;
        const Layer& layer = layers[static_cast<size_t>(GetBlockLayer(*block))];
        block->SetRequiredPickaxe(layer.pickaxeLevel);
        for (const Ref<MeshRenderer>& renderer : block->Renderers())
            if (renderer) renderer->material = layer.material;
        // The chips flying from a hit match the block.
        if (SceneObject* effect = block->miningEffect.Get())
            if (auto* particles = effect->GetComponentInChildren<ParticleSystem>(true))
                particles->startColor = MaterialColor(layer.material);
    }
}

Color BlockSorter::MaterialColor(const std::string& name) {
    std::shared_ptr<Material> material = Material::Find(name);
    if (!material) return Color::White();
    Color color = material->color;
    if (const Texture2D* texture = material->mainTexture.get()) {
        // A sparse sample is plenty for a mean colour, and keeps this cheap for every block.
        constexpr int Step = 8;
        glm::vec4 sum(0.f);
        int samples = 0;
        for (int y = 0; y < texture->Height(); y += Step)
            for (int x = 0; x < texture->Width(); x += Step) {
                Color c = texture->GetPixel(x, y);
                sum += glm::vec4(c.r, c.g, c.b, c.a);
                ++samples;
            }
        // No samples means a texture without pixels; the plain colour then stands and the division
        // by zero is avoided.
        if (samples > 0) {
            sum /= static_cast<float>(samples);
            color = {color.r * sum.x, color.g * sum.y, color.b * sum.z, color.a * sum.w};
        }
    }
    return color;
}

void from_json(const Json& j, BlockSorter::Layer& layer) {
    Read(j, "pickaxeLevel", layer.pickaxeLevel);
    Read(j, "distance", layer.distance);
    Read(j, "material", layer.material);
}

void from_json(const Json& j, BlockSorter& sorter) {
    Read(j, "layers", sorter.layers);
    Read(j, "blocks", sorter.blocks);
}

} // namespace Orvane
