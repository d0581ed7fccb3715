/*
 * Lets a group switch off clicks for its branch and holds its fade. The check walks from the
 * element to the root, and one enabled group with interactable off is enough to refuse.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/scene/SceneObject.h"

#include <algorithm>

namespace Orvane::Platform {

void CanvasGroup::SetAlpha(float value) {
    alpha = std::clamp(value, 0.f, 1.f);
}

bool CanvasGroup::AllowsInteraction(const Component& element) {
    for (const Transform* t = &element.GetTransform(); t; t = t->Parent())
        for (CanvasGroup* group : t->Owner().GetComponents<CanvasGroup>())
            if (group->IsActiveAndEnabled() && !group->interactable) return false;
    return true;
}

void from_json(const Json& j, CanvasGroup& group) {
    // Goes through the setter so that file values are clamped too: 1.5 becomes 1.
    if (j.contains("alpha")) group.SetAlpha(j.at("alpha").get<float>());
    Read(j, "blocksRaycasts", group.blocksRaycasts);
    Read(j, "interactable", group.interactable);
}

} // namespace Orvane::Platform
