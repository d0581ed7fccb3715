#pragma once

#include "platform/base/Math.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"

#include <glm/vec2.hpp>

namespace Orvane::Platform {

// The rectangle of a UI element, laid out against its parent's rectangle. Sizes and positions are
// canvas units; the object's Transform holds the pivot's position, so the world position of an
// element on a screen canvas is the pivot in screen pixels and the world scale carries the
// canvas's scale factor.
class RectTransform : public Component {
public:
    // Corners of the parent's rectangle this one is tied to, as fractions (0,0 bottom left).
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    // The point of this rectangle that sits at the Transform's position, as a fraction of its size.
    glm::vec2 pivot{0.5f, 0.5f};
    // Size beyond the anchors' span: the full size when both anchors coincide.
    glm::vec2 sizeDelta{100.f, 100.f};

    // Offset of the pivot from the anchors' reference point in the parent.
    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);
    glm::vec2 Size() const;
    // Relative to the pivot, in canvas units: what the element's graphics cover.
    Rect LocalRect() const;
    // The rectangle in screen pixels (origin bottom left), the bounding box of its world corners.
    Rect ScreenRect() const;
    bool ContainsScreenPoint(glm::vec2 point) const { return ScreenRect().Contains(point); }

    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetSizeDelta(glm::vec2 size) { sizeDelta = size; }
    // Puts the anchored position back in force after the parent's rectangle changed.
    void Layout();
    // The rectangle of the nearest ancestor that has one; null at the top.
    RectTransform* ParentRect() const;

protected:
    void OnCreate() override;

private:
    glm::vec2 AnchorReference() const;
    glm::vec2 ParentSize() const;

    // The anchors' reference point at the last layout: a parent that changes size moves its
    // anchored children by the shift of that point. Until the first layout the local position is
    // the anchored position.
    glm::vec2 lastReference{0.f};
};

void from_json(const Json& j, RectTransform& rect);

} // namespace Orvane::Platform
