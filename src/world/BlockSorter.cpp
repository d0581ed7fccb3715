#include "world/BlockSorter.h"

#include "platform/render/MeshRenderer.h"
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
    for (int i = static_cast<int>(layers.size()); i-- > 0;)
        if (r < scale * static_cast<float>(layers[static_cast<size_t>(i)].distance)) found = i;
    return found;
}

Color BlockSorter::GetLayerColor(int index) {
    const int count = static_cast<int>(gizmoColors.size());
    // Negative indices wrap too rather than reading before the table.
    return gizmoColors[static_cast<size_t>(((index % count) + count) % count)];
}

void BlockSorter::OnStart() {
    if (layers.empty()) return;
    for (const Ref<Block>& ref : blocks) {
        Block* block = ref.Get();
        if (!block) continue;
        const Layer& layer = layers[static_cast<size_t>(GetBlockLayer(*block))];
        block->SetRequiredPickaxe(layer.pickaxeLevel);
        for (const Ref<MeshRenderer>& renderer : block->Renderers())
            if (renderer) renderer->material = layer.material;
        // The chips of the mining effect take the material's colour once effects can be tinted.
    }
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
