#pragma once

#include "core/Currency.h"
#include "platform/base/Math.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "ui/CurrencyEntry.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Orvane::Platform {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace Orvane::Platform

namespace Orvane {

class ShopWindow;

// One card of a shop window: picture, name, price and what it changes. It either offers an item
// for sale, or shows an owned item (or the last level) that may be selectable.
class ShopButton : public Platform::Component {
public:
    // One offer; copied on assignment.
    class ShopButtonData {
    public:
        std::string DisplayName;
        // Sprite name.
        std::string Icon;
        // As the catalogue shows them; red markup where the miner is short.
        std::vector<std::string> Prices;
        std::vector<CurrencyValue> CurrencyValues;
        std::string Difference;
        // Runs after the payment.
        std::function<void()> Action;

        ShopButtonData() = default;
        ShopButtonData(std::string displayName, std::string icon, std::vector<std::string> prices,
                       std::vector<CurrencyValue> currencyValues, std::string difference,
                       std::function<void()> action)
            : DisplayName(std::move(displayName)), Icon(std::move(icon)), Prices(std::move(prices)),
              CurrencyValues(std::move(currencyValues)), Difference(std::move(difference)),
              Action(std::move(action)) {}
        ShopButtonData(const ShopButtonData&) = default;
        ShopButtonData& operator=(const ShopButtonData&) = default;
    };

    // The price shown on an offer that has none.
    static constexpr const char* FreeKey = "shop.free";

    // Scene fields.
    Platform::Ref<Platform::Button> button;
    Platform::Ref<Platform::Text> caption;
    Platform::Ref<Platform::Image> icon;
    Platform::Ref<Platform::Button> iconButton;
    CurrencyEntry currencyEntry;
    // The second entry of a two-entry price, beside the first; hidden otherwise.
    CurrencyEntry extraEntry;
    Platform::Ref<Platform::Text> changeText;
    Platform::Ref<Platform::Button> buyButton;
    Platform::Ref<Platform::SceneObject> arrow;
    Platform::Ref<Platform::SceneObject> selectionStroke;
    // "Equipped" on the card of what is worn or fired now.
    Platform::Ref<Platform::SceneObject> equippedMark;
    Platform::Ref<Platform::SceneObject> lockHolder;
    // Shown while the keyboard points at this card.
    Platform::Ref<Platform::SceneObject> focusFrame;

    // Display form: an owned item, or the last level.
    void Init(ShopWindow* shopWindow, const std::string& displayName, const std::string& icon,
              bool canBeSelected, int32_t index, const std::string& caption);
    // Offer form: the price entries are shown and the offer can be bought when all are affordable.
    void Init(ShopWindow* shopWindow, const ShopButtonData& shopButtonData, bool locked, bool canBeSelected,
              int32_t index);

    // Pays every price entry from the miner's inventory and runs the offer's action; nothing
    // when an entry is not affordable.
    void BuyClick();
    void SelectClick();
    void UpdateSelection(bool selected);
    void SetFocused(bool focused);

    const ShopButtonData& Data() const { return shopButtonData; }
    int32_t Index() const { return index; }
    bool CanBuy() const { return canBuy; }
    bool CanBeSelected() const { return canBeSelected; }
    bool Selected() const { return selected; }
    // Shows a buy control: an offer rather than the display form.
    bool Offered() const;

private:
    void SetIconClickable(bool clickable);
    // Each price entry its icon and then its figure as wide as it reads; one entry in the middle of
    // the buy control, two side by side when they fit across it, else one over the other.
    void LayOutPrice(bool second);
    static void SetText(const Platform::Ref<Platform::Text>& text, const std::string& value);

    ShopButtonData shopButtonData;
    // The buy control's own colour, taken the first time it is shown.
    std::optional<Platform::Color> buyColor;
    // The price figures' own colour, likewise.
    std::optional<Platform::Color> amountColor;
    Platform::Ref<ShopWindow> shopWindow;
    std::function<void()> action;
    int32_t index = -1;
    bool canBuy = false;
    bool canBeSelected = false;
    bool selected = false;
};

void from_json(const Platform::Json& j, ShopButton& button);

} // namespace Orvane
