/*
 * Times drawing a field of 5000 blocks in two ways: as whole engine frames rendered to a window,
 * and as the batching step alone with no window or renderer. Both build the same scene in a fresh
 * Engine and run one untimed frame before their loops, so first-frame work stays out of the
 * results.
 */
#include "platform/desktop/Window.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsSettings.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/Renderer.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace {

using namespace Orvane::Platform;

// A mine-like field of 5000 bevelled blocks (100 × 50 cells of 1.32 units) in three rock
// materials, lit with shadows, seen from above and behind as the game's camera sees the miner.
void BuildStressScene(Engine& engine) {
    auto& cam = engine.CreateObject("Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    cam.GetTransform().SetPosition({0.f, 14.f, -12.f});
    cam.GetTransform().LookAt({0.f, 0.f, 6.f});
    auto& sun = engine.CreateObject("Sun");
    sun.AddComponent<Light>();
    sun.GetTransform().SetEulerAngles({50.f, 30.f, 0.f});
    const char* rocks[] = {"Bench/Rock1", "Bench/Rock2", "Bench/Rock3"};
    Material::Create(rocks[0], {0.55f, 0.5f, 0.45f, 1.f});
    Material::Create(rocks[1], {0.45f, 0.42f, 0.5f, 1.f});
    Material::Create(rocks[2], {0.6f, 0.45f, 0.35f, 1.f});
    for (int x = 0; x < 100; ++x)
        for (int z = 0; z < 50; ++z) {
            auto& block = engine.CreateObject("Block");
            block.GetTransform().SetPosition(
                {(static_cast<float>(x) - 50.f) * 1.32f, 0.66f, static_cast<float>(z) * 1.32f});
            block.GetTransform().SetLocalScale(glm::vec3(1.32f));
            auto& r = block.AddComponent<MeshRenderer>();
            r.mesh = "BevelledCube";
            // 7x + 3z modulo 3 comes down to x modulo 3, so the material changes with x and stays
            // the same along z: x = 4, z = 2 gives 34 % 3 = 1, Rock2.
            r.material = rocks[(x * 7 + z * 3) % 3];
        }
}

void BM_Render5000InstancedBlocks(benchmark::State& state) {
    // The last argument, 0, keeps a driver already chosen in the environment; the call has to come
    // before the Window is made.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine engine;
    // Declared outside the try so that it outlives it, and before the renderer, which is therefore
    // destroyed first.
    std::unique_ptr<Window> window;
    try {
        window = std::make_unique<Window>(Window::Options{1280, 720, false, "bench"});
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    Renderer renderer(engine, *window);
    BuildStressScene(engine);
    // 1: soft shadows, as the higher graphics tiers draw; 0: none, as the lowest tier does.
    GraphicsSettings::SetShadows(state.range(0) ? ShadowQuality::All : ShadowQuality::Disable);
    engine.Frame(1.f / 60.f);
    for (auto _ : state)
        engine.Frame(1.f / 60.f);
    state.counters["instances"] = static_cast<double>(renderer.LastFrame().instances);
    state.counters["drawCalls"] = renderer.LastFrame().drawCalls;
    // Iterations over elapsed wall time, since UseRealTime is set: 120 frames in 2 s give 60.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // The setting is static and outlasts this engine, so the run without shadows must not leave
    // them off for the next benchmark.
    GraphicsSettings::SetShadows(ShadowQuality::All);
}
BENCHMARK(BM_Render5000InstancedBlocks)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The CPU side alone: gathering and batching the same 5000 renderers.
void BM_Batch5000Renderers(benchmark::State& state) {
    Engine engine;
    BuildStressScene(engine);
    engine.Frame(1.f / 60.f);
    RenderQueue queue;
    Camera* camera = Camera::Main();
    glm::mat4 view = camera->ProjectionMatrix() * camera->ViewMatrix();
    for (auto _ : state) {
        // The position repeats the camera's from BuildStressScene; change the two together.
        queue.Build({0.f, 14.f, -12.f}, view, view);
        benchmark::DoNotOptimize(queue.InstanceCount());
    }
}
BENCHMARK(BM_Batch5000Renderers)->Unit(benchmark::kMicrosecond);

} // namespace
