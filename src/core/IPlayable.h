#pragma once

#include "core/IBonusReceiver.h"
#include "platform/scene/Transform.h"

namespace Orvane {

// An entity that a game state puts under the player's control (the miner, the cannon).
class IPlayable : public IBonusReceiver {
public:
    virtual bool Active() const = 0;
    virtual Platform::Transform& GetTransform() const = 0;
    virtual void SetActive(bool active) = 0;
};

} // namespace Orvane
