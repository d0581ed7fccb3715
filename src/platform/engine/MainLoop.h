#pragma once

#include <functional>

namespace Orvane::Platform {

// The frame loop's driver. On the desktop it runs the frames in place, paced to the target frame rate (or as
// fast as it can, at a fixed delta, for a replay); in a browser the page's animation frames drive it and Run
// does not return to its caller, whose locals stay alive for the frames.
class MainLoop {
public:
    struct Options {
        // Every frame advances this many seconds, as fast as it can; 0 for real time.
        float fixedDelta = 0;
        // The frame rate to pace real-time frames to.
        std::function<int()> targetFrameRate;
        // Runs when a real-time frame ended early and the loop is about to wait for the next one's
        // time (the window shows the frame drawn last before the wait, not after it).
        std::function<void()> beforeWait;
    };
    // `frame` runs one frame and says whether to go on; `done` runs after the last, and its status is Run's.
    static int Run(const Options& options, const std::function<bool(float delta)>& frame,
                   const std::function<int()>& done);
};

} // namespace Orvane::Platform
