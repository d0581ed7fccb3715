/*
 * Shows a store's count against its limit. Set writes the text, records whether the store is full
 * and punches the window; while it is full, OnUpdate recolours the text every frame.
 */
#include "ui/StoreDisplay.h"

#include "core/Strings.h"
#include "platform/animation/Tween.h"
#include "platform/scene/SceneReferences.h"
#include "platform/time/Time.h"
#include "ui/CurrencyIcons.h"

#include <cmath>
#include <fmt/format.h>

namespace Orvane {

using namespace Platform;

void from_json(const Json& j, StoreDisplay& display) {
    from_json(j, static_cast<BlockDisplay&>(display));
    Read(j, "amount", display.amount);
    Read(j, "icon", display.icon);
}

void StoreDisplay::Set(Block& block, const std::any& data) {
    // The pointer form of any_cast gives null for another type instead of throwing, so such data
    // changes nothing.
    auto* value = std::any_cast<CurrencyValue>(&data);
    if (!value) return;
    if (!initialized) {
        if (Image* i = icon.Get()) i->sprite = CurrencyIcons::SpriteName(value->Currency());
        Initialize(block);
    }
    if (Platform::Text* t = amount.Get()) {
        t->color = Color::White();
        t->text = Strings::Format("block.store", value->Count(), block.StoreLimit());
    }
    // Once the count drops below the limit, OnUpdate stops colouring and the white set above
    // stays.
    limit = value->Count() >= block.StoreLimit();
    if (SceneObject* w = window.Get()) {
        Transform* t = &w->GetTransform();
        // The window may be destroyed before the tween ends, so the callback checks this reference
        // before using the raw transform.
        Ref<SceneObject> alive = w;
        t->SetLocalScale(glm::vec3(1.f));
        Tween::PunchScale(*t, glm::vec3(0.2f), 0.3f, 3, 0.2f, [t, alive] {
            if (alive) t->SetLocalScale(glm::vec3(1.f));
        });
    }
}

Color StoreDisplay::BlinkColor(float time) {
    // Ping-pong of twice the time over 1: one red and one white phase a second.
    float phase = std::fmod(2.f * time, 2.f);
    // At time 0.4 the phase is 0.8, which is red; at 0.8 it is 1.6, folded to 0.4, which is white.
    float pingPong = phase <= 1.f ? phase : 2.f - phase;
    return pingPong > 0.5f ? Color{1.f, 0.f, 0.f, 1.f} : Color::White();
}

void StoreDisplay::OnUpdate() {
    if (!limit) return;
    if (Platform::Text* t = amount.Get()) t->color = BlinkColor(Time::Now());
}

} // namespace Orvane
