#include "AllocationCounter.h"
#include "app/GameRegistry.h"
#include "battle/Mob.h"
#include "battle/MobMover.h"
#include "battle/Projectile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "platform/jobs/Jobs.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Templates.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <vector>

namespace {

using namespace Orvane;
using namespace Orvane::Cannon;
using namespace Orvane::Platform;

constexpr int Enemies = 300;

// 300 enemies walking in a block of 20 lanes, moved by the job, and `shots` shots flying into
// them; none of them dies, so the frame stays the same from one run to the next. The count of
// allocations is of the steady battle, after the first two seconds.
struct Field {
    int shotCount;
    Engine engine;
    MobMover* mover = nullptr;
    std::vector<Ref<Mob>> mobs;
    std::vector<Ref<Projectile>> shots;
    int next = 0;

    explicit Field(int shots) : shotCount(shots) {
        RegisterGame();
        Resources::SetRoot(ORVANE_SOURCE_DATA_DIR "/resources");
        mover = &engine.CreateObject("Mover").AddComponent<MobMover>();
        std::vector<MobData> data;
        for (int i = 0; i < Enemies; ++i) {
            Mob& mob = *Instantiate("Mobs/Walker", Place(i)).GetComponent<Mob>();
            mob.maxHP = 1e9f;
            mob.SetHP(1e9f);
            mob.Index = i;
            mob.OnActivate = [m = mover](int32_t index) { m->MobActivated(index); };
            mobs.emplace_back(mob);
            data.emplace_back(&mob, 0);
        }
        mover->ReceiveData(data);
        for (int i = 0; i < Enemies; ++i)
            mover->MobActivated(i);
        engine.Frame(1.f / 60.f);
        // Two seconds of battle first: the pools fill up to what is in flight and sounding at once.
        for (int i = 0; i < 120; ++i) {
            Refill();
            engine.Frame(1.f / 60.f);
        }
        Refill();
    }
    static glm::vec3 Place(int i) {
        return {static_cast<float>(i % 20 - 10) * 1.2f, 0.f, 20.f + static_cast<float>(i / 20) * 1.5f};
    }
    // Shots that hit or ran out are fired again, as the cannon fires them (from the pool), and
    // enemies that walked through come back.
    void Refill() {
        std::erase_if(shots, [](const Ref<Projectile>& p) { return !p || !p->Owner().ActiveSelf(); });
        while (static_cast<int>(shots.size()) < shotCount) {
            ++next;
            glm::vec3 at(static_cast<float>(next % 24 - 12), 1.f, static_cast<float>(next % 7));
            Projectile& shot = *InstantiatePooled("Shots/Pellet", at).GetComponent<Projectile>();
            shot.Set(2.f, 20.f, 1.f, next % 4 == 0);
            shots.emplace_back(shot);
        }
        for (int i = 0; i < Enemies; ++i)
            if (Mob* m = mobs[static_cast<size_t>(i)].Get(); m && m->GetTransform().Position().z < 5.f)
                m->GetTransform().SetPosition(Place(i));
    }
};

// One frame of logic and physics of a crowded battle on one core: 300 enemies and 200 shots, and
// the enemies alone for comparison.
void BM_BattleFrame(benchmark::State& state) {
    Jobs::SetThreadLimit(1);
    Field field(static_cast<int>(state.range(0)));
    uint64_t counted = 0;
    // ORVANE_TRACE_ALLOCATIONS=1 writes the call stack of each allocation a frame makes.
    const bool trace = std::getenv("ORVANE_TRACE_ALLOCATIONS") != nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        field.Refill();
        uint64_t before = Bench::Allocations();
        Bench::TraceAllocations(trace);
        state.ResumeTiming();
        field.engine.Frame(1.f / 60.f);
        state.PauseTiming();
        Bench::TraceAllocations(false);
        counted += Bench::Allocations() - before;
        state.ResumeTiming();
    }
    state.counters["allocations/frame"] =
        benchmark::Counter(static_cast<double>(counted) / static_cast<double>(state.iterations()));
    Jobs::SetThreadLimit(0);
}
BENCHMARK(BM_BattleFrame)->Arg(200)->Arg(0)->Unit(benchmark::kMicrosecond);

// The movement job alone over 300 enemies, with 1, 2 and all threads (0).
void BM_MoveJob(benchmark::State& state) {
    Jobs::SetThreadLimit(static_cast<int>(state.range(0)));
    Field field(0);
    for (auto _ : state)
        field.mover->Move(1.f / 60.f);
    state.counters["threads"] = Jobs::Concurrency();
    Jobs::SetThreadLimit(0);
}
BENCHMARK(BM_MoveJob)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
