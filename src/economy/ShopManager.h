#pragma once

#include "core/ResourceProperty.h"
#include "economy/IInventory.h"
#include "economy/ShopItem.h"
#include "platform/resources/Json.h"

#include <memory>
#include <vector>

namespace Orvane {

// The catalogue of everything for sale, read-only at run time. Pickaxe and bag levels start at 1,
// so level L reads entry L − 1 and is offered entry L; lookups clamp to the list.
class ShopManager {
public:
    static constexpr const char* ResourceName = "Shop/ShopManager";

    std::vector<PickaxeItem> pickaxeItems;
    std::vector<BagItem> bagItems;
    std::vector<GunItem> gunItems;
    // Entry n: the price of going from cannon upgrade level n to n + 1.
    std::vector<CurrencyValue> upgradePrices;
    std::vector<SkinItem> skinItems;

    static ResourceProperty<ShopManager> instance;
    static std::shared_ptr<ShopManager> Instance() { return instance.Value(); }

    int MaxPickaxeLevel() const { return static_cast<int>(pickaxeItems.size()); }
    int MaxBagLevel() const { return static_cast<int>(bagItems.size()); }
    int MaxGunItems() const { return static_cast<int>(gunItems.size()); }
    int MaxSkinItems() const { return static_cast<int>(skinItems.size()); }

    // A negative argument gives the first entry, one at or past the end the last. The catalogue is
    // checked at load to hold an entry in every list.
    const PickaxeItem& GetPickaxeItem(int level) const { return Clamped(pickaxeItems, level); }
    const BagItem& GetBagItem(int level) const { return Clamped(bagItems, level); }
    const GunItem& GetGunItem(int index) const { return Clamped(gunItems, index); }
    const SkinItem& GetSkinItem(int index) const { return Clamped(skinItems, index); }
    // Not clamped: null for a level the catalogue has no price for.
    const CurrencyValue* GetUpgradePrice(int level) const;

    bool CanBuyPickaxe(int level, const IInventory& inventory) const {
        return GetPickaxeItem(level).CanBuy(inventory);
    }
    bool CanBuyBag(int level, const IInventory& inventory) const {
        return GetBagItem(level).CanBuy(inventory);
    }
    bool CanBuyGun(int index, const IInventory& inventory) const {
        return GetGunItem(index).CanBuy(inventory);
    }
    bool CanBuySkin(int index, const IInventory& inventory) const {
        return GetSkinItem(index).CanBuy(inventory);
    }
    // False past the last upgrade.
    bool CanBuyUpgrade(int level, const IInventory& inventory) const;

private:
    template <class T> static const T& Clamped(const std::vector<T>& list, int index) {
        if (list.empty()) throw std::logic_error("ShopManager: an item list is empty");
        if (index < 0) return list.front();
        if (static_cast<size_t>(index) >= list.size()) return list.back();
        return list[static_cast<size_t>(index)];
    }
};

// Fails when one of the four item lists is missing or empty: every lookup reads an entry.
void from_json(const Platform::Json& j, ShopManager& shop);

} // namespace Orvane
