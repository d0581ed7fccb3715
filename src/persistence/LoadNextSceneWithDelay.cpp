#include "persistence/LoadNextSceneWithDelay.h"

#include "persistence/SavedProgress.h"
#include "platform/base/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/World.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>

namespace Orvane {

using namespace Platform;

void LoadNextSceneWithDelay::OnStart() {
    StartSequence(LoadAfterDelay());
}

Sequence LoadNextSceneWithDelay::LoadAfterDelay() {
    // A window shows the level as soon as it can (the load is asked for in the first frame); a
    // headless run keeps the wait, as its scripts count their frames from the start.
    if (Application::Headless()) co_await Wait::RealSeconds{_delay};
    SceneManager& scenes = Scenes();
    int level = SavedProgress::MapName();
    const int last = scenes.SceneCount() - 1;
    if (last < 1) {
        Log::Error("The build has no level scene to load");
        co_return;
    }
    // A progress saved by a build with other levels may name one this build lacks (or the
    // start-up scene itself, which would load again and again): the nearest level is played, and
    // the record itself is left as it is until the level saves.
    if (level < 1 || level > last) {
        const int nearest = std::clamp(level, 1, last);
        Log::Error("The saved progress names scene {}, which is no level of this build (1 to {}); loading {}",
                   level, last, nearest);
        level = nearest;
    }
    scenes.LoadScene(level);
}

void from_json(const Json& j, LoadNextSceneWithDelay& loader) {
    Platform::Read(j, "_delay", loader._delay);
}

} // namespace Orvane
