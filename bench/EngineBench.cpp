/*
 * Times two engine costs: a frame over many objects with one small component each, and the
 * building of a scene from JSON held in memory. Both prepare their engine and data before the
 * timed loop.
 */
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Orvane::Platform;

// A component that does a little work every frame, as most game behaviours do.
struct Ticker : Component {
    float total = 0.f;
    void OnUpdate() override { total += 1.f; }
    void OnFixedStep() override { total += 0.5f; }
};

// The argument sets the component count, whatever the name says. The inverted rate divides time by
// components: 10000 of them in a 120 µs frame show as 12n.
void FrameWith10000Components(benchmark::State& state) {
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        engine.CreateObject("o").AddComponent<Ticker>();
    // One untimed frame keeps first-frame work on the new components out of the result.
    engine.Frame(1.f / 60.f);
    for (auto _ : state)
        engine.Frame(1.f / 60.f);
    // Seconds per component and frame (shown with an SI prefix, e.g. 12n).
    state.counters["s/component"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameWith10000Components)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void SceneLoadOf10000Objects(benchmark::State& state) {
    Json level;
    auto& objects = level["objects"] = Json::array();
    // Lays the objects out in rows of 100 with unique uids: number 250 stands at (50, 0, 2).
    for (int i = 0; i < 10000; ++i)
        objects.push_back(
            {{"name", "block" + std::to_string(i)}, {"position", {i % 100, 0, i / 100}}, {"uid", i}});
    Engine engine;
    for (auto _ : state)
        engine.Scenes().LoadSceneFromJson(level, 1);
}
BENCHMARK(SceneLoadOf10000Objects)->Unit(benchmark::kMillisecond);

} // namespace
