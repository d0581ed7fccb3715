/*
 * Fits the element to the safe area by stretching its anchors over the parent, then correcting
 * size, position and scale for the insets and the text growth.
 */
#include "platform/ui/SafeArea.h"

#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <glm/common.hpp>

namespace Orvane::Platform {

void SafeArea::Fit() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    float scale = 1.f;
    // Screen pixels become canvas units through the on-screen canvas above; without one the scale
    // stays 1.
    for (Transform* t = &GetTransform(); t; t = t->Parent())
        if (auto* canvas = t->Owner().GetComponent<Canvas>(); canvas && canvas->OnScreen())
            scale = canvas->ScaleFactor();
    Rect safe = Screen::SafeArea();
    glm::vec2 lo = glm::vec2(safe.x, safe.y) / scale;
    glm::vec2 hi = (glm::vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())) -
                    glm::vec2(safe.XMax(), safe.YMax())) /
                   scale;
    RectTransform* parent = rect->ParentRect();
    const glm::vec2 parentSize = parent ? parent->Size() : glm::vec2(0.f);
    // The safe area in the parent's units.
    const glm::vec2 room = parentSize - lo - hi;
    const float g = growWithText ? Text::Scale() : 1.f;
    growth = g;
    // The anchors span the parent, so the size is stored as a difference from it. With a parent
    // 1000 wide, insets of 50 and 30 and a growth of 1.25, room is 920, the size delta 736 - 1000
    // = -264 and the position 10; drawn at 1.25, 736 covers 920 again.
    glm::vec2 size = room / g - parentSize;
    glm::vec2 position = (lo - hi) / 2.f;
    rect->anchorMin = {0.f, 0.f};
    rect->anchorMax = {1.f, 1.f};
    rect->pivot = {0.5f, 0.5f};
    Transform& t = GetTransform();
    if (t.LocalScale() != glm::vec3(g, g, 1.f)) t.SetLocalScale({g, g, 1.f});
    // Moved only when it changed, so a still screen leaves the transforms untouched.
    constexpr float Tolerance = 1e-3f;
    bool moved =
        glm::any(glm::greaterThan(glm::abs(rect->AnchoredPosition() - position), glm::vec2(Tolerance)));
    rect->sizeDelta = size;
    if (moved) rect->SetAnchoredPosition(position);
}

} // namespace Orvane::Platform
