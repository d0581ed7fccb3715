#include "app/TutorialTemplates.h"
#include "app/WorldMarks.h"
#include "battle/Gun.h"

#include "persistence/SaveHooks.h"
#include "platform/engine/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/MeshOutline.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/ComponentTypes.h"
#include "platform/scene/SceneEvent.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "shop/ShopWindow.h"
#include "ui/Arrow.h"
#include "ui/Tutorial.h"

#include <algorithm>

namespace Orvane {

using namespace Platform;

namespace {

constexpr const char* ArrowMaterial = "Tutorial.Arrow";
// The world arrow floats this high over what it points at (the dump's spot lies below the floor).
constexpr float ArrowHeight = 1.75f;
// The follow arrow's tip: over the miner's head, a little towards where it points.
constexpr glm::vec3 FollowTip{0.f, 1.9f, 0.7f};

MeshRenderer& Bar(SceneObject& parent, const std::string& name, const glm::vec3& at, const glm::vec3& size,
                  const glm::vec3& euler) {
    SceneObject& o = CreateObject(name, &parent.GetTransform());
    o.GetTransform().SetLocalPosition(at);
    o.GetTransform().SetLocalEulerAngles(euler);
    o.GetTransform().SetLocalScale(size);
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = "Cube";
    r.material = ArrowMaterial;
    r.castShadows = false;
    o.AddComponent<MeshOutline>().Apply(WorldMarks::Outline);
    return r;
}

// The world arrow: a shaft and a downward head that bob over the spot. Its object is moved by the
// tutorial; the bobbing runs one level down, so the two never fight over the position.
MeshRenderer& MakeWorldArrow(SceneObject& holder) {
    SceneObject& bob = CreateObject("Bob", &holder.GetTransform());
    bob.GetTransform().SetLocalPosition({0.f, ArrowHeight, 0.f});
    auto& motion = bob.AddComponent<Arrow>();
    motion.offset = {0.f, 0.45f, 0.f};
    motion.time = 0.5f;
    MeshRenderer& shaft = Bar(bob, "Shaft", {0.f, 0.6f, 0.f}, {0.2f, 0.9f, 0.2f}, glm::vec3(0.f));
    // Two bars leaning out at the top: a head pointing down, its tip at the bob's origin.
    for (float side : {-1.f, 1.f})
        Bar(bob, "Head", {side * 0.19f, 0.2f, 0.f}, {0.16f, 0.6f, 0.2f}, {0.f, 0.f, -side * 45.f});
    return shaft;
}

// The follow arrow: a flat chevron over the miner's head pointing along the holder's forward.
void MakeFollowArrow(SceneObject& holder) {
    SceneObject& tip = CreateObject("Tip", &holder.GetTransform());
    tip.GetTransform().SetLocalPosition(FollowTip);
    // Two wings meeting at the front: a chevron, as the speed tracks draw theirs.
    for (float side : {-1.f, 1.f})
        Bar(tip, "Wing", {side * 0.17f, 0.f, -0.17f}, {0.12f, 0.06f, 0.55f}, {0.f, -side * 45.f, 0.f});
}

// The current step's line: a dark strip along the bottom of the safe area, under the stick's ring.
// The camera looks ahead of the miner, so what the arrows point at shows in the upper part of the
// picture, and a line there would cover it. An upright phone wraps a long goal.
void MakeHint(SceneObject& root, Tutorial& tutorial) {
    // A canvas of its own, below the tutorial: the loot marker under the tutorial stays in the world.
    SceneObject& screen = CreateObject("HintCanvas", &root.GetTransform());
    auto& canvas = screen.AddComponent<Canvas>();
    canvas.sortingOrder = 9;
    screen.AddComponent<RectTransform>();
    // Clear of a notch, rounded corners and a home bar.
    SceneObject& safe = CreateObject("SafeArea", &screen.GetTransform());
    auto& safeRect = safe.AddComponent<RectTransform>();
    safeRect.anchorMin = {0.f, 0.f};
    safeRect.anchorMax = {1.f, 1.f};
    safeRect.sizeDelta = {0.f, 0.f};
    // The strip and its words grow with the text size.
    safe.AddComponent<SafeArea>().growWithText = true;
    SceneObject& panel = CreateObject("Hint", &safe.GetTransform());
    auto& rect = panel.AddComponent<RectTransform>();
    // Across the safe area, whatever room the text size leaves; three lines' room, which the
    // longest goal needs upright at the largest text size.
    rect.anchorMin = {0.f, 0.f};
    rect.anchorMax = {1.f, 0.f};
    rect.pivot = {0.5f, 0.f};
    rect.sizeDelta = {-48.f, 124.f};
    rect.SetAnchoredPosition({0.f, 12.f});
    auto& back = panel.AddComponent<Image>();
    back.color = {0.08f, 0.07f, 0.1f, 0.78f};
    back.cornerRadius = 22.f;
    back.raycastTarget = false;
    SceneObject& line = CreateObject("Text", &panel.GetTransform());
    auto& lineRect = line.AddComponent<RectTransform>();
    lineRect.anchorMin = {0.f, 0.f};
    lineRect.anchorMax = {1.f, 1.f};
    lineRect.sizeDelta = {-40.f, -12.f};
    auto& text = line.AddComponent<Text>();
    text.fontSize = 36.f;
    text.raycastTarget = false;
    panel.SetActive(false);
    tutorial.hintPanel = &panel;
    tutorial.hintText = &text;
}

void BuildTutorial(SceneObject& root) {
    auto& tutorial = root.AddComponent<Tutorial>();
    // The arrows move in the world on their own, apart from the tutorial's object.
    SceneObject& arrow = CreateObject("TutorialArrow");
    tutorial.arrowRenderer = &MakeWorldArrow(arrow);
    arrow.SetActive(false);
    tutorial.arrow = &arrow;
    SceneObject& follow = CreateObject("TutorialFollowArrow");
    MakeFollowArrow(follow);
    follow.SetActive(false);
    tutorial.followArrow = &follow;
    MakeHint(root, tutorial);
}

} // namespace

void RegisterTutorialTemplates() {
    Material::Create(ArrowMaterial, {1.f, 0.78f, 0.1f, 1.f})->unlit = true;
    ComponentTypes::Register<Tutorial>("Tutorial");
    // For scene events: the step a control or a trigger belongs to completes, and the developer's skip.
    SceneCalls::Register<Tutorial>(
        "NextStepCheck", [](Tutorial& t, const Json& step) { t.NextStepCheck(step.get<int32_t>()); });
    SceneCalls::Register<Tutorial>("NextStep", [](Tutorial& t, const Json&) { t.NextStep(); });
    SceneCalls::Register<Tutorial>(
        "SkipTutorial", [](Tutorial&, const Json&) { Tutorial::SetTutorialStep(Tutorial::SkippedStep); });

    // The step is class-wide, so it is the save's to read and set in every level, with or without
    // a tutorial object there; the replay needs the level's own step list.
    SaveHooks::tutorialStep = [] { return Tutorial::TutorialStep(); };
    SaveHooks::setTutorialStep = [](int32_t step) { Tutorial::SetTutorialStep(step); };
    SaveHooks::validateTutorialActions = [] {
        if (Tutorial* tutorial = Tutorial::Instance()) tutorial->ValidateActions();
    };
    // The shop's and the battle's steps; the shop windows' purchases (the first cannon, the stone
    // pickaxe) complete the step they stand at.
    TutorialSteps::complete = [](int32_t step) { return Tutorial::CompleteStep(step); };
    // A purchase made ahead of its step: the step finds it done. The battle step is met once the
    // upgrade's battle is won (an upgrade with no battle pending).
    TutorialSteps::met = [](int32_t step) {
        const Cannon::Gun* gun = Cannon::Gun::Instance();
        const Player* miner = Player::Instance();
        switch (step) {
        case TutorialSteps::GunBoughtStep:
            return gun &&
                   std::find(gun->BoughtGuns.begin(), gun->BoughtGuns.end(), true) != gun->BoughtGuns.end();
        case TutorialSteps::GunUpgradedStep:
            return gun && gun->UpgradeLevel > 0;
        case TutorialSteps::BattleWonStep:
            return gun && gun->UpgradeLevel > 0 && !gun->EnhancementBought;
        case TutorialSteps::PickaxeLevelStep:
            return miner && miner->PickaxeLevel() > 1;
        default:
            return false;
        }
    };

    Templates::Register("Tutorial", BuildTutorial);
}

} // namespace Orvane
