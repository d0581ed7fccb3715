#pragma once

namespace Orvane {

// The mine's component types, scene calls and templates: the grid, blocks, ceiling pieces and
// floor tiles of every biome, the block layers and the pooled pickup.
void RegisterMineTemplates();

} // namespace Orvane
