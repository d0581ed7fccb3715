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
#include "world/BiomeConfig.h"
#include "world/BiomePatch.h"
#include "world/Block.h"
#include "world/BlockSorter.h"
#include "world/Effect.h"
#include "world/Grid.h"
#include "world/GridObject.h"
#include "world/SpaceChecker.h"

#include <cmath>
#include <cstdint>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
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

// Cracks over a unit cube's top and sides (the faces the camera sees), each a chain of thin
// quads just off the face: `chains` per face, `links` segments each, `width` across. Every chain
// draws from a seed of its own, so a later stage with more links and chains holds the cracks of
// the one before, grown longer and wider, and every block of a kind cracks alike.
Mesh CrackMesh(int chains, int links, float width) {
    Mesh mesh;
    uint32_t state = 0;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    // Just off the bevelled face, inside its flat part.
    constexpr float Lift = 0.503f, Extent = 0.4f;
    struct Face {
        glm::vec3 normal, u, v;
    };
    const Face faces[] = {{{0.f, 1.f, 0.f}, {1.f, 0.f, 0.f}, {0.f, 0.f, 1.f}},
                          {{1.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, {0.f, 1.f, 0.f}},
                          {{-1.f, 0.f, 0.f}, {0.f, 0.f, -1.f}, {0.f, 1.f, 0.f}},
                          {{0.f, 0.f, 1.f}, {-1.f, 0.f, 0.f}, {0.f, 1.f, 0.f}},
                          {{0.f, 0.f, -1.f}, {1.f, 0.f, 0.f}, {0.f, 1.f, 0.f}}};
    auto quad = [&mesh](const Face& f, glm::vec2 a, glm::vec2 b, float w) {
        glm::vec2 along = b - a;
        float length = glm::length(along);
        if (length < 1e-4f) return;
        glm::vec2 side = glm::vec2(-along.y, along.x) / length * (w * 0.5f);
        auto at = [&](glm::vec2 p) { return f.normal * Lift + f.u * p.x + f.v * p.y; };
        const glm::vec2 corners[4] = {a - side, b - side, b + side, a + side};
        auto first = static_cast<uint32_t>(mesh.vertices.size());
        for (glm::vec2 c : corners)
            mesh.vertices.push_back({at(c), f.normal, glm::vec2(0.f)});
        // Both windings: whichever way the face's axes turn, the front one faces out.
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u, 0u, 2u, 1u, 0u, 3u, 2u})
            mesh.indices.push_back(first + i);
    };
    uint32_t face = 0;
    for (const Face& f : faces) {
        ++face;
        for (int c = 0; c < chains; ++c) {
            state = 7919u * face + 104729u * static_cast<uint32_t>(c + 1);
            // From near an edge towards the middle, wandering.
            glm::vec2 p(next() * 2.f - 1.f, next() * 2.f - 1.f);
            p = glm::clamp(p, glm::vec2(-1.f), glm::vec2(1.f)) * Extent;
            float heading = std::atan2(-p.y, -p.x) + (next() - 0.5f) * 1.2f;
            float w = width;
            for (int l = 0; l < links; ++l) {
                float step = 0.12f + next() * 0.1f;
                glm::vec2 q = glm::clamp(p + step * glm::vec2(std::cos(heading), std::sin(heading)),
                                         glm::vec2(-Extent), glm::vec2(Extent));
                quad(f, p, q, w);
                // A side branch now and then, thinner.
                if (next() < 0.35f) {
                    float fork = heading + (next() < 0.5f ? 1.f : -1.f) * (0.7f + next() * 0.5f);
                    glm::vec2 r =
                        glm::clamp(q + (0.08f + next() * 0.08f) * glm::vec2(std::cos(fork), std::sin(fork)),
                                   glm::vec2(-Extent), glm::vec2(Extent));
                    quad(f, q, r, w * 0.6f);
                }
                p = q;
                heading += (next() - 0.5f) * 1.4f;
                w *= 0.85f;
            }
        }
    }
    return mesh;
}

// The damage stages a block switches: an empty intact stage, then cracks that spread and deepen.
// They ride on the model, so they shake and turn with it, and a layer's material leaves them be.
void AddCrackStages(Block& block, Transform& model) {
    SceneObject& intact = CreateObject("Intact", &model);
    block.states.emplace_back(intact);
    for (const char* stage : {"Cracks1", "Cracks2"}) {
        SceneObject& o = CreateObject(stage, &model);
        auto& renderer = o.AddComponent<MeshRenderer>();
        renderer.mesh = stage;
        renderer.material = "Crack";
        renderer.castShadows = false;
        o.SetActive(false);
        block.states.emplace_back(o);
    }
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

// What a block breaks into: shards bigger and faster than a blow's chips, thrown every way; the
// block tints them with its chips' colour. Less motion halves them, as every burst.
void MakeBlockBurst(SceneObject& root) {
    auto& shards = root.AddComponent<ParticleSystem>();
    shards.startSize = 0.22f;
    shards.startSpeed = 4.2f;
    shards.startLifetime = 0.7f;
    shards.gravityModifier = 1.4f;
    shards.shapeRadius = 0.5f;
    shards.spread = 1.f;
    shards.maxParticles = 28;
    SceneObject& dust = CreateObject("Dust", &root.GetTransform());
    auto& puff = dust.AddComponent<ParticleSystem>();
    puff.startColor.a = 0.55f;
    puff.startSize = 0.34f;
    puff.startSpeed = 1.2f;
    puff.startLifetime = 0.5f;
    puff.gravityModifier = -0.1f;
    puff.shapeRadius = 0.6f;
    puff.spread = 1.f;
    puff.maxParticles = 8;
    auto& effect = root.AddComponent<Effect>();
    effect.onStart = false;
    effect.destroyTime = 0.f;
    effect.onEffect.AddBinding(root, "ParticleSystem", "Emit", 22);
    effect.onEffect.AddBinding(dust, "ParticleSystem", "Emit", 6);
}

void MakeBlock(SceneObject& root, const std::string& material, CurrencyValue onHit) {
    root.SetLayer(Layers::Interaction);
    auto& block = root.AddComponent<Block>();
    // The visual sits half a block up, so that the block stands on the floor.
    MeshRenderer& renderer =
        AddModel(root, "BevelledCube", material, glm::vec3(Grid::CellSize), {0.f, 0.66f, 0.f});
    block.visualHolder = &renderer.Owner();
    block.renderers.emplace_back(renderer);
    AddCrackStages(block, renderer.GetTransform());
    block.requiredPickaxe = 1;
    block.onHitCurrency = onHit;
    block.randomRot = true;
    // The chips fly from the top of the face the miner strikes.
    block.miningEffect =
        &AddMiningEffect(root, BlockSorter::MaterialColor(material), {0.f, 1.1f, 0.f}).Owner();
    block.deathEffect = "Effects/BlockBurst";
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

// One tile of floor. The grid lays a level's floor as one field and reads from a tile of the template
// only the material it is drawn with; a tile made on its own (a level file may place one) draws itself.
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
    Mesh::Register("Cracks1", CrackMesh(1, 2, 0.035f));
    Mesh::Register("Cracks2", CrackMesh(3, 4, 0.06f));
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
    Templates::Register("Effects/BlockBurst", MakeBlockBurst);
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
