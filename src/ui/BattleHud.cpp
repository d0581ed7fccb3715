/*
 * Switches the HUD between mining and battle and reports how a battle ended. Each frame OnUpdate
 * reads the game state and the wave manager, refreshes the band, and calls ShowResult when the
 * manager's Decided value differs from the one last seen. The result panel then closes through
 * Back, through a timer after a loss, or on leaving the battle state after a win. Without a wave
 * manager the band and the mining pieces still switch, but the result stays hidden.
 */
#include "ui/BattleHud.h"

#include "battle/WaveManager.h"
#include "core/Game.h"
#include "core/Strings.h"
#include "platform/engine/World.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneReferences.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "ui/GameUI.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Orvane {

using namespace Platform;
using Cannon::WaveManager;

namespace {
// Called every frame, so it touches the object only when its state really changes.
void SetActive(const Ref<SceneObject>& ref, bool active) {
    if (SceneObject* o = ref.Get(); o && o->ActiveSelf() != active) o->SetActive(active);
}
void SetText(const Ref<Text>& ref, const std::string& value) {
    if (Text* t = ref.Get(); t && t->text != value) t->text = value;
}
} // namespace

// The keys stand in the same order as the haul's entries, so the two must change together. Entries
// of 0 or less are left out: {40, 0, 2, 0} gives the coins and the cores joined by a comma.
std::string BattleHud::HaulLine(const std::array<int32_t, 4>& haul) {
    static constexpr const char* Keys[4] = {"battle.haul.coins", "battle.haul.emeralds", "battle.haul.cores",
                                            "battle.haul.stone"};
    std::string line;
    for (size_t i = 0; i < haul.size(); ++i) {
        if (haul[i] <= 0) continue;
        if (!line.empty()) line += ", ";
        line += Strings::Plural(Keys[i], haul[i]);
    }
    return line.empty() ? Strings::Get("battle.haul.nothing") : line;
}

bool BattleHud::ResultShown() const {
    return result && result->ActiveSelf();
}

void BattleHud::OnUpdate() {
    // The scene is searched once, on the first update, and not again on later frames.
    if (!looked) {
        looked = true;
        if (WaveManager* found = FindObjectOfType<WaveManager>()) manager = found;
    }
    const bool inBattle = Game::Instance() && Game::CurrentGameStateIndex() == BattleState;
    SetActive(band, inBattle);
    // The alpha itself tells whether a piece still has to switch, so each is written once per
    // change. Raycasts go off with it, or an invisible piece could still take presses.
    for (const auto& ref : miningPieces)
        if (CanvasGroup* piece = ref.Get(); piece && (piece->Alpha() > 0.f) == inBattle) {
            piece->SetAlpha(inBattle ? 0.f : 1.f);
            piece->blocksRaycasts = !inBattle;
        }
    WaveManager* m = manager.Get();
    if (!m) {
        SetActive(result, false);
        return;
    }
    if (inBattle) {
        const int32_t count = m->WaveCount();
        // The number shown stays within 1 and the wave count: an index of -1 shows 1, and an index
        // of 5 with five waves shows 5. The inner max keeps the upper bound from falling below 1
        // when there are no waves, which std::clamp requires.
        SetText(waveText,
                Strings::Format("battle.wave", std::clamp(m->WaveIndex() + 1, 1, std::max(count, 1)), count));
        // A field cleared before the next wave's time says when it comes.
        const float next = m->NextWaveIn();
        if (m->LastOutcome() == WaveManager::Outcome::None && m->ActiveMobs() <= 0 && next > 0.f &&
            m->Started())
            SetText(enemiesText, Strings::Format("battle.nextWave", static_cast<int>(std::ceil(next))));
        else
            SetText(enemiesText, Strings::Format("battle.enemiesLeft", m->EnemiesLeft()));
        const auto& haul = m->Haul();
        for (size_t i = 0; i < haul.size(); ++i) {
            SetActive(haulHolders[i], haul[i] > 0);
            SetText(haulTexts[i], NumberFormat::Integer(haul[i]));
        }
    }
    // The new value is stored before the panel is filled, so one decision opens the panel once and
    // closing it does not bring it back.
    if (m->Decided() != shownDecided) {
        shownDecided = m->Decided();
        ShowResult(*m);
    }
    if (ResultShown()) {
        // A won battle's panel belongs to the field: it goes when the player is back in the mine.
        if (m->LastOutcome() == WaveManager::Outcome::Won && wasInBattle && !inBattle)
            SetActive(result, false);
        // The outcome is tested first, so the timer runs down only for a lost battle, and only
        // while its panel is shown.
        if (m->LastOutcome() == WaveManager::Outcome::Lost && (resultTimer -= Time::DeltaTime()) <= 0.f)
            SetActive(result, false);
    }
    // Stored last, so that the check above can compare the previous frame with this one and catch
    // the moment of leaving.
    wasInBattle = inBattle;
}

void BattleHud::ShowResult(const WaveManager& m) {
    const bool won = m.LastOutcome() == WaveManager::Outcome::Won;
    if (m.LastOutcome() == WaveManager::Outcome::None) return;
    SetText(resultTitle, Strings::Get(won ? "battle.victory" : "battle.defeat"));
    const auto& haul = m.Haul();
    const bool any = std::any_of(haul.begin(), haul.end(), [](int32_t n) { return n > 0; });
    if (won)
        SetText(resultLine,
                any ? Strings::Format("battle.wonHaul", HaulLine(haul)) : Strings::Get("battle.wonNothing"));
    else
        SetText(resultLine, any ? Strings::Format("battle.lostHaul", HaulLine(haul))
                                : Strings::Get("battle.lostNothing"));
    resultTimer = LostPanelTime;
    SetActive(result, true);
    if (GameUI* ui = GameUI::Instance()) ui->Pop();
}

void BattleHud::Back() {
    if (GameUI* ui = GameUI::Instance()) ui->Click();
    SetActive(result, false);
    if (WaveManager* m = manager.Get()) m->ReturnToMine();
}

void from_json(const Json& j, BattleHud& hud) {
    Read(j, "band", hud.band);
    Read(j, "waveText", hud.waveText);
    Read(j, "enemiesText", hud.enemiesText);
    Read(j, "result", hud.result);
    Read(j, "resultTitle", hud.resultTitle);
    Read(j, "resultLine", hud.resultLine);
}

} // namespace Orvane
