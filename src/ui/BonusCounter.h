#pragma once

#include "bonuses/BonusConfig.h"
#include "bonuses/BonusHandler.h"
#include "core/BonusType.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"

#include <memory>

namespace Orvane {

// One HUD bonus timer: the bonus's icon on its colour, and a ring that empties as the bonus
// runs out. The HUD shows it while its bonus is active.
class BonusCounter : public Platform::Component {
public:
    Platform::Ref<Platform::Image> icon;
    Platform::Ref<Platform::Image> bg;
    Platform::Ref<Platform::Image> counter;

    // Takes the bonus's look and duration from the bonus catalogue. `holder` is the object that
    // owns the handler, so that a handler whose owner has gone is never read.
    void Set(BonusHandler* handler, const Platform::Object* holder, BonusType type);
    // The handler, if it and its owner still exist.
    BonusHandler* Handler() const;
    bool HandlerActive() const;
    // The catalogue's entry; none when the catalogue has no such bonus.
    const BonusConfig::BonusDefinition* BonusDefinition() const { return bonusDefinition; }

protected:
    void OnUpdate() override;

private:
    BonusHandler* handler = nullptr;
    std::shared_ptr<Platform::ObjectToken> holderToken;
    // Held so that the entry stays while the counter reads it.
    std::shared_ptr<BonusConfig> config;
    const BonusConfig::BonusDefinition* bonusDefinition = nullptr;
};

void from_json(const Platform::Json& j, BonusCounter& counter);

} // namespace Orvane
