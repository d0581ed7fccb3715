/*
 * Builds the miner, the currency pickup and the resource dump as templates, and connects them to
 * animation events, block drops and saving. RegisterMiningTemplates only stores the builder
 * functions; the objects are assembled when a template is instantiated. MakeMiner creates the
 * body, skins, pickaxes and blow effect first, then gives the anchor and the player pointers to
 * them, and DressMiner finishes the result. Pickups come from the object pool under kind 0, which
 * the template's id and the save hook must share.
 */
#include "app/MiningTemplates.h"

#include "app/CharacterModels.h"
#include "app/MinerLook.h"

#include "core/PoolObject.h"
#include "economy/BagEntity.h"
#include "economy/CurrencyFactory.h"
#include "economy/CurrencyPickup.h"
#include "economy/CurrencyPickupMover.h"
#include "economy/ICurrencySpawner.h"
#include "economy/ShopManager.h"
#include "persistence/SaveHooks.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshOutline.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentTypes.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Templates.h"
#include "player/AnimFX.h"
#include "player/AnimatorAnchor.h"
#include "player/CharacterSkinSystem.h"
#include "player/Player.h"
#include "player/PlayerAnimatorAnchor.h"
#include "player/SkinEntity.h"
#include "world/Effect.h"

#include <algorithm>
#include <fmt/format.h>
#include <string>

