#pragma once

#include "world/IDamageable.h"
#include "world/IRequirable.h"

#include <cstdint>

namespace Orvane {

namespace Platform {
class SceneObject;
}

// Something the miner can act on. The miner picks the candidate with the lowest distance minus
// priority.
class IInteractable : public IRequirable, public IDamageable {
public:
    virtual uint8_t Priority() const = 0;
    virtual bool Active() const = 0;
    virtual Platform::SceneObject& GO() const = 0;
    // True when the action started (the miner then swings its pickaxe).
    virtual bool DoAction(IInteractor& interactor) = 0;
    virtual void StopAction() = 0;
};

} // namespace Orvane
