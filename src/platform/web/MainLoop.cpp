#include "platform/engine/MainLoop.h"

#include <emscripten.h>

namespace Orvane::Platform {

namespace {
struct Loop {
    MainLoop::Options options;
    std::function<bool(float)> frame;
    std::function<int()> done;
    double last = 0;
};
Loop* running = nullptr;

// Runs on each of the browser's animation frames.
void Step() {
    double now = emscripten_get_now();
    float delta = running->options.fixedDelta;
    if (delta <= 0) delta = running->last > 0 ? static_cast<float>((now - running->last) / 1000.0) : 1.f / 60.f;
    running->last = now;
    if (running->frame(delta)) return;
    emscripten_cancel_main_loop();
    running->done();
}
} // namespace

int MainLoop::Run(const Options& options, const std::function<bool(float)>& frame,
                  const std::function<int()>& done) {
    running = new Loop{options, frame, done};
    // The browser paces the frames to the display; simulating an infinite loop keeps the caller's stack.
    emscripten_set_main_loop(Step, 0, 1);
    return 0;
}

} // namespace Orvane::Platform
