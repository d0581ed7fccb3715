/*
 * Turns pointer drags, or else script, keys and gamepad, into one stick value by moving a knob and
 * reading its position back. Both kinds of input end in DragTo, so they share the same centre and
 * travel limit. OnUpdate follows the layout first, then steers, then computes the value, because
 * the later steps measure from the centre in startPos. The flags pointerDrag and steering record
 * which kind of input holds the knob.
 */
#include "player/Joy.h"

#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneReferences.h"
#include "platform/time/Time.h"
#include "player/CameraScript.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace Orvane {

using namespace Platform;

namespace {
glm::vec2 ClampLength(glm::vec2 v, float max) {
    float length = glm::length(v);
    return length > max ? v * (max / length) : v;
}
} // namespace

// Converts maxDist to pixels: 64 units at a scale of 1.5 are 96 pixels. The fallback to 1 also
// keeps the divisions in OnUpdate away from zero.
float Joy::PixelScale() const {
    Transform* parent = movable ? movable->GetTransform().Parent() : nullptr;
    float scale = parent ? parent->LossyScale().x : 1.f;
    return scale > 0.f ? scale : 1.f;
}

glm::vec3 Joy::KnobPosition() const {
    return movable ? movable->GetTransform().Position() : startPos;
}

void Joy::PlaceKnob(const glm::vec3& p) {
    if (movable) movable->GetTransform().SetPosition(p);
}

void Joy::OnStart() {
    startPos = KnobPosition();
    if (background) background->GetTransform().SetPosition(startPos);
    oldPos = startPos;
    if (movable) restLocal = movable->GetTransform().LocalPosition();
    restOnScreen = RestOnScreen();
    started = true;
}

void Joy::OnDisable() {
    ResetInput();
}

// Lets go of the stick without raising onDragEnd, unlike EndDrag. Steering that was under way
// becomes blocked until Steer sees a zero input.
void Joy::ResetInput() {
    dragging = false;
    pressing = false;
    value = glm::vec2(0.f);
    valueSmoothed = glm::vec2(0.f);
    if (steering) {
        steering = false;
        steeringBlocked = true;
    }
    // Before its first frame the stick has no centre yet; the knob stays where the layout put it.
    if (started) PlaceKnob(startPos);
}

void Joy::OnPointerDown(const PointerEventData&) {
    pressing = true;
}

void Joy::OnPointerUp(const PointerEventData&) {
    pressing = false;
}

void Joy::OnBeginDrag(const PointerEventData& event) {
    // The finger takes over from the keys.
    if (steering) {
        steering = false;
        // Listeners get the end of the steered drag before BeginDrag announces the new one.
        // EndDrag also clears pressing, which has to be set again because the finger is still
        // down.
        EndDrag();
        pressing = true;
    }
    pointerDrag = true;
    BeginDrag(event.position);
}

void Joy::OnDrag(const PointerEventData& event) {
    DragTo(event.position);
}

void Joy::OnEndDrag(const PointerEventData&) {
    pointerDrag = false;
    EndDrag();
}

void Joy::BeginDrag(glm::vec2 p) {
    if (!constrained) {
        startPos = {p.x, p.y, 0.f};
        oldPos = startPos;
    }
    if (onDragStart) onDragStart.Invoke();
}

void Joy::DragTo(glm::vec2 p) {
    dragging = true;
    glm::vec3 q(p.x, p.y, startPos.z);
    glm::vec3 offset = q - startPos;
    float d = glm::length(offset);
    float limit = continuous ? maxDist * PixelScale() : std::numeric_limits<float>::infinity();
    // A finger on the centre has no direction, and dividing by its distance would give NaN.
    // Otherwise, with a limit of 64, a finger 100 pixels to the right leaves the knob 64 pixels to
    // the right.
    glm::vec3 u = d > 1e-5f ? offset / d : glm::vec3(0.f);
    PlaceKnob(startPos + u * std::min(d, limit));
    if (background) background->GetTransform().SetPosition(startPos);
}

void Joy::EndDrag() {
    dragging = false;
    pressing = false;
    PlaceKnob(startPos);
    value = glm::vec2(0.f);
    if (onDragEnd) onDragEnd.Invoke();
}

