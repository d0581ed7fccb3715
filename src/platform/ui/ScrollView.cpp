#include "platform/ui/ScrollView.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/StackLayout.h"

#include <algorithm>

#include <glm/common.hpp>

namespace Orvane::Platform {

void ScrollView::ScrollBy(glm::vec2 units) {
    offset += units;
    Arrange();
}

void ScrollView::Reveal(const RectTransform& part, float margin) {
    auto* view = GetComponent<RectTransform>();
    if (!view) return;
    const float scale = view->GetTransform().LossyScale().y;
    if (scale <= 0.f) return;
    const Rect shown = view->ScreenRect(), exact = part.ScreenRect();
    const float spare = margin * scale;
    const Rect wanted{exact.x, exact.y - spare, exact.width, exact.height + 2.f * spare};
    // Its top first: a part taller than the view shows from there.
    if (wanted.YMax() > shown.YMax())
        ScrollBy({0.f, -(wanted.YMax() - shown.YMax()) / scale});
    else if (wanted.YMin() < shown.YMin())
        ScrollBy({0.f, std::min(shown.YMin() - wanted.YMin(), shown.YMax() - wanted.YMax()) / scale});
}

void ScrollView::Arrange() {
    auto* view = GetComponent<RectTransform>();
    RectTransform* inside = content.Get();
    if (!view || !inside) return;
    RectTransform* parent = view->ParentRect();
    glm::vec2 room = parent ? parent->Size() - 2.f * margin : inside->Size();
    auto* column = inside->GetComponent<VerticalLayout>();
    if (widest > 0.f) {
        inside->sizeDelta.x = std::max(std::min(widest, room.x), 0.f);
        if (HorizontalLayout* row = flow.Get()) {
            row->wrapAt = inside->sizeDelta.x - (column ? 2.f * column->padding : 0.f);
            row->Arrange();
        }
    }
    if (column) column->Arrange();
    const glm::vec2 whole = inside->Size();
    const glm::vec2 shown = glm::max(glm::min(whole, room), glm::vec2(0.f));
    if (view->sizeDelta != shown) {
        view->sizeDelta = shown;
        // What is tied to the view's edges (a close control in its corner) follows at once.
        for (Transform* child : view->GetTransform().Children())
            if (auto* rect = child->Owner().GetComponent<RectTransform>()) rect->Layout();
    }
    // Across, the content's middle may move half the overflow either way; down, all of it.
    const glm::vec2 over = whole - shown;
    offset = glm::clamp(offset, glm::vec2(-over.x * 0.5f, 0.f), glm::vec2(over.x * 0.5f, over.y));
    inside->anchorMin = inside->anchorMax = {0.5f, 1.f};
    const glm::vec2 at{-offset.x + (inside->pivot.x - 0.5f) * whole.x,
                       offset.y - (1.f - inside->pivot.y) * whole.y};
    if (inside->AnchoredPosition() != at) inside->SetAnchoredPosition(at);
}

void ScrollView::OnScroll(glm::vec2 notches) {
    // The wheel turned up shows what lies above, as in every list.
    ScrollBy({notches.x * NotchUnits, -notches.y * NotchUnits});
}

void ScrollView::OnDrag(const PointerEventData& event) {
    auto* view = GetComponent<RectTransform>();
    if (!view) return;
    const float scale = view->GetTransform().LossyScale().y;
    if (scale <= 0.f) return;
    // The content follows the finger.
    ScrollBy({-event.delta.x / scale, event.delta.y / scale});
}

} // namespace Orvane::Platform
