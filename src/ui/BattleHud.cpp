#include "ui/BattleHud.h"

#include "battle/WaveManager.h"
#include "core/Game.h"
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
void SetActive(const Ref<SceneObject>& ref, bool active) {
    if (SceneObject* o = ref.Get(); o && o->ActiveSelf() != active) o->SetActive(active);
}
void SetText(const Ref<Text>& ref, const std::string& value) {
    if (Text* t = ref.Get(); t && t->text != value) t->text = value;
}
} // namespace

std::string BattleHud::HaulLine(const std::array<int32_t, 4>& haul) {
    static constexpr const char* Names[4][2] = {
        {"coin", "coins"}, {"emerald", "emeralds"}, {"core", "cores"}, {"stone", "stone"}};
    std::string line;
    for (size_t i = 0; i < haul.size(); ++i) {
        if (haul[i] <= 0) continue;
        if (!line.empty()) line += ", ";
        line += fmt::format("+{} {}", haul[i], Names[i][haul[i] == 1 ? 0 : 1]);
    }
    return line.empty() ? "nothing" : line;
}

bool BattleHud::ResultShown() const {
    return result && result->ActiveSelf();
}

void BattleHud::OnUpdate() {
    if (!looked) {
        looked = true;
        if (WaveManager* found = FindObjectOfType<WaveManager>()) manager = found;
    }
    const bool inBattle = Game::Instance() && Game::CurrentGameStateIndex() == BattleState;
    SetActive(band, inBattle);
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
        SetText(waveText,
                fmt::format("Wave {}/{}", std::clamp(m->WaveIndex() + 1, 1, std::max(count, 1)), count));
        // A field cleared before the next wave's time says when it comes.
        const float next = m->NextWaveIn();
        if (m->LastOutcome() == WaveManager::Outcome::None && m->ActiveMobs() <= 0 && next > 0.f &&
            m->Started())
            SetText(enemiesText, fmt::format("Next wave in {}s", static_cast<int>(std::ceil(next))));
        else
            SetText(enemiesText, fmt::format("Enemies left {}", m->EnemiesLeft()));
        const auto& haul = m->Haul();
        for (size_t i = 0; i < haul.size(); ++i) {
            SetActive(haulHolders[i], haul[i] > 0);
            SetText(haulTexts[i], fmt::format("{}", haul[i]));
        }
    }
    if (m->Decided() != shownDecided) {
        shownDecided = m->Decided();
        ShowResult(*m);
    }
    if (ResultShown()) {
        // A won battle's panel belongs to the field: it goes when the player is back in the mine.
        if (m->LastOutcome() == WaveManager::Outcome::Won && wasInBattle && !inBattle)
            SetActive(result, false);
        if (m->LastOutcome() == WaveManager::Outcome::Lost && (resultTimer -= Time::DeltaTime()) <= 0.f)
            SetActive(result, false);
    }
    wasInBattle = inBattle;
}

void BattleHud::ShowResult(const WaveManager& m) {
    const bool won = m.LastOutcome() == WaveManager::Outcome::Won;
    if (m.LastOutcome() == WaveManager::Outcome::None) return;
    SetText(resultTitle, won ? "Victory" : "The enemies broke through");
    const bool any = HaulLine(m.Haul()) != "nothing";
    if (won)
        SetText(resultLine, any ? fmt::format("{} won: it all flies home with you.", HaulLine(m.Haul()))
                                : "The field is yours.");
    else
        SetText(resultLine, any ? fmt::format("Their drops are lost ({}). Try again from the battle spot.",
                                              HaulLine(m.Haul()))
                                : "Steer the cannon under them, and try again from the battle spot.");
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
