#include "economy/PickaxeData.h"

#include "core/NumberFormat.h"

namespace Orvane {

std::string PickaxeData::Difference(const ShopItemData* to) const {
    auto* next = dynamic_cast<const PickaxeData*>(to);
    return next ? "DAMAGE " + NumberFormat::Integer(damage) + " \u2192 " + NumberFormat::Integer(next->damage)
                : std::string();
}

void from_json(const Platform::Json& j, PickaxeData& data) {
    Platform::Read(j, "damage", data.damage);
}

} // namespace Orvane
