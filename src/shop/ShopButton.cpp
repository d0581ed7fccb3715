#include "shop/ShopButton.h"

#include "core/IHud.h"
#include "core/Strings.h"
#include "economy/ShopItem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneReferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "shop/ShopWindow.h"
#include "ui/CurrencyIcons.h"

#include <algorithm>
#include <glm/vec3.hpp>

namespace Orvane {

using namespace Platform;

namespace {
void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (SceneObject* o = object.Get()) o->SetActive(shown);
}

// A price slot: the currency's icon and the amount as the catalogue shows it; no icon without a
// currency (a free offer).
void ShowEntry(const CurrencyEntry& entry, const CurrencyValue* value, const std::string& text) {
    if (Image* i = entry.icon.Get()) {
        if (value) i->sprite = CurrencyIcons::SpriteName(value->Currency());
        i->Owner().SetActive(value != nullptr);
    }
    if (Platform::Text* t = entry.amount.Get()) t->text = text;
}
} // namespace

void ShopButton::SetText(const Ref<Platform::Text>& text, const std::string& value) {
    if (Platform::Text* t = text.Get()) t->text = value;
}

void ShopButton::SetIconClickable(bool clickable) {
    // The tap's area may reach past the picture: neither takes a tap the card's face should have.
    if (Button* b = iconButton.Get()) {
        b->interactable = clickable;
        if (Image* area = b->GetComponent<Image>()) area->raycastTarget = clickable;
    }
    if (Image* i = icon.Get()) i->raycastTarget = clickable;
}

void ShopButton::Init(ShopWindow* window, const std::string& displayName, const std::string& sprite,
                      bool selectable, int32_t itemIndex, const std::string& captionText) {
    shopWindow = window;
    index = itemIndex;
    canBeSelected = selectable;
    SetShown(lockHolder, false);
    // Nothing is for sale here, so no arrow pointing at a purchase either.
    SetShown(arrow, false);
    SetIconClickable(false);
    SetText(caption, displayName);
    if (Image* i = icon.Get()) i->sprite = sprite;
    if (Button* b = buyButton.Get()) b->Owner().SetActive(false);
    SetText(changeText, captionText);
}

void ShopButton::Init(ShopWindow* window, const ShopButtonData& data, bool locked, bool selectable,
                      int32_t itemIndex) {
    shopButtonData = data;
    canBeSelected = selectable;
    index = itemIndex;
    shopWindow = window;
    action = data.Action;
    SetIconClickable(!canBeSelected);
    SetShown(lockHolder, locked);
    SetShown(arrow, !locked);
    SetText(caption, data.DisplayName);
    if (Image* i = icon.Get()) i->sprite = data.Icon;
    canBuy = true;
    // An offer without a price would leave nothing to show or check: it is free.
    bool priced = !data.CurrencyValues.empty() && !data.Prices.empty();
    ShowEntry(currencyEntry, priced ? &data.CurrencyValues[0] : nullptr,
              priced ? data.Prices[0] : Strings::Get(FreeKey));
    // A second entry has a slot of its own, and every entry must be affordable: a card that showed
    // and checked only the first would sell the iron pickaxe for its coins and quietly take stone
    // the miner does not have.
    const bool second = data.CurrencyValues.size() > 1 && data.Prices.size() > 1;
    ShowEntry(extraEntry, second ? &data.CurrencyValues[1] : nullptr, second ? data.Prices[1] : "");
    if (SceneObject* h = extraEntry.holder.Get()) h->SetActive(second);
    LayOutPrice(second);
    for (const std::string& price : data.Prices)
        if (price.find(ShortPriceOpen) != std::string::npos) canBuy = false;
    if (Button* b = buyButton.Get()) {
        b->Owner().SetActive(true);
        b->interactable = canBuy;
        // A control that cannot be used looks it: a dark face, its figures light, the price it
        // lacks struck through.
        if (Image* face = b->GetComponent<Image>()) {
            if (!buyColor) buyColor = face->color;
            face->color = canBuy ? *buyColor : Color{0.26f, 0.24f, 0.24f, buyColor->a};
        }
        for (const CurrencyEntry* entry : {&currencyEntry, &extraEntry})
            if (Platform::Text* t = entry->amount.Get()) {
                if (!amountColor) amountColor = t->color;
                t->color = canBuy ? *amountColor : Color{0.93f, 0.91f, 0.88f, 1.f};
            }
    }
    SetText(changeText, data.Difference);
}

