/*
 * Raises one of two scene events when the component starts, depending on whether the saved
 * progress holds any blocks or free cells.
 */
#include "persistence/FirstLaunchTrigger.h"

#include "persistence/SaveLoad.h"

namespace Orvane {

void FirstLaunchTrigger::OnStart() {
    if (SaveLoad::ProgressData()->Empty())
        onFirstLaunch.Invoke();
    else
        notOnFirstLaunch.Invoke();
}

void from_json(const Platform::Json& j, FirstLaunchTrigger& trigger) {
    Platform::Read(j, "onFirstLaunch", trigger.onFirstLaunch);
    Platform::Read(j, "notOnFirstLaunch", trigger.notOnFirstLaunch);
}

} // namespace Orvane
