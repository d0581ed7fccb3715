#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Toggle.h"

namespace Orvane {

// Shows a toggle's mark while the toggle is on, however its state was set.
class ToggleMark : public Platform::Component {
public:
    void Bind(Platform::Toggle& toggle, Platform::SceneObject& mark);

protected:
    void OnUpdate() override;

private:
    Platform::Ref<Platform::Toggle> toggle;
    Platform::Ref<Platform::SceneObject> mark;
};

} // namespace Orvane
