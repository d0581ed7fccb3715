#pragma once

#include "core/Currency.h"
#include "platform/resources/Json.h"

namespace Orvane {

// Currencies in data files: a name ("Coins") or its number (0); -1 or "None" for none.
void from_json(const Platform::Json& j, Currency& currency);
// {"currency": "Stone", "count": 3}
void from_json(const Platform::Json& j, CurrencyValue& value);

} // namespace Orvane
