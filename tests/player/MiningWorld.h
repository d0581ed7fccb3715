#pragma once

#include "TestWorld.h"
#include "core/PoolObject.h"
#include "economy/CurrencyPickup.h"
#include "economy/CurrencyPickupMover.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Templates.h"
#include "player/Player.h"
#include "world/Grid.h"

#include <gtest/gtest.h>

namespace Orvane::Testing {

// The test world with the level's pickup pool built, and a miner on demand.
class MiningWorld : public WorldTest {
protected:
    MiningWorld() { PoolObject::InitPool(); }

    Player& Miner(const glm::vec3& position = glm::vec3(0.f)) { return Make<Player>("Player", position); }
    static int Flying() {
        int n = 0;
        for (CurrencyPickup* p : CurrencyPickupMover::Instance()->Pickups())
            n += p->Flying() ? 1 : 0;
        return n;
    }
};

} // namespace Orvane::Testing
