/*
 * Sends pointer clicks and scripted clicks by name through Click, whose check keeps OnClick from
 * running while the control is not interactable.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/Engine.h"
#include "platform/ui/CanvasGroup.h"

namespace Orvane::Platform {

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(*this);
}

void Selectable::Click() {
    if (IsInteractable()) OnClick();
}

void Selectable::OnPointerClick(const PointerEventData&) {
    Click();
}

bool Selectable::ClickNamed(std::string_view objectName) {
    auto objects = Engine::Current().Objects();
    for (SceneObject* o : objects) {
        if (!o->Alive() || !o->ActiveInHierarchy() || o->Name() != objectName) continue;
        // A matching object without an interactable control is passed over and the search goes on;
        // the first hit ends it, so one control is clicked at most.
        for (Selectable* s : o->GetComponents<Selectable>())
            if (s->IsInteractable()) {
                s->Click();
                return true;
            }
    }
    return false;
}

} // namespace Orvane::Platform
