#include "app/PortalTemplates.h"

#include "persistence/SaveHooks.h"
#include "persistence/SaveLoad.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/ComponentTypes.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Templates.h"
#include "ui/Shine.h"
#include "world/EndTrigger.h"
#include "world/Grid.h"
#include "world/Portal.h"

#include <glm/gtc/quaternion.hpp>
#include <string>

namespace Orvane {

using namespace Platform;

namespace {

SceneObject& Part(SceneObject& parent, const char* name, const char* mesh, const char* material,
                  glm::vec3 position, glm::vec3 scale, glm::vec3 euler = glm::vec3(0.f)) {
    SceneObject& o = CreateObject(name, &parent.GetTransform());
    o.GetTransform().SetLocalPosition(position);
    o.GetTransform().SetLocalRotation(glm::quat(glm::radians(euler)));
    o.GetTransform().SetLocalScale(scale);
    auto& renderer = o.AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.material = material;
    return o;
}

// A stone arch one cell wide, facing south (−z), where the miner comes from. Closed, a dark
// seal fills it; open, a glowing whirl turns in front of the seal, and the level end lies on
// the cell before it.
void MakePortal(SceneObject& root) {
    constexpr float cell = Grid::CellSize;
    root.SetLayer(Layers::Interaction);
    auto& portal = root.AddComponent<Portal>();
    portal.priority = 1;
    portal.dealIcon = "Icons/Portal";
    portal.dealDescription = "deal.open";
    // What the miner acts on, and what keeps it from walking into the arch.
    auto& body = root.AddComponent<BoxCollider>();
    body.SetSize({cell, 2.8f, cell * 0.6f});
    body.SetCenter({0.f, 1.4f, 0.f});

    Part(root, "PillarWest", "BevelledCube", "Portal.Stone", {-0.56f, 1.3f, 0.f}, {0.3f, 2.6f, 0.5f});
    Part(root, "PillarEast", "BevelledCube", "Portal.Stone", {0.56f, 1.3f, 0.f}, {0.3f, 2.6f, 0.5f});
    Part(root, "Lintel", "BevelledCube", "Portal.Stone", {0.f, 2.7f, 0.f}, {1.5f, 0.35f, 0.55f});
    Part(root, "Seal", "Cylinder", "Portal.Seal", {0.f, 1.3f, 0.f}, {0.85f, 0.05f, 2.2f}, {90.f, 0.f, 0.f});

    SceneObject& open = CreateObject("ActivePortal", &root.GetTransform());
    portal.activePortal = &open;
    Part(open, "Glow", "Cylinder", "Portal.Glow", {0.f, 1.3f, -0.3f}, {0.85f, 0.04f, 2.2f}, {90.f, 0.f, 0.f});
    SceneObject& whirl = CreateObject("Whirl", &open.GetTransform());
    whirl.GetTransform().SetLocalPosition({0.f, 1.3f, -0.34f});
    whirl.AddComponent<Shine>().rotSpeed = 90.f;
    Part(whirl, "Swirl", "BevelledCube", "Portal.Swirl", glm::vec3(0.f), {0.5f, 0.5f, 0.02f},
         {0.f, 0.f, 45.f});
    auto& sparks = open.AddComponent<ParticleSystem>();
    sparks.startColor = {0.55f, 0.85f, 1.f, 1.f};
    sparks.startSize = 0.08f;
    sparks.startSpeed = 0.8f;
    sparks.startLifetime = 1.2f;
    sparks.gravityModifier = -0.2f;
    sparks.shapeRadius = 0.6f;
    sparks.emissionRate = 20.f;
    sparks.mesh = "Sphere";
    sparks.playOnEnable = true;

    SceneObject& end = CreateObject("LevelEnd", &open.GetTransform());
    end.GetTransform().SetLocalPosition({0.f, 0.f, -cell});
    auto& zone = end.AddComponent<BoxCollider>();
    zone.SetTrigger(true);
    zone.SetSize({cell * 1.5f, 2.f, cell});
    zone.SetCenter({0.f, 1.f, 0.f});
    end.AddComponent<EndTrigger>();
    // The scene's open form shows only once the portal is paid for.
    open.SetActive(false);
}

} // namespace

void RegisterPortalTemplates() {
    ComponentTypes::Register<Portal>("Portal");
    ComponentTypes::Register<EndTrigger>("EndTrigger");
    Material::Create("Portal.Stone", {0.36f, 0.34f, 0.4f, 1.f});
    Material::Create("Portal.Seal", {0.1f, 0.08f, 0.16f, 1.f});
    Material::Create("Portal.Glow", {0.3f, 0.7f, 1.f, 1.f})->unlit = true;
    Material::Create("Portal.Swirl", {0.85f, 0.95f, 1.f, 1.f})->unlit = true;

    // The save manager keeps whether the level's portal is open; a level without one keeps
    // what the record holds.
    SaveHooks::portalActive = [] {
        return Portal::Instance() ? Portal::Instance()->IsPortalActive()
                                  : SaveLoad::ProgressData()->IsPortalActive;
    };
    SaveHooks::setPortalActive = [](bool open) {
        if (Portal::Instance()) Portal::Instance()->SetIsPortalActive(open);
    };

    Templates::Register("Portal", MakePortal);
}

} // namespace Orvane
