/*
 * Keeps the model of the selected skin active and the other listed models inactive, following the
 * player's skin event while this component is enabled.
 */
#include "player/CharacterSkinSystem.h"

#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneReferences.h"
#include "player/Player.h"
#include "player/SkinEntity.h"

namespace Orvane {

using namespace Platform;

void CharacterSkinSystem::OnEnable() {
    Player::onSkinChanged.Add(this, &CharacterSkinSystem::SelectSkin);
    // The event reports only later changes, so the present choice is applied here, including one
    // made while this component was disabled.
    SelectSkin(Player::SelectedSkin());
}

void CharacterSkinSystem::OnDisable() {
    Player::onSkinChanged.Remove(this, &CharacterSkinSystem::SelectSkin);
}

void CharacterSkinSystem::SelectSkin(int32_t index) {
    // A save or a shop naming a skin this model lacks must not leave the miner invisible.
    if (index < 0 || static_cast<size_t>(index) >= _skins.size()) {
        Log::Error("{} has no skin {}", Name(), index);
        return;
    }
    // Null entries are passed over but keep their place, so an index still means the same skin.
    for (size_t i = 0; i < _skins.size(); ++i)
        if (SkinEntity* skin = _skins[i].Get())
            if (SceneObject* model = skin->SkinObject()) model->SetActive(static_cast<int32_t>(i) == index);
    current = _skins[static_cast<size_t>(index)];
}

Animator* CharacterSkinSystem::SkinAnimator() const {
    // Null until a valid skin has been selected.
    SkinEntity* skin = current.Get();
    return skin ? skin->GetAnimator() : nullptr;
}

void from_json(const Json& j, CharacterSkinSystem& system) {
    Read(j, "_skins", system._skins);
}

} // namespace Orvane
