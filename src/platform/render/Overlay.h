#pragma once

#include "platform/render/Draw2D.h"
#include "platform/render/HudAtlas.h"

#include <glm/vec2.hpp>

union SDL_Event;

namespace Orvane::Platform {

class InputState;
class Window;

// Dear ImGui on the game's window: the developer windows and the HUD's draw list. The pointer
// comes from the engine's input (mouse, touch or script alike), not from SDL directly.
class Overlay {
public:
    Overlay(Window& window, Draw2D::Backend backend);
    ~Overlay();
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    // Keyboard and text input for the developer windows.
    void ProcessEvent(const SDL_Event& event);
    void BeginFrame(const InputState& input, glm::ivec2 drawableSize);
    // Draws into the bound framebuffer; the draw calls and triangles it took.
    struct Drawn {
        int drawCalls = 0;
        size_t triangles = 0;
    };
    Drawn EndFrame();
    // A developer window is under the pointer.
    bool WantsPointer() const;

private:
    // Before the context, which draws from it, and gone after it.
    HudAtlas atlas;
    Draw2D::Backend backend;
    int frames = 0;
    bool inFrame = false;
};

} // namespace Orvane::Platform
