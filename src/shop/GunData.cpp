#include "shop/GunData.h"

#include <fmt/format.h>

namespace Orvane {

std::string GunData::Difference(const ShopItemData* to) const {
    // Reals print with at most 7 significant digits ("2", "2.5").
    if (!to) return fmt::format("{:.7g} DAMAGE\n{:.2f}s RATE OF FIRE", damage, fireDelay);
    auto* next = dynamic_cast<const GunData*>(to);
    if (!next) return {};
    if (next->fireDelay == fireDelay) return fmt::format("+{:.7g} DAMAGE", next->damage - damage);
    // The plain ratio of the delays, not a percentage difference.
    return fmt::format("+{:.7g} DAMAGE\n+{:.2f}% RATE OF FIRE", next->damage - damage,
                       fireDelay / next->fireDelay);
}

void from_json(const Platform::Json& j, GunData& data) {
    Platform::Read(j, "index", data.index);
    Platform::Read(j, "damage", data.damage);
    Platform::Read(j, "fireDelay", data.fireDelay);
}

} // namespace Orvane
