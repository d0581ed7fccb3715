/*
 * Builds the shop's stat text for a gun, alone or compared with another, and reads the gun's
 * fields from JSON.
 */
#include "economy/GunData.h"

#include "core/NumberFormat.h"
#include "core/Strings.h"

namespace Orvane {

std::string GunData::Difference(const ShopItemData* to) const {
    using N = NumberFormat;
    // A player counts shots, not the pause between them.
    auto perSecond = [](float delay) { return N::Fixed2(delay > 0.f ? 1.f / delay : 0.f); };
    // A delay of 0.25 shows as 4 shots per second; a delay of 0 or less shows as 0.
    if (!to) return Strings::Format("shop.gunStats", N::General(damage), perSecond(fireDelay));
    auto* next = dynamic_cast<const GunData*>(to);
    // Another kind of item has no gun stats to compare, so the text is empty.
    if (!next) return {};
    const std::string damages =
        Strings::Format("shop.damageFromTo", N::General(damage), N::General(next->damage));
    if (next->fireDelay == fireDelay) return damages;
    return damages + "\n" +
           Strings::Format("shop.shotsFromTo", perSecond(fireDelay), perSecond(next->fireDelay));
}

void from_json(const Platform::Json& j, GunData& data) {
    Platform::Read(j, "index", data.index);
    Platform::Read(j, "damage", data.damage);
    Platform::Read(j, "fireDelay", data.fireDelay);
}

} // namespace Orvane
