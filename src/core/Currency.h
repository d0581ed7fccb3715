#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Orvane {

// A resource kind. The values index every array that mirrors an inventory and are stored as
// they are in the save files, so they never change.
enum class Currency : int32_t { None = -1, Coins = 0, Emeralds = 1, Core = 2, Stone = 3 };

// "Coins", "Emeralds", "Core", "Stone", and "None" for anything else: as data files and logs name them.
constexpr std::string_view CurrencyName(Currency currency) {
    constexpr std::array<std::string_view, 4> names{"Coins", "Emeralds", "Core", "Stone"};
    int index = static_cast<int>(currency);
    return index >= 0 && index < 4 ? names[static_cast<size_t>(index)] : std::string_view("None");
}

// An amount of one currency; in change notifications `Count` is the difference. No validation:
// any combination can be built.
class CurrencyValue {
public:
    constexpr CurrencyValue() = default;
    constexpr CurrencyValue(Orvane::Currency currency, int32_t count) : currency(currency), count(count) {}

    constexpr Orvane::Currency Currency() const { return currency; }
    constexpr void SetCurrency(Orvane::Currency value) { currency = value; }
    constexpr int32_t Count() const { return count; }
    constexpr void SetCount(int32_t value) { count = value; }

    constexpr bool operator==(const CurrencyValue&) const = default;

private:
    Orvane::Currency currency = Orvane::Currency::Coins;
    int32_t count = 0;
};

} // namespace Orvane
