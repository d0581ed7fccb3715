#pragma once

#include <string>

namespace Orvane {

// The stats a shop item grants.
class ShopItemData {
public:
    virtual ~ShopItemData() = default;
    // What changes going from this record to `to` (which may be none), as shown on the shop button.
    virtual std::string Difference(const ShopItemData* to) const = 0;
};

} // namespace Orvane
