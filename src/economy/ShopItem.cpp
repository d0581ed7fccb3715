/*
 * Turns a price into display texts, marking the amounts an inventory does not cover, and finds the
 * current miner's inventory to measure against.
 */
#include "economy/ShopItem.h"

#include "core/NumberFormat.h"
#include "economy/IMiner.h"
#include "economy/Inventory.h"

namespace Orvane {

std::vector<std::string> PriceTexts(const std::vector<CurrencyValue>& price, const IInventory* held) {
    std::vector<std::string> texts;
    texts.reserve(price.size());
    for (const CurrencyValue& entry : price) {
        std::string count = NumberFormat::Integer(entry.Count());
        // The comparison is strict: with 5 held, a count of 5 stays plain and 6 is marked.
        bool short_ = !held || held->GetCurrency(entry.Currency()) < entry.Count();
        texts.push_back(short_ ? std::string(ShortPriceOpen) + count + std::string(ShortPriceClose) : count);
    }
    return texts;
}

const IInventory* MinerInventory() {
    return IMiner::Instance() ? &IMiner::Instance()->Inventory() : nullptr;
}

} // namespace Orvane
