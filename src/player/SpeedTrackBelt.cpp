/*
 * Slides a row of arrows along local z each frame, wrapping their shared shift at one arrow
 * spacing, so the row seems endless.
 */
#include "player/SpeedTrackBelt.h"

#include "platform/animation/Animator.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

#include <cmath>

namespace Orvane {

using namespace Platform;

void SpeedTrackBelt::OnUpdate() {
    if (arrows.empty() || length <= 0.f) return;
    float d = animator ? animator->GetFloat("Direction") : 0.f;
    float rate = d == 0.f ? IdleSpeed : (d > 0.f ? RunSpeed : -RunSpeed);
    float spacing = length / static_cast<float>(arrows.size());
    // fmod keeps the sign of its first argument, so one spacing is added first: with spacing 1,
    // offset 0.1 and a step of -0.2 the result is 0.9, not -0.1.
    offset = std::fmod(offset + rate * Time::DeltaTime() + spacing, spacing);
    for (size_t i = 0; i < arrows.size(); ++i)
        if (SceneObject* arrow = arrows[i].Get()) {
            glm::vec3 p = arrow->GetTransform().LocalPosition();
            p.z = -length / 2.f + spacing * (static_cast<float>(i) + 0.5f) + offset - spacing / 2.f;
            arrow->GetTransform().SetLocalPosition(p);
        }
}

} // namespace Orvane
