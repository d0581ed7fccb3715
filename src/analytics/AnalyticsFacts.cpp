#include "analytics/AnalyticsFacts.h"

#include "core/Utils.h"
#include "platform/Engine.h"

namespace Orvane::Analytics {

std::function<int32_t()> AnalyticsFacts::blocksDestroyed;
std::function<int32_t()> AnalyticsFacts::pickaxeLevel;
std::function<int32_t()> AnalyticsFacts::cannonLevel;
std::function<int32_t()> AnalyticsFacts::bagLevel;
std::function<int32_t()> AnalyticsFacts::emeralds;
std::function<int32_t()> AnalyticsFacts::level = [] {
    return Platform::Engine::HasCurrent() ? Utils::SceneManagement::GetActiveSceneIndex() : 0;
};

} // namespace Orvane::Analytics
