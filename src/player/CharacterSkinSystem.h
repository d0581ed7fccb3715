#pragma once

#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <cstdint>
#include <vector>

namespace Orvane {

namespace Platform {
class Animator;
}
class SkinEntity;

// Shows the skin the player wears and hides the others; follows the miner's selected skin.
class CharacterSkinSystem : public Platform::Component {
public:
    std::vector<Platform::Ref<SkinEntity>> _skins;

    // Shows skin `index` and makes it current; an index out of range changes nothing.
    void SelectSkin(int32_t index);
    SkinEntity* GetSkinEntity() const { return current.Get(); }
    Platform::Animator* SkinAnimator() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Ref<SkinEntity> current;
};

void from_json(const Platform::Json& j, CharacterSkinSystem& system);

} // namespace Orvane
