#include "ui/Tutorial.h"

#include "analytics/AnalyticsEvents.h"
#include "core/Game.h"
#include "core/Strings.h"
#include "core/Utils.h"
#include "economy/CurrencyJson.h"
#include "economy/CurrencyPickup.h"
#include "platform/base/ClassState.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneReferences.h"
#include "platform/scene/Transform.h"
#include "platform/time/Sequence.h"
#include "platform/ui/Text.h"
#include "player/CameraScript.h"
#include "player/Player.h"

#include <algorithm>
#include <fmt/format.h>
#include <functional>
#include <glm/geometric.hpp>
#include <string_view>

namespace Orvane {

using namespace Platform;

int32_t Tutorial::tutorialStep = -1;
bool Tutorial::showArrow = false;
glm::vec3 Tutorial::arrowTarget{0.f};
static Platform::ClassState stepReset{[] { Tutorial::ResetClassState(); }};

namespace {
// Below this squared length a position counts as "nowhere".
constexpr float NoWhere = 1e-10f;
// Shorter directions give the follow arrow no heading.
constexpr float NoHeading = 1e-5f;
// The follow arrow hangs this far above the miner's feet.
constexpr float FollowArrowHeight = 0.5f;
} // namespace

void Tutorial::ResetClassState() {
    tutorialStep = -1;
    showArrow = false;
    arrowTarget = glm::vec3(0.f);
}

void Tutorial::SetTutorialStep(int32_t step) {
    if (step == tutorialStep) return;
    tutorialStep = step;
    if (Instance()) Instance()->StepChanged();
}

const Tutorial::Step* Tutorial::CurrentStep() const {
    if (tutorialStep < 0 || tutorialStep >= static_cast<int32_t>(steps.size())) return nullptr;
    return &steps[static_cast<size_t>(tutorialStep)];
}

// --- steps ---------------------------------------------------------------------------------------

void Tutorial::NextStep() {
    // The step is taken before the action runs: an action that completes its own step (through
    // NextStepCheck) must not make this call skip the one after.
    const int32_t step = tutorialStep;
    if (const Step* current = CurrentStep()) current->action.Invoke();
    SetTutorialStep(step + 1);
}

void Tutorial::NextStepCheck(int32_t index) {
    if (index == tutorialStep) NextStep();
}

void Tutorial::ValidateActions() {
    for (int32_t i = 0; i < tutorialStep && i < static_cast<int32_t>(steps.size()); ++i)
        steps[static_cast<size_t>(i)].action.Invoke();
}

bool Tutorial::CompleteStep(int32_t step) {
    if (tutorialStep != step || Utils::SceneManagement::GetActiveSceneIndex() != TutorialLevel) return false;
    if (Instance())
        Instance()->NextStep();
    else
        SetTutorialStep(step + 1);
    return true;
}

void Tutorial::StepChanged() {
    HideArrow();
    ShowHint();
    const Step* step = CurrentStep();
    if (!step) return;
    const int32_t index = tutorialStep;
    if (step->showArrow) {
        if (step->targetLoot)
            ShowArrow(GetLootPos());
        else if (step->target)
            ShowArrow(step->target->GetTransform().Position());
    }
    // On entry the inventory counts, whatever the step counts while it runs: what was unloaded
    // before the step began already meets it.
    if (step->resourceCondition && CheckResourceCondition(false)) {
        NextStep();
        return;
    }
    if (step->autocomplete && !step->cameraLook) {
        NextStep();
        return;
    }
    if (!step->cameraLook) return;

    SceneObject* lookTarget = nullptr;
    if (step->targetLoot) {
        if (lootPosOrigin) {
            lootPosOrigin->GetTransform().SetPosition(GetLootPos());
            lookTarget = lootPosOrigin.Get();
        }
    } else {
        lookTarget = step->target.Get();
    }
    // The completion belongs to this step: if the step moved on during the flight (the developer
    // window skipped it), it completes nothing.
    std::function<void()> onComplete;
    Ref<Tutorial> self(*this);
    if (step->autocomplete)
        onComplete = [self, index] {
            if (self) self->NextStepCheck(index);
        };
    else if (step->sendAnalytics)
        onComplete = [self] {
            if (self) self->SendAnalytics();
        };
    // Nothing to look at: what the look would have led to happens at once.
    if (!lookTarget) {
        if (onComplete) onComplete();
        return;
    }
    StartSequence(Look(Ref<SceneObject>(*lookTarget), index, std::move(onComplete), step->timeMultiplier));
}

// The flight starts on the next frame: what completed the previous step (a shop window that
// closes, a battle that walks the miner out) hands the miner's control back within its own call,
// and would otherwise free the miner in the middle of the flight.
Sequence Tutorial::Look(Ref<SceneObject> target, int32_t index, std::function<void()> onComplete,
                        float timeMultiplier) {
    co_await Wait::NextFrame{};
    if (!target || tutorialStep != index) co_return;
    CameraScript::LookAt(target->GetTransform(), std::move(onComplete), timeMultiplier);
}

std::string Tutorial::StepLine() const {
    const Step* step = CurrentStep();
    if (!step || step->text.empty()) return {};
    static constexpr std::string_view Token = "{progress}";
    // The step names its line by key; the tables keep "{progress}" where the language puts it.
    std::string text = Strings::Get(step->text);
    const size_t at = text.find(Token);
    if (at == std::string::npos) return text;
    std::vector<int32_t> held;
    StepProgress(held);
    std::string progress;
    for (size_t i = 0; i < held.size(); ++i) {
        if (!progress.empty()) progress += ", ";
        progress += Strings::Format("tutorial.progress", held[i], step->resourceValue[i].Count());
    }
    return text.replace(at, Token.size(), progress);
}

void Tutorial::StepProgress(std::vector<int32_t>& held) const {
    held.clear();
    const Step* step = CurrentStep();
    if (!step) return;
    Player* miner = Player::Instance();
    for (const CurrencyValue& need : step->resourceValue) {
        const IInventory* holder = !miner             ? nullptr
                                   : step->checkInBag ? static_cast<const IInventory*>(&miner->Bag())
                                                      : static_cast<const IInventory*>(&miner->Inventory());
        // Held beyond the need is still "done": the count never reads 23/20.
        held.push_back(std::min(holder ? holder->GetCurrency(need.Currency()) : 0, need.Count()));
    }
}

bool Tutorial::Guide(LevelGoal::Goal& goal) {
    Player* miner = Player::Instance();
    if (!miner || InBattle()) return false;
    if (miner->Bag().Full()) {
        goal = levelGoal.BagFull(*miner, DumpPosition);
        return true;
    }
    // A running step leads the player itself; past the last one the level's goal does.
    if (CurrentStep() || tutorialStep < 0) return false;
    goal = levelGoal.Next(*miner);
    return goal.Some();
}

void Tutorial::ShowHint() {
    // Filled in place, so that an unchanged line costs a frame no allocation.
    hintNow.goal = {};
    const bool guided = Guide(hintNow.goal);
    hintNow.step = guided ? -1 : tutorialStep;
    if (guided)
        hintNow.held.clear();
    else
        StepProgress(hintNow.held);
    hintNow.language = Strings::Language();
    if (hintNow != hintShown) {
        hintShown = hintNow;
        std::string shown = guided ? hintNow.goal.Line() : StepLine();
        if (shown != line) {
            line = std::move(shown);
            if (hintText && !line.empty()) hintText->text = line;
        }
    }
    // In a battle the battle's own panel tells the player what is going on.
    const bool visible = !line.empty() && !InBattle();
    if (hintPanel && hintPanel->ActiveSelf() != visible) hintPanel->SetActive(visible);
}

void Tutorial::UpdateGuide() {
    LevelGoal::Goal goal;
    if (Guide(goal) && goal.pointed) {
        guiding = true;
        guideTarget = goal.at;
        if (arrow) arrow->GetTransform().SetPosition(goal.at);
        SetArrowVisible(true);
    } else if (guiding) {
        // Back to what the step points at, if it points at anything.
        guiding = false;
        if (showArrow)
            PlaceArrow(arrowTarget);
        else
            SetArrowVisible(false);
    }
    ShowHint();
}

// --- resources and loot --------------------------------------------------------------------------

bool Tutorial::CheckResourceCondition(bool bag) const {
    const Step* step = CurrentStep();
    if (!step) return false;
    Player* miner = Player::Instance();
    for (const CurrencyValue& need : step->resourceValue) {
        if (!miner) return false;
        const IInventory& holder = bag ? static_cast<const IInventory&>(miner->Bag())
                                       : static_cast<const IInventory&>(miner->Inventory());
        if (holder.GetCurrency(need.Currency()) < need.Count()) return false;
    }
    return true;
}

glm::vec3 Tutorial::GetLootPos() const {
    Player* miner = Player::Instance();
    if (miner && miner->Bag().Full()) return DumpPosition;
    const std::vector<CurrencyPickup*> lying = CurrencyPickup::GetActiveCurrency();
    if (!lying.empty()) {
        glm::vec3 sum(0.f);
        for (CurrencyPickup* pickup : lying)
            sum += pickup->GetTransform().Position();
        return sum / static_cast<float>(lying.size());
    }
    if (miner && miner->Bag().Capacity() > 0) return DumpPosition;
    return glm::vec3(0.f);
}

void Tutorial::SendAnalytics() {
    Analytics::AnalyticsEvents::SendTutEnd();
}

// --- arrows --------------------------------------------------------------------------------------

void Tutorial::ShowArrow(const glm::vec3& target) {
    if (showArrow) return;
    arrowTarget = target;
    showArrow = true;
    if (Instance()) Instance()->PlaceArrow(target);
}

void Tutorial::HideArrow() {
    showArrow = false;
    if (!Instance()) return;
    Instance()->SetArrowVisible(false);
    Instance()->SetFollowArrowVisible(false);
}

bool Tutorial::InBattle() const {
    return Game::Instance() && Game::CurrentGameStateIndex() == BattleState;
}

void Tutorial::PlaceArrow(const glm::vec3& at) {
    if (arrow) arrow->GetTransform().SetPosition(at);
    // A battle hides the arrow; the return to mining brings it back.
    SetArrowVisible(!InBattle());
}

void Tutorial::SetArrowVisible(bool visible) {
    if (arrow && arrow->ActiveSelf() != visible) arrow->SetActive(visible);
}

void Tutorial::SetFollowArrowVisible(bool visible) {
    if (followArrow && followArrow->ActiveSelf() != visible) followArrow->SetActive(visible);
}

bool Tutorial::WorldArrowVisible() const {
    return arrow && arrow->ActiveInHierarchy();
}

bool Tutorial::FollowArrowVisible() const {
    return followArrow && followArrow->ActiveInHierarchy();
}

// Some camera has the world arrow in its picture: in front of it and within its viewport.
bool Tutorial::ArrowSeen() const {
    if (!WorldArrowVisible()) return false;
    const MeshRenderer* renderer = arrowRenderer.Get();
    if (renderer && (!renderer->IsActiveAndEnabled() || !renderer->visible)) return false;
    const glm::vec3 at = renderer ? renderer->GetTransform().Position() : arrow->GetTransform().Position();
    for (const Camera* camera : Camera::Enabled()) {
        if (!camera->IsActiveAndEnabled()) continue;
        const glm::vec3 view = camera->WorldToViewportPoint(at);
        if (view.z > camera->nearClip && view.z < camera->farClip && view.x >= 0.f && view.x <= 1.f &&
            view.y >= 0.f && view.y <= 1.f)
            return true;
    }
    return false;
}

void Tutorial::UpdateFollowArrow() {
    Player* miner = Player::Instance();
    const bool shown = miner && WorldArrowVisible() && !ArrowSeen();
    SetFollowArrowVisible(shown);
    if (!shown) return;
    const glm::vec3 from = miner->GetTransform().Position();
    followArrow->GetTransform().SetPosition(from + glm::vec3(0.f, FollowArrowHeight, 0.f));
    const glm::vec3 to = PointedAt() - from;
    const float length = glm::length(to);
    // Level: the arrow turns about the vertical only, and keeps its heading when it has none.
    if (length > NoHeading) {
        const glm::vec3 heading(to.x / length, 0.f, to.z / length);
        if (glm::dot(heading, heading) > NoWhere) followArrow->GetTransform().SetForward(heading);
    }
}

// --- lifecycle -----------------------------------------------------------------------------------

void Tutorial::OnEnable() {
    SetInstance(this);
    Game::onGameStateChanged.Add(
        this, std::function<void(Game&, int, Game::GameState&)>(
                  [this](Game& game, int index, Game::GameState&) { OnGameStateChanged(game, index); }));
}

void Tutorial::OnDisable() {
    Game::onGameStateChanged.Remove(static_cast<const void*>(this));
    Release(this);
}

void Tutorial::OnGameStateChanged(Game&, int stateIndex) {
    SetArrowVisible(stateIndex != BattleState && showArrow);
    if (stateIndex == BattleState) SetFollowArrowVisible(false);
}

void Tutorial::OnStart() {
    SceneObject& origin = CreateObject("LootPosOrigin", &GetTransform());
    lootPosOrigin = &origin;
    // The step outlives the level: a level entered with the arrow on shows it where the step put
    // it; otherwise the arrows stay out of the picture until a step shows them.
    if (showArrow)
        PlaceArrow(arrowTarget);
    else
        HideArrow();
    ShowHint();
}

void Tutorial::OnUpdate() {
    if (tutorialStep < 0) return;
    if (const Step* step = CurrentStep();
        step && step->resourceCondition && CheckResourceCondition(step->checkInBag))
        NextStep();
    // Bought before the tutorial asked: the step is done (the shop cannot sell it a second time).
    if (CurrentStep() && Utils::SceneManagement::GetActiveSceneIndex() == TutorialLevel &&
        TutorialSteps::Met(tutorialStep))
        NextStep();
    if (const Step* step = CurrentStep(); step && step->targetLoot) {
        const glm::vec3 loot = GetLootPos();
        if (lootPosOrigin) lootPosOrigin->GetTransform().SetPosition(loot);
        if (glm::dot(loot, loot) < NoWhere) {
            SetArrowVisible(false);
        } else {
            // The arrow follows the loot; the follow arrow points where the world arrow is.
            arrowTarget = loot;
            PlaceArrow(loot);
        }
    }
    UpdateGuide();
    UpdateFollowArrow();
}

// --- scene data ----------------------------------------------------------------------------------

void from_json(const Json& j, Tutorial::Step& step) {
    Read(j, "target", step.target);
    Read(j, "targetLoot", step.targetLoot);
    Read(j, "cameraLook", step.cameraLook);
    Read(j, "timeMultiplier", step.timeMultiplier);
    Read(j, "autocomplete", step.autocomplete);
    Read(j, "showArrow", step.showArrow);
    Read(j, "sendAnalytics", step.sendAnalytics);
    Read(j, "resourceCondition", step.resourceCondition);
    Read(j, "checkInBag", step.checkInBag);
    Read(j, "resourceValue", step.resourceValue);
    Read(j, "action", step.action);
    Read(j, "text", step.text);
}

void from_json(const Json& j, Tutorial& tutorial) {
    Read(j, "arrow", tutorial.arrow);
    Read(j, "arrowRenderer", tutorial.arrowRenderer);
    Read(j, "followArrow", tutorial.followArrow);
    Read(j, "steps", tutorial.steps);
    Read(j, "hintPanel", tutorial.hintPanel);
    Read(j, "hintText", tutorial.hintText);
}

} // namespace Orvane
