#include "app/MineTemplates.h"

#include "app/WorkshopTemplates.h"

#include "core/Currency.h"
#include "core/PoolObject.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/ComponentTypes.h"
#include "platform/scene/SceneEvent.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Templates.h"
#include "player/Effect.h"
#include "world/BiomeConfig.h"
#include "world/BiomePatch.h"
#include "world/Block.h"
#include "world/BlockSorter.h"
#include "world/Grid.h"
#include "world/GridObject.h"
#include "world/SpaceChecker.h"

#include <string>

namespace Orvane {

using namespace Platform;

namespace {

// The look of one biome: materials by name, drawn by the renderer.
struct BiomeLook {
    std::string prefix;
    std::string block;
    std::string coinBlock;
    std::string ceiling;
    std::string coinCeiling;
    std::string floor;
};

MeshRenderer& AddModel(SceneObject& root, const char* mesh, const std::string& material, glm::vec3 scale,
                       glm::vec3 offset = glm::vec3(0.f)) {
    SceneObject& visual = CreateObject("Visual", &root.GetTransform());
    visual.GetTransform().SetLocalPosition(offset);
    visual.GetTransform().SetLocalScale(scale);
    auto& renderer = visual.AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.material = material;
    return renderer;
}

} // namespace

Effect& AddMiningEffect(SceneObject& root, const Color& chips, glm::vec3 at) {
    SceneObject& o = CreateObject("MiningEffect", &root.GetTransform());
    o.GetTransform().SetLocalPosition(at);
    auto& particles = o.AddComponent<ParticleSystem>();
    particles.startColor = chips;
    particles.startSize = 0.1f;
    particles.startSpeed = 2.6f;
    particles.startLifetime = 0.5f;
    particles.shapeRadius = 0.35f;
    particles.spread = 0.9f;
    particles.maxParticles = 48;
    // Played on every blow, kept for the block's whole life.
    auto& effect = o.AddComponent<Effect>();
    effect.onStart = false;
    effect.destroyTime = 0.f;
    effect.onEffect.AddBinding(o, "ParticleSystem", "Emit", 7);
    return effect;
}

namespace {

void MakeBlock(SceneObject& root, const std::string& material, CurrencyValue onHit) {
    root.SetLayer(Layers::Interaction);
    auto& block = root.AddComponent<Block>();
    // The visual sits half a block up, so that the block stands on the floor.
    MeshRenderer& renderer =
        AddModel(root, "BevelledCube", material, glm::vec3(Grid::CellSize), {0.f, 0.66f, 0.f});
    block.visualHolder = &renderer.Owner();
    block.renderers.emplace_back(renderer);
    block.requiredPickaxe = 1;
    block.onHitCurrency = onHit;
    block.randomRot = true;
    // The chips fly from the top of the face the miner strikes.
    block.miningEffect =
        &AddMiningEffect(root, BlockSorter::MaterialColor(material), {0.f, 1.1f, 0.f}).Owner();
    // What the miner's interaction search finds and what stops it walking through.
    auto& box = root.AddComponent<BoxCollider>();
    box.SetCenter({0.f, 0.66f, 0.f});
    box.SetSize(glm::vec3(Grid::CellSize));
}

void MakeCeiling(SceneObject& root, const std::string& material) {
    auto& piece = root.AddComponent<GridObject>();
    piece.important = false;
    piece.randomSizeY = true;
    AddModel(root, "Cube", material, {Grid::CellSize, 2.f, Grid::CellSize}, {0.f, 1.f, 0.f});
    auto& box = root.AddComponent<BoxCollider>();
    box.SetCenter({0.f, 1.f, 0.f});
    box.SetSize({Grid::CellSize, 2.f, Grid::CellSize});
}

// A floor tile is one object: there are as many as cells, and nothing but the renderer reads them.
void MakeFloor(SceneObject& root, const std::string& material) {
    // The built-in plane is 10 units a side.
    root.GetTransform().SetLocalScale({Grid::CellSize / 10.f, 1.f, Grid::CellSize / 10.f});
    auto& tile = root.AddComponent<MeshRenderer>();
    tile.mesh = "FloorTile";
    tile.material = material;
    tile.castShadows = false;
}

void RegisterBiome(const BiomeLook& look) {
    Templates::Register(look.prefix + "Block", [m = look.block](SceneObject& root) {
        MakeBlock(root, m, {Currency::Stone, 1});
    });
    Templates::Register(look.prefix + "CoinBlock", [m = look.coinBlock](SceneObject& root) {
        MakeBlock(root, m, {Currency::Coins, 3});
    });
    Templates::Register(look.prefix + "Ceiling",
                        [m = look.ceiling](SceneObject& root) { MakeCeiling(root, m); });
    Templates::Register(look.prefix + "CoinCeiling",
                        [m = look.coinCeiling](SceneObject& root) { MakeCeiling(root, m); });
    Templates::Register(look.prefix + "Floor", [m = look.floor](SceneObject& root) { MakeFloor(root, m); });
}

void RegisterBlockCalls() {
    SceneCalls::Register<Block>("KillBlock", [](Block& b, const Json&) { b.KillBlock(); });
    SceneCalls::Register<Block>("AddInCurrency",
                                [](Block& b, const Json& a) { b.AddInCurrency(a.get<int32_t>()); });
    SceneCalls::Register<Block>("ChangeStoreLimit",
                                [](Block& b, const Json& a) { b.ChangeStoreLimit(a.get<int32_t>()); });
    SceneCalls::Register<Block>("SetRequiredPickaxe",
                                [](Block& b, const Json& a) { b.SetRequiredPickaxe(a.get<int32_t>()); });
    SceneCalls::Register<Block>("SetInvincible",
                                [](Block& b, const Json& a) { b.SetInvincible(a.get<bool>()); });
}

} // namespace

void RegisterMineTemplates() {
    // The floor is lit a pixel at a time, so one quad a tile looks the same as the built-in plane's
    // hundred and spares the renderer 200 triangles for every cell of the mine.
    Mesh::Register("FloorTile", Mesh::Plane(1));
    ComponentTypes::Register<MeshRenderer>("MeshRenderer");
    ComponentTypes::Register<PoolObject>("PoolObject");
    ComponentTypes::Register<GridObject>("GridObject");
    ComponentTypes::Register<Block>("Block");
    ComponentTypes::Register<Grid>("Grid");
    ComponentTypes::Register<BlockSorter>("BlockSorter");
    ComponentTypes::Register<SpaceChecker>("SpaceChecker");
    RegisterBlockCalls();

    RegisterBiome({"", "Rock", "RockGold", "CeilingRock", "CeilingRockGold", "FloorRock"});
    for (const std::string biome : {"Crystal", "Moss", "Frost", "Ember"})
        RegisterBiome(
            {biome, biome, biome + "Gold", "Ceiling" + biome, "Ceiling" + biome + "Gold", "Floor" + biome});

    Templates::Register("Grid", [](SceneObject& root) {
        auto& grid = root.AddComponent<Grid>();
        grid.biomeConfig = BiomeConfig::Instance();
    });
    Templates::Register("BlockSorter", [](SceneObject& root) { root.AddComponent<BlockSorter>(); });
    ComponentTypes::Register<BiomePatch>("BiomePatch");
    Templates::Register("BiomePatch", [](SceneObject& root) { root.AddComponent<BiomePatch>(); });
    // The solid rock round a deal's passage: no pickaxe and no bomb breaks it, and it looks it.
    Templates::Register("BedrockBlock", [](SceneObject& root) {
        MakeBlock(root, "Bedrock", {Currency::None, 0});
        auto& block = *root.GetComponent<Block>();
        block.requiredPickaxe = 0;
        block.invincible = true;
    });
    Templates::Register("BedrockCeiling", [](SceneObject& root) { MakeCeiling(root, "CeilingBedrock"); });
    // The block that holds a level's core: the price of its portal.
    Templates::Register("CoreBlock", [](SceneObject& root) {
        MakeBlock(root, "RockCore", {Currency::Stone, 2});
        auto& block = *root.GetComponent<Block>();
        block.maxHP = 6.f;
        block.destructionCurrency = {Currency::Core, 1};
    });
    RegisterWorkshopTemplates();
    // The pickup template (pool kind 0) is registered with the pickups themselves.
}

} // namespace Orvane
