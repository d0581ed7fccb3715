#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/RectTransform.h"

namespace Orvane {

// Keeps its element level across with another of the same screen: a pointer standing under a
// window follows the card it points at wherever the cards reflow to.
class FollowAcross : public Platform::Component {
public:
    Platform::Ref<Platform::RectTransform> target;

    void Follow();

protected:
    void OnAfterUpdate() override { Follow(); }
};

} // namespace Orvane
