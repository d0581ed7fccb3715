#pragma once

#include "economy/ShopItemData.h"
#include "platform/resources/Json.h"

#include <cstdint>

namespace Orvane {

// A cannon's stats.
class GunData final : public ShopItemData {
public:
    // Authoring data; nothing reads it.
    int32_t index = 0;
    // One projectile's damage before upgrades.
    float damage = 1.f;
    // Seconds between two shots.
    float fireDelay = 1.f;

    int32_t Index() const { return index; }
    float Damage() const { return damage; }
    float FireDelay() const { return fireDelay; }
    std::string Difference(const ShopItemData* to) const override;
};

void from_json(const Platform::Json& j, GunData& data);

} // namespace Orvane
