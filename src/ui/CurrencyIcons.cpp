/*
 * Maps four currencies to fixed sprite names; any other value, None included, gives an empty
 * string.
 */
#include "ui/CurrencyIcons.h"

namespace Orvane {

std::string CurrencyIcons::SpriteName(Currency currency) {
    switch (currency) {
    case Currency::Coins:
        return "Icons/Coins";
    case Currency::Emeralds:
        return "Icons/Emeralds";
    case Currency::Core:
        return "Icons/Core";
    case Currency::Stone:
        return "Icons/Stone";
    default:
        return {};
    }
}

} // namespace Orvane
