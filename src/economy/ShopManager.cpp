/*
 * Loads the shop catalogue from JSON and answers what a cannon upgrade costs and whether an
 * inventory covers it. An empty item list fails the load, while upgrade prices may be empty
 * because their lookup gives null outside the list.
 */
#include "economy/ShopManager.h"

#include <fmt/format.h>

namespace Orvane {

using namespace Platform;

ResourceProperty<ShopManager> ShopManager::instance{ShopManager::ResourceName};

const CurrencyValue* ShopManager::GetUpgradePrice(int level) const {
    // The sign is tested before the cast, which would turn -1 into a huge index. With three
    // prices, level 2 has one and level 3 gives null.
    if (level < 0 || static_cast<size_t>(level) >= upgradePrices.size()) return nullptr;
    return &upgradePrices[static_cast<size_t>(level)];
}

bool ShopManager::CanBuyUpgrade(int level, const IInventory& inventory) const {
    const CurrencyValue* price = GetUpgradePrice(level);
    return price && inventory.GetCurrency(price->Currency()) >= price->Count();
}

namespace {
template <class T> void ReadItems(const Json& j, const char* field, std::vector<T>& items) {
    Read(j, field, items);
    if (items.empty())
        throw Json::type_error::create(302, fmt::format("{}: needs at least one item", field), &j);
}
} // namespace

void from_json(const Json& j, ShopManager& shop) {
    ReadItems(j, "pickaxeItems", shop.pickaxeItems);
    ReadItems(j, "bagItems", shop.bagItems);
    ReadItems(j, "gunItems", shop.gunItems);
    Read(j, "upgradePrices", shop.upgradePrices);
    ReadItems(j, "skinItems", shop.skinItems);
}

} // namespace Orvane
