#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"

#include <string_view>

namespace Orvane::Platform {

// A control the player can click: buttons and toggles.
class Selectable : public Component, public IPointerClickHandler {
public:
    bool interactable = true;

    // Interactable, taking part in frames, and not switched off by a canvas group above it.
    bool IsInteractable() const;
    // What a click does; ignored while the control is not interactable.
    void Click();

    void OnPointerClick(const PointerEventData& event) override;

    // Clicks the interactable control on an active object of that name (scripted play); false
    // when there is none.
    static bool ClickNamed(std::string_view objectName);

protected:
    virtual void OnClick() = 0;
};

} // namespace Orvane::Platform
