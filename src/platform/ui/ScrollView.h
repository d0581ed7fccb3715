#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/PointerEvents.h"

#include <glm/vec2.hpp>

namespace Orvane::Platform {

class RectTransform;

// A view of content that may be larger than the room it has: the view takes the content's size
// as far as its parent's rectangle allows (less `margin` on every side), shows the content's top
// (centred across) and lets a drag of the pointer bring the rest into view. The view clips what
// it holds (give it a RectMask) and the content is its child, tied to the view's top centre.
//
// A content that reflows may instead follow the room across: with `widest` set it takes the room's
// width up to that, its `flow` (a row of its parts) wraps to that width, and its own column layout
// then fits its height to what it holds, so only the height is left to scroll.
template <bool Row> class StackLayout;

class ScrollView : public Component, public IDragHandler, public IScrollHandler {
public:
    Ref<RectTransform> content;
    float margin = 0.f;
    float widest = 0.f;
    Ref<StackLayout<true>> flow;

    // How far the content is moved from its first place, in its units (up and to the left are
    // positive); kept within what brings its edges into view.
    glm::vec2 Offset() const { return offset; }
    void ScrollBy(glm::vec2 units);
    // Scrolls as little as brings `part` (an element of the content) wholly into view down the
    // view's length with `margin` (content units) to spare around it, or as much of it as the view
    // can show from its top.
    void Reveal(const RectTransform& part, float margin = 0.f);
    // Sizes the view and places the content; runs every frame after the updates.
    void Arrange();

    void OnDrag(const PointerEventData& event) override;
    // A wheel's notch moves the content this far, in its units.
    static constexpr float NotchUnits = 120.f;
    void OnScroll(glm::vec2 notches) override;

protected:
    // Also when it shows, so that its first frame has the room's size; a view that shows again
    // starts at its top, as a window opened afresh does.
    void OnEnable() override {
        offset = {0.f, 0.f};
        Arrange();
    }
    void OnAfterUpdate() override { Arrange(); }

private:
    glm::vec2 offset{0.f};
};

} // namespace Orvane::Platform
