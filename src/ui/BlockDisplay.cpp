/*
 * Punches a block panel's scale each time it is enabled, then gives it the main camera's rotation
 * after every update. OnEnable looks the camera up, and a missing window or camera just skips the
 * step that needs it.
 */
#include "ui/BlockDisplay.h"

#include "core/Utils.h"
#include "platform/animation/Tween.h"
#include "platform/scene/SceneReferences.h"

namespace Orvane {

using namespace Platform;

void from_json(const Json& j, BlockDisplay& display) {
    Read(j, "window", display.window);
}

void BlockDisplay::OnEnable() {
    if (SceneObject* w = window.Get()) {
        w->GetTransform().SetLocalScale(glm::vec3(1.f));
        Tween::PunchScale(w->GetTransform(), glm::vec3(0.4f), 0.2f, 3, 0.2f);
    }
    cam = Utils::MainCamera();
}

void BlockDisplay::OnAfterUpdate() {
    SceneObject* w = window.Get();
    Camera* c = cam.Get();
    if (w && c) w->GetTransform().SetRotation(c->GetTransform().Rotation());
}

void BlockDisplay::Initialize(Block& block) {
    owner = &block;
    initialized = true;
}

void BlockDisplay::Set(Block& block, const std::any&) {
    // Only the first block is bound; a later call with another block changes nothing.
    if (!initialized) Initialize(block);
}

} // namespace Orvane
