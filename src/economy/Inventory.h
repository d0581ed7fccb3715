#pragma once

#include "economy/IInventory.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvane {

// The miner's stored resources: four counters that never go below 0 through the setters, Add
// and Subtract, with no capacity limit.
class Inventory final : public IInventory {
public:
    // Arrays that mirror an inventory have one entry per currency, indexed by its value.
    static constexpr int InventorySize = 4;

    Inventory() = default;
    Inventory(int32_t coins, int32_t emeralds, int32_t core, int32_t stone);
    // Entries past the fourth are ignored; missing ones leave their counter at 0.
    explicit Inventory(const std::vector<int32_t>& values);

    int32_t Coins() const { return coins; }
    int32_t Emeralds() const { return emeralds; }
    int32_t Core() const { return core; }
    int32_t Stone() const { return stone; }
    // Writing the held value does nothing; otherwise the counter takes the value clamped at 0 and
    // listeners hear of the requested difference (before clamping).
    void SetCoins(int32_t value) { Assign(Currency::Coins, coins, value); }
    void SetEmeralds(int32_t value) { Assign(Currency::Emeralds, emeralds, value); }
    void SetCore(int32_t value) { Assign(Currency::Core, core, value); }
    void SetStone(int32_t value) { Assign(Currency::Stone, stone, value); }

    // -1 for anything but the four currencies.
    int32_t GetCurrency(Currency type) const override;
    bool Full() const override { return false; }
    // Refuses a zero or negative count with an error line; ignores a currency it does not keep.
    bool Add(CurrencyValue value) override;
    // Takes the whole amount and returns 0, or, when short, empties the currency and returns the
    // amount asked for.
    int32_t Subtract(CurrencyValue value) override;
    OnInventoryChanged& OnChanged() override { return onChanged; }
    std::vector<int32_t> ToArray() const override { return {coins, emeralds, core, stone}; }

    // Restores saved counters as they are: no clamping, no notification. Needs 4 entries.
    void Set(const std::vector<int32_t>& data);
    static std::vector<int32_t> GetEmptyInventory() { return std::vector<int32_t>(InventorySize, 0); }
    std::string ToString() const;

private:
    void Assign(Currency currency, int32_t& counter, int32_t value);
    // The counter of one of the four currencies, else null.
    int32_t* Counter(Currency type);
    void SetThrough(Currency currency, int32_t value);

    int32_t coins = 0;
    int32_t emeralds = 0;
    int32_t core = 0;
    int32_t stone = 0;
    OnInventoryChanged onChanged;
};

} // namespace Orvane
