#pragma once

#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "platform/ui/PointerEvents.h"

#include <glm/vec2.hpp>
#include <vector>

namespace Orvane::Platform {

class Canvas;
class Graphic;

// Lays out the canvases and routes the primary pointer to UI elements: press, release, click,
// drag begin, drag and drag end, and the wheel's turns to what lies under the pointer. Add it after the input
// backends (window, scripted play), since it reads the pointer they injected in the same input phase.
class EventSystem final : public EngineSystem {
public:
    explicit EventSystem(Engine& engine);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // Movement in pixels before a press becomes a drag, so a tap that wobbles still clicks.
    float dragThreshold = 10.f;

    void OnInputPhase() override;

    // The graphics under a screen point that take the pointer, topmost first.
    std::vector<Graphic*> RaycastAll(glm::vec2 screenPoint) const;
    bool PointerOverUI() const;
    bool Dragging() const { return pressActive && event.dragging; }

private:
    void Press(glm::vec2 position);
    void Move(glm::vec2 position);
    void Release(glm::vec2 position);
    SceneObject* TopmostAt(glm::vec2 position) const;

    Engine& engine;
    bool pressActive = false;
    bool eligibleForClick = false;
    PointerEventData event;
    glm::vec2 lastPosition{0.f};
    Ref<SceneObject> pressTarget, clickTarget, dragTarget;
    // The canvases laid out this frame, in a buffer kept across frames.
    std::vector<Canvas*> laidOut;
};

} // namespace Orvane::Platform
