/*
 * Fades the outline's opacity up and down again in a sequence that Blink starts. Flash advances
 * the value by frame time, and Show clamps it and writes it to the outline.
 */
#include "player/BlinkEffect.h"

#include "platform/render/MeshOutline.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneReferences.h"
#include "platform/time/Time.h"

namespace Orvane {

using namespace Platform;

void BlinkEffect::OnCreate() {
    if (!_outline) _outline = GetComponent<MeshOutline>();
}

void BlinkEffect::OnStart() {
    _outlineColor = Color::White();
    // The outline stays invisible until the first flash.
    if (MeshOutline* outline = _outline.Get()) outline->color = Color::Clear();
}

void BlinkEffect::Blink() {
    if (!Owner().ActiveInHierarchy()) return;
    // Two flashes at once would both write the opacity, so the running one is stopped first.
    if (running) StopSequence(running);
    running = StartSequence(Flash());
}

void BlinkEffect::Show(float a) {
    alpha = Mathf::Clamp01(a);
    if (MeshOutline* outline = _outline.Get())
        outline->color = {_outlineColor.r, _outlineColor.g, _outlineColor.b, alpha};
}

Sequence BlinkEffect::Flash() {
    float a = 0.f;
    while (a < 1.f) {
        // At speed 8 and 0.02 seconds a frame adds 0.16, so the seventh reaches 1.12; Show limits
        // that to 1.
        a += Time::DeltaTime() * _blinkSpeed;
        Show(a);
        co_await Wait::NextFrame();
    }
    while (a > 0.f) {
        a -= Time::DeltaTime() * _blinkSpeed;
        Show(a);
        co_await Wait::NextFrame();
    }
}

void from_json(const Json& j, BlinkEffect& blink) {
    Read(j, "_blinkSpeed", blink._blinkSpeed);
    Read(j, "_outline", blink._outline);
}

} // namespace Orvane
