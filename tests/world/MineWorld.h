#pragma once

#include "TestWorld.h"
#include "economy/ICurrencySpawner.h"
#include "platform/scene/SceneObject.h"
#include "world/BiomeConfig.h"
#include "world/Block.h"
#include "world/Grid.h"
#include "world/IInteractor.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Orvane::Testing {

// Takes every drop a block makes instead of spawning pickups.
class RecordingSpawner : public ICurrencySpawner {
public:
    std::vector<CurrencyValue> drops;
    void SpawnCurrencyCount(CurrencyValue value, const glm::vec3&, Platform::Transform*,
                            ICurrencyReceiver*) override {
        drops.push_back(value);
    }
    int Total(Currency currency) const {
        int total = 0;
        for (const CurrencyValue& d : drops)
            if (d.Currency() == currency) total += d.Count();
        return total;
    }
};

class FakeMiner : public IInteractor {
public:
    explicit FakeMiner(int level, float strength = 1.f) : level(level), strength(strength) {}
    int32_t PickaxeLevel() const override { return level; }
    float BlowStrength() const override { return strength; }
    int level;
    float strength;
};

// The test world with a spawner that records, and helpers for a mine's grid and blocks.
class MineWorld : public WorldTest {
protected:
    MineWorld() {
        ICurrencySpawner::SetProvider([this] { return &spawner; });
    }
    // The spawner goes before the world's objects do.
    ~MineWorld() override { ICurrencySpawner::SetProvider(nullptr); }

    // A one-biome table over the default templates; coinChance 0 keeps every cell plain.
    static std::shared_ptr<BiomeConfig> Biomes(int coinChance = 0) {
        auto config = std::make_shared<BiomeConfig>();
        BiomeConfig::BiomeDefinition biome;
        biome.block = "Block";
        biome.coinBlock = "CoinBlock";
        biome.ceiling = "Ceiling";
        biome.coinCeiling = "CoinCeiling";
        biome.floor = "Floor";
        biome.coinChance = coinChance;
        config->biomeDefinitions.push_back(biome);
        return config;
    }

    // A grid that waits, switched off, until Start: scene blocks made before then are registered.
    Grid& MakeGrid(std::vector<glm::ivec2> freeCells, std::shared_ptr<BiomeConfig> biomes = Biomes()) {
        Platform::SceneObject& o = engine.CreateObject("Grid");
        o.SetActive(false);
        Grid& grid = o.AddComponent<Grid>();
        grid.biomeConfig = std::move(biomes);
        grid.SetFreeCells(std::move(freeCells));
        return grid;
    }
    void Start(Grid& grid) {
        grid.Owner().SetActive(true);
        Frames(1);
    }
    // A hand-placed block standing on a cell.
    Block& SceneBlock(glm::ivec2 cell, std::string uid = {}) {
        Platform::SceneObject& o = engine.CreateObject("SceneBlock");
        o.GetTransform().SetPosition(Grid::GridPosToWorld(cell));
        Block& block = o.AddComponent<Block>();
        block.uid = std::move(uid);
        block.requiredPickaxe = 1;
        return block;
    }
    RecordingSpawner spawner;
};

} // namespace Orvane::Testing
