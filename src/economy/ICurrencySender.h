#pragma once

#include "core/Currency.h"

#include <cstdint>

namespace Orvane {

// Something resources can be taken from.
class ICurrencySender {
public:
    virtual ~ICurrencySender() = default;
    // Takes the value out; 0 when the whole amount was there.
    virtual int32_t Subtract(CurrencyValue value) = 0;
};

} // namespace Orvane
