#include "BenchGrid.h"
#include "app/GameRegistry.h"
#include "core/PoolObject.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"
#include "world/BiomeConfig.h"
#include "world/Grid.h"
#include "world/GridObject.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using namespace Orvane;
using namespace Orvane::Platform;
using namespace Orvane::Bench;

// --- the pool ------------------------------------------------------------------------------------

void InitPoolOf5000Pickups(benchmark::State& state) {
    RegisterGame();
    Engine engine;
    for (auto _ : state) {
        PoolObject::InitPool();
        state.PauseTiming();
        DestroyNow(*PoolObject::PoolParent());
        engine.Frame(1.f / 60.f);
        state.ResumeTiming();
    }
}
BENCHMARK(InitPoolOf5000Pickups)->Unit(benchmark::kMillisecond);

// The first free instance of kind 0 as the plain search from the front finds it.
PoolObject* FirstFreeLinear(int id) {
    for (const auto& ref : PoolObject::Pool())
        if (PoolObject* p = ref.Get(); p && !p->Occupied() && p->ID() == id) return p;
    return nullptr;
}

template <bool Indexed> void PoolTakeWith4000Of5000InUse(benchmark::State& state) {
    RegisterGame();
    Engine engine;
    PoolObject::InitPool();
    for (int i = 0; i < 4000; ++i)
        PoolObject::GetPoolObject(0, {});
    for (auto _ : state) {
        PoolObject* found = Indexed ? PoolObject::FindFree(0) : FirstFreeLinear(0);
        benchmark::DoNotOptimize(found);
        // Taken and handed back, so every iteration finds the same instance.
        found->SetOccupied(true);
        found->SetOccupied(false);
    }
}
BENCHMARK(PoolTakeWith4000Of5000InUse<true>)->Name("PoolTakeWith4000Of5000InUse/indexed");
BENCHMARK(PoolTakeWith4000Of5000InUse<false>)->Name("PoolTakeWith4000Of5000InUse/linear");

// The whole take and hand-back, activation included, for scale.
void PoolGetAndDisposeWith4000InUse(benchmark::State& state) {
    RegisterGame();
    Engine engine;
    PoolObject::InitPool();
    for (int i = 0; i < 4000; ++i)
        PoolObject::GetPoolObject(0, {});
    // One frame starts the instance every iteration takes, as play would have.
    PoolObject::GetPoolObject(0, {});
    engine.Frame(1.f / 60.f);
    PoolObject::Pool()[4000]->Dispose();
    for (auto _ : state)
        PoolObject::GetPoolObject(0, {1.f, 0.f, 1.f})->Dispose();
}
BENCHMARK(PoolGetAndDisposeWith4000InUse);

// --- the grid ------------------------------------------------------------------------------------

// The grid's first frame. A zero-length frame runs the starts but no physics step, so this is the
// generation with its colliders registered; the step that follows is measured on its own below.
void GenerateGrid128WithALongTunnel(benchmark::State& state) {
    auto biomes = Biomes();
    size_t placed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        Grid& grid = MakeGrid(*engine, 128, biomes);
        grid.Owner().SetActive(true);
        state.ResumeTiming();
        engine->Frame(0.f);
        state.PauseTiming();
        placed = grid.GridObjects().size();
        grid.SceneReload();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["freeCells"] = static_cast<double>(Tunnel(128).size());
    state.counters["gridObjects"] = static_cast<double>(placed);
}
BENCHMARK(GenerateGrid128WithALongTunnel)->Unit(benchmark::kMillisecond);

// The first physics step over the freshly generated mine: the broadphase meets every new collider.
void FirstPhysicsStepAfterGeneration(benchmark::State& state) {
    auto biomes = Biomes();
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        Grid& grid = MakeGrid(*engine, 128, biomes);
        grid.Owner().SetActive(true);
        engine->Frame(0.f);
        state.ResumeTiming();
        engine->Frame(Engine::FixedDeltaTime);
        state.PauseTiming();
        grid.SceneReload();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(FirstPhysicsStepAfterGeneration)->Unit(benchmark::kMillisecond);

// Look-ups by cell on the generated grid: the index against the first-in-list search.
class GeneratedGrid {
public:
    GeneratedGrid() : biomes(Biomes()), grid(MakeGrid(engine, 128, biomes)) {
        grid.Owner().SetActive(true);
        engine.Frame(1.f / 60.f);
        objects = grid.GridObjects();
        free = grid.FreeCells();
    }
    ~GeneratedGrid() { grid.SceneReload(); }

    Engine engine;
    std::shared_ptr<BiomeConfig> biomes;
    Grid& grid;
    std::vector<GridObject*> objects;
    std::vector<glm::ivec2> free;
};

// Cells all over the grid, so the searches hit, miss and stop at every depth of the list.
std::vector<glm::ivec2> Probes() {
    std::vector<glm::ivec2> probes;
    for (int y = -64; y < 64; y += 5)
        for (int x = -64; x < 64; x += 7)
            probes.push_back({x, y});
    return probes;
}

template <bool Indexed> void GridObjectByCell(benchmark::State& state) {
    GeneratedGrid world;
    auto probes = Probes();
    for (auto _ : state)
        for (glm::ivec2 cell : probes) {
            GridObject* found = nullptr;
            if constexpr (Indexed) {
                found = world.grid.GetGridObject(cell);
            } else {
                auto it = std::find_if(world.objects.begin(), world.objects.end(),
                                       [&](GridObject* o) { return o->GridPos() == cell; });
                found = it == world.objects.end() ? nullptr : *it;
            }
            benchmark::DoNotOptimize(found);
        }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * probes.size()));
    state.counters["gridObjects"] = static_cast<double>(world.objects.size());
}
BENCHMARK(GridObjectByCell<true>)->Name("GridObjectByCell/indexed");
BENCHMARK(GridObjectByCell<false>)->Name("GridObjectByCell/linear");

template <bool Indexed> void FreeCellContains(benchmark::State& state) {
    GeneratedGrid world;
    auto probes = Probes();
    for (auto _ : state)
        for (glm::ivec2 cell : probes) {
            bool found = Indexed ? world.grid.FreeCellContains(cell)
                                 : std::find(world.free.begin(), world.free.end(), cell) != world.free.end();
            benchmark::DoNotOptimize(found);
        }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * probes.size()));
    state.counters["freeCells"] = static_cast<double>(world.free.size());
}
BENCHMARK(FreeCellContains<true>)->Name("FreeCellContains/indexed");
BENCHMARK(FreeCellContains<false>)->Name("FreeCellContains/linear");

template <bool Indexed> void HoleContains(benchmark::State& state) {
    GeneratedGrid world;
    // A hole on every third cell of every third row: 1 800 holes.
    std::vector<glm::ivec2> holes;
    for (int y = -64; y < 64; y += 3)
        for (int x = -64; x < 64; x += 3)
            holes.push_back({x, y});
    world.grid.SetHoles(holes);
    auto probes = Probes();
    for (auto _ : state)
        for (glm::ivec2 cell : probes) {
            bool found = Indexed ? world.grid.IsHole(cell)
                                 : std::find(holes.begin(), holes.end(), cell) != holes.end();
            benchmark::DoNotOptimize(found);
        }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * probes.size()));
}
BENCHMARK(HoleContains<true>)->Name("HoleContains/indexed");
BENCHMARK(HoleContains<false>)->Name("HoleContains/linear");

} // namespace
