#pragma once

#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/time/Sequence.h"

namespace Orvane {

// The start-up scene's loader: a moment after it starts, it loads the level the saved progress
// points to.
class LoadNextSceneWithDelay : public Platform::Component {
public:
    float _delay = 0.1f; // real seconds

protected:
    void OnStart() override;

private:
    Platform::Sequence LoadAfterDelay();
};

void from_json(const Platform::Json& j, LoadNextSceneWithDelay& loader);

} // namespace Orvane
