/*
 * Reads currencies and currency amounts from JSON, throwing a Json error that carries the
 * offending node when a name, number or count is out of bounds.
 */
#include "economy/CurrencyJson.h"

#include <array>
#include <fmt/format.h>
#include <string_view>

namespace Orvane {

using namespace Platform;

void from_json(const Json& j, Currency& currency) {
    if (j.is_string()) {
        const auto& name = j.get_ref<const std::string&>();
        // Starts at -1 so that the name of None is accepted along with the four currencies.
        for (int i = -1; i < 4; ++i)
            if (CurrencyName(static_cast<Currency>(i)) == name) {
                currency = static_cast<Currency>(i);
                return;
            }
        throw Json::type_error::create(302, "unknown currency \"" + name + "\"", &j);
    }
    int number = j.get<int>();
    if (number < -1 || number > 3) throw Json::type_error::create(302, "not a currency: " + j.dump(), &j);
    currency = static_cast<Currency>(number);
}

// The old value seeds both locals and is replaced only at the end, so a throw leaves it untouched.
void from_json(const Json& j, CurrencyValue& value) {
    Currency currency = value.Currency();
    int32_t count = value.Count();
    Read(j, "currency", currency);
    Read(j, "count", count);
    // In a data file a count is an amount (a price, a reward, a drop): never below nothing.
    if (count < 0) throw Json::out_of_range::create(406, fmt::format("count: {} is below 0", count), &j);
    value = CurrencyValue(currency, count);
}

} // namespace Orvane
