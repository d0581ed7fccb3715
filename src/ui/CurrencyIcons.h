#pragma once

#include "core/Currency.h"

#include <string>

namespace Orvane {

// The sprite names of the resources' icons. The drawing resolves them to procedurally drawn
// images; `None` has no icon.
class CurrencyIcons {
public:
    static std::string SpriteName(Currency currency);
};

} // namespace Orvane
