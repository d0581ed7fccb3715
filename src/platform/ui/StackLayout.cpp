#include "platform/ui/StackLayout.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <span>
#include <vector>

namespace Orvane::Platform {

template <bool Row> void StackLayout<Row>::Arrange() {
    // Along the stack: x growing rightwards for a row, y growing downwards from the top for a column.
    constexpr int axis = Row ? 0 : 1;
    constexpr float sign = Row ? 1.f : -1.f;
    constexpr float start = Row ? 0.f : 1.f;
    shown.clear();
    for (Transform* child : this->GetTransform().Children())
        if (child->Owner().ActiveSelf())
            if (auto* rect = child->Owner().template GetComponent<RectTransform>()) shown.push_back(rect);
    auto* own = this->template GetComponent<RectTransform>();
    // Lines of what is shown, by where each starts: one, unless a row wraps.
    lineStarts.assign(1, 0);
    float line = 0.f;
    for (size_t k = 0; k < shown.size(); ++k) {
        float length = shown[k]->Size()[axis];
        bool first = lineStarts.back() == k;
        if (Row && wrapAt > 0.f && !first && 2.f * padding + line + spacing + length > wrapAt) {
            lineStarts.push_back(k);
            line = 0.f;
            first = true;
        }
        line += (first ? 0.f : spacing) + length;
    }
    const size_t lineCount = lineStarts.size();
    auto lineAt = [&](size_t i) {
        const size_t end = i + 1 < lineCount ? lineStarts[i + 1] : shown.size();
        return std::span<RectTransform* const>(shown).subspan(lineStarts[i], end - lineStarts[i]);
    };
    // The element takes its length first, so that the children are placed against its final edges.
    if (fit && own) {
        float longest = 0.f;
        for (size_t i = 0; i < lineCount; ++i) {
            const auto l = lineAt(i);
            float used = 0.f;
            for (RectTransform* rect : l)
                used += rect->Size()[axis];
            if (!l.empty()) used += spacing * static_cast<float>(l.size() - 1);
            longest = std::max(longest, used);
        }
        own->sizeDelta[axis] = longest + 2.f * padding;
    }
    const bool wrapped = Row && wrapAt > 0.f;
    float lineHeight = 0.f;
    if (wrapped && own) {
        if (oneLine < 0.f) oneLine = own->sizeDelta.y;
        for (RectTransform* rect : shown)
            lineHeight = std::max(lineHeight, rect->Size().y);
        if (fit) own->sizeDelta.y = oneLine + static_cast<float>(lineCount - 1) * (lineHeight + spacing);
    }
    float longestLine = 0.f;
    if (wrapped && centreLines)
        for (size_t i = 0; i < lineCount; ++i) {
            float used = 0.f;
            for (RectTransform* rect : lineAt(i))
                used += rect->Size()[axis] + spacing;
            longestLine = std::max(longestLine, used - spacing);
        }
    for (size_t i = 0; i < lineCount; ++i) {
        float at = padding;
        if (wrapped && centreLines) {
            float used = 0.f;
            for (RectTransform* rect : lineAt(i))
                used += rect->Size()[axis] + spacing;
            at += (longestLine - (used - spacing)) * 0.5f;
        }
        for (RectTransform* rect : lineAt(i)) {
            float length = rect->Size()[axis];
            glm::vec2 p = rect->AnchoredPosition();
            rect->anchorMin[axis] = rect->anchorMax[axis] = start;
            // The pivot's share of the length, counted from the stack's leading edge.
            float lead = Row ? rect->pivot.x : 1.f - rect->pivot.y;
            p[axis] = sign * (at + length * lead);
            if (wrapped) {
                // Each line's middle, from the top: the first where a single line's would be.
                float middle = oneLine * 0.5f + static_cast<float>(i) * (lineHeight + spacing);
                rect->anchorMin.y = rect->anchorMax.y = 1.f;
                p.y = -middle + (rect->pivot.y - 0.5f) * rect->Size().y;
            }
            rect->SetAnchoredPosition(p);
            at += length + spacing;
        }
    }
}

template class StackLayout<false>;
template class StackLayout<true>;

} // namespace Orvane::Platform
