#include "app/WorkshopTemplates.h"

#include "app/MineTemplates.h"
#include "audio/SoundEmitter.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClips.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Sprites.h"
#include "world/Block.h"
#include "world/Effect.h"
#include "world/Grid.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Orvane {

using namespace Platform;

namespace {

// The models face -z, towards the camera, when placed unturned.
MeshRenderer& Part(Transform& parent, const char* name, const char* mesh, const std::string& material,
                   glm::vec3 scale, glm::vec3 offset, glm::vec3 euler = glm::vec3(0.f)) {
    SceneObject& o = CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition(offset);
    o.GetTransform().SetLocalScale(scale);
    if (euler != glm::vec3(0.f)) o.GetTransform().SetLocalEulerAngles(euler);
    auto& renderer = o.AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.material = material;
    return renderer;
}

// A block the pickaxe never mines and nothing breaks but a scene event; it fills its cell, so
// the miner stops at it and finds it in front of him. `visual` holds the model that shakes.
Block& MachineBlock(SceneObject& root, SceneObject*& visual, float height = 1.32f) {
    root.SetLayer(Layers::Interaction);
    auto& block = root.AddComponent<Block>();
    block.requiredPickaxe = 0;
    block.invincible = true;
    // Chosen over the rock beside it when the miner faces between the two.
    block.priority = 1;
    visual = &CreateObject("Visual", &root.GetTransform());
    block.visualHolder = visual;
    auto& box = root.AddComponent<BoxCollider>();
    box.SetCenter({0.f, height / 2.f, 0.f});
    box.SetSize({Grid::CellSize, height, Grid::CellSize});
    return block;
}

void BuildWorkshop(SceneObject& root) {
    SceneObject* visual = nullptr;
    Block& block = MachineBlock(root, visual);
    Transform& v = visual->GetTransform();
    Part(v, "Body", "BevelledCube", "Workshop.Body", {1.24f, 1.f, 1.1f}, {0.f, 0.5f, 0.f});
    Part(v, "Mouth", "Cube", "Workshop.Fire", {0.62f, 0.36f, 0.06f}, {0.f, 0.42f, -0.56f});
    Part(v, "Hood", "BevelledCube", "Workshop.Trim", {1.32f, 0.16f, 1.18f}, {0.f, 1.06f, 0.f});
    Part(v, "Chimney", "Cylinder", "Workshop.Trim", {0.3f, 0.5f, 0.3f}, {0.34f, 1.36f, 0.2f});
    Part(v, "Gear", "Cylinder", "Workshop.Brass", {0.44f, 0.06f, 0.44f}, {-0.36f, 0.78f, -0.56f},
         {90.f, 0.f, 0.f});
    block.convertionDisplayTemplate = "ConvertionDisplay";
}

void BuildStoreBlock(SceneObject& root) {
    SceneObject* visual = nullptr;
    Block& block = MachineBlock(root, visual, 1.f);
    Transform& v = visual->GetTransform();
    Part(v, "Chest", "BevelledCube", "Store.Wood", {1.16f, 0.62f, 0.86f}, {0.f, 0.31f, 0.f});
    Part(v, "Lid", "BevelledCube", "Store.WoodDark", {1.2f, 0.22f, 0.9f}, {0.f, 0.72f, 0.f});
    Part(v, "Band", "Cube", "Workshop.Brass", {1.22f, 0.08f, 0.92f}, {0.f, 0.6f, 0.f});
    Part(v, "Lock", "Cube", "Workshop.Brass", {0.16f, 0.2f, 0.06f}, {0.f, 0.56f, -0.46f});
    block.storeDisplayTemplate = "StoreDisplay";
}

void BuildTradingPost(SceneObject& root) {
    SceneObject* visual = nullptr;
    MachineBlock(root, visual);
    // The rumble of a deal struck; the post's deals play it through their event.
    auto& source = root.AddComponent<AudioSource>();
    source.volume = 0.9f;
    source.outputGroup = "Effects";
    source.spatialBlend = 1.f;
    auto& sound = root.AddComponent<SoundEmitter>();
    sound.clips = {AudioClips::Find("Sounds/BlockBreak")};
    sound.pitchRange = {0.7f, 0.8f};
    Transform& v = visual->GetTransform();
    Part(v, "Pedestal", "BevelledCube", "TradingPost.Stone", {0.9f, 0.9f, 0.9f}, {0.f, 0.45f, 0.f});
    Part(v, "Top", "BevelledCube", "Workshop.Trim", {1.1f, 0.14f, 1.1f}, {0.f, 0.96f, 0.f});
    Part(v, "Coin", "Cylinder", "Coins", {0.6f, 0.08f, 0.6f}, {0.f, 1.38f, 0.f}, {80.f, 0.f, 0.f});
}

// A heavy door filling its cell; a deal opens it by breaking it for good.
void BuildDoor(SceneObject& root) {
    SceneObject* visual = nullptr;
    Block& block = MachineBlock(root, visual, 1.8f);
    block.priority = 0;
    Transform& v = visual->GetTransform();
    Part(v, "Frame", "BevelledCube", "Workshop.Trim", {1.32f, 1.9f, 1.2f}, {0.f, 0.95f, 0.f});
    Part(v, "Planks", "BevelledCube", "Door.Wood", {1.f, 1.66f, 1.26f}, {0.f, 0.83f, 0.f});
    for (int i = 0; i < 2; ++i)
        Part(v, "Band", "Cube", "Workshop.Trim", {1.04f, 0.1f, 1.3f},
             {0.f, 0.45f + 0.8f * static_cast<float>(i), 0.f});
    // When it goes, splinters fly the way chips do from rock.
    block.miningEffect = &AddMiningEffect(root, {0.5f, 0.33f, 0.18f, 1.f}, {0.f, 1.f, 0.f}).Owner();
}

// A post with a glowing head: shown by deals to light what they opened.
void BuildLamp(SceneObject& root) {
    Transform& t = root.GetTransform();
    Part(t, "Post", "Cylinder", "Workshop.Trim", {0.1f, 0.8f, 0.1f}, {0.f, 0.8f, 0.f}).castShadows = false;
    Part(t, "Light", "Sphere", "Lamp.Glow", {0.32f, 0.32f, 0.32f}, {0.f, 1.7f, 0.f}).castShadows = false;
}

// The picture of a deal that opens a way: an arched plank door with iron bands and a ring.
void DoorIcon(Texture2D& t) {
    using P = SpritePaint;
    SpritePaint paint(t);
    auto door = [](glm::vec2 p) {
        return std::min(P::Box(p, {64.f, 48.f}, {34.f, 36.f}), P::Circle(p, {64.f, 84.f}, 34.f));
    };
    paint.Glow([&](glm::vec2 p) { return door(p + glm::vec2(0.f, 4.f)); }, {0.f, 0.f, 0.f, 0.35f}, 6.f);
    paint.Shape(door, Color{0.3f, 0.19f, 0.1f, 1.f});
    paint.Shape([&](glm::vec2 p) { return door(p) + 6.f; }, Color{0.62f, 0.42f, 0.22f, 1.f});
    for (float x : {50.f, 78.f})
        paint.Shape(
            [x](glm::vec2 p) {
                return P::Segment(p, {x, 16.f}, {x, 108.f}, 1.5f);
            },
            Color{0.36f, 0.23f, 0.12f, 1.f});
    for (float y : {34.f, 78.f})
        paint.Shape(
            [y](glm::vec2 p) {
                return P::Box(p, {64.f, y}, {30.f, 5.f});
            },
            Color{0.25f, 0.25f, 0.28f, 1.f});
    paint.Shape(
        [](glm::vec2 p) {
            return std::abs(P::Circle(p, {82.f, 56.f}, 7.f)) - 2.5f;
        },
        Color{0.95f, 0.75f, 0.3f, 1.f});
}

void RegisterMaterials() {
    Material::Create("Workshop.Body", {0.36f, 0.33f, 0.36f, 1.f});
    Material::Create("Workshop.Trim", {0.2f, 0.19f, 0.22f, 1.f});
    Material::Create("Workshop.Brass", {0.85f, 0.64f, 0.25f, 1.f});
    Material::Create("Workshop.Fire", {1.f, 0.55f, 0.12f, 1.f})->unlit = true;
    Material::Create("Store.Wood", {0.6f, 0.4f, 0.22f, 1.f});
    Material::Create("Store.WoodDark", {0.42f, 0.27f, 0.15f, 1.f});
    Material::Create("TradingPost.Stone", {0.55f, 0.55f, 0.6f, 1.f});
    Material::Create("Door.Wood", {0.5f, 0.33f, 0.18f, 1.f});
    Material::Create("Lamp.Glow", {1.f, 0.86f, 0.45f, 1.f})->unlit = true;
}

} // namespace

void RegisterWorkshopTemplates() {
    RegisterMaterials();
    Sprites::Register("Icons/Door", 128, DoorIcon);
    Templates::Register("Workshop", BuildWorkshop);
    Templates::Register("StoreBlock", BuildStoreBlock);
    Templates::Register("TradingPost", BuildTradingPost);
    Templates::Register("Door", BuildDoor);
    Templates::Register("Lamp", BuildLamp);
}

} // namespace Orvane
