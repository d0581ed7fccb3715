#pragma once

#include <cstdint>

namespace Orvane {

// What the shops read and write of the cannon: the cannons owned, the one selected and the
// upgrades bought. It is the cannon's saved state, which the save manager writes with the
// progress, so a purchase is kept even in a level where the cannon is not built.
class ShopCannon {
public:
    static bool Bought(int32_t index);
    static void SetBought(int32_t index);
    static int32_t CurrentGun();
    static void SetCurrentGun(int32_t index);
    static int32_t UpgradeLevel();
};

} // namespace Orvane
