#include "ui/UpdateNotice.h"

#include "core/Game.h"
#include "platform/engine/NewVersion.h"
#include "platform/engine/World.h"
#include "platform/scene/SceneObject.h"
#include "ui/BattleHud.h"

namespace Orvane {

using namespace Platform;

bool UpdateNotice::Due() const {
    if (!NewVersion::Waiting()) return false;
    if (Game::Instance() && Game::CurrentGameStateIndex() == BattleHud::BattleState) return false;
    const auto* battle = GetComponent<BattleHud>();
    return !(battle && battle->ResultShown());
}

void UpdateNotice::Update() {
    if (!Due()) return;
    // Everything the game keeps is written now, as at a quit: the new version starts from it.
    RunQuitHooks();
    NewVersion::Take();
    if (SceneObject* shown = line.Get()) shown->SetActive(false);
}

void UpdateNotice::OnUpdate() {
    SceneObject* shown = line.Get();
    if (!shown) return;
    const bool due = Due();
    if (shown->ActiveSelf() != due) shown->SetActive(due);
}

} // namespace Orvane
