/*
 * Splits pickups into two parallel arrays, appending to both for each pickup so that an index
 * means the same pickup in either.
 */
#include "persistence/CurrencyData.h"

namespace Orvane {

CurrencyData::CurrencyData(std::span<const Pickup> pickups) {
    Poses.reserve(pickups.size());
    Currencies.reserve(pickups.size());
    for (const Pickup& pickup : pickups) {
        Poses.emplace_back(pickup.position.x, 0.f, pickup.position.z);
        Currencies.push_back(pickup.currency);
    }
}

} // namespace Orvane
