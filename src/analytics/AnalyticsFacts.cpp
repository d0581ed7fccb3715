/*
 * Defines the static readers behind the common event keys; all but level start empty.
 */
#include "analytics/AnalyticsFacts.h"

#include "core/Utils.h"
#include "platform/engine/World.h"

namespace Orvane::Analytics {

std::function<int32_t()> AnalyticsFacts::blocksDestroyed;
std::function<int32_t()> AnalyticsFacts::pickaxeLevel;
std::function<int32_t()> AnalyticsFacts::cannonLevel;
std::function<int32_t()> AnalyticsFacts::bagLevel;
std::function<int32_t()> AnalyticsFacts::emeralds;
// Runs at each read, not at start-up, and gives 0 while no engine is running.
std::function<int32_t()> AnalyticsFacts::level = [] {
    return Platform::EngineRunning() ? Utils::SceneManagement::GetActiveSceneIndex() : 0;
};

} // namespace Orvane::Analytics
