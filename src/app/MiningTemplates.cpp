#include "app/MiningTemplates.h"

#include "core/PoolObject.h"
#include "economy/BagEntity.h"
#include "economy/CurrencyFactory.h"
#include "economy/CurrencyPickup.h"
#include "economy/CurrencyPickupMover.h"
#include "economy/ICurrencySpawner.h"
#include "platform/AnimationEvents.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/Collider.h"
#include "platform/ComponentTypes.h"
#include "platform/Engine.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/Resources.h"
#include "platform/Rigidbody.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "player/AnimatorAnchor.h"
#include "player/CharacterSkinSystem.h"
#include "player/Effect.h"
#include "player/Player.h"
#include "player/PlayerAnimatorAnchor.h"
#include "player/SkinEntity.h"

#include <fmt/format.h>
#include <string>

namespace Orvane {

using namespace Platform;

namespace {

// Resource name of the miner's animation controller.
constexpr const char* MinerController = "Animators/Miner";
constexpr int MinerSkins = 4;
constexpr int PickaxeLevels = 5;

SceneObject& Child(SceneObject& parent, const char* name, glm::vec3 position = glm::vec3(0.f)) {
    SceneObject& o = CreateObject(name, &parent.GetTransform());
    o.GetTransform().SetLocalPosition(position);
    return o;
}

MeshRenderer& Model(SceneObject& o, const char* mesh, std::string material) {
    auto& renderer = o.AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.material = std::move(material);
    return renderer;
}

// The pickup rises a little above the straight line and comes down into its destination.
AnimationCurve PickupArc() {
    return AnimationCurve({{0.f, 0.f, 0.f, 4.f}, {0.5f, 1.f, 0.f, 0.f}, {1.f, 0.f, -4.f, 0.f}});
}

// One wearable model: its controller, the bones code asks for, a body to see.
SkinEntity& MakeSkin(SceneObject& root, int index, std::shared_ptr<const AnimatorController> controller) {
    SceneObject& skin = Child(root, fmt::format("Skin{}", index).c_str());
    SceneObject& body = Child(skin, "Body", {0.f, 1.f, 0.f});
    body.GetTransform().SetLocalScale({0.8f, 1.f, 0.8f});
    Model(body, "Capsule", fmt::format("MinerSkin{}", index));
    Child(skin, "RightHand", {0.35f, 1.1f, 0.25f});
    auto& animator = skin.AddComponent<Animator>();
    if (controller) animator.SetController(std::move(controller));
    auto& entity = skin.AddComponent<SkinEntity>();
    entity._animator = &animator;
    entity._skinObject = &skin;
    return entity;
}

void MakeMiner(SceneObject& root) {
    root.SetTag("Player");
    root.SetLayer(Layers::Entity);
    // The body first: the actor takes the first collider as the one it moves.
    auto& capsule = root.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.4f);
    capsule.SetHeight(2.f);
    capsule.SetCenter({0.f, 1.f, 0.f});
    root.AddComponent<Rigidbody>().constraints = Rigidbody::FreezeRotation | Rigidbody::FreezePositionY;
    auto& pickup = root.AddComponent<SphereCollider>();
    pickup.SetTrigger(true);
    pickup.SetRadius(1.2f);
    pickup.SetCenter({0.f, 0.5f, 0.f});

    auto controller = Resources::Load<AnimatorController>(MinerController);
    if (!controller) Log::Error("The miner has no animation controller \"{}\"", MinerController);
    auto& skins = root.AddComponent<CharacterSkinSystem>();
    for (int i = 0; i < MinerSkins; ++i)
        skins._skins.emplace_back(MakeSkin(root, i, controller));

