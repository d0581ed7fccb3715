/*
 * Works out how canvas groups affect a graphic. Both walks start at the graphic's own object, so a
 * group placed there counts, and disabled groups are ignored.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Orvane::Platform {

RectTransform* Graphic::Rect() const {
    return GetComponent<RectTransform>();
}

float Graphic::EffectiveAlpha() const {
    // Nested groups multiply: a colour alpha of 0.8 under two groups at 0.5 gives 0.2.
    float alpha = color.a;
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        for (CanvasGroup* group : t->Owner().GetComponents<CanvasGroup>())
            if (group->IsActiveAndEnabled()) alpha *= group->Alpha();
    return alpha;
}

bool Graphic::HitBy(glm::vec2 screenPoint) const {
    if (!raycastTarget || !IsActiveAndEnabled()) return false;
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        for (CanvasGroup* group : t->Owner().GetComponents<CanvasGroup>())
            if (group->IsActiveAndEnabled() && !group->blocksRaycasts) return false;
    RectTransform* rect = Rect();
    // An element without a rectangle is never hit.
    return rect && rect->ContainsScreenPoint(screenPoint);
}

} // namespace Orvane::Platform
