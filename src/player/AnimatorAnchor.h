#pragma once

#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Object.h"

namespace Orvane {

namespace Platform {
class Animator;
}
class Actor;

// Ties a character's logic to its animation controller: each frame the walk animation follows how
// fast the actor actually moves ("Speed").
class AnimatorAnchor : public Platform::Component {
public:
    Platform::Ref<Platform::Animator> animator;
    Platform::Ref<Actor> actor;

    // The controller the character's parameters go to.
    virtual Platform::Animator* GetAnimator() const;
    // The actor calls this when it is created.
    virtual void Set(Actor& owner);

protected:
    void OnUpdate() override;
};

void from_json(const Platform::Json& j, AnimatorAnchor& anchor);

} // namespace Orvane
