/*
 * Shows how much of a bonus's time is left as the fill of an image. Set stores the handler
 * together with its owner's token, and the per-frame update reaches the handler through Handler,
 * which gives null once that token is no longer alive.
 */
#include "ui/BonusCounter.h"

#include "platform/scene/SceneReferences.h"

namespace Orvane {

using namespace Platform;

void from_json(const Json& j, BonusCounter& counter) {
    Read(j, "icon", counter.icon);
    Read(j, "bg", counter.bg);
    Read(j, "counter", counter.counter);
}

void BonusCounter::Set(BonusHandler* bonusHandler, const Object* holder, BonusType type) {
    handler = bonusHandler;
    holderToken = holder ? holder->Token() : nullptr;
    config = BonusConfig::Instance();
    bonusDefinition = config ? config->GetBonus(type) : nullptr;
    // The handler is already bound here, so HandlerActive works even without an entry.
    if (!bonusDefinition) return;
    if (Image* i = icon.Get()) i->sprite = bonusDefinition->Icon();
    if (Image* b = bg.Get()) b->color = bonusDefinition->UIColor();
}

BonusHandler* BonusCounter::Handler() const {
    if (!handler || (holderToken && !holderToken->alive)) return nullptr;
    return handler;
}

bool BonusCounter::HandlerActive() const {
    BonusHandler* h = Handler();
    return h && h->Active();
}

void BonusCounter::OnUpdate() {
    BonusHandler* h = Handler();
    if (!h || !h->Active()) return;
    const float duration = bonusDefinition ? bonusDefinition->GetBonusData().Time() : 0.f;
    // A Time() of 3 against a duration of 12 fills 0.25; a zero duration gives 0 instead of
    // dividing by zero.
    if (Image* c = counter.Get()) c->SetFillAmount(duration > 0.f ? h->Time() / duration : 0.f);
}

} // namespace Orvane
