#pragma once

#include "core/Strings.h"
#include "shop/ShopButton.h"
#include "shop/ShopWindow.h"

#include <functional>

namespace Orvane {

// The card of a levelled item (pickaxe, bag) at level L: `current` is the catalogue's entry
// L − 1 and `next` its entry L. The clamped look-ups give the same entry once the last level is
// reached, and then the card shows it as the maximum.
template <class Item>
void ShowLevelOffer(ShopWindow& window, ShopButton& button, const Item& current, const Item& next,
                    std::function<void()> levelUp) {
    if (&next == &current) {
        button.Init(&window, current.DisplayName(), current.Icon(), false, -1, Strings::Get("shop.maxLevel"));
        return;
    }
    std::string difference = current.Data().Difference(&next.Data());
    button.Init(&window,
                ShopButton::ShopButtonData(next.DisplayName(), next.Icon(), next.GetPrice(), next.Price(),
                                           difference, std::move(levelUp)),
                false, false, -1);
}

} // namespace Orvane
