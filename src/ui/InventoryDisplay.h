#pragma once

#include "economy/IInventory.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace Orvane {

// The HUD's inventory panel: one amount per resource, shown only while it is above 0, with a
// punch when it changes and the count tick when something arrived.
class InventoryDisplay : public Platform::Component {
public:
    struct ResourceDisplay {
        Platform::Ref<Platform::SceneObject> holder;
        Platform::Ref<Platform::Image> icon;
        Platform::Ref<Platform::Text> text;
    };

    Platform::Ref<Platform::Image> mainWindow;
    // One per resource, in currency order.
    std::vector<ResourceDisplay> resourceDisplays;

    // Binds the panel to an inventory and draws it without a sound. `holder` is the object that
    // owns the inventory: once it has gone the panel leaves the inventory alone.
    void Init(IInventory& inventory, const Platform::Object* holder = nullptr);
    void OnChange(IInventory& sender, CurrencyValue diff);
    IInventory* Bound() const { return inventory; }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Unbind();
    IInventory* inventory = nullptr;
    std::shared_ptr<Platform::ObjectToken> holderToken;
};

void from_json(const Platform::Json& j, InventoryDisplay::ResourceDisplay& display);
void from_json(const Platform::Json& j, InventoryDisplay& display);

} // namespace Orvane
