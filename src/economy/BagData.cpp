#include "economy/BagData.h"

#include "core/NumberFormat.h"

namespace Orvane {

std::string BagData::Difference(const ShopItemData* to) const {
    auto* next = dynamic_cast<const BagData*>(to);
    return next ? "+" + NumberFormat::Integer(next->capacity - capacity) + " CAPACITY" : std::string();
}

void from_json(const Platform::Json& j, BagData& data) {
    Platform::Read(j, "capacity", data.capacity);
}

} // namespace Orvane
