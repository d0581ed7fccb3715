#include "platform/engine/MainLoop.h"

#include "platform/web/Page.h"

#include <emscripten.h>
#include <exception>

namespace Orvane::Platform {

namespace {

// The loop's state lives on the heap: once the page's loop takes over, the stack that called Run is gone.
struct Loop {
    MainLoop::Options options;
    std::function<bool(float)> frame;
    std::function<int()> done;
    double last = 0;
    bool over = false;
};

void Stop(Loop& loop, const char* why) {
    loop.over = true;
    emscripten_cancel_main_loop();
    Page::Stopped(why);
}

void RunFrame(Loop& loop, float delta) {
    if (loop.over) return;
    const double start = emscripten_get_now();
    bool more = false;
    try {
        more = loop.frame(delta);
    } catch (const std::exception& e) {
        // As on the desktop, where the program ends with the error's line.
        Stop(loop, e.what());
        return;
    }
    Page::FrameTimed(emscripten_get_now() - start);
    if (more) return;
    loop.over = true;
    emscripten_cancel_main_loop();
    loop.done();
}

// Each of the browser's animation frames.
void Tick(void* state) {
    Loop& loop = *static_cast<Loop*>(state);
    const double now = emscripten_get_now();
    float delta = loop.options.fixedDelta;
    if (Page::TakeShown()) loop.last = now;
    if (delta <= 0) delta = static_cast<float>((now - loop.last) / 1000.0);
    loop.last = now;
    RunFrame(loop, delta);
}

} // namespace

// The browser's own loop drives the frames, at the display's rate (its animation frames are throttled
// with the page and stop while it is hidden). Run does not return: the page keeps the program alive.
int MainLoop::Run(const Options& options, const std::function<bool(float)>& frame,
                  const std::function<int()>& done) {
    auto* loop = new Loop{options, frame, done, emscripten_get_now(), false};
    Page::Attach([loop] { RunFrame(*loop, 0.f); });
    emscripten_set_main_loop_arg(Tick, loop, 0, 1);
    return 0;
}

} // namespace Orvane::Platform