// The first source that acts wins: script, then keys, then pad. Opposite keys cancel out and let
// the pad through.
glm::vec2 Joy::SteeringInput() {
    const InputState& input = Input::State();
    if (auto scripted = input.ScriptedStick(); scripted && *scripted != glm::vec2(0.f))
        return ClampLength(*scripted, 1.f);
    auto held = [&](Key a, Key b) { return input.GetKey(a) || input.GetKey(b) ? 1.f : 0.f; };
    glm::vec2 keys(held(Key::D, Key::Right) - held(Key::A, Key::Left),
                   held(Key::W, Key::Up) - held(Key::S, Key::Down));
    // Normalizing keeps diagonals within the unit circle: D and W together give about (0.71,
    // 0.71), not (1, 1).
    if (keys != glm::vec2(0.f)) return glm::normalize(keys);
    glm::vec2 pad = input.GamepadStick();
    if (glm::length(pad) > GamepadDeadZone) return ClampLength(pad, 1.f);
    return glm::vec2(0.f);
}

void Joy::Steer() {
    if (pointerDrag) return;
    glm::vec2 deflection = SteeringInput();
    if (deflection == glm::vec2(0.f)) {
        // Only a moment without any deflection lifts the block that ResetInput set.
        steeringBlocked = false;
        if (steering) {
            steering = false;
            EndDrag();
        }
        return;
    }
    if (steeringBlocked) return;
    if (!steering) {
        steering = true;
        pressing = true;
        if (onDragStart) onDragStart.Invoke();
    }
    // Full deflection puts the knob on the rim, as a finger pushed to the edge would.
    glm::vec2 p = glm::vec2(startPos) + deflection * maxDist * PixelScale();
    DragTo(p);
}

glm::vec3 Joy::RestOnScreen() const {
    Transform* parent = movable ? movable->GetTransform().Parent() : nullptr;
    return parent ? parent->TransformPoint(restLocal) : restLocal;
}

void Joy::FollowLayout() {
    // A resized or turned screen (or one that changed while the HUD was hidden) moved the stick
    // with its anchors; its centre goes along.
    glm::vec3 rest = RestOnScreen();
    // An exact comparison is enough, since an unmoved parent yields the same point again.
    if (rest == restOnScreen) return;
    restOnScreen = rest;
    startPos = rest;
    // Keys, pad or script keep steering from the new centre; a finger has to start afresh.
    if (pointerDrag || (dragging && !steering)) {
        pointerDrag = false;
        // startPos already holds the new centre, so the reset puts the knob there and not at the
        // old one.
        ResetInput();
    }
    PlaceKnob(startPos);
    oldPos = startPos;
    if (background) background->GetTransform().SetPosition(startPos);
}

void Joy::OnUpdate() {
    FollowLayout();
    Steer();

    if (dragging) {
        glm::vec3 knob = KnobPosition();
        if (continuous && maxDist > 0.f) {
            glm::vec2 d = (glm::vec2(knob) - glm::vec2(startPos)) / (maxDist * PixelScale());
            // Squares each axis but keeps its sign, which gives finer control near the centre: a
            // knob halfway out yields 0.25, not 0.5.
            value = {d.x * std::abs(d.x), d.y * std::abs(d.y)};
        } else if (!continuous) {
            value = (glm::vec2(knob) - glm::vec2(oldPos)) / PixelScale();
            oldPos = knob;
        }
    }

    float dt = Time::DeltaTime();
    // The fade waits until pressedTime has run down after a drag. Alpha then falls by 4 per second
    // and rises by 8 per second once a drag begins, so the stick returns faster than it leaves.
    if (autoHide && !CameraScript::Looking && canvasGroup) {
        if (dragging) {
            pressedTime = 1.f;
            canvasGroup->SetAlpha(canvasGroup->Alpha() + dt * 8.f);
        } else if (pressedTime > 0.f) {
            pressedTime -= dt;
        } else {
            canvasGroup->SetAlpha(canvasGroup->Alpha() - dt * 4.f);
        }
    }

    // Without the clamp a long frame would overshoot: smoothing 10 and a frame of 0.2 seconds give
    // a factor of 2.
    valueSmoothed += (value - valueSmoothed) * std::clamp(dt * smoothing, 0.f, 1.f);
}

void from_json(const Json& j, Joy& joy) {
    Read(j, "maxDist", joy.maxDist);
    Read(j, "smoothing", joy.smoothing);
    Read(j, "constrained", joy.constrained);
    Read(j, "continuous", joy.continuous);
    Read(j, "movable", joy.movable);
    Read(j, "background", joy.background);
    Read(j, "autoHide", joy.autoHide);
    Read(j, "canvasGroup", joy.canvasGroup);
    Read(j, "pressedTime", joy.pressedTime);
}

} // namespace Orvane
