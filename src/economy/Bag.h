#pragma once

#include "economy/IInventory.h"
#include "platform/scene/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvane {

namespace Platform {
class SceneObject;
}

// What the miner carries between the mine and the base: single units in the order they arrived,
// up to a limit. A full bag refuses pickups, which then stay on the ground.
class Bag final : public IInventory {
public:
    int32_t MaxCapacity = 3;
    // Where units the bag had no room for fall out; the miner sets itself.
    Platform::Ref<Platform::SceneObject> holder;

    // The fill level, not the limit.
    int32_t Capacity() const { return static_cast<int32_t>(currencies.size()); }
    int32_t GetSum() const { return Capacity(); }
    Currency Currencies(int index) const { return currencies.at(static_cast<size_t>(index)); }
    int32_t GetCurrency(Currency currency) const override;
    bool Full() const override { return Capacity() >= MaxCapacity; }

    // Stores the units one by one; what does not fit falls out at the holder's feet and the call
    // returns false.
    bool Add(CurrencyValue value) override;
    // Takes the most recent units of the currency first; returns how many were missing.
    int32_t Subtract(CurrencyValue value) override;
    // Unloads everything but keeps one Core, since cores are spent at the portal, not stored.
    void Empty();
    OnInventoryChanged& OnChanged() override { return onChanged; }
    // The units' currency values in order (the bag part of the saved miner).
    std::vector<int32_t> ToArray() const override;
    // Appends saved units as they are: no limit, no notification.
    void Set(const std::vector<int32_t>& data);
    std::string ToString() const;

private:
    std::vector<Currency> currencies;
    OnInventoryChanged onChanged;
};

} // namespace Orvane
