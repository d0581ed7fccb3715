#pragma once

#include "platform/resources/Json.h"
#include "platform/scene/Component.h"

namespace Orvane {

// The level end inside the open portal: a miner who has stood in it for a moment is asked
// whether to go through, and "YES" moves the game to the next level. Asked once per entry.
class EndTrigger : public Platform::Component {
public:
    static constexpr float EnableTimeout = 1.f;

    // The miner entered and the question is pending.
    bool enter = false;
    // Seconds the miner must still wait in the volume.
    float enableDelay = EnableTimeout;

    bool Pending() const { return enter; }

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnTriggerEnter(Platform::Collider& other) override;
    void OnTriggerLeave(Platform::Collider& other) override;
};

void from_json(const Platform::Json& j, EndTrigger& trigger);

} // namespace Orvane
