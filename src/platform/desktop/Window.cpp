#include "platform/desktop/Window.h"

#include "platform/render/GlProfile.h"
#include "platform/render/GraphicsSettings.h"

#include <SDL.h>
#include <fmt/format.h>
#include <stdexcept>
#ifndef __EMSCRIPTEN__
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#endif

namespace Orvane::Platform {

namespace {
// The GL driver that the context loaded stays in memory until the program ends. Closing the window
// would unload it with what it keeps allocated still in place; the leak checker of the sanitizer
// build would then find that memory with no module to name it by.
// The browser has no driver to unload.
void KeepGlDriverLoaded() {
#ifndef __EMSCRIPTEN__
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            if (name && (std::strstr(name, "/dri/") || std::strstr(name, "_mesa.so")))
                dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}
} // namespace

Window::Window(const Options& options) : fullscreen(options.fullscreen) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(fmt::format("cannot open a window: {}", SDL_GetError()));
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, GlProfile::Major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, GlProfile::Minor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        GlProfile::Es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              options.width, options.height, flags);
    if (window) context = SDL_GL_CreateContext(window);
    if (!window || !context) {
        std::string reason = SDL_GetError();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(fmt::format("cannot open a window with OpenGL 3.3: {}", reason));
    }
    SDL_GL_MakeCurrent(window, context);
    KeepGlDriverLoaded();
    // The frame loop paces itself to the target frame rate.
    SDL_GL_SetSwapInterval(0);
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0)
        GraphicsSettings::SetRefreshRate(mode.refresh_rate);
}

Window::~Window() {
    // Released in the reverse order of creation; the last call balances the constructor's
    // SDL_InitSubSystem.
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::SetFullscreen(bool value) {
    if (value == fullscreen) return;
    // The flag follows only a switch that succeeded, so after a failure the same request is tried
    // again instead of being taken as done.
    if (SDL_SetWindowFullscreen(window, value ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen = value;
}

glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {w, h};
}

glm::ivec2 Window::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {w, h};
}

void Window::SetSize(int width, int height) {
    SetFullscreen(false);
    SDL_SetWindowSize(window, width, height);
}

void Window::Swap() {
    SDL_GL_SwapWindow(window);
}

} // namespace Orvane::Platform
