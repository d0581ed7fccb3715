#pragma once

#include "core/Currency.h"
#include "economy/ICurrencyReceiver.h"
#include "economy/ICurrencySender.h"
#include "platform/base/Event.h"

#include <cstdint>
#include <vector>

namespace Orvane {

class IInventory;

// Raised inside the changing call; `diff.Count()` is the change, negative for a loss.
using OnInventoryChanged = Platform::Event<IInventory& /*sender*/, CurrencyValue /*diff*/>;

// A holder of resources that both takes and gives them and tells listeners of every change.
class IInventory : public ICurrencyReceiver, public ICurrencySender {
public:
    virtual int32_t GetCurrency(Currency type) const = 0;
    // Listeners add and remove themselves here; added twice, called twice.
    virtual OnInventoryChanged& OnChanged() = 0;
    // One entry per currency, indexed by its value.
    virtual std::vector<int32_t> ToArray() const = 0;
};

} // namespace Orvane
