/*
 * Fills the biome table from JSON and looks biomes up by index; an unknown template name or an
 * empty table throws during parsing, so a bad table is reported there and not when a biome is
 * looked up.
 */
#include "world/BiomeConfig.h"

#include "platform/scene/Templates.h"

#include <fmt/format.h>

namespace Orvane {

using namespace Platform;

ResourceProperty<BiomeConfig> BiomeConfig::instance{BiomeConfig::ResourceName};

const BiomeConfig::BiomeDefinition& BiomeConfig::GetBiome(int index) const {
    // Static, so the returned reference outlives the call.
    static const BiomeDefinition none;
    if (biomeDefinitions.empty()) return none;
    // With three biomes, -1 and 3 both give entry 0. The empty check has to come first, as entry 0
    // must exist here.
    if (index < 0 || index >= BiomesCount()) return biomeDefinitions[0];
    return biomeDefinitions[static_cast<size_t>(index)];
}

namespace {
void ReadTemplate(const Json& j, const char* field, std::string& name) {
    Read(j, field, name);
    // Templates must be registered before the table is parsed, or valid names are rejected too.
    if (!name.empty() && !Templates::Has(name))
        throw Json::type_error::create(302, fmt::format("{}: unknown template \"{}\"", field, name), &j);
}
} // namespace

void from_json(const Json& j, BiomeConfig::BiomeDefinition& biome) {
    Read(j, "name", biome.name);
    Read(j, "shortName", biome.shortName);
    ReadTemplate(j, "block", biome.block);
    ReadTemplate(j, "ceiling", biome.ceiling);
    Read(j, "coinChance", biome.coinChance);
    ReadTemplate(j, "coinBlock", biome.coinBlock);
    ReadTemplate(j, "coinCeiling", biome.coinCeiling);
    ReadTemplate(j, "floor", biome.floor);
    Read(j, "randomRot", biome.randomRot);
}

void from_json(const Json& j, BiomeConfig& config) {
    Read(j, "biomeDefinitions", config.biomeDefinitions);
    if (config.biomeDefinitions.empty())
        throw Json::other_error::create(501, "biomeDefinitions: the mine needs at least one biome", &j);
}

} // namespace Orvane