namespace {
// An entry's parts: the icon, then the figure from where the template put it, as wide as it reads.
float FitEntry(const CurrencyEntry& entry) {
    auto* holder = entry.holder ? entry.holder->GetComponent<RectTransform>() : nullptr;
    Platform::Text* amount = entry.amount.Get();
    auto* text = amount ? amount->GetComponent<RectTransform>() : nullptr;
    if (!holder || !text) return 0.f;
    const bool icon = entry.icon && entry.icon->Owner().ActiveSelf();
    // The template's place for the figure, after the icon's room.
    static constexpr float FigureSlack = 1.06f;
    const float start = icon ? text->AnchoredPosition().x : 0.f;
    if (!icon) text->SetAnchoredPosition({0.f, text->AnchoredPosition().y});
    const float width =
        Platform::Text::Width(amount->PlainText(), amount->fontSize * Platform::Text::Scale()) * FigureSlack;
    text->sizeDelta.x = width;
    holder->sizeDelta.x = start + width;
    return holder->sizeDelta.x;
}
} // namespace

void ShopButton::LayOutPrice(bool second) {
    auto* control = buyButton ? buyButton->GetComponent<RectTransform>() : nullptr;
    auto* first = currencyEntry.holder ? currencyEntry.holder->GetComponent<RectTransform>() : nullptr;
    auto* other = extraEntry.holder ? extraEntry.holder->GetComponent<RectTransform>() : nullptr;
    if (!control || !first) return;
    const float room = control->sizeDelta.x * 0.92f;
    float a = FitEntry(currencyEntry);
    // A figure wider than the control is drawn smaller by the label itself; the entry keeps to it.
    auto keepWithin = [](RectTransform& holder, const CurrencyEntry& entry, float most) {
        if (holder.sizeDelta.x <= most) return holder.sizeDelta.x;
        if (auto* text = entry.amount ? entry.amount->GetComponent<RectTransform>() : nullptr)
            text->sizeDelta.x = std::max(0.f, text->sizeDelta.x - (holder.sizeDelta.x - most));
        holder.sizeDelta.x = most;
        return most;
    };
    first->GetTransform().SetLocalScale(glm::vec3(1.f));
    if (!second || !other) {
        keepWithin(*first, currencyEntry, room);
        first->SetAnchoredPosition({0.f, 0.f});
        return;
    }
    float b = FitEntry(extraEntry);
    const float gap = first->sizeDelta.y * 0.3f;
    if (a + gap + b <= room) {
        // Side by side: the second's icon after the first's figure, the pair in the middle.
        const float left = -(a + gap + b) * 0.5f;
        first->SetAnchoredPosition({left + a * 0.5f, 0.f});
        other->SetAnchoredPosition({left + a + gap + b * 0.5f, 0.f});
        other->GetTransform().SetLocalScale(glm::vec3(1.f));
        return;
    }
    // Too long for one line: one over the other, each line in the middle and a little smaller so
    // the two fit the control's height.
    const float scale = std::min(1.f, control->sizeDelta.y / (first->sizeDelta.y + other->sizeDelta.y));
    const float most = room / scale;
    a = keepWithin(*first, currencyEntry, most);
    b = keepWithin(*other, extraEntry, most);
    const float half = first->sizeDelta.y * scale * 0.5f;
    first->GetTransform().SetLocalScale(glm::vec3(scale));
    other->GetTransform().SetLocalScale(glm::vec3(scale));
    first->SetAnchoredPosition({0.f, half});
    other->SetAnchoredPosition({0.f, -half});
}

bool ShopButton::Offered() const {
    Button* b = buyButton.Get();
    return b && b->Owner().ActiveSelf();
}

void ShopButton::BuyClick() {
    if (!canBuy) return;
    if (Player* miner = Player::Instance())
        for (const CurrencyValue& entry : shopButtonData.CurrencyValues)
            miner->Inventory().Subtract(entry);
    // The action redraws the window, and with it this card: run a copy.
    if (auto run = action) run();
    if (IHud* hud = IHud::Instance()) hud->PurchaseOn(GetTransform());
}

void ShopButton::SelectClick() {
    if (!canBeSelected) return;
    if (ShopWindow* window = shopWindow.Get()) window->SelectItem(index);
}

void ShopButton::UpdateSelection(bool value) {
    selected = value;
    SetShown(selectionStroke, value);
    SetShown(equippedMark, value);
}

void ShopButton::SetFocused(bool focused) {
    SetShown(focusFrame, focused);
}

void from_json(const Json& j, ShopButton& b) {
    Read(j, "button", b.button);
    Read(j, "equippedMark", b.equippedMark);
    Read(j, "caption", b.caption);
    Read(j, "icon", b.icon);
    Read(j, "iconButton", b.iconButton);
    Read(j, "currencyEntry", b.currencyEntry);
    Read(j, "extraEntry", b.extraEntry);
    Read(j, "changeText", b.changeText);
    Read(j, "buyButton", b.buyButton);
    Read(j, "arrow", b.arrow);
    Read(j, "selectionStroke", b.selectionStroke);
    Read(j, "lockHolder", b.lockHolder);
    Read(j, "focusFrame", b.focusFrame);
}

} // namespace Orvane
