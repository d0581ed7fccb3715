#pragma once

#include "platform/base/Event.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Orvane {

// The on-screen stick the player steers the miner with. A drag moves the knob; the knob's
// offset from the centre (or, non-continuous, its movement per frame) is the stick's value.
// On a desktop the arrow keys, WASD and a gamepad's left stick move the knob as a drag would, and
// so does the scripted stick; a real drag takes precedence over them.
class Joy : public Platform::Component,
            public Platform::IPointerDownHandler,
            public Platform::IPointerUpHandler,
            public Platform::IBeginDragHandler,
            public Platform::IDragHandler,
            public Platform::IEndDragHandler {
public:
    // Radius of the knob's travel in canvas units (screen pixels on a canvas at its reference height).
    float maxDist = 64.f;
    float smoothing = 10.f;
    // False: every drag re-centres the stick where it begins.
    bool constrained = true;
    // False: the value is the knob's movement since the previous frame, with no limit to travel.
    bool continuous = true;
    Platform::Ref<Platform::RectTransform> movable;
    Platform::Ref<Platform::RectTransform> background;
    bool autoHide = false;
    Platform::Ref<Platform::CanvasGroup> canvasGroup;
    // Seconds the stick stays visible after a drag before it fades.
    float pressedTime = 1.f;
    Platform::Event<> onDragStart;
    Platform::Event<> onDragEnd;
    glm::vec3 startPos{0.f};
    glm::vec3 oldPos{0.f};

    // Gamepad sticks rest a little off centre.
    static constexpr float GamepadDeadZone = 0.15f;

    glm::vec2 Value() const { return value; }
    // Keys, pad or script as a deflection within the unit circle; zero when none acts.
    static glm::vec2 SteeringInput();
    glm::vec2 ValueSmoothed() const { return valueSmoothed; }
    void SetValueSmoothed(glm::vec2 v) { valueSmoothed = v; }
    bool Dragging() const { return dragging; }
    void SetDragging(bool v) { dragging = v; }
    bool Pressing() const { return pressing; }
    void SetPressing(bool v) { pressing = v; }

    void ResetInput();

    void OnPointerDown(const Platform::PointerEventData& event) override;
    void OnPointerUp(const Platform::PointerEventData& event) override;
    void OnBeginDrag(const Platform::PointerEventData& event) override;
    void OnDrag(const Platform::PointerEventData& event) override;
    void OnEndDrag(const Platform::PointerEventData& event) override;

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void BeginDrag(glm::vec2 p);
    void DragTo(glm::vec2 p);
    void EndDrag();
    void Steer();
    void FollowLayout();
    glm::vec3 RestOnScreen() const;
    // Screen pixels per canvas unit where the knob lives.
    float PixelScale() const;
    glm::vec3 KnobPosition() const;
    void PlaceKnob(const glm::vec3& p);

    glm::vec2 value{0.f};
    glm::vec2 valueSmoothed{0.f};
    bool dragging = false;
    bool pressing = false;
    bool started = false;
    // A drag of the real pointer is under way: it wins over keys, pad and script.
    bool pointerDrag = false;
    // Keys, pad or script are driving the knob.
    bool steering = false;
    // After a reset the held keys are ignored until released, so the miner stops at the pop-up
    // that reset the stick instead of walking on.
    bool steeringBlocked = false;
    // The knob's resting place in its parent's space, and where that lay on the screen at the
    // last layout the stick followed.
    glm::vec3 restLocal{0.f};
    glm::vec3 restOnScreen{0.f};
};

void from_json(const Platform::Json& j, Joy& joy);

} // namespace Orvane