    SceneObject& pivot = Child(root, "PickaxePivot", {0.35f, 1.1f, 0.25f});
    auto& miner = root.AddComponent<Player>();
    for (int level = 1; level <= PickaxeLevels; ++level) {
        SceneObject& model = Child(pivot, fmt::format("Pickaxe{}", level).c_str(), {0.f, 0.2f, 0.f});
        model.GetTransform().SetLocalScale({0.12f, 0.6f, 0.12f});
        Model(model, "Cube", fmt::format("Pickaxe{}", level));
        miner.pickaxeModels.emplace_back(model);
    }
    SceneObject& blow = Child(root, "PickaxeEffect", {0.f, 1.f, 0.8f});
    auto& effect = blow.AddComponent<Effect>();
    effect.destroyTime = 0.f;
    effect.onStart = false;
    // Each blow is heard: the pick striking rock, from where it strikes.
    SceneObject& hit =
        Instantiate("PickaxeHitSound", glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f), &blow.GetTransform());
    hit.GetTransform().SetLocalPosition(glm::vec3(0.f));
    effect.onEffect.AddBinding(hit, "SoundEmitter", "Play");

    auto& anchor = root.AddComponent<PlayerAnimatorAnchor>();
    anchor.skinSystem = &skins;
    anchor.pickaxeEffect = &effect;
    anchor.pickaxePivot = &pivot;
    miner.pickupColl = &pickup;
    miner.pickaxePivot = &pivot;
    miner.animatorAnchor = &anchor;
}

void MakePickup(SceneObject& root) {
    auto& pickup = root.AddComponent<CurrencyPickup>();
    pickup.id = 0;
    pickup.curve = PickupArc();
    SceneObject& visual = Child(root, "Visual", {0.f, 0.15f, 0.f});
    visual.GetTransform().SetLocalScale(glm::vec3(0.3f));
    pickup.meshRenderer = &Model(visual, "Cube", "Coins");
    // Switched on only while the pickup lies on the ground.
    auto& trigger = root.AddComponent<SphereCollider>();
    trigger.SetTrigger(true);
    trigger.SetRadius(0.4f);
    trigger.SetEnabled(false);
    pickup.coll = &trigger;
}

void MakeResourceDump(SceneObject& root) {
    root.SetTag("ResourceDump");
    auto& zone = root.AddComponent<BoxCollider>();
    zone.SetTrigger(true);
    zone.SetSize({2.64f, 2.f, 2.64f});
    zone.SetCenter({0.f, 1.f, 0.f});
    SceneObject& mark = Child(root, "Mark", {0.f, 0.01f, 0.f});
    mark.GetTransform().SetLocalScale({2.64f, 1.f, 2.64f});
    Model(mark, "Plane", "ResourceDump").castShadows = false;
}

} // namespace

void RegisterMiningTemplates() {
    ComponentTypes::Register<Player>("Player");
    ComponentTypes::Register<CurrencyPickup>("CurrencyPickup");
    ComponentTypes::RegisterPlain<CurrencyFactory>("CurrencyFactory");
    ComponentTypes::RegisterPlain<CurrencyPickupMover>("CurrencyPickupMover");
    ComponentTypes::Register<AnimatorAnchor>("AnimatorAnchor");
    ComponentTypes::Register<PlayerAnimatorAnchor>("PlayerAnimatorAnchor");
    ComponentTypes::Register<SkinEntity>("SkinEntity");
    ComponentTypes::Register<CharacterSkinSystem>("CharacterSkinSystem");
    ComponentTypes::Register<Effect>("Effect");
    ComponentTypes::Register<BagEntity>("BagEntity");
    AnimationEvents::Register<SkinEntity>("Hit", &SkinEntity::Hit);

    // Blocks drop their resources through the factory, which makes itself when first asked.
    ICurrencySpawner::SetProvider([]() -> ICurrencySpawner* { return CurrencyFactory::Instance(); });

    Templates::Register("Player", MakeMiner);
    Templates::Register("ResourceDump", MakeResourceDump);
    Templates::Register(std::string(PoolObject::TemplateFolder) + "/CurrencyPickup", MakePickup);
}

} // namespace Orvane
