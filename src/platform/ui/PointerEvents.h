#pragma once

#include <glm/vec2.hpp>

namespace Orvane::Platform {

// What a UI element is told about the primary pointer (mouse, touch or a scripted pointer).
// Positions are screen pixels, origin bottom left.
struct PointerEventData {
    glm::vec2 position{0.f};
    // Where the pointer went down.
    glm::vec2 pressPosition{0.f};
    // Movement since the previous event of this press.
    glm::vec2 delta{0.f};
    bool dragging = false;
};

// Components implement these to receive the pointer. An event goes to the topmost element
// under the pointer, or to the nearest of its ancestors that handles that kind of event.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    // The pointer that went down on this element was released, wherever it is now.
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    // Pressed and released on this element without dragging.
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    // The pointer moved during a drag that began on this element.
    virtual void OnDrag(const PointerEventData& event) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    // The wheel turned while the pointer was over this element, by `notches` (up positive).
    virtual void OnScroll(glm::vec2 notches) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& event) = 0;
};

} // namespace Orvane::Platform
