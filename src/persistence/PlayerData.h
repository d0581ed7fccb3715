#pragma once

#include "persistence/ISaveData.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Orvane {

// The miner's saved state.
class PlayerData final : public ISaveData {
public:
    static constexpr int InventorySize = 4;
    static constexpr int SkinCount = 8;

    // Stored resources indexed by Currency.
    std::vector<int32_t> Inventory = std::vector<int32_t>(InventorySize, 0);
    // Carried resources: one Currency value per carried unit, in the order picked up.
    std::vector<int32_t> Bag;
    int32_t PickaxeLevel = 1;
    int32_t BagLevel = 1;
    // Kept across levels.
    int32_t BlocksDestroyed = 0;
    int32_t SelectedSkin = 0;
    std::vector<bool> BoughtSkins = DefaultSkins();

    PlayerData() = default;
    PlayerData(std::vector<int32_t> inventory, std::vector<int32_t> bag, int32_t pickaxeLevel,
               int32_t bagLevel, int32_t blocksDestroyed, int32_t selectedSkin, std::vector<bool> boughtSkins)
        : Inventory(std::move(inventory)), Bag(std::move(bag)), PickaxeLevel(pickaxeLevel),
          BagLevel(bagLevel), BlocksDestroyed(blocksDestroyed), SelectedSkin(selectedSkin),
          BoughtSkins(std::move(boughtSkins)) {}

private:
    // The first skin is owned from the start.
    static std::vector<bool> DefaultSkins() {
        std::vector<bool> skins(SkinCount, false);
        skins[0] = true;
        return skins;
    }
};

} // namespace Orvane
