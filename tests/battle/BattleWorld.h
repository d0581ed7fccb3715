#pragma once

#include "battle/Gun.h"
#include "battle/GunPoint.h"
#include "battle/Mob.h"
#include "battle/MobMover.h"
#include "battle/WaveManager.h"
#include "core/Game.h"
#include "economy/ICurrencySpawner.h"
#include "platform/scene/Templates.h"
#include "player/MiningWorld.h"
#include "world/MineWorld.h"

#include <memory>
#include <string>
#include <vector>

namespace Orvane::Testing {

// The mine state's playable when a test needs no miner: it only switches its object.
class StandIn : public Platform::Component, public IPlayable {
public:
    bool active = true;
    bool Active() const override { return active; }
    Platform::Transform& GetTransform() const override { return Component::GetTransform(); }
    void SetActive(bool value) override {
        active = value;
        Owner().SetActive(value);
    }
    void ReceiveBonus(BonusType, BonusData) override {}
};

// The test world with a battle's game-state table: a stand-in for the miner and a real cannon of
// one type.
class BattleWorld : public MiningWorld {
protected:
    BattleWorld() {
        cannonObject.SetActive(false);
        gun = &cannonObject.AddComponent<Cannon::Gun>();
        Cannon::Gun::GunData type;
        type.bullet = "Shots/Ball";
        muzzle = &engine.CreateObject("Muzzle", &cannonObject.GetTransform());
        muzzle->GetTransform().SetLocalPosition({0.f, 0.5f, 1.f});
        type.muzzles.emplace_back(*muzzle);
        gun->guns.push_back(type);
        cannonObject.SetActive(true);
        gameObject.SetActive(false);
        game = &gameObject.AddComponent<Game>();
        game->gameStates.resize(2);
        game->gameStates[0].playable = &minerObject;
        game->gameStates[1].playable = &cannonObject;
        gameObject.SetActive(true);
    }
    // Enemy drops go to `spawner` instead of the pool.
    void RecordDrops() {
        ICurrencySpawner::SetProvider([this] { return &spawner; });
    }
    // A plain enemy made by hand: 10 hit points, walking at 3.
    Cannon::Mob& MakeMob(glm::vec3 position = glm::vec3(0.f), float hp = 10.f) {
        Platform::SceneObject& o = engine.CreateObject("Mob");
        o.GetTransform().SetPosition(position);
        o.SetActive(false);
        auto& mob = o.AddComponent<Cannon::Mob>();
        mob.maxHP = hp;
        o.SetActive(true);
        return mob;
    }

    Platform::SceneObject& minerObject = engine.CreateObject("Miner");
    StandIn& miner = minerObject.AddComponent<StandIn>();
    Platform::SceneObject& cannonObject = engine.CreateObject("Cannon");
    Platform::SceneObject& gameObject = engine.CreateObject("Game");
    Platform::SceneObject* muzzle = nullptr;
    Cannon::Gun* gun = nullptr;
    Game* game = nullptr;
    RecordingSpawner spawner;
};

} // namespace Orvane::Testing
