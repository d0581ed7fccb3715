#include "AllocationCounter.h"
#include "BenchGrid.h"
#include "app/GameRegistry.h"
#include "core/PoolObject.h"
#include "economy/CurrencyFactory.h"
#include "economy/CurrencyPickup.h"
#include "economy/CurrencyPickupMover.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Templates.h"
#include "player/Player.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

using namespace Orvane;
using namespace Orvane::Platform;

constexpr int Lying = 500;

// One frame of logic and physics in the middle of a big payout: pickups flying (the second
// argument, 1000 by default), 500 lying on the floor around a miner who walks with a full bag (so
// the lying ones stay), in a generated mine of the first argument's side (0: none). Topping the
// flying ones up is left out of the time; the counters give the heap allocations a frame.
void BM_FrameWithPickupsInFlight(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const int wanted = static_cast<int>(state.range(1));
    Engine engine;
    RegisterGame();
    Resources::SetRoot(ORVANE_SOURCE_DATA_DIR "/resources");
    Player::ResetClassData();
    PoolObject::InitPool();
    auto biomes = Bench::Biomes();
    Grid* grid = nullptr;
    if (side > 0) {
        grid = &Bench::MakeGrid(engine, side, biomes);
        grid->Owner().SetActive(true);
    }
    Instantiate("Joystick");
    Player& miner = *Instantiate("Player").GetComponent<Player>();
    SceneObject& destination = engine.CreateObject("Destination");
    destination.GetTransform().SetPosition({0.f, 0.f, -30.f});
    engine.Frame(1.f / 60.f);
    miner.bag.Set({0, 0, 0});
    CurrencyFactory& factory = *CurrencyFactory::Instance();
    // A field of ground pickups two units apart, the miner walking through its middle.
    for (int i = 0; i < Lying; ++i)
        factory.SpawnCurrency(
            Currency::Stone,
            {static_cast<float>(i % 25 - 12) * 2.f, 0.f, static_cast<float>(i / 25 - 10) * 2.f}, nullptr,
            nullptr);
    engine.GetInput().InjectStick(glm::vec2(1.f, 0.f));
    auto flying = [] {
        int n = 0;
        for (CurrencyPickup* p : CurrencyPickupMover::Instance()->Pickups())
            n += p->Flying() ? 1 : 0;
        return n;
    };
    // Past the first frames of every new piece.
    for (int i = 0; i < 10; ++i)
        engine.Frame(1.f / 60.f);
    int frame = 0;
    uint64_t allocations = 0;
    // ORVANE_TRACE_ALLOCATIONS=1 writes the call stack of each allocation a frame makes.
    const bool trace = std::getenv("ORVANE_TRACE_ALLOCATIONS") != nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        for (int n = flying(); n < wanted; ++n)
            factory.SpawnCurrency(Currency::Coins, {0.f, 0.f, 0.f}, &destination.GetTransform(), nullptr);
        // Back and forth across the field.
        if (++frame % 240 == 0) engine.GetInput().InjectStick(glm::vec2(frame % 480 == 0 ? 1.f : -1.f, 0.f));
        uint64_t before = Bench::Allocations();
        Bench::TraceAllocations(trace);
        state.ResumeTiming();
        engine.Frame(1.f / 60.f);
        state.PauseTiming();
        Bench::TraceAllocations(false);
        allocations += Bench::Allocations() - before;
        state.ResumeTiming();
    }
    state.counters["lying"] = static_cast<double>(CurrencyPickup::GetActiveCurrency().size());
    state.counters["flying"] = static_cast<double>(flying());
    state.counters["gridObjects"] = grid ? static_cast<double>(grid->GridObjects().size()) : 0.0;
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    if (grid) grid->SceneReload();
    Player::ResetClassData();
}
BENCHMARK(BM_FrameWithPickupsInFlight)
    ->ArgNames({"grid", "flying"})
    ->Args({128, 1000})
    ->Args({0, 1000})
    ->Args({64, 1000})
    ->Args({256, 1000})
    ->Args({128, 0})
    ->Args({128, 2000})
    ->Unit(benchmark::kMicrosecond);

} // namespace
