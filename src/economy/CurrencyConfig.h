#pragma once

#include "core/Currency.h"
#include "core/ResourceProperty.h"
#include "platform/resources/Json.h"

#include <memory>
#include <string>
#include <vector>

namespace Orvane {

// How each currency looks: its name, its icon and the mesh and material of its pickups and
// carried units. Indexed by the currency's value.
class CurrencyConfig {
public:
    struct CurrencyDefinition {
        std::string name;
        // Sprite name.
        std::string icon;
        std::string mesh;
        std::string material;
    };

    std::vector<CurrencyDefinition> currencyDefinitions;

    static ResourceProperty<CurrencyConfig> instance;
    // Null when the asset is missing.
    static std::shared_ptr<CurrencyConfig> Instance() { return instance.Value(); }

    // Only for the four real currencies; anything else is a fault of the caller.
    const CurrencyDefinition& GetCurrencyDefinition(Currency currency) const;
};

void from_json(const Platform::Json& j, CurrencyConfig::CurrencyDefinition& definition);
// Needs one definition per currency, Coins to Stone.
void from_json(const Platform::Json& j, CurrencyConfig& config);

} // namespace Orvane
