#pragma once

#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Orvane {

namespace Platform {
class CanvasGroup;
class SceneObject;
class Text;
} // namespace Platform

namespace Cannon {
class WaveManager;
}

// What a battle shows instead of the mining HUD: the wave of how many, the enemies left and the
// haul lying on the field; and when it is decided, a panel that says how it ended, with a button
// back to the mine.
class BattleHud : public Platform::Component {
public:
    // A lost battle's panel goes away by itself after this long, as the miner gets up.
    static constexpr float LostPanelTime = 8.f;
    static constexpr int BattleState = 1;

    // The band along the top during a battle.
    Platform::Ref<Platform::SceneObject> band;
    Platform::Ref<Platform::Text> waveText, enemiesText;
    // Per resource: the haul's holder and count; Coins and Emeralds are what battles drop.
    std::array<Platform::Ref<Platform::SceneObject>, 4> haulHolders;
    std::array<Platform::Ref<Platform::Text>, 4> haulTexts;
    // The result panel.
    Platform::Ref<Platform::SceneObject> result;
    Platform::Ref<Platform::Text> resultTitle, resultLine;
    // The mining HUD's pieces, faded out of the way during a battle; they stay enabled, so that
    // what they listen to keeps them up to date.
    std::vector<Platform::Ref<Platform::CanvasGroup>> miningPieces;

    bool ResultShown() const;
    // The result panel's button: back to the mine, at once.
    void Back();

    // "+40 coins, +2 emeralds", or "nothing" for an empty haul.
    static std::string HaulLine(const std::array<int32_t, 4>& haul);

protected:
    // Every frame: the band, the mining pieces and a new result.
    void OnUpdate() override;

private:
    void ShowResult(const Cannon::WaveManager& manager);

    Platform::Ref<Cannon::WaveManager> manager;
    bool looked = false;
    int32_t shownDecided = 0;
    float resultTimer = 0.f;
    bool wasInBattle = false;
};

void from_json(const Platform::Json& j, BattleHud& hud);

} // namespace Orvane
