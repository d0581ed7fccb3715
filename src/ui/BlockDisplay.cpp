/*
 * Keeps a block's panel turned with the camera and sized for the player's text. OnEnable resets
 * and punches the window and fetches the camera that OnAfterUpdate copies the rotation from. Grow
 * scales the window's first child instead, so the punch and the text size do not overwrite each
 * other.
 */
#include "ui/BlockDisplay.h"

#include "core/Utils.h"
#include "platform/animation/Tween.h"
#include "platform/scene/SceneReferences.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Orvane {

using namespace Platform;

void from_json(const Json& j, BlockDisplay& display) {
    Read(j, "window", display.window);
}

void BlockDisplay::OnEnable() {
    if (SceneObject* w = window.Get()) {
        // Back to full size first, so the punch does not start from a scale left over from an
        // earlier one.
        w->GetTransform().SetLocalScale(glm::vec3(1.f));
        Tween::PunchScale(w->GetTransform(), glm::vec3(0.4f), 0.2f, 3, 0.2f);
    }
    cam = Utils::MainCamera();
}

void BlockDisplay::OnAfterUpdate() {
    SceneObject* w = window.Get();
    Camera* c = cam.Get();
    if (w && c) w->GetTransform().SetRotation(c->GetTransform().Rotation());
    Grow();
}

void BlockDisplay::Grow() {
    SceneObject* w = window.Get();
    if (!w || w->GetTransform().ChildCount() == 0) return;
    // The canvas under the window: the window itself punches as it shows.
    Transform& panel = w->GetTransform().GetChild(0);
    const float g = Text::Scale();
    if (g == grownFor) return;
    // Taken before the first change; later sizes are worked out from these values and so do not
    // compound.
    if (madeScale < 0.f) {
        madeScale = panel.LocalScale().x;
        madeAt = panel.LocalPosition();
    }
    grownFor = g;
    panel.SetLocalScale(glm::vec3(madeScale * g));
    const auto* rect = panel.Owner().GetComponent<RectTransform>();
    const float half = rect ? rect->sizeDelta.y * madeScale * 0.5f : 0.f;
    const float side = growth == Growth::Up ? 1.f : growth == Growth::Down ? -1.f : 0.f;
    // A half height of 0.5 at a text scale of 1.2 shifts the panel by 0.1, just what each edge
    // gains about a centred pivot, so the chosen edge stays put.
    panel.SetLocalPosition(madeAt + glm::vec3(0.f, side * half * (g - 1.f), 0.f));
}

void BlockDisplay::Initialize(Block& block) {
    owner = &block;
    initialized = true;
}

void BlockDisplay::Set(Block& block, const std::any&) {
    if (!initialized) Initialize(block);
}

} // namespace Orvane
