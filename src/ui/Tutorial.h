#pragma once

#include "core/Currency.h"
#include "core/SceneSingleton.h"
#include "core/TutorialSteps.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneEvent.h"
#include "platform/time/Sequence.h"
#include "ui/LevelGoal.h"

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace Orvane {

namespace Platform {
class MeshRenderer;
class SceneObject;
class Text;
class Transform;
} // namespace Platform

class Game;

// Walks a new player through a level as a list of steps set up in the scene. A step may point
// at something with the world arrow (and, while that arrow is off screen, with a small arrow over
// the miner), fly the camera to it, wait until the miner holds some resources, complete itself,
// and run a scene action when it is left. The step number is class-wide: it outlives the level
// and goes into the save; restoring it replays the actions of the steps before it.
class Tutorial : public Platform::Component, public SceneSingleton<Tutorial> {
public:
    // One step, as the level sets it up.
    class Step {
    public:
        // What the step points at or looks at.
        Platform::Ref<Platform::SceneObject> target;
        // Point at the loot (GetLootPos) instead of `target`.
        bool targetLoot = false;
        bool cameraLook = false;
        float timeMultiplier = 1.f;
        // Completes at once, or when the camera look ends.
        bool autocomplete = false;
        bool showArrow = true;
        // Sends "TutEnd" when the camera look ends.
        bool sendAnalytics = false;
        // Completes when the miner holds every amount of `resourceValue`.
        bool resourceCondition = false;
        // While the step runs, the bag is counted instead of the inventory.
        bool checkInBag = false;
        std::vector<CurrencyValue> resourceValue;
        // Runs when the step is completed, and again when a restored game replays it.
        Platform::SceneEvent<> action;
        // The line shown to the player while the step runs; none when empty. "{progress}" in it
        // reads "held/needed" of the amounts the step waits for.
        std::string text;
    };

    // The first level: the steps other parts of the game complete are numbered for it.
    static constexpr int32_t TutorialLevel = TutorialSteps::TutorialLevel;
    // The steps of the first level completed elsewhere.
    static constexpr int32_t GunBoughtStep = TutorialSteps::GunBoughtStep;
    static constexpr int32_t GunUpgradedStep = TutorialSteps::GunUpgradedStep;
    static constexpr int32_t BattleWonStep = TutorialSteps::BattleWonStep;
    static constexpr int32_t PickaxeLevelStep = TutorialSteps::PickaxeLevelStep;
    // What the developer window's "Skip tutorial" sets: past the end of any step list.
    static constexpr int32_t SkippedStep = 100;
    // The resource dump of the tutorial level.
    static constexpr glm::vec3 DumpPosition{0.f, -1.f, 12.f};
    // The game state in which the world arrow stays hidden.
    static constexpr int BattleState = 1;

    // The world arrow, the renderer asked whether a camera sees it, and the arrow over the miner.
    Platform::Ref<Platform::SceneObject> arrow;
    Platform::Ref<Platform::MeshRenderer> arrowRenderer;
    Platform::Ref<Platform::SceneObject> followArrow;
    std::vector<Step> steps;
    // The panel and label of the current step's line; either may be absent.
    Platform::Ref<Platform::SceneObject> hintPanel;
    Platform::Ref<Platform::Text> hintText;
    // Made on the first frame: the camera looks at it when a step looks at the loot.
    Platform::Ref<Platform::SceneObject> lootPosOrigin;

    // -1 until a level sets it; at or past the number of steps the tutorial is over. Setting a
    // different value runs the step change on the level's tutorial; the same value does nothing.
    static int32_t TutorialStep() { return tutorialStep; }
    static void SetTutorialStep(int32_t step);
    // The world arrow is on, and where it was put.
    static bool ArrowShown() { return showArrow; }
    static const glm::vec3& ArrowTarget() { return arrowTarget; }

    // Nothing if the arrow is already on.
    static void ShowArrow(const glm::vec3& target);
    static void HideArrow();

    // Completes the current step: its action, then the next step.
    void NextStep();
    // NextStep only if `index` is the current step, for scene events that belong to one step.
    void NextStepCheck(int32_t index);
    // Runs the action of every step before the current one, in order.
    void ValidateActions();

    // A step of the first level that the player did elsewhere: NextStep when the tutorial stands
    // at `step` in that level (even with no tutorial object there); true when it did.
    static bool CompleteStep(int32_t step);

    // Where the loot is: the dump when the bag is full, else the middle of the pickups lying
    // around, else the dump when the bag holds anything; the zero vector when there is none.
    glm::vec3 GetLootPos() const;
    // The current step's amounts all held, in the bag or in the inventory; true with none listed.
    bool CheckResourceCondition(bool bag) const;
    void SendAnalytics();

    // The current step, or null when the tutorial is not running a step of this list.
    const Step* CurrentStep() const;
    // The current step's line as the player reads it, its progress filled in.
    std::string StepLine() const;
    // The line shown now: the step's, or the level's goal when the bag is full or no step runs.
    const std::string& Line() const { return line; }
    // Where the arrows point now: the level's goal while it overrides the step, else the step's.
    glm::vec3 PointedAt() const { return guiding ? guideTarget : arrowTarget; }
    // The world arrow is drawn now (on, and not hidden by a battle or an empty loot spot).
    bool WorldArrowVisible() const;
    bool FollowArrowVisible() const;

    // Back to a fresh start of the program (tests).
    static void ResetClassState();

    // Before the save manager's restore, which may already run a step.
    static constexpr int ExecutionOrder = -50;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void StepChanged();
    Platform::Sequence Look(Platform::Ref<Platform::SceneObject> target, int32_t index,
                            std::function<void()> onComplete, float timeMultiplier);
    void ShowHint();
    // The current step's amounts as its line counts them (never past the need).
    void StepProgress(std::vector<int32_t>& held) const;
    // The goal that overrides the step this frame (a full bag, or no step left), if any.
    bool Guide(LevelGoal::Goal& goal);
    void UpdateGuide();
    void OnGameStateChanged(Game& sender, int stateIndex);
    // Puts the world arrow at `at` and shows it, unless a battle runs.
    void PlaceArrow(const glm::vec3& at);
    void SetArrowVisible(bool visible);
    void SetFollowArrowVisible(bool visible);
    bool ArrowSeen() const;
    void UpdateFollowArrow();
    bool InBattle() const;

    LevelGoal levelGoal;
    std::string line;
    // What the shown line was composed from: composing costs allocations, so a frame composes the
    // line again only when one of these changed.
    struct HintSource {
        LevelGoal::Goal goal;
        int32_t step = -1;
        std::vector<int32_t> held;
        std::string language;
        bool operator==(const HintSource&) const = default;
    };
    HintSource hintShown, hintNow;
    // The level's goal points the arrows at `guideTarget` instead of the step's target.
    bool guiding = false;
    glm::vec3 guideTarget{0.f};

    static int32_t tutorialStep;
    static bool showArrow;
    static glm::vec3 arrowTarget;
};

void from_json(const Platform::Json& j, Tutorial::Step& step);
void from_json(const Platform::Json& j, Tutorial& tutorial);

} // namespace Orvane
