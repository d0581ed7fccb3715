#include "economy/GunData.h"

#include "core/NumberFormat.h"

namespace Orvane {

std::string GunData::Difference(const ShopItemData* to) const {
    using N = NumberFormat;
    if (!to) return N::General(damage) + " DAMAGE\n" + N::Fixed2(fireDelay) + "s RATE OF FIRE";
    auto* next = dynamic_cast<const GunData*>(to);
    if (!next) return {};
    if (next->fireDelay == fireDelay) return "+" + N::General(next->damage - damage) + " DAMAGE";
    // The plain ratio of the delays, not a percentage difference.
    return "+" + N::General(next->damage - damage) + " DAMAGE\n+" + N::Fixed2(fireDelay / next->fireDelay) +
           "% RATE OF FIRE";
}

void from_json(const Platform::Json& j, GunData& data) {
    Platform::Read(j, "index", data.index);
    Platform::Read(j, "damage", data.damage);
    Platform::Read(j, "fireDelay", data.fireDelay);
}

} // namespace Orvane
