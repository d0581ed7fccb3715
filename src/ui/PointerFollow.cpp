/*
 * After each frame's updates, turns the screen distance between the pointer and its target into a
 * move in the parent's own units.
 */
#include "ui/PointerFollow.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace Orvane {

using namespace Platform;

void PointerFollow::Follow() {
    auto* own = GetComponent<RectTransform>();
    RectTransform* to = target.Get();
    RectTransform* parent = own ? own->ParentRect() : nullptr;
    if (!own || !to || !parent) return;
    const float scale = parent->GetTransform().LossyScale().x;
    if (scale <= 0.f) return;
    const Rect at = to->ScreenRect(), here = own->ScreenRect();
    const glm::vec2 now = own->AnchoredPosition();
    const float height = parent->Size().y;
    // Screen distances are divided by the parent's scale to become anchored units: at scale 2, a
    // target 100 pixels to the right moves x by 50. Only y is clamped.
    const glm::vec2 wanted{now.x + (at.Center().x - here.Center().x) / scale,
                           std::clamp(now.y + (at.YMin() - here.Center().y) / scale - gap, 0.f, height)};
    // Moved only when it is off, so a still window leaves the transforms untouched.
    if (glm::any(glm::greaterThan(glm::abs(wanted - now), glm::vec2(0.01f))))
        own->SetAnchoredPosition(wanted);
}

} // namespace Orvane
