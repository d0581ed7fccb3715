/*
 * Draws health as two stretched fills: SetValue moves the health fill at once, while each frame
 * eases the white one after it.
 */
#include "battle/Healthbar.h"

#include "platform/base/Math.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace Orvane::Cannon {

using namespace Platform;

void Healthbar::Init(float max) {
    maxValue = max;
}

void Healthbar::SetValue(float v) {
    value = v;
    hpAmount = maxValue > 0.f ? std::clamp(value / maxValue, 0.f, 1.f) : 0.f;
    Show(hpFill.Get(), hpAmount);
}

void Healthbar::Show(SceneObject* fill, float amount) const {
    if (!fill) return;
    Transform& t = fill->GetTransform();
    glm::vec3 scale = t.LocalScale();
    glm::vec3 position = t.LocalPosition();
    // The fill's mesh is one unit wide and centred: it shrinks towards its left end.
    float full = width;
    scale.x = std::max(amount * full, 0.0001f);
    // Shifts the centre to hold the left end still: width 2 at amount 0.25 gives scale 0.5 and
    // position -0.75, so the left end stays at -1.
    position.x = (scale.x - full) * 0.5f;
    t.SetLocalScale(scale);
    t.SetLocalPosition(position);
}

void Healthbar::OnUpdate() {
    if (Camera* camera = Camera::Main()) GetTransform().SetRotation(camera->GetTransform().Rotation());
    // Closes a share of the gap, for example 10 * 0.02 s = 0.2 of it; the clamp stops a long frame
    // from overshooting.
    whiteAmount += (hpAmount - whiteAmount) * Mathf::Clamp01(whiteLerpValue * Time::DeltaTime());
    Show(whiteFill.Get(), whiteAmount);
}

} // namespace Orvane::Cannon
