#pragma once

#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace Orvane::Cannon {

// A bar over an enemy: the health fill, and a white trail behind it that catches up. The fills
// are models stretched along X from their left end; the bar turns with the camera.
class Healthbar : public Platform::Component {
public:
    Platform::Ref<Platform::SceneObject> hpFill;
    Platform::Ref<Platform::SceneObject> whiteFill;
    float whiteLerpValue = 10.f;
    float maxValue = 1.f;
    float value = 1.f;
    // World units of a full bar.
    float width = 1.f;

    void Init(float max);
    void SetValue(float v);
    float HpFill() const { return hpAmount; }
    float WhiteFill() const { return whiteAmount; }

protected:
    void OnUpdate() override;

private:
    void Show(Platform::SceneObject* fill, float amount) const;
    float hpAmount = 1.f;
    float whiteAmount = 1.f;
};

} // namespace Orvane::Cannon