namespace Orvane {

using namespace Platform;

namespace {

// One pickaxe for every level the catalogue sells.
int PickaxeLevels() {
    // Asked each time a miner is built, so the shop's count applies only if the shop exists by
    // then. Otherwise there is one pickaxe for each model.
    auto shop = ShopManager::Instance();
    return shop ? shop->MaxPickaxeLevel() : PickaxeModelLevels;
}

// The position is local to the parent, unlike the pose given to Instantiate, which is in world
// space.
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
    // The keys fit the parabola 4t(1 - t): 0 at both ends, 1 halfway, with slopes of 4, 0 and -4.
    // Moving the peak means changing the end slopes with it, or the arc loses its even shape.
    return AnimationCurve({{0.f, 0.f, 0.f, 4.f}, {0.5f, 1.f, 0.f, 0.f}, {1.f, 0.f, -4.f, 0.f}});
}

// One wearable model with the rig and the controller of the character models; its mining clip's
// events reach the skin entity beside the animator.
SkinEntity& MakeSkin(SceneObject& root, const std::string& name) {
    // Passing the parent's own world pose puts the skin exactly on the miner, with no local
    // offset.
    SceneObject& skin = Instantiate("Skins/" + name, root.GetTransform().Position(),
                                    root.GetTransform().Rotation(), &root.GetTransform());
    auto& entity = skin.AddComponent<SkinEntity>();
    // Set before the foot lookup below, which asks the entity for its animator.
    entity._animator = skin.GetComponent<Animator>();
    entity._skinObject = &skin;
    // Dust where each foot lands.
    auto& fx = skin.AddComponent<AnimFX>();
    // Only created here; DressMiner gives it its look once all the skins exist.
    fx.StepParticle = &Child(skin, "StepDust").AddComponent<ParticleSystem>();
    if (Animator* animator = entity.GetAnimator()) {
        Transform* right = animator->GetBoneTransform(HumanBodyBones::RightFoot);
        Transform* left = animator->GetBoneTransform(HumanBodyBones::LeftFoot);
        // Right foot first, then left. A rig without one of the bones leaves a null in that place,
        // so the order still holds; a skin without an animator leaves the list unset.
        fx.FXpos = {right ? &right->Owner() : nullptr, left ? &left->Owner() : nullptr};
    }
    return entity;
}

void MakeMiner(SceneObject& root) {
    root.SetTag("Player");
    root.SetLayer(Layers::Entity);
    // The body first: the actor takes the first collider as the one it moves.
    auto& capsule = root.AddComponent<CapsuleCollider>();
    // Height 2 centred at 1 spans 0 to 2, which puts the root's origin at the miner's feet. A
    // change of height needs the centre moved to half of it.
    capsule.SetRadius(0.4f);
    capsule.SetHeight(2.f);
    capsule.SetCenter({0.f, 1.f, 0.f});
    // Physics may push the miner only across the floor: it cannot tip over, turn, fall or climb.
    root.AddComponent<Rigidbody>().constraints = Rigidbody::FreezeRotation | Rigidbody::FreezePositionY;
    auto& pickup = root.AddComponent<SphereCollider>();
    pickup.SetTrigger(true);
    // The centre is 0.5 above the feet, so at floor level the reach is the square root of 1.44 -
    // 0.25, about 1.09 units rather than the full 1.2.
    pickup.SetRadius(1.2f);
    pickup.SetCenter({0.f, 0.5f, 0.f});

    auto& skins = root.AddComponent<CharacterSkinSystem>();
    for (const std::string& name : SkinNames)
        skins._skins.emplace_back(MakeSkin(root, name));

    SceneObject& pivot = Child(root, "PickaxePivot", {0.35f, 1.1f, 0.25f});
    auto& miner = root.AddComponent<Player>();
    // A bigger pickaxe of a finer metal for every level.
    for (int level = 1, levels = PickaxeLevels(); level <= levels; ++level) {
        SceneObject& model =
            Instantiate(PickaxeTemplate(std::min(level, PickaxeModelLevels)), pivot.GetTransform().Position(),
                        pivot.GetTransform().Rotation(), &pivot.GetTransform());
        model.SetName(fmt::format("Pickaxe{}", level));
        // Level 1 lands at index 0, so a level's model is found at level - 1.
        miner.pickaxeModels.emplace_back(model);
    }
    SceneObject& blow = Child(root, "PickaxeEffect", {0.f, 1.f, 0.8f});
    auto& effect = blow.AddComponent<Effect>();
    // Zero keeps the effect alive after it plays, since the same object serves every blow; with
    // onStart off it stays quiet when the miner appears.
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
    miner.outline = &root.AddComponent<MeshOutline>();
    miner.pickaxeOutline = &pivot.AddComponent<MeshOutline>();
    miner.pickupColl = &pickup;
    miner.pickaxePivot = &pivot;
    miner.animatorAnchor = &anchor;
    // Comes last because it reads the skin system from the anchor and adds to the blow effect,
    // both of which must be in place.
    DressMiner(root, anchor, effect);
}

void MakePickup(SceneObject& root) {
    auto& pickup = root.AddComponent<CurrencyPickup>();
    // The pool kind, matching the 0 the save hook asks the pool for.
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
    // Centred at height 1, the zone reaches from the floor to 2 units up. Its 2.64 sides must stay
    // in step with the mark's scale below, as 0.264 of a 10-unit plane is 2.64.
    zone.SetSize({2.64f, 2.f, 2.64f});
    zone.SetCenter({0.f, 1.f, 0.f});
    // Lifted slightly so that the mark does not lie in the same plane as a floor at height 0 and
    // flicker against it.
    SceneObject& mark = Child(root, "Mark", {0.f, 0.01f, 0.f});
    // The built-in plane is 10 units a side.
    mark.GetTransform().SetLocalScale({0.264f, 1.f, 0.264f});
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
    ComponentTypes::Register<AnimFX>("AnimFX");
    // The strings are the event names the animation clips carry, so renaming one here cuts off the
    // clips that use it.
    AnimationEvents::Register<SkinEntity>("Hit", &SkinEntity::Hit);
    AnimationEvents::Register<SkinEntity>(
        "Footstep", std::function<void(SkinEntity&, const AnimationEvent&)>(
                        [](SkinEntity& s, const AnimationEvent& e) { s.Footstep(e.intParameter); }));
    AnimationEvents::Register<AnimFX>("StepRFX", &AnimFX::StepRFX);
    AnimationEvents::Register<AnimFX>("StepLFX", &AnimFX::StepLFX);

    // Blocks drop their resources through the factory, which makes itself when first asked.
    ICurrencySpawner::SetProvider([]() -> ICurrencySpawner* { return CurrencyFactory::Instance(); });

    // The save manager keeps the pickups lying in the level; restored ones lie where they were.
    SaveHooks::currencyData = [] {
        // Each call wraps the current pickup data in a new shared object, so a save does not reuse
        // the one handed out before.
        return std::make_shared<CurrencyData>(CurrencyPickup::GetCurrencyData());
    };
    SaveHooks::spawnPickup = [](Currency currency, const glm::vec3& position) {
        // The pool deals in general pool objects, so the cast checks that kind 0 really gave a
        // currency pickup. On null or another type that pickup is skipped and the rest can still
        // be restored.
        if (auto* pickup = dynamic_cast<CurrencyPickup*>(PoolObject::GetPoolObject(0, position)))
            pickup->Set(currency, position, nullptr, nullptr);
    };

    Templates::Register("Player", MakeMiner);
    Templates::Register("ResourceDump", MakeResourceDump);
    // The folder prefix comes from the pool's own constant, so the template's path follows if that
    // folder is renamed.
    Templates::Register(std::string(PoolObject::TemplateFolder) + "/CurrencyPickup", MakePickup);
}

} // namespace Orvane
