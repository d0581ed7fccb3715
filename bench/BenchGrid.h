#pragma once

#include "app/GameRegistry.h"
#include "platform/engine/Engine.h"
#include "world/BiomeConfig.h"
#include "world/Grid.h"

#include <memory>
#include <vector>

// A generated mine for the benchmarks: the game's rock blocks on a square grid with a tunnel
// winding through it.
namespace Orvane::Bench {

using namespace Orvane::Platform;

inline std::shared_ptr<BiomeConfig> Biomes() {
    RegisterGame();
    auto config = std::make_shared<BiomeConfig>();
    BiomeConfig::BiomeDefinition biome;
    biome.block = "Block";
    biome.coinBlock = "CoinBlock";
    biome.ceiling = "Ceiling";
    biome.coinCeiling = "CoinCeiling";
    biome.floor = "Floor";
    biome.coinChance = 15;
    biome.randomRot = true;
    config->biomeDefinitions.push_back(biome);
    return config;
}

// A tunnel winding over the whole grid: rows four cells apart, joined at alternate ends.
inline std::vector<glm::ivec2> Tunnel(int size) {
    std::vector<glm::ivec2> cells;
    int half = size / 2 - 4;
    bool rightwards = true;
    for (int y = -half; y <= half; y += 4) {
        for (int i = -half; i <= half; ++i)
            cells.push_back({rightwards ? i : -i, y});
        int end = rightwards ? half : -half;
        for (int step = 1; step < 4 && y + step <= half; ++step)
            cells.push_back({end, y + step});
        rightwards = !rightwards;
    }
    return cells;
}

inline Grid& MakeGrid(Engine& engine, int size, const std::shared_ptr<BiomeConfig>& biomes) {
    SceneObject& o = engine.CreateObject("Grid");
    o.SetActive(false);
    Grid& grid = o.AddComponent<Grid>();
    grid.biomeConfig = biomes;
    grid.gridSize = {size, size};
    grid.SetFreeCells(Tunnel(size));
    return grid;
}

} // namespace Orvane::Bench
