#pragma once

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <vector>

union SDL_Event;

namespace Orvane::Platform {

class Window;

// The desktop's devices as the engine's input: SDL's events each frame become keys, the primary
// pointer (the mouse, or the first finger on a touch screen; pixels from the bottom left), focus,
// the screen size, quitting, and the first game controller's left stick.
class SdlInput final : public EngineSystem {
public:
    // Sticks report small values at rest; below this the stick counts as let go.
    static constexpr float StickDeadZone = 0.15f;

    // Without a window, positions are taken in the engine's screen pixels as they stand (tests).
    explicit SdlInput(Engine& engine, Window* window = nullptr);
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Polls every waiting event.
    void OnInputPhase() override;
    void Handle(const SDL_Event& event);
    // Told of every event after the input took it (the overlay's keyboard, the fullscreen key).
    void AddListener(std::function<void(const SDL_Event&)> listener);

    static std::optional<Key> KeyFromScancode(int scancode);
    // Raw stick axes (SDL's −32768..32767, y down) to a stick value (y up) with the dead zone.
    static glm::vec2 StickValue(int16_t x, int16_t y);

private:
    glm::vec2 FromWindow(float x, float y) const;
    glm::vec2 FromTouch(float x, float y) const;

    Engine& engine;
    Window* window;
    uint32_t subsystems = 0;
    std::vector<std::function<void(const SDL_Event&)>> listeners;
    std::optional<int64_t> finger;
    int16_t axisX = 0, axisY = 0;
    int stickOwner = -1;
};

} // namespace Orvane::Platform
