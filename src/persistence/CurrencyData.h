#pragma once

#include "core/Currency.h"
#include "persistence/Vector3Srl.h"

#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace Orvane {

// The resource pickups lying in a level: two parallel arrays, one entry per pickup.
class CurrencyData {
public:
    // What a pickup contributes to the record.
    struct Pickup {
        glm::vec3 position{0.f};
        Orvane::Currency currency = Orvane::Currency::Coins;
    };

    std::vector<Vector3Srl> Poses;
    std::vector<Orvane::Currency> Currencies;

    CurrencyData() = default;
    // Every position is stored at height 0, so restored pickups always lie on the floor.
    explicit CurrencyData(std::span<const Pickup> pickups);
};

} // namespace Orvane
