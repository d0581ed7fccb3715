#pragma once

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace Orvane::Platform {

class RectTransform;

// Something drawn on a canvas over its element's rectangle. Graphics are what the pointer hits:
// one with `raycastTarget` off lets the pointer through to what lies below.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* Rect() const;
    // The colour's alpha times the alpha of every canvas group above it.
    float EffectiveAlpha() const;
    // Hit by the pointer: active, a raycast target, not shut off by a canvas group, and on it.
    bool HitBy(glm::vec2 screenPoint) const;
};

} // namespace Orvane::Platform
