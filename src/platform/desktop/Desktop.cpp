#include "platform/desktop/Desktop.h"

#include "platform/audio/AudioDevice.h"
#include "platform/base/Log.h"
#include "platform/desktop/SdlInput.h"
#include "platform/desktop/Window.h"
#include "platform/render/Overlay.h"
#include "platform/render/Renderer.h"

#include <SDL.h>

namespace Orvane::Platform {

Desktop::Desktop(Engine& engine, const Options& options) {
    window = std::make_unique<Window>(
        Window::Options{options.width, options.height, options.fullscreen, "Orvane"});
    input = std::make_unique<SdlInput>(engine, window.get());
    renderer = std::make_unique<Renderer>(engine, *window);
    input->AddListener([this](const SDL_Event& e) {
        renderer->GetOverlay().ProcessEvent(e);
        if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F11)
            window->ToggleFullscreen();
    });
    try {
        audio = std::make_unique<AudioDevice>(engine);
    } catch (const std::exception& e) {
        Log::Error("{}; the game runs without sound", e.what());
    }
}

// Sound first, window last: each part's resources go before what they were made on.
Desktop::~Desktop() {
    audio.reset();
    renderer.reset();
    input.reset();
    window.reset();
}

void Desktop::Screenshot(const std::string& path) {
    renderer->RequestScreenshot(path);
}

bool Desktop::SaveScreenshot(const std::string& path) {
    return renderer->SaveScreenshot(path);
}

} // namespace Orvane::Platform
