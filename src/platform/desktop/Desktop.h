#pragma once

#include "platform/input/Input.h"

#include <memory>
#include <string>

namespace Orvane::Platform {

class AudioDevice;
class Engine;
class Renderer;
class SdlInput;
class Window;

// A windowed run's engine systems, in the order they take part in frames: the input from SDL,
// the renderer with its overlay, and the sound. F11 switches full screen.
class Desktop {
public:
    struct Options {
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        // A desktop window has no notches; a test can pretend it has, to see the HUD keep clear.
        InputState::Insets safeInsets;
        // Each shown frame is copied aside, for SaveScreenshot at the run's end.
        bool keepFrames = false;
    };

    // Throws std::runtime_error when no window can be opened.
    Desktop(Engine& engine, const Options& options);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Written after the next drawn frame (the script's screenshot step).
    void Screenshot(const std::string& path);
    // The last shown frame, now, when the options keep frames; false with an error line when it
    // cannot be written.
    bool SaveScreenshot(const std::string& path);
    // The window shows the frame drawn last, if it has not yet (it does during the next frame).
    void ShowFrame();
    // The window takes that size, as a player dragging its corner would make it.
    void Resize(int width, int height);
    // Opens the sound device, once. The window's first picture does not wait for it: sources that
    // play before it are heard from the frame it opens. A machine without any sound at all runs
    // silent.
    void StartSound();

    Window& GetWindow() { return *window; }
    Renderer& GetRenderer() { return *renderer; }

private:
    Engine& engine;
    std::unique_ptr<Window> window;
    std::unique_ptr<SdlInput> input;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<AudioDevice> audio;
};

} // namespace Orvane::Platform
