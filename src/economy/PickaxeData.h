/*
 * Holds the damage of one pickaxe level, filled from JSON and compared with another level's
 * through the ShopItemData interface.
 */
#pragma once

#include "economy/ShopItemData.h"
#include "platform/resources/Json.h"

#include <cstdint>

namespace Orvane {

// A pickaxe level's stats.
class PickaxeData final : public ShopItemData {
public:
    int32_t damage = 1;

    int32_t Damage() const { return damage; }
    std::string Difference(const ShopItemData* to) const override;
};

void from_json(const Platform::Json& j, PickaxeData& data);

} // namespace Orvane
