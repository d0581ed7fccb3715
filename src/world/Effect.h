#pragma once

#include "platform/haptics/IosFeedback.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneEvent.h"

#include <cstdint>

namespace Orvane {

// A one-shot effect: what its scene event does (particles, sounds), with an optional vibration.
// Left in the world it plays on its first frame and removes itself; the pickaxe blow and the
// blocks play theirs on demand.
class Effect : public Platform::Component {
public:
    // Seconds until the object is destroyed; 0 or less keeps it.
    float destroyTime = 1.f;
    bool onStart = true;
    Platform::SceneEvent<> onEffect;
    bool useHaptics = false;
    int64_t ms = 10;
    int32_t amplitude = 10;
    Platform::IosImpact iosFeedback = Platform::IosImpact::Light;

    void Play();

protected:
    void OnStart() override;
};

void from_json(const Platform::Json& j, Effect& effect);

} // namespace Orvane
