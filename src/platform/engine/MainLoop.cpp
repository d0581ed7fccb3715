#include "platform/engine/MainLoop.h"

#include <chrono>
#include <thread>

namespace Orvane::Platform {

int MainLoop::Run(const Options& options, const std::function<bool(float)>& frame,
                  const std::function<int()>& done) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (bool first = true;; first = false) {
        float delta = options.fixedDelta;
        if (delta <= 0) {
            int fps = options.targetFrameRate ? options.targetFrameRate() : 0;
            if (fps <= 0) fps = 60;
            // The first frame has nothing to keep pace with: waiting a frame's time for it only
            // delays the window's first picture.
            if (!first) {
                const auto due = last + std::chrono::microseconds(1000000 / fps);
                if (options.beforeWait && Clock::now() < due) options.beforeWait();
                std::this_thread::sleep_until(due);
            }
            auto now = Clock::now();
            delta = first ? 1.f / static_cast<float>(fps) : std::chrono::duration<float>(now - last).count();
            last = now;
        }
        if (!frame(delta)) break;
    }
    return done();
}

} // namespace Orvane::Platform
