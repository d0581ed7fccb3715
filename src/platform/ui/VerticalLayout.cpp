/*
 * Stacks the active child rects downwards from the top edge in hierarchy order, then sizes its own
 * rect to the stack if asked to.
 */
#include "platform/ui/VerticalLayout.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace Orvane::Platform {

void VerticalLayout::Arrange() {
    float y = -padding;
    bool any = false;
    for (Transform* child : GetTransform().Children()) {
        if (!child->Owner().ActiveSelf()) continue;
        auto* rect = child->Owner().GetComponent<RectTransform>();
        if (!rect) continue;
        float height = rect->Size().y;
        glm::vec2 p = rect->AnchoredPosition();
        rect->anchorMin.y = rect->anchorMax.y = 1.f;
        // y is the child's top edge and the pivot sets how far below it the position lies: top
        // -10, height 20, pivot 0.5 gives -20.
        rect->SetAnchoredPosition({p.x, y - height * (1.f - rect->pivot.y)});
        y -= height + spacing;
        any = true;
    }
    if (!fitHeight) return;
    if (auto* own = GetComponent<RectTransform>()) {
        // The last child left one spacing too many in y. With padding 10, spacing 5 and two
        // children 20 high, y ends at -60, so 60 - 5 + 10 = 65.
        float used = any ? -y - spacing + padding : 2.f * padding;
        own->sizeDelta.y = used;
    }
}

void from_json(const Json& j, VerticalLayout& layout) {
    Read(j, "padding", layout.padding);
    Read(j, "spacing", layout.spacing);
    Read(j, "fitHeight", layout.fitHeight);
}

} // namespace Orvane::Platform
