#pragma once

#include <glm/vec2.hpp>
#include <string>

struct SDL_Window;

namespace Orvane::Platform {

// The game's window with its OpenGL 3.3 core context. Without a display, SDL_VIDEODRIVER=offscreen
// gives an invisible one drawn by the software renderer, which is how tests and CI draw.
class Window {
public:
    struct Options {
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        std::string title = "Orvane";
    };

    // Throws std::runtime_error with SDL's reason when no window or context can be made.
    explicit Window(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool Fullscreen() const { return fullscreen; }
    void SetFullscreen(bool value);
    void ToggleFullscreen() { SetFullscreen(!fullscreen); }
    // The size in pixels that is drawn to (larger than the window's size on high-density displays).
    glm::ivec2 DrawableSize() const;
    glm::ivec2 WindowSize() const;
    // Leaves full screen first: a size is for a window.
    void SetSize(int width, int height);
    void Swap();

    SDL_Window* Handle() const { return window; }
    void* Context() const { return context; }

private:
    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool fullscreen = false;
};

} // namespace Orvane::Platform
