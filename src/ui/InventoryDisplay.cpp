/*
 * Shows an inventory's amounts on the HUD panel. Init subscribes OnChange to the inventory and
 * calls it once for the first drawing; later calls come from the inventory's event. Disabling or
 * destroying the panel unsubscribes, and enabling does not bind it again, so Init must follow.
 */
#include "ui/InventoryDisplay.h"

#include "core/NumberFormat.h"
#include "platform/animation/Tween.h"
#include "platform/scene/SceneReferences.h"
#include "ui/CurrencyIcons.h"
#include "ui/GameUI.h"

#include <fmt/format.h>

namespace Orvane {

using namespace Platform;

void from_json(const Json& j, InventoryDisplay::ResourceDisplay& display) {
    Read(j, "holder", display.holder);
    Read(j, "icon", display.icon);
    Read(j, "text", display.text);
}

void from_json(const Json& j, InventoryDisplay& display) {
    Read(j, "mainWindow", display.mainWindow);
    Read(j, "resourceDisplays", display.resourceDisplays);
}

void InventoryDisplay::Init(IInventory& target, const Object* holder) {
    if (inventory == &target) return;
    Unbind();
    holderToken = holder ? holder->Token() : nullptr;
    for (size_t i = 0; i < resourceDisplays.size(); ++i)
        if (Image* icon = resourceDisplays[i].icon.Get())
            icon->sprite = CurrencyIcons::SpriteName(static_cast<Currency>(i));
    inventory = &target;
    inventory->OnChanged().Add(this, &InventoryDisplay::OnChange);
    // A count of 0 stays under the sound's threshold of 1.
    OnChange(target, CurrencyValue(Currency::None, 0));
}

void InventoryDisplay::OnChange(IInventory& sender, CurrencyValue diff) {
    std::vector<int32_t> amounts = sender.ToArray();
    bool anyShown = false;
    for (size_t i = 0; i < resourceDisplays.size() && i < amounts.size(); ++i) {
        const ResourceDisplay& d = resourceDisplays[i];
        bool shown = amounts[i] > 0;
        anyShown = anyShown || shown;
        if (SceneObject* holder = d.holder.Get()) holder->SetActive(shown);
        Platform::Text* text = d.text.Get();
        std::string amount = NumberFormat::Integer(amounts[i]);
        // Every change goes through all the amounts, so this comparison is what keeps the
        // unchanged ones from punching.
        if (!text || text->text == amount) continue;
        if (SceneObject* holder = d.holder.Get()) {
            // Back to full size first, as an earlier punch may still be running.
            holder->GetTransform().SetLocalScale(glm::vec3(1.f));
            Tween::PunchScale(holder->GetTransform(), glm::vec3(0.3f), 0.3f, 3, 0.2f);
        }
        text->text = amount;
    }
    if (Image* background = mainWindow.Get()) background->SetEnabled(anyShown);
    if (diff.Count() >= 1)
        if (GameUI* ui = GameUI::Instance()) ui->PlayCountSound();
}

void InventoryDisplay::Unbind() {
    // The token outlives the holder, so it can tell when the inventory pointer must no longer be
    // used. Without a holder the inventory has to outlive the binding.
    bool holderGone = holderToken && !holderToken->alive;
    if (inventory && !holderGone) inventory->OnChanged().Remove(this, &InventoryDisplay::OnChange);
    inventory = nullptr;
    holderToken.reset();
}

void InventoryDisplay::OnDisable() {
    Unbind();
}

void InventoryDisplay::OnDestroy() {
    Unbind();
}

} // namespace Orvane
