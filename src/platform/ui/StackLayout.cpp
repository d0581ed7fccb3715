#include "platform/ui/StackLayout.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace Orvane::Platform {

template <bool Row> void StackLayout<Row>::Arrange() {
    // Along the stack: x growing rightwards for a row, y growing downwards from the top for a column.
    constexpr int axis = Row ? 0 : 1;
    constexpr float sign = Row ? 1.f : -1.f;
    constexpr float start = Row ? 0.f : 1.f;
    std::vector<RectTransform*> shown;
    for (Transform* child : this->GetTransform().Children())
        if (child->Owner().ActiveSelf())
            if (auto* rect = child->Owner().template GetComponent<RectTransform>()) shown.push_back(rect);
    // The element takes its length first, so that the children are placed against its final edges.
    if (fit) {
        float used = 2.f * padding;
        for (RectTransform* rect : shown)
            used += rect->Size()[axis];
        if (!shown.empty()) used += spacing * static_cast<float>(shown.size() - 1);
        if (auto* own = this->template GetComponent<RectTransform>()) own->sizeDelta[axis] = used;
    }
    float at = padding;
    for (RectTransform* rect : shown) {
        float length = rect->Size()[axis];
        glm::vec2 p = rect->AnchoredPosition();
        rect->anchorMin[axis] = rect->anchorMax[axis] = start;
        // The pivot's share of the length, counted from the stack's leading edge.
        float lead = Row ? rect->pivot.x : 1.f - rect->pivot.y;
        p[axis] = sign * (at + length * lead);
        rect->SetAnchoredPosition(p);
        at += length + spacing;
    }
}

template class StackLayout<false>;
template class StackLayout<true>;

} // namespace Orvane::Platform
