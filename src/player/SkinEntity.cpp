/*
 * Passes a skin's clip events to the miner's anchor, which sets itself as PlayerAnimator on the
 * current skin every frame; without an anchor they are dropped.
 */
#include "player/SkinEntity.h"

#include "platform/animation/Animator.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneReferences.h"
#include "player/PlayerAnimatorAnchor.h"

namespace Orvane {

using namespace Platform;

void SkinEntity::OnCreate() {
    // References already set are kept; the fallbacks are the animator found from this component
    // and its own object.
    if (!_animator) _animator = GetComponent<Animator>();
    if (!_skinObject) _skinObject = &Owner();
}

void SkinEntity::Hit() {
    SceneObject* model = _skinObject.Get();
    // The anchor's update does not clear PlayerAnimator on the previous skin, so this check keeps
    // a hidden one from landing blows.
    if (!model || !model->ActiveInHierarchy()) return;
    if (PlayerAnimatorAnchor* anchor = PlayerAnimator.Get()) anchor->Hit();
}

void SkinEntity::Footstep(int foot) {
    SceneObject* model = _skinObject.Get();
    if (!model || !model->ActiveInHierarchy()) return;
    if (PlayerAnimatorAnchor* anchor = PlayerAnimator.Get()) anchor->Footstep(foot);
}

void from_json(const Json& j, SkinEntity& skin) {
    Read(j, "_animator", skin._animator);
    Read(j, "_skinObject", skin._skinObject);
}

} // namespace Orvane
