#pragma once

#include "platform/base/Math.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Orvane {

class Block;

// Grades hand-placed blocks by their distance from this object: each ring gets a required
// pickaxe level and a material, so the blocks near the centre need a weaker pickaxe.
class BlockSorter : public Platform::Component {
public:
    // Before the blocks' own set-up, so that the level's first frame sees graded blocks.
    static constexpr int ExecutionOrder = -200;

    class Layer {
    public:
        int32_t pickaxeLevel = 1;
        // The ring's outer radius, in units of the sorter's local x scale.
        int32_t distance = 0;
        std::string material;

        int32_t PickaxeLevel() const { return pickaxeLevel; }
        int32_t Distance() const { return distance; }
        const std::string& Material() const { return material; }
    };

    // From the innermost ring outwards.
    std::vector<Layer> layers;
    std::vector<Platform::Ref<Block>> blocks;

    // Editor colours of the rings, cycled by layer index.
    static const std::array<Platform::Color, 6> gizmoColors;

    const std::vector<Layer>& Layers() const { return layers; }
    // The smallest index whose ring contains the block; 0 when none does.
    int GetBlockLayer(const Block& block) const;
    static Platform::Color GetLayerColor(int index);
    // How a material reads from afar: its colour times the mean of its texture; white when no
    // material has that name. Chips that fly from a block take it.
    static Platform::Color MaterialColor(const std::string& material);

protected:
    void OnStart() override;
};

void from_json(const Platform::Json& j, BlockSorter::Layer& layer);
void from_json(const Platform::Json& j, BlockSorter& sorter);

} // namespace Orvane
