/*
 * Keeps the scene's table of game states and switches between them. Enabling builds the object
 * pool, claims the singleton place and looks up the playable of each state. A switch then clears
 * the bonuses, stores the new index, turns the playables on or off and tells the listeners last.
 * The static methods reach the table through Instance(), so they need a Game that holds that
 * place.
 */
#include "core/Game.h"

#include "core/Developer.h"

#include "bonuses/BonusFactory.h"
#include "core/PoolObject.h"
#include "platform/base/ClassState.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneReferences.h"

namespace Orvane {

using namespace Platform;

Game::OnGameStateChanged Game::onGameStateChanged;
static Platform::ClassState gameStateChangedReset{[] { Game::onGameStateChanged.Clear(); }};

void Game::GameState::Init() {
    // An unset object and one without an IPlayable both end as null here, and GameStateChanged
    // skips such entries.
    IPlayable* found = playable ? playable->GetComponent<IPlayable>() : nullptr;
    playableInterface = found;
    if (!found) Log::Error("The playable object do not implements IPlayable interface!");
}

Game::GameState& Game::CurrentGameState() {
    return Instance()->gameStates.at(static_cast<size_t>(Instance()->currentGameState));
}

int Game::CurrentGameStateIndex() {
    return Instance()->currentGameState;
}

void Game::OnEnable() {
    // The object pool is built first, so that it exists before any pickup is spawned.
    PoolObject::InitPool();
    SetInstance(this);
    for (GameState& state : gameStates)
        state.Init();
}

void Game::OnDisable() {
    Release(this);
}

void Game::OnUpdate() {
    if (!Developer::Enabled) return;
    if (Input::GetKeyDown(Key::Alpha1))
        ChangeGameState(0);
    else if (Input::GetKeyDown(Key::Alpha2))
        ChangeGameState(1);
}

void Game::ChangeGameState(int index) {
    if (index == Instance()->currentGameState) return;
    // A level without a battle has a one-entry table; switching past it would leave the current
    // state pointing nowhere for everything that reads it each frame.
    if (index < 0 || index >= static_cast<int>(Instance()->gameStates.size())) {
        Log::Error("Index is out of the range!");
        return;
    }
    BonusFactory::ClearBonuses();
    Instance()->currentGameState = index;
    Instance()->GameStateChanged();
    // Listeners run after the index and the activation are settled, so the state passed to them is
    // already the new one.
    if (onGameStateChanged) onGameStateChanged.Invoke(*Instance(), index, CurrentGameState());
}

void Game::GameStateChanged() {
    // Going from state 1 to 0, entry 0 gets SetActive(true) before entry 1 gets SetActive(false).
    for (size_t i = 0; i < gameStates.size(); ++i)
        if (IPlayable* playable = gameStates[i].Playable())
            playable->SetActive(static_cast<int>(i) == currentGameState);
}

void from_json(const Json& j, Game::GameState& state) {
    Read(j, "playable", state.playable);
    Read(j, "cameraRig", state.cameraRig);
    Read(j, "joyVisible", state.joyVisible);
}

void from_json(const Json& j, Game& game) {
    Read(j, "gameStates", game.gameStates);
    Read(j, "currentGameState", game.currentGameState);
}

} // namespace Orvane
