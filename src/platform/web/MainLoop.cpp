#include "platform/engine/MainLoop.h"

#include <emscripten.h>

namespace Orvane::Platform {

// The frames run in place, as on the desktop, and hand the browser its turn between them: Emscripten's
// asynchronous sleep keeps this call (and its caller's locals) alive across the browser's event loop, which a
// main-loop callback would not (the caller's stack is gone once it returns).
int MainLoop::Run(const Options& options, const std::function<bool(float)>& frame,
                  const std::function<int()>& done) {
    double last = emscripten_get_now();
    for (;;) {
        float delta = options.fixedDelta;
        if (delta <= 0) {
            int fps = options.targetFrameRate ? options.targetFrameRate() : 0;
            if (fps <= 0) fps = 60;
            double wait = last + 1000.0 / fps - emscripten_get_now();
            emscripten_sleep(wait > 0 ? static_cast<unsigned>(wait) : 0);
            double now = emscripten_get_now();
            delta = static_cast<float>((now - last) / 1000.0);
            last = now;
        } else {
            emscripten_sleep(0);
        }
        if (!frame(delta)) break;
    }
    return done();
}

} // namespace Orvane::Platform
