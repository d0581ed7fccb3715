#include "app/GameRegistry.h"
#include "core/ConvertionRequest.h"
#include "economy/Inventory.h"
#include "platform/desktop/Window.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Templates.h"
#include "platform/ui/EventSystem.h"
#include "ui/BonusCounter.h"
#include "ui/GameUI.h"
#include "ui/InventoryDisplay.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace {

using namespace Orvane;
using namespace Orvane::Platform;

// A frame of a level holding only the camera and the HUD, with every display busy: the panel
// counting, the bag counter blinking, all offer pop-ups and the notice following their owner.
void BM_HudFrame(benchmark::State& state) {
    Inventory inventory;
    Engine engine;
    EventSystem events{engine};
    RegisterGame();
    engine.GetInput().SetScreenSize(1920, 1080);
    SceneObject& camera = engine.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Camera>();
    camera.GetTransform().SetPosition({0.f, 12.f, -9.f});
    GameUI& ui = *Instantiate("HUD").GetComponent<GameUI>();
    engine.Frame(1.f / 60.f);
    ui.inventoryDisplay->Init(inventory);
    SceneObject& owner = engine.CreateObject("Block");
    ui.PopupPickaxe(&owner, 3, {0.f, 0.f, 0.f});
    for (size_t i = 1; i < ui.popups.size(); ++i)
        ui.PopupShow(std::make_shared<ConvertionRequest>(
                         &owner, std::vector<Currency>{Currency::Stone, Currency::Coins},
                         std::vector<int32_t>{3, 5}, std::vector<bool>{true, false}, Currency::Emeralds, 1,
                         std::function<void()>{}),
                     {0.f, 0.f, 0.f});
    int frame = 0;
    for (auto _ : state) {
        inventory.Add({static_cast<Currency>(frame % 4), 1});
        ui.ShowBagFill(8, 8);
        owner.GetTransform().SetPosition({0.01f * static_cast<float>(frame % 100), 0.f, 0.f});
        engine.Frame(1.f / 60.f);
        ++frame;
    }
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

using namespace Orvane;
using namespace Orvane::Platform;

// A drawn 1280×720 frame of the software renderer with nothing but a camera, and with the HUD
// on it as well, every display busy: the difference is what drawing the HUD costs.
void DrawnFrame(benchmark::State& state, bool withHud) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::unique_ptr<Window> window;
    try {
        window = std::make_unique<Window>(Window::Options{1280, 720, false, "bench"});
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    // Made before the engine, so that it outlives the HUD bound to it: the HUD lets go of it when
    // the engine takes the HUD down.
    Inventory inventory;
    Engine engine;
    Renderer renderer(engine, *window);
    EventSystem events{engine};
    RegisterGame();
    SceneObject& camera = engine.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Camera>();
    GameUI* ui = withHud ? Instantiate("HUD").GetComponent<GameUI>() : nullptr;
    engine.Frame(1.f / 60.f);
    if (ui) {
        ui->inventoryDisplay->Init(inventory);
        for (int c = 0; c < 4; ++c)
            inventory.Add({static_cast<Currency>(c), 10 + c});
        SceneObject& owner = engine.CreateObject("Block");
        ui->PopupPickaxe(&owner, 3, {0.f, 0.f, 0.f});
        for (size_t i = 1; i < ui->popups.size(); ++i)
            ui->PopupShow(std::make_shared<ConvertionRequest>(
                              &owner, std::vector<Currency>{Currency::Stone, Currency::Coins},
                              std::vector<int32_t>{3, 5}, std::vector<bool>{true, false}, Currency::Emeralds,
                              1, std::function<void()>{}),
                          {static_cast<float>(i) * 2.f - 5.f, 0.f, 4.f});
        for (auto& counter : ui->bonusCounters)
            if (counter) counter->Owner().SetActive(true);
    }
    for (int i = 0; i < 40; ++i)
        engine.Frame(1.f / 60.f); // past the fade
    int frame = 0;
    for (auto _ : state) {
        if (ui) {
            inventory.Add({static_cast<Currency>(frame % 4), 1});
            ui->ShowBagFill(8, 8);
        }
        engine.Frame(1.f / 60.f);
        ++frame;
    }
}
void BM_DrawnFrameEmpty(benchmark::State& state) {
    DrawnFrame(state, false);
}
void BM_DrawnFrameWithHud(benchmark::State& state) {
    DrawnFrame(state, true);
}
BENCHMARK(BM_DrawnFrameEmpty)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawnFrameWithHud)->Unit(benchmark::kMicrosecond);

} // namespace
