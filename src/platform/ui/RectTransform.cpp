/*
 * Works out a UI rectangle from the nearest ancestor that has one: the size is the anchors' span
 * plus sizeDelta, the position an offset from a reference point in that ancestor. Sizes are
 * recomputed on each call by walking up the hierarchy, while the position is stored in the
 * Transform. lastReference remembers which reference point that stored position was built on, so
 * Layout can shift it once the parent's rectangle has changed.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"

#include <algorithm>

namespace Orvane::Platform {

// An element placed without an anchored position has its local position taken as one.
void RectTransform::OnCreate() {
    Layout();
}

RectTransform* RectTransform::ParentRect() const {
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (auto* rect = t->Owner().GetComponent<RectTransform>()) return rect;
    return nullptr;
}

glm::vec2 RectTransform::ParentSize() const {
    RectTransform* parent = ParentRect();
    return parent ? parent->Size() : glm::vec2(0.f);
}

glm::vec2 RectTransform::Size() const {
    // A canvas's own rectangle is the screen, whatever the file says.
    if (auto* canvas = Owner().GetComponent<Canvas>(); canvas && canvas->OnScreen()) return canvas->Size();
    // With a parent 800 wide, anchors at 0.25 and 0.75 and a sizeDelta of -20, the width is 800 *
    // 0.5 - 20 = 380. Without a parent rectangle only sizeDelta counts.
    return ParentSize() * (anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::LocalRect() const {
    glm::vec2 size = Size();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::AnchorReference() const {
    RectTransform* parent = ParentRect();
    if (!parent) return glm::vec2(0.f);
    Rect p = parent->LocalRect();
    // When the anchors differ, the pivot picks the point between them: anchors 0 and 1 with pivot
    // 0.5 give the middle of the parent.
    glm::vec2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
    return {p.x + p.width * anchor.x, p.y + p.height * anchor.y};
}

glm::vec2 RectTransform::AnchoredPosition() const {
    return glm::vec2(GetTransform().LocalPosition()) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    Transform& t = GetTransform();
    lastReference = AnchorReference();
    t.SetLocalPosition({lastReference + position, t.LocalPosition().z});
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    // Read before the anchors change, because the offset is measured against them; the element
    // keeps its offset and moves with the new reference point.
    glm::vec2 anchored = AnchoredPosition();
    anchorMin = min;
    anchorMax = max;
    SetAnchoredPosition(anchored);
}

void RectTransform::Layout() {
    // If a centred parent grows from 800 to 1000 wide, a child anchored to its right edge sees its
    // reference go from 400 to 500 and moves by 100.
    glm::vec2 reference = AnchorReference();
    if (reference == lastReference) return;
    Transform& t = GetTransform();
    glm::vec3 p = t.LocalPosition();
    t.SetLocalPosition({glm::vec2(p) + reference - lastReference, p.z});
    lastReference = reference;
}

Rect RectTransform::ScreenRect() const {
    Rect local = LocalRect();
    const Transform& t = GetTransform();
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (glm::vec2 corner : {glm::vec2(local.XMin(), local.YMin()), glm::vec2(local.XMax(), local.YMin()),
                             glm::vec2(local.XMin(), local.YMax()), glm::vec2(local.XMax(), local.YMax())}) {
        glm::vec2 p(t.TransformPoint({corner, 0.f}));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void from_json(const Json& j, RectTransform& rect) {
    Read(j, "anchorMin", rect.anchorMin);
    Read(j, "anchorMax", rect.anchorMax);
    Read(j, "pivot", rect.pivot);
    Read(j, "sizeDelta", rect.sizeDelta);
    // Comes last, since the reference point depends on the anchors and pivot read above.
    if (j.contains("anchoredPosition")) rect.SetAnchoredPosition(j.at("anchoredPosition").get<glm::vec2>());
}

} // namespace Orvane::Platform
