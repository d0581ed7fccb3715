#pragma once

#include "core/Currency.h"

namespace Orvane {

// Something resources can be delivered to: the inventory, the bag, an exchange.
class ICurrencyReceiver {
public:
    virtual ~ICurrencyReceiver() = default;
    // No room for more; a pickup arriving at a full receiver falls back.
    virtual bool Full() const = 0;
    // Takes the value in; false when it was refused.
    virtual bool Add(CurrencyValue value) = 0;
};

} // namespace Orvane
