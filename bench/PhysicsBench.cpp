#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cmath>

using namespace Orvane::Platform;

namespace {

// 5000 unit blocks on a 100 x 50 grid of 1.32-unit cells, as a mine level lays them out.
void BuildGrid() {
    for (int x = 0; x < 100; ++x)
        for (int z = 0; z < 50; ++z) {
            SceneObject& o = CreateObject("block");
            o.SetLayer(Layers::Interaction);
            o.GetTransform().SetPosition(
                {static_cast<float>(x) * 1.32f, 0.5f, static_cast<float>(z) * 1.32f});
            o.AddComponent<BoxCollider>().SetSize(glm::vec3(1.32f));
        }
    // A few frames, as after a level's start: the broadphase settles its still colliders.
    for (int i = 0; i < 10; ++i)
        Engine::Current().Frame(Engine::FixedDeltaTime);
}

// Query points spread over the grid, each seeing a handful of blocks.
glm::vec3 QueryPoint(int i) {
    return {std::fmod(static_cast<float>(i) * 7.31f, 130.f), 0.5f,
            std::fmod(static_cast<float>(i) * 3.77f, 65.f)};
}

} // namespace

// 1000 sphere queries into a fixed buffer; the argument is the radius in tenths (2.4 is the
// miner's requirement search, 1 a pickup's reach).
static void BM_OverlapSphere1000In5000Boxes(benchmark::State& state) {
    Engine engine;
    BuildGrid();
    std::array<Collider*, 64> buffer{};
    const int mask = 1 << Layers::Interaction;
    const float radius = static_cast<float>(state.range(0)) / 10.f;
    size_t found = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            found += Physics::OverlapSphere(QueryPoint(i), radius, buffer, mask);
        benchmark::DoNotOptimize(found);
    }
    state.counters["hits/query"] =
        static_cast<double>(found) / (1000.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_OverlapSphere1000In5000Boxes)->Arg(10)->Arg(24)->Unit(benchmark::kMicrosecond);

// 1000 turned box queries of the miner's interaction search, returning new arrays.
static void BM_OverlapBox1000In5000Boxes(benchmark::State& state) {
    Engine engine;
    BuildGrid();
    const int mask = 1 << Layers::Interaction;
    size_t found = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            glm::quat facing = glm::angleAxis(static_cast<float>(i) * 0.1f, glm::vec3(0.f, 1.f, 0.f));
            found += Physics::OverlapBox(QueryPoint(i), {0.5f, 0.3f, 0.8f}, facing, mask).size();
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["hits/query"] =
        static_cast<double>(found) / (1000.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_OverlapBox1000In5000Boxes)->Unit(benchmark::kMicrosecond);

// One physics step among 500 trigger volumes with one character walking through them: moving the
// body, the pair search, and the enter/leave bookkeeping.
static void BM_TriggerStep500(benchmark::State& state) {
    Engine engine;
    for (int x = 0; x < 25; ++x)
        for (int z = 0; z < 20; ++z) {
            SceneObject& o = CreateObject("zone");
            o.GetTransform().SetPosition({static_cast<float>(x) * 2.f, 0.5f, static_cast<float>(z) * 2.f});
            auto& box = o.AddComponent<BoxCollider>();
            box.SetTrigger(true);
            box.SetSize(glm::vec3(1.5f));
        }
    SceneObject& character = CreateObject("character");
    auto& capsule = character.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.4f);
    capsule.SetCenter({0.f, 1.f, 0.f});
    auto& body = character.AddComponent<Rigidbody>();
    PhysicsWorld& world = Physics::World();
    engine.Frame(Engine::FixedDeltaTime);
    float t = 0.f;
    for (auto _ : state) {
        // Round and round over the zones, entering and leaving them.
        t += Engine::FixedDeltaTime;
        body.MovePosition({24.f + 20.f * std::cos(t * 0.25f), 0.f, 19.f + 15.f * std::sin(t * 0.25f)});
        world.OnPhysicsStep(Engine::FixedDeltaTime);
    }
}
BENCHMARK(BM_TriggerStep500)->Unit(benchmark::kMicrosecond);
