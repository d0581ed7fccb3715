#pragma once

#include "core/ResourceProperty.h"
#include "platform/resources/Json.h"

#include <memory>
#include <string>
#include <vector>

namespace Orvane {

// The biome table: per biome, the templates the grid builds the mine from and the chance of coin
// blocks. Biome 0 is the default.
class BiomeConfig {
public:
    class BiomeDefinition {
    public:
        // Labels for editing; the game does not read them.
        std::string name = "Biome";
        std::string shortName = "B";
        // Template names.
        std::string block;
        std::string ceiling;
        // Percent, 0 to 100: the chance that a cell of this biome gets the coin versions.
        int coinChance = 0;
        std::string coinBlock;
        std::string coinCeiling;
        std::string floor;
        // Floor tiles are turned by a random multiple of 90 degrees.
        bool randomRot = false;

        const std::string& Name() const { return name; }
        const std::string& ShortName() const { return shortName; }
        const std::string& Block() const { return block; }
        const std::string& Ceiling() const { return ceiling; }
        int CoinChance() const { return coinChance; }
        const std::string& CoinBlock() const { return coinBlock; }
        const std::string& CoinCeiling() const { return coinCeiling; }
        const std::string& Floor() const { return floor; }
        bool RandomRot() const { return randomRot; }
    };

    static constexpr const char* ResourceName = "BiomeConfig";

    std::vector<BiomeDefinition> biomeDefinitions;

    // Biome `index`, or biome 0 for an index outside the table. An empty table yields a biome with
    // no templates, so nothing is placed rather than reading past the table.
    const BiomeDefinition& GetBiome(int index) const;
    int BiomesCount() const { return static_cast<int>(biomeDefinitions.size()); }

    static ResourceProperty<BiomeConfig> instance;
    static std::shared_ptr<BiomeConfig> Instance() { return instance.Value(); }
};

// Template names must be registered templates; an empty name stands for none.
void from_json(const Platform::Json& j, BiomeConfig::BiomeDefinition& biome);
void from_json(const Platform::Json& j, BiomeConfig& config);

} // namespace Orvane
