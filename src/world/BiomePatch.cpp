/*
 * Builds one list of biome marks, this patch's cells followed by those the grid already has, and
 * passes it to the grid.
 */
#include "world/BiomePatch.h"

#include "platform/scene/SceneReferences.h"
#include "world/Grid.h"

namespace Orvane {

using namespace Platform;

void BiomePatch::OnStart() {
    Grid* target = grid ? grid.Get() : Grid::Instance();
    if (!target) return;
    // A cell's first mark decides its biome, so the patch's go first.
    std::vector<Grid::NodeData> nodes;
    nodes.reserve(cells.size() + static_cast<size_t>(target->BiomesCount()));
    for (glm::ivec2 cell : cells)
        nodes.emplace_back(cell, biome);
    // With 3 cells and 5 grid marks, the grid's keep their order at indices 3 to 7.
    for (int i = 0; i < target->BiomesCount(); ++i)
        nodes.push_back(target->GetBiomeNodeByIndex(i));
    target->SetBiomes(std::move(nodes));
}

void from_json(const Json& j, BiomePatch& patch) {
    Read(j, "grid", patch.grid);
    Read(j, "biome", patch.biome);
    // Without the key, a new patch has no cells and adds no marks.
    if (j.contains("cells")) patch.cells = j.at("cells").get<std::vector<glm::ivec2>>();
}

} // namespace Orvane
