#include "ui/WorldGain.h"

#include "core/Utils.h"
#include "platform/base/Math.h"
#include "platform/base/Motion.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/CurrencyIcons.h"

#include <fmt/format.h>

namespace Orvane {

using namespace Platform;

void WorldGain::Show(const glm::vec3& at, Currency gained, int32_t count) {
    from = at;
    currency = gained;
    amount = 0;
    if (Image* i = icon.Get()) i->sprite = CurrencyIcons::SpriteName(gained);
    Add(count);
}

void WorldGain::Add(int32_t more) {
    amount += more;
    age = 0.f;
    if (Text* t = label.Get()) t->text = fmt::format("+{}", amount);
    Place();
}

void WorldGain::Place() {
    const float t = Mathf::Clamp01(age / Time);
    // Fast off the block, slowing as it goes; it fades over the second half. With less motion it
    // stays where it appeared and only fades.
    const float rise = Motion::Reduced() ? 0.f : 1.f - (1.f - t) * (1.f - t);
    const float alpha = t < 0.5f ? 1.f : 1.f - (t - 0.5f) * 2.f;
    if (Text* l = label.Get()) l->color.a = alpha;
    if (Image* i = icon.Get()) i->color.a = alpha;
    Camera* camera = Utils::MainCamera();
    if (!camera) return;
    glm::vec3 screen = camera->WorldToScreenPoint(from + Up * (Rise * rise));
    // Behind the camera it has nowhere to be: it waits off the screen.
    if (screen.z <= 0.f) screen = {-10000.f, -10000.f, 0.f};
    glm::vec3 p = GetTransform().Position();
    GetTransform().SetPosition({screen.x, screen.y, p.z});
}

void WorldGain::OnAfterUpdate() {
    age += Platform::Time::DeltaTime();
    Place();
    if (age >= Time) Destroy(Owner());
}

} // namespace Orvane
