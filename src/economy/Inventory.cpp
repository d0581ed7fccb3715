/*
 * Keeps four counters and sends Add, Subtract and the setters through Assign, which clamps at 0
 * and then tells listeners. Set and the four-count constructor write the fields directly, so they
 * neither clamp nor notify. Counter, GetCurrency, ToArray and Set each spell out the link between
 * currency and field, so a new currency has to be added to all of them.
 */
#include "economy/Inventory.h"

#include "platform/base/Log.h"

#include <cstdint>
#include <fmt/format.h>
#include <stdexcept>

namespace Orvane {

using namespace Platform;

Inventory::Inventory(int32_t coins, int32_t emeralds, int32_t core, int32_t stone)
    : coins(coins), emeralds(emeralds), core(core), stone(stone) {}

Inventory::Inventory(const std::vector<int32_t>& values) {
    // Goes through SetThrough, so a negative entry becomes 0; no listener can be attached yet to
    // hear of it.
    for (size_t i = 0; i < values.size() && i < InventorySize; ++i)
        SetThrough(static_cast<Currency>(i), values[i]);
}

void Inventory::Assign(Currency currency, int32_t& counter, int32_t value) {
    if (counter == value) return;
    // The difference is of the values as given, so a listener sees what was asked for; the
    // subtraction is done in 64 bits so extreme values cannot overflow it.
    int64_t diff = static_cast<int64_t>(value) - counter;
    // Stored before the listeners run, so they read the new count. With 5 held and -3 written, the
    // counter becomes 0 and listeners get -8.
    counter = value < 0 ? 0 : value;
    if (onChanged) onChanged.Invoke(*this, CurrencyValue(currency, static_cast<int32_t>(diff)));
}

int32_t* Inventory::Counter(Currency type) {
    switch (type) {
    case Currency::Coins:
        return &coins;
    case Currency::Emeralds:
        return &emeralds;
    case Currency::Core:
        return &core;
    case Currency::Stone:
        return &stone;
    default:
        return nullptr;
    }
}

void Inventory::SetThrough(Currency currency, int32_t value) {
    if (int32_t* counter = Counter(currency)) Assign(currency, *counter, value);
}

int32_t Inventory::GetCurrency(Currency type) const {
    switch (type) {
    case Currency::Coins:
        return coins;
    case Currency::Emeralds:
        return emeralds;
    case Currency::Core:
        return core;
    case Currency::Stone:
        return stone;
    default:
        return -1;
    }
}

bool Inventory::Add(CurrencyValue value) {
    if (value.Count() <= 0) {
        Log::Error("Use SubtractCurrency to subtract from inventory!");
        return false;
    }
    if (int32_t* counter = Counter(value.Currency())) {
        // A sum beyond the 32-bit range stays at the largest count rather than wrapping negative.
        int64_t sum = static_cast<int64_t>(*counter) + value.Count();
        SetThrough(value.Currency(), sum > INT32_MAX ? INT32_MAX : static_cast<int32_t>(sum));
    }
    // Also reached for a currency without a counter, which changes nothing and raises no event.
    return true;
}

int32_t Inventory::Subtract(CurrencyValue value) {
    int32_t* counter = Counter(value.Currency());
    if (!counter) return 0;
    int32_t held = *counter;
    if (held >= value.Count()) {
        // A negative count passes the check above and raises the counter, hence the 64-bit
        // difference and the cap.
        int64_t rest = static_cast<int64_t>(held) - value.Count();
        SetThrough(value.Currency(), rest > INT32_MAX ? INT32_MAX : static_cast<int32_t>(rest));
        return 0;
    }
    // With 3 held and 5 asked for, the counter drops to 0, listeners hear -3 and the caller gets
    // 5, not the missing 2.
    if (held > 0) SetThrough(value.Currency(), 0);
    return value.Count();
}

void Inventory::Set(const std::vector<int32_t>& data) {
    // Checked before the first write, so a short array leaves all four counters untouched.
    if (data.size() < InventorySize)
        throw std::out_of_range(
            fmt::format("Inventory::Set needs {} entries, got {}", InventorySize, data.size()));
    coins = data[0];
    emeralds = data[1];
    core = data[2];
    stone = data[3];
}

std::string Inventory::ToString() const {
    return fmt::format("Coins: {}\nEmeralds: {}\nCore: {}\nStone: {}", coins, emeralds, core, stone);
}

} // namespace Orvane
