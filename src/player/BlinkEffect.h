#pragma once

#include "platform/base/Math.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/time/Sequence.h"

namespace Orvane {

namespace Platform {
class MeshOutline;
}

// A quick white flash of the model's outline when it is hit: up over 1/speed seconds, down
// over as long again.
class BlinkEffect : public Platform::Component {
public:
    float _blinkSpeed = 8.f;
    Platform::Color _outlineColor;
    // The outline on the same object.
    Platform::Ref<Platform::MeshOutline> _outline;

    // Starts the flash again from transparent; nothing while the object is switched off.
    void Blink();
    // The flash's current opacity, 0 to 1.
    float Alpha() const { return alpha; }

protected:
    // The object was made.
    void OnCreate() override;
    // Its first frame.
    void OnStart() override;

private:
    Platform::Sequence Flash();
    void Show(float a);

    Platform::SequenceHandle running;
    float alpha = 0.f;
};

void from_json(const Platform::Json& j, BlinkEffect& blink);

} // namespace Orvane
