#include "ui/FollowAcross.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

#include <cmath>

namespace Orvane {

using namespace Platform;

void FollowAcross::Follow() {
    auto* own = GetComponent<RectTransform>();
    RectTransform* to = target.Get();
    const Transform* parent = GetTransform().Parent();
    if (!own || !to || !parent) return;
    const float scale = parent->LossyScale().x;
    if (scale <= 0.f) return;
    const float dx = (to->ScreenRect().Center().x - own->ScreenRect().Center().x) / scale;
    // Moved only when it is off, so a still window leaves the transforms untouched.
    if (std::abs(dx) > 0.01f) own->SetAnchoredPosition(own->AnchoredPosition() + glm::vec2(dx, 0.f));
}

} // namespace Orvane
