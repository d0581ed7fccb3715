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

namespace {

using namespace Orvane;
using namespace Orvane::Platform;

constexpr int Flying = 1000;
constexpr int Lying = 500;

// One frame of logic and physics in the middle of a big payout: 1000 pickups flying, 500 lying
// on the floor around a miner who walks with a full bag (so the lying ones stay).
void BM_FrameWithPickupsInFlight(benchmark::State& state) {
    Engine engine;
    RegisterGame();
    Resources::SetRoot(ORVANE_SOURCE_DATA_DIR "/resources");
    Player::ResetClassData();
    PoolObject::InitPool();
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
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int n = flying(); n < Flying; ++n)
            factory.SpawnCurrency(Currency::Coins, {0.f, 0.f, 0.f}, &destination.GetTransform(), nullptr);
        // Back and forth across the field.
        if (++frame % 240 == 0) engine.GetInput().InjectStick(glm::vec2(frame % 480 == 0 ? 1.f : -1.f, 0.f));
        state.ResumeTiming();
        engine.Frame(1.f / 60.f);
    }
    state.counters["lying"] = static_cast<double>(CurrencyPickup::GetActiveCurrency().size());
    state.counters["flying"] = static_cast<double>(flying());
    Player::ResetClassData();
}
BENCHMARK(BM_FrameWithPickupsInFlight)->Unit(benchmark::kMicrosecond);

} // namespace
