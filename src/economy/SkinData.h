#pragma once

#include "economy/ShopItemData.h"
#include "platform/resources/Json.h"

#include <cstdint>

namespace Orvane {

// A character skin.
class SkinData final : public ShopItemData {
public:
    // Authoring data; nothing reads it.
    int32_t index = 0;

    int32_t Index() const { return index; }
    std::string Difference(const ShopItemData* /*to*/) const override { return {}; }
};

inline void from_json(const Platform::Json& j, SkinData& data) {
    Platform::Read(j, "index", data.index);
}

} // namespace Orvane
