#pragma once

#include "platform/base/Event.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <array>
#include <cstdint>
#include <span>

namespace Orvane {

namespace Platform {
class Collider;
}

// Watches a zone of the floor: while the miner stands in this object's own trigger volume it
// lists, every physics step, the characters inside `triggerZone`'s box. The shop zones and the
// gun point read the list.
class SpaceChecker : public Platform::Component {
public:
    static constexpr int MaxColliders = 20;
    using OnCheckingChanged = Platform::Event<SpaceChecker& /*sender*/, bool /*value*/>;

    // The collider whose world box is searched.
    Platform::Ref<Platform::Collider> triggerZone;
    OnCheckingChanged onCheckingChanged;

    bool Checking() const { return checking; }
    void SetChecking(bool value);
    // Characters found by the last search; 0 while the miner is outside.
    int32_t Count() const { return checking ? count : 0; }
    // The shared slots of the last search while the miner is inside, else empty. Readers walk
    // every slot and skip the empty ones.
    std::span<Platform::Collider* const> Colliders() const;

protected:
    // Every physics step: searches while the miner is inside.
    void OnFixedStep() override;
    // Switched off with the miner inside: it counts as leaving.
    void OnDisable() override;
    void OnTriggerEnter(Platform::Collider& other) override;
    void OnTriggerLeave(Platform::Collider& other) override;

private:
    bool checking = false;
    int32_t count = 0;
    // One set of slots for every checker: the miner stands in at most one zone at a time, and a
    // reader sees whichever checker searched last in the step.
    static std::array<Platform::Collider*, MaxColliders> colls;
};

void from_json(const Platform::Json& j, SpaceChecker& checker);

} // namespace Orvane
