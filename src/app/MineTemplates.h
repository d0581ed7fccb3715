#pragma once

#include "platform/base/Math.h"

#include <glm/vec3.hpp>

namespace Orvane {

namespace Platform {
class SceneObject;
}
class Effect;

// The mine's component types, scene calls and templates: the grid, blocks, ceiling pieces and
// floor tiles of every biome, the block layers and the pooled pickup.
void RegisterMineTemplates();

// A block's mining effect under `root` at local `at`: chips of that colour on every blow.
Effect& AddMiningEffect(Platform::SceneObject& root, const Platform::Color& chips, glm::vec3 at);

} // namespace Orvane
