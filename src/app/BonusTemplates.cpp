/*
 * Turns a table of looks into one scene template per bonus, and adds the template for the bomb's
 * blast. RegisterBonusTemplates creates each material and hands over a builder, and the builder
 * fills in the root object it is given. Material and template names are both formed from the
 * look's name, which is what ties the two together.
 */
#include "app/BonusTemplates.h"

#include "bonuses/Bomb.h"
#include "bonuses/Bonus.h"
#include "bonuses/BonusConfig.h"
#include "bonuses/BonusFactory.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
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
    // Gives both the template and the material their names, so it must be unique: "Bomb" leads to
    // "Bonuses/Bomb" and "Bonus.Bomb".
    const char* name;
    const char* mesh;
    Color color;
    glm::vec3 scale;
};

constexpr BonusLook Looks[] = {
    {BonusType::Bomb, "Bomb", "Sphere", {0.16f, 0.16f, 0.18f, 1.f}, glm::vec3(0.6f)},
    {BonusType::Magnet, "Magnet", "Capsule", {0.9f, 0.25f, 0.9f, 1.f}, {0.35f, 0.4f, 0.35f}},
    {BonusType::Strength, "Strength", "BevelledCube", {0.98f, 0.5f, 0.12f, 1.f}, glm::vec3(0.45f)},
    {BonusType::Speed, "Speed", "Cylinder", {0.25f, 0.75f, 1.f, 1.f}, {0.55f, 0.12f, 0.55f}},
    {BonusType::Dexterity, "Dexterity", "BevelledCube", {0.35f, 0.9f, 0.4f, 1.f}, glm::vec3(0.45f)},
    {BonusType::Shield, "Shield", "Sphere", {0.4f, 0.55f, 1.f, 1.f}, glm::vec3(0.5f)},
};

// Builds the chain root, Bob, Spin, Visual. Each movement has an object of its own, and the
// trigger stays on the root, so neither bobbing nor spinning moves the area that can be touched.
void MakeBonus(SceneObject& root, const BonusLook& look) {
    // Found by blasts and by the cannon's shots; the miner walks into its trigger.
    root.SetLayer(Layers::Interaction);
    auto& bonus = root.AddComponent<Bonus>();
    bonus.bonusType = look.type;
    auto& trigger = root.AddComponent<SphereCollider>();
    trigger.SetTrigger(true);
    trigger.SetRadius(0.6f);
    // With a radius of 0.6 the sphere spans heights 0 to 1.2 and rests on the root's origin.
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
    // Only the leaf is scaled. Under Spin's quarter turn the mesh's y axis lies level, so the
    // Speed token, 0.12 thin along y, stands on its edge like a coin.
    visual.GetTransform().SetLocalScale(look.scale);
    auto& renderer = visual.AddComponent<MeshRenderer>();
    renderer.mesh = look.mesh;
    renderer.material = std::string("Bonus.") + look.name;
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
