#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace Orvane {

namespace Platform {
class SceneObject;
}

// The HUD's line that a new version of the game is installed and waits, with its button to switch to it.
// It waits while a battle is on or its result is shown, so that nothing the battle brings is cut off. The
// switch saves the progress as a quit does before the new version takes over. Lives on the HUD beside
// GameUI and BattleHud; `line` is the shown line, inactive while it has nothing to say.
class UpdateNotice : public Platform::Component {
public:
    Platform::Ref<Platform::SceneObject> line;

    // Whether the line has something to say now.
    bool Due() const;
    // The button: saves, then switches to the new version.
    void Update();

protected:
    void OnUpdate() override;
};

} // namespace Orvane
