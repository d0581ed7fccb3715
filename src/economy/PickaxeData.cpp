/*
 * Reads a pickaxe level's damage from JSON and words the change between two levels for display.
 */
#include "economy/PickaxeData.h"

#include "core/NumberFormat.h"
#include "core/Strings.h"

namespace Orvane {

std::string PickaxeData::Difference(const ShopItemData* to) const {
    // The cast gives null for a null argument too, so both no item and another item type end in
    // the empty text.
    auto* next = dynamic_cast<const PickaxeData*>(to);
    return next ? Strings::Format("shop.damageFromTo", NumberFormat::Integer(damage),
                                  NumberFormat::Integer(next->damage))
                : std::string();
}

void from_json(const Platform::Json& j, PickaxeData& data) {
    Platform::Read(j, "damage", data.damage);
}

} // namespace Orvane
