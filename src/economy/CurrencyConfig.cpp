/*
 * Loads the table of currency looks and serves entries by the currency's numeric value. Loading
 * rejects a table that is too short, and the lookup checks its index again because
 * currencyDefinitions is public and can change afterwards.
 */
#include "economy/CurrencyConfig.h"

#include <fmt/format.h>
#include <stdexcept>

namespace Orvane {

using namespace Platform;

ResourceProperty<CurrencyConfig> CurrencyConfig::instance("CurrencyConfig");

const CurrencyConfig::CurrencyDefinition& CurrencyConfig::GetCurrencyDefinition(Currency currency) const {
    auto index = static_cast<int32_t>(currency);
    // None is -1, so it fails the first test and throws like an index past the end.
    if (index < 0 || static_cast<size_t>(index) >= currencyDefinitions.size())
        throw std::out_of_range(fmt::format("CurrencyConfig has no definition for currency {}", index));
    return currencyDefinitions[static_cast<size_t>(index)];
}

void from_json(const Json& j, CurrencyConfig::CurrencyDefinition& definition) {
    Read(j, "name", definition.name);
    Read(j, "icon", definition.icon);
    Read(j, "mesh", definition.mesh);
    Read(j, "material", definition.material);
}

void from_json(const Json& j, CurrencyConfig& config) {
    Read(j, "currencyDefinitions", config.currencyDefinitions);
    // Follows the value of Stone; extra entries are accepted, but a currency added after Stone
    // would not be required here.
    constexpr size_t needed = static_cast<size_t>(Currency::Stone) + 1;
    if (config.currencyDefinitions.size() < needed)
        throw Json::type_error::create(
            302, fmt::format("currencyDefinitions: expected {} entries, Coins to Stone", needed), &j);
}

} // namespace Orvane
