#pragma once

#include "economy/Bag.h"
#include "economy/IInventory.h"
#include "platform/base/Math.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"

#include <array>
#include <glm/vec3.hpp>
#include <string>

namespace Orvane {

namespace Platform {
class Text;
}

class Player;

// The carried resources stacked on the miner's back: one unit per bag entry, up to MaxCount,
// bobbing with the miner's steps and trailing behind its movement, the higher ones more.
class BagDisplay : public Platform::Component {
public:
    static constexpr int MaxCount = 20;
    // The count label's height over the top unit drawn.
    static constexpr float CountHeight = 0.5f;

    // The miner whose bag is shown; the level's miner when not set.
    Platform::Ref<Player> player;
    // From the chest, along the miner's right, up and forward.
    glm::vec3 offset{0.f, 0.f, -0.45f};
    // The template of one unit.
    std::string bagEntity = "BagUnit";
    Platform::Ref<Platform::SceneObject> entitesHolder;
    float entitiesSpacing = 1.f;
    float velocityLerp = 5.f;
    float velocityEntitiesOffset = 0.02f;
    // Trail share by speed factor (0..1).
    Platform::AnimationCurve springCurve = Platform::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    // One step's bob over 0..1; it repeats with every step.
    Platform::AnimationCurve stepCurve{{{0.f, 0.f, 0.f, 0.f}, {0.5f, 1.f, 0.f, 0.f}, {1.f, 0.f, 0.f, 0.f}}};
    float stepFrequency = 1.f;
    float stepOffset = 0.01f;
    float stepHeightOffset = 0.02f;
    float stepLerpDamp = 6.f;
    // At most this many units are drawn, so that a big bag never towers through walls and
    // pop-ups; above them a label counts the whole bag. Both the label and its holder may be absent.
    int shownLimit = MaxCount;
    Platform::Ref<Platform::SceneObject> countHolder;
    Platform::Ref<Platform::Text> countText;

    // Shows the units of the bag's first entries in their resources' looks.
    void Refresh();
    Platform::SceneObject* Unit(int index) const { return bagEntities[static_cast<size_t>(index)].Get(); }
    int ShownCount() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void OnBagChanged(IInventory& sender, CurrencyValue diff);
    Player* Miner() const;
    void Bind();
    void Unbind();

    Orvane::Bag* bag = nullptr;
    std::shared_ptr<Platform::ObjectToken> bagOwner;
    std::array<Platform::Ref<Platform::SceneObject>, MaxCount> bagEntities;
    glm::vec3 velocity{0.f};
    // The chest bone's object.
    Platform::Ref<Platform::SceneObject> spine;
    float speedKoeff = 0.f;
};

void from_json(const Platform::Json& j, BagDisplay& display);

} // namespace Orvane
