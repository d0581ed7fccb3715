#pragma once

#include "bonuses/BonusHandler.h"
#include "bonuses/BonusType.h"
#include "platform/base/Math.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"

#include <memory>
#include <string>

namespace Orvane {

// One HUD bonus timer: the bonus's icon on its colour, and a ring that empties as the bonus
// runs out. The HUD shows it while its bonus is active.
class BonusCounter : public Platform::Component {
public:
    // How a bonus looks on the HUD and how long it lasts.
    struct Definition {
        std::string icon;
        Platform::Color uiColor = Platform::Color::White();
        float duration = 0.f;
    };

    Platform::Ref<Platform::Image> icon;
    Platform::Ref<Platform::Image> bg;
    Platform::Ref<Platform::Image> counter;

    // `holder` is the object that owns the handler, so that a handler whose owner has gone is
    // never read.
    void Set(BonusHandler* handler, const Platform::Object* holder, BonusType type);
    // The handler, if it and its owner still exist.
    BonusHandler* Handler() const;
    bool HandlerActive() const;
    const Definition& GetDefinition() const { return definition; }

    // The look of each bonus kind on the HUD.
    static Definition DefinitionOf(BonusType type);

protected:
    void OnUpdate() override;

private:
    BonusHandler* handler = nullptr;
    std::shared_ptr<Platform::ObjectToken> holderToken;
    Definition definition;
};

void from_json(const Platform::Json& j, BonusCounter& counter);

} // namespace Orvane
