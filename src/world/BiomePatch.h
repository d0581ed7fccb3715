#pragma once

#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace Orvane {

class Grid;

// A patch of cells that take one biome of the grid's table, ahead of the grid's own marks: the
// solid rock round a deal's passage, which no pickaxe breaks, so that its door is the one way in.
// It hands its marks over before the grid builds the level.
class BiomePatch : public Platform::Component {
public:
    static constexpr int ExecutionOrder = 50;

    Platform::Ref<Grid> grid;
    int32_t biome = 0;
    std::vector<glm::ivec2> cells;

protected:
    void OnStart() override;
};

void from_json(const Platform::Json& j, BiomePatch& patch);

} // namespace Orvane
