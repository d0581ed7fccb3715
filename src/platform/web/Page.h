#pragma once

#include <functional>

namespace Orvane::Platform {

// What the page around the game tells it, and what it may read back: the page being hidden and shown, the
// phone's safe-area insets, the first tap that lets sound play, and a small read-only view for the page's
// own tests (the text of a named HUD element, the cost of each frame).
class Page {
public:
    // Hooks the page's events to the running engine. `frameNow` runs one frame at once with no time passed:
    // a hidden page gets no more animation frames, and the game saves in the frame that sees the focus go.
    static void Attach(std::function<void()> frameNow);
    // True once after the page was shown again: the time it spent hidden is not game time.
    static bool TakeShown();
    // The game stopped with this error: the page says so, as the desktop prints it.
    static void Stopped(const char* why);
    // After each frame: its cost in milliseconds, kept while the page's frame-time benchmark asks for it.
    static void FrameTimed(double milliseconds);
};

} // namespace Orvane::Platform
