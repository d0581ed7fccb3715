#pragma once

#include "core/Currency.h"
#include "core/Strings.h"
#include "economy/BagData.h"
#include "economy/CurrencyJson.h"
#include "economy/GunData.h"
#include "economy/IInventory.h"
#include "economy/PickaxeData.h"
#include "economy/SkinData.h"
#include "platform/resources/Json.h"

#include <string>
#include <string_view>
#include <vector>

namespace Orvane {

// One text per price entry, held amounts compared with `held` (none holds nothing): the count,
// or the count marked short (below) where it is short; the shop button reads the mark as
// unaffordable.
std::vector<std::string> PriceTexts(const std::vector<CurrencyValue>& price, const IInventory* held);
// How a price entry the miner cannot pay is marked: a light red that the dark face of a control
// it cannot use keeps readable, and struck through, so that it does not rest on colour alone.
inline constexpr std::string_view ShortPriceOpen = "<color=#FFC2B8><s>", ShortPriceClose = "</s></color>";
// The miner's inventory; none without a miner.
const IInventory* MinerInventory();

// One entry of the catalogue: what the shop button shows, what a purchase costs (every entry of
// the price is paid) and the stats it grants.
template <class T> class ShopItem {
public:
    // Sprite name.
    std::string icon;
    // The key of its name in the string tables.
    std::string displayName;
    std::vector<CurrencyValue> price;
    T data;

    const std::string& Icon() const { return icon; }
    std::string DisplayName() const { return Strings::Get(displayName); }
    const std::vector<CurrencyValue>& Price() const { return price; }
    const T& Data() const { return data; }

    // Every entry of the price is held; an empty price is always affordable.
    bool CanBuy(const IInventory& inventory) const {
        for (const CurrencyValue& entry : price)
            if (inventory.GetCurrency(entry.Currency()) < entry.Count()) return false;
        return true;
    }
    // The price as shown, measured against the miner's own inventory.
    std::vector<std::string> GetPrice() const { return PriceTexts(price, MinerInventory()); }
};

template <class T> void from_json(const Platform::Json& j, ShopItem<T>& item) {
    Platform::Read(j, "icon", item.icon);
    Platform::Read(j, "displayName", item.displayName);
    Platform::Read(j, "price", item.price);
    Platform::Read(j, "data", item.data);
}

class PickaxeItem final : public ShopItem<PickaxeData> {};
class BagItem final : public ShopItem<BagData> {};
class GunItem final : public ShopItem<GunData> {};
class SkinItem final : public ShopItem<SkinData> {};

} // namespace Orvane
