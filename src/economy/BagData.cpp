#include "economy/BagData.h"

#include "core/NumberFormat.h"
#include "core/Strings.h"

namespace Orvane {

std::string BagData::Difference(const ShopItemData* to) const {
    auto* next = dynamic_cast<const BagData*>(to);
    // What the bag holds now and after the purchase.
    return next ? Strings::Format("shop.capacityFromTo", NumberFormat::Integer(capacity),
                                  NumberFormat::Integer(next->capacity))
                : std::string();
}

void from_json(const Platform::Json& j, BagData& data) {
    Platform::Read(j, "capacity", data.capacity);
}

} // namespace Orvane
