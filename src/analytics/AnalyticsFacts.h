#pragma once

#include <cstdint>
#include <functional>

namespace Orvane::Analytics {

// Where the common event keys read the game's state at the time of sending. The objects that own
// each value fill in its reader when they come to exist; a reader not filled in reads 0.
class AnalyticsFacts {
public:
    // "BC": the miner's count of destroyed blocks.
    static std::function<int32_t()> blocksDestroyed;
    // "Plvl": the miner's pickaxe level.
    static std::function<int32_t()> pickaxeLevel;
    // "Clvl": the cannon's upgrade level.
    static std::function<int32_t()> cannonLevel;
    // "Blvl": the miner's bag level.
    static std::function<int32_t()> bagLevel;
    // "GC": the emeralds in the miner's inventory.
    static std::function<int32_t()> emeralds;
    // "LVL": the build index of the active scene (read from the scene manager unless replaced).
    static std::function<int32_t()> level;

    static int32_t Read(const std::function<int32_t()>& reader) { return reader ? reader() : 0; }
};

} // namespace Orvane::Analytics
