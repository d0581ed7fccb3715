#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <vector>

namespace Orvane {

class AudioSpace;

// Chooses the ambient zone to hear: of the zones containing this object, the one of highest
// priority (the first enabled among equals). The chosen zone fades in, the one before it out.
// Outside every zone (a level without a global zone) the last one fades out and none is chosen.
class AudioSpaceListener : public Platform::Component {
public:
    // The zones containing the listener this frame, best first.
    std::vector<AudioSpace*> spaces;
    Platform::Ref<AudioSpace> selectedSpace;

protected:
    void OnCreate() override { spaces.reserve(8); }
    void OnUpdate() override;
};

} // namespace Orvane
