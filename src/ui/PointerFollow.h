#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/RectTransform.h"

namespace Orvane {

// Keeps a pointer (the tutorial's arrow under a window) just under the element it points at, as
// that element reflows or scrolls: level with it across, `gap` under its lower edge, and never out
// of its own parent (the window's frame), so that it rests on the frame's lower edge when what it
// points at lies in the lowest row or out of view. The pointer is anchored to the bottom of its
// parent, where it would stand without anything to follow.
class PointerFollow : public Platform::Component {
public:
    Platform::Ref<Platform::RectTransform> target;
    float gap = 0.f;

    void Follow();

protected:
    void OnAfterUpdate() override { Follow(); }
};

} // namespace Orvane
