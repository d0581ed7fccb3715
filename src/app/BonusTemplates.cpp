#include "app/BonusTemplates.h"

#include "app/HudBuilder.h"

#include "bonuses/Bomb.h"
#include "bonuses/Bonus.h"
#include "bonuses/BonusConfig.h"
#include "bonuses/BonusFactory.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/render/Material.h"
#include "platform/render/MeshOutline.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/ComponentTypes.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Templates.h"
#include "ui/Arrow.h"
#include "ui/Shine.h"

#include <glm/gtc/quaternion.hpp>
#include <string>

namespace Orvane {

using namespace Platform;

namespace {

// How a bonus lying in the mine looks: a glowing token of its colour that turns and bobs.
struct BonusLook {
    BonusType type;
    const char* name;
    // What the label over it says.
    const char* nameKey;
    const char* mesh;
    Color color;
    glm::vec3 scale;
};

constexpr BonusLook Looks[] = {
    {BonusType::Bomb, "Bomb", "bonus.bomb", "Sphere", {0.16f, 0.16f, 0.18f, 1.f}, glm::vec3(0.6f)},
    {BonusType::Magnet, "Magnet", "bonus.magnet", "Capsule", {0.9f, 0.25f, 0.9f, 1.f}, {0.35f, 0.4f, 0.35f}},
    {BonusType::Strength,
     "Strength",
     "bonus.strength",
     "BevelledCube",
     {0.98f, 0.5f, 0.12f, 1.f},
     glm::vec3(0.45f)},
    {BonusType::Speed, "Speed", "bonus.speed", "Cylinder", {0.25f, 0.75f, 1.f, 1.f}, {0.55f, 0.12f, 0.55f}},
    {BonusType::Dexterity,
     "Dexterity",
     "bonus.dexterity",
     "BevelledCube",
     {0.35f, 0.9f, 0.4f, 1.f},
     glm::vec3(0.45f)},
    {BonusType::Shield, "Shield", "bonus.shield", "Sphere", {0.4f, 0.55f, 1.f, 1.f}, glm::vec3(0.5f)},
};

// A colour halfway to white: bright on the dark plate and round the token.
Color Lighter(const Color& c) {
    return {0.5f + 0.5f * c.r, 0.5f + 0.5f * c.g, 0.5f + 0.5f * c.b, 1.f};
}

void MakeBonus(SceneObject& root, const BonusLook& look) {
    // Found by blasts and by the cannon's shots; the miner walks into its trigger.
    root.SetLayer(Layers::Interaction);
    auto& bonus = root.AddComponent<Bonus>();
    bonus.bonusType = look.type;
    auto& trigger = root.AddComponent<SphereCollider>();
    trigger.SetTrigger(true);
    trigger.SetRadius(0.6f);
    trigger.SetCenter({0.f, 0.6f, 0.f});

    SceneObject& bob = CreateObject("Bob", &root.GetTransform());
    bob.GetTransform().SetLocalPosition({0.f, 0.55f, 0.f});
    auto& arrow = bob.AddComponent<Arrow>();
    arrow.offset = {0.f, 0.25f, 0.f};
    arrow.time = 0.6f;
    // Turned so that the shine's axis stands upright: the token spins about the vertical.
    SceneObject& spin = CreateObject("Spin", &bob.GetTransform());
    spin.GetTransform().SetLocalRotation(glm::quat(glm::radians(glm::vec3(-90.f, 0.f, 0.f))));
    spin.AddComponent<Shine>().rotSpeed = 120.f;
    SceneObject& visual = CreateObject("Visual", &spin.GetTransform());
    visual.GetTransform().SetLocalScale(look.scale);
    auto& renderer = visual.AddComponent<MeshRenderer>();
    renderer.mesh = look.mesh;
    renderer.material = std::string("Bonus.") + look.name;

    // Seen the moment its block breaks: a halo of its own colour round the token, sparks rising
    // from it, and its name over it on a plate leaning back towards the camera.
    visual.AddComponent<MeshOutline>().Apply({MeshOutline::Mode::OutlineAll, Lighter(look.color), 5.f});
    auto& sparks = root.AddComponent<ParticleSystem>();
    sparks.startColor = Lighter(look.color);
    sparks.startSize = 0.09f;
    sparks.startSpeed = 1.4f;
    sparks.startLifetime = 0.7f;
    sparks.gravityModifier = 0.f;
    sparks.shapeRadius = 0.35f;
    sparks.spread = 0.1f;
    sparks.emissionRate = 12.f;
    sparks.playOnEnable = true;
    Hud::Builder b{root.GetEngine()};
    SceneObject& plate = Hud::WorldPanel(root, b, {340.f, 64.f}, 1.8f, 0.011f);
    plate.GetTransform().SetLocalEulerAngles({55.f, 0.f, 0.f});
    Platform::Text& label = b.Caption(b.Fill("Name", plate.GetTransform().GetChild(0)), look.nameKey, 40.f);
    label.color = Lighter(look.color);
}

// The blast: the explosion's burst and boom where the bomb lay.
void MakeBlast(SceneObject& root) {
    root.AddComponent<Bomb>();
    // Without an explosion template the blast still has its Bomb component and merely lacks the
    // effect.
    if (!Templates::Has(BonusFactory::ExplosionTemplate)) return;
    SceneObject& effect = Instantiate(BonusFactory::ExplosionTemplate, glm::vec3(0.f),
                                      glm::quat(1.f, 0.f, 0.f, 0.f), &root.GetTransform());
    effect.GetTransform().SetLocalPosition(glm::vec3(0.f));
}

} // namespace

void RegisterBonusTemplates() {
    ComponentTypes::Register<Bonus>("Bonus");
    ComponentTypes::RegisterPlain<Bomb>("Bomb");
    for (const BonusLook& look : Looks) {
        auto material = Material::Create(std::string("Bonus.") + look.name, look.color);
        material->unlit = true;
        // Capturing by reference is sound because Looks has static storage and outlives the
        // builders.
        Templates::Register(std::string("Bonuses/") + look.name,
                            [&look](SceneObject& root) { MakeBonus(root, look); });
    }
    Templates::Register(std::string(BonusFactory::BombTemplate), MakeBlast);
}

} // namespace Orvane
