#include "ui/BonusCounter.h"

#include "platform/scene/SceneReferences.h"

namespace Orvane {

using namespace Platform;

void from_json(const Json& j, BonusCounter& counter) {
    Read(j, "icon", counter.icon);
    Read(j, "bg", counter.bg);
    Read(j, "counter", counter.counter);
}

BonusCounter::Definition BonusCounter::DefinitionOf(BonusType type) {
    // Durations match the bonus catalogue's timed bonuses; colours tell the kinds apart at a glance.
    switch (type) {
    case BonusType::Magnet:
        return {"Icons/Magnet", {0.85f, 0.2f, 0.85f, 1.f}, 10.f};
    case BonusType::Strength:
        return {"Icons/Strength", {0.95f, 0.45f, 0.1f, 1.f}, 10.f};
    case BonusType::Speed:
        return {"Icons/Speed", {0.2f, 0.7f, 1.f, 1.f}, 10.f};
    case BonusType::Dexterity:
        return {"Icons/Dexterity", {0.3f, 0.85f, 0.35f, 1.f}, 10.f};
    case BonusType::Shield:
        return {"Icons/Shield", {0.35f, 0.5f, 0.95f, 1.f}, 10.f};
    default:
        return {};
    }
}

void BonusCounter::Set(BonusHandler* bonusHandler, const Object* holder, BonusType type) {
    handler = bonusHandler;
    holderToken = holder ? holder->Token() : nullptr;
    definition = DefinitionOf(type);
    if (Image* i = icon.Get()) i->sprite = definition.icon;
    if (Image* b = bg.Get()) b->color = definition.uiColor;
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
    if (Image* c = counter.Get())
        c->SetFillAmount(definition.duration > 0.f ? h->Time() / definition.duration : 0.f);
}

} // namespace Orvane
