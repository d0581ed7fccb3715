#include "platform/desktop/Desktop.h"

#include "platform/audio/AudioDevice.h"
#include "platform/base/Log.h"
#include "platform/desktop/SdlInput.h"
#include "platform/desktop/Window.h"
#include "platform/engine/Engine.h"
#include "platform/render/HudAtlas.h"
#include "platform/render/Overlay.h"
#include "platform/render/Renderer.h"

#include <SDL.h>

namespace Orvane::Platform {

Desktop::Desktop(Engine& e, const Options& options) : engine(e) {
    // The HUD's glyphs are packed while the window and its GL context are made.
    HudAtlas::Prepare();
    window = std::make_unique<Window>(
        Window::Options{options.width, options.height, options.fullscreen, "Orvane"});
    input = std::make_unique<SdlInput>(engine, window.get());
    engine.GetInput().SetSafeInsets(options.safeInsets);
    renderer = std::make_unique<Renderer>(engine, *window);
    renderer->KeepFrames(options.keepFrames);
    input->AddListener([this](const SDL_Event& e) {
        renderer->GetOverlay().ProcessEvent(e);
        if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F11)
            window->ToggleFullscreen();
    });
}

void Desktop::StartSound() {
    if (audio) return;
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

void Desktop::ShowFrame() {
    renderer->ShowLastFrame();
}

void Desktop::Resize(int width, int height) {
    window->SetSize(width, height);
    // The layout sees the new size this frame, not only when the window's event arrives.
    glm::ivec2 size = window->DrawableSize();
    engine.GetInput().SetScreenSize(size.x, size.y);
}

} // namespace Orvane::Platform
