#pragma once

#include "persistence/ISaveData.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Orvane {

// The cannon's saved state.
class GunSaveData final : public ISaveData {
public:
    static constexpr int GunCount = 6;

    std::vector<bool> BoughtGuns = std::vector<bool>(GunCount, false);
    int32_t UpgradeLevel = 0;
    int32_t SelectedGun = 0;
    // A battle is unlocked: set by a cannon upgrade, cleared by a won battle.
    bool EnhancementBought = false;

    GunSaveData() = default;
    GunSaveData(std::vector<bool> boughtGuns, int32_t upgradeLevel, int32_t selectedGun,
                bool enhancementBought)
        : BoughtGuns(std::move(boughtGuns)), UpgradeLevel(upgradeLevel), SelectedGun(selectedGun),
          EnhancementBought(enhancementBought) {}
};

} // namespace Orvane
