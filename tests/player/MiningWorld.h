#pragma once

#include "app/GameRegistry.h"
#include "core/PoolObject.h"
#include "economy/CurrencyPickup.h"
#include "economy/CurrencyPickupMover.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Templates.h"
#include "player/Player.h"
#include "world/Grid.h"

#include <gtest/gtest.h>

namespace Orvane::Testing {

// A headless engine with the game's templates and packaged data, the pickup pool built, and the
// miner's class-wide data as at a fresh start.
class MiningWorld : public ::testing::Test {
protected:
    static constexpr float Frame = 1.f / 60.f;

    MiningWorld() {
        RegisterGame();
        Platform::Resources::SetRoot(ORVANE_TEST_DATA_DIR "/resources");
        Player::ResetClassData();
        PoolObject::InitPool();
    }
    ~MiningWorld() override {
        if (Grid::Instance) Grid::Instance->SceneReload();
        Player::ResetClassData();
    }

    Player& Miner(const glm::vec3& position = glm::vec3(0.f)) {
        return *Platform::Instantiate("Player", position).GetComponent<Player>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(Frame);
    }
    static int Flying() {
        int n = 0;
        for (CurrencyPickup* p : CurrencyPickupMover::Instance()->Pickups())
            n += p->Flying() ? 1 : 0;
        return n;
    }

    Platform::Engine engine;
};

} // namespace Orvane::Testing
