#include "core/LoadNextSceneWithDelay.h"

#include "persistence/SavedProgress.h"
#include "platform/Engine.h"
#include "platform/SceneManager.h"

namespace Orvane {

using namespace Platform;

void LoadNextSceneWithDelay::OnStart() {
    StartSequence(LoadAfterDelay());
}

Sequence LoadNextSceneWithDelay::LoadAfterDelay() {
    co_await Wait::RealSeconds{_delay};
    // Not clamped: the progress only ever names a scene of the build.
    Engine::Current().Scenes().LoadScene(SavedProgress::MapName());
}

void from_json(const Json& j, LoadNextSceneWithDelay& loader) {
    Platform::Read(j, "_delay", loader._delay);
}

} // namespace Orvane
