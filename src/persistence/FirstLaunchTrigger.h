#pragma once

#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneEvent.h"

namespace Orvane {

// Lets a scene react to a level that has not been played yet: the saved progress holds no
// block records and no free cells (the very first launch, and right after a move to a new level).
class FirstLaunchTrigger : public Platform::Component {
public:
    Platform::SceneEvent<> onFirstLaunch;
    Platform::SceneEvent<> notOnFirstLaunch;

protected:
    void OnStart() override;
};

void from_json(const Platform::Json& j, FirstLaunchTrigger& trigger);

} // namespace Orvane
