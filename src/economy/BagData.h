#pragma once

#include "economy/ShopItemData.h"
#include "platform/resources/Json.h"

#include <cstdint>

namespace Orvane {

// A bag level's stats.
class BagData final : public ShopItemData {
public:
    // Resource units the bag holds.
    int32_t capacity = 3;

    int32_t Capacity() const { return capacity; }
    std::string Difference(const ShopItemData* to) const override;
};

void from_json(const Platform::Json& j, BagData& data);

} // namespace Orvane
