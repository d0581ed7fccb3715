#pragma once

#include "core/CameraRig.h"
#include "core/IPlayable.h"
#include "core/SceneSingleton.h"
#include "platform/base/Event.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"

#include <vector>

namespace Orvane {

// Knows which mode of play is current (0 mining, 1 battle), which entity each mode controls,
// its camera rig and whether the on-screen stick shows. One per scene.
class Game : public Platform::Component, public SceneSingleton<Game> {
public:
    // One entry of the game-state table.
    class GameState {
    public:
        Platform::Ref<Platform::SceneObject> playable;
        Orvane::CameraRig cameraRig;
        bool joyVisible = false;
        // Found on `playable` by Init; not set in the scene.
        Platform::Ref<IPlayable> playableInterface;

        const Orvane::CameraRig& CameraRig() const { return cameraRig; }
        bool JoyVisible() const { return joyVisible; }
        IPlayable* Playable() const { return playableInterface.Get(); }
        void Init();
    };

    using OnGameStateChanged =
        Platform::Event<Game& /*sender*/, int /*stateIndex*/, GameState& /*gameState*/>;

    std::vector<GameState> gameStates;
    int currentGameState = 0;
    static OnGameStateChanged onGameStateChanged;

    static GameState& CurrentGameState();
    static int CurrentGameStateIndex();
    static void ChangeGameState(int index);
    // Activates the current state's playable and deactivates the others, in table order.
    void GameStateChanged();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
};

void from_json(const Platform::Json& j, Game::GameState& state);
void from_json(const Platform::Json& j, Game& game);

} // namespace Orvane
