#include "economy/GunData.h"

#include "core/NumberFormat.h"
#include "core/Strings.h"

namespace Orvane {

std::string GunData::Difference(const ShopItemData* to) const {
    using N = NumberFormat;
    if (!to) return Strings::Format("shop.gunStats", N::General(damage), N::Fixed2(fireDelay));
    auto* next = dynamic_cast<const GunData*>(to);
    if (!next) return {};
    if (next->fireDelay == fireDelay)
        return Strings::Format("shop.damageUp", N::General(next->damage - damage));
    // The plain ratio of the delays, not a percentage difference.
    return Strings::Format("shop.gunUp", N::General(next->damage - damage),
                           N::Fixed2(fireDelay / next->fireDelay));
}

void from_json(const Platform::Json& j, GunData& data) {
    Platform::Read(j, "index", data.index);
    Platform::Read(j, "damage", data.damage);
    Platform::Read(j, "fireDelay", data.fireDelay);
}

} // namespace Orvane
