#include "platform/web/Page.h"

#include "platform/engine/Engine.h"
#include "platform/engine/NewVersion.h"
#include "platform/engine/World.h"
#include "platform/render/GraphicsSettings.h"
#include "platform/render/QualityTier.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cstdio>
#include <emscripten.h>
#include <fmt/format.h>
#include <string>
#include <utility>

namespace Orvane::Platform {

// In Page.js.
extern "C" void orvane_page_attach();
extern "C" void orvane_page_frame_timed(double milliseconds);
extern "C" void orvane_page_take_update();

namespace {
std::function<void()> frameNow;
bool shown = false;
} // namespace

// Runs when the page is hidden (another tab, the phone's home screen, a reload) and shown again.
extern "C" EMSCRIPTEN_KEEPALIVE void orvane_page_visible(int visible) {
    if (!Engine::HasCurrent()) return;
    Engine::Current().GetInput().InjectFocus(visible != 0);
    if (visible)
        shown = true;
    else if (frameNow)
        frameNow();
}

// Runs when the page goes away (a reload, a closed tab, another address) or into the browser's page cache,
// from which it may still come back: the game saves as it does when it quits, whatever it saved just before.
extern "C" EMSCRIPTEN_KEEPALIVE void orvane_page_leaving() {
    orvane_page_visible(0);
    if (Engine::HasCurrent()) Engine::Current().DispatchQuit();
}

// Runs when a new build's service worker is installed and waits for the old build's windows to close;
// taking it lets the new worker take over and reloads the page into the new build.
extern "C" EMSCRIPTEN_KEEPALIVE void orvane_page_update_waiting() {
    NewVersion::Offer([] { orvane_page_take_update(); });
}

// Runs at the start and whenever the page's size or orientation changes; in drawn pixels.
extern "C" EMSCRIPTEN_KEEPALIVE void orvane_page_insets(int left, int top, int right, int bottom) {
    if (Engine::HasCurrent()) Engine::Current().GetInput().SetSafeInsets({left, top, right, bottom});
}

// The page's tests read the HUD through this: the shown texts under the object of that name, one space
// between them; empty when there is no such object.
extern "C" EMSCRIPTEN_KEEPALIVE const char* orvane_page_text(const char* name) {
    static std::string text;
    text.clear();
    if (SceneObject* object = Engine::HasCurrent() ? Find(name) : nullptr)
        for (Text* found : object->GetComponentsInChildren<Text>())
            text += (text.empty() ? "" : " ") + found->PlainText();
    return text.c_str();
}

// The rectangle of the first shown HUD element of that name, "x y width height" in drawn pixels from the
// bottom left; empty when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* orvane_page_rect(const char* name) {
    static std::string text;
    text.clear();
    if (!Engine::HasCurrent()) return text.c_str();
    for (SceneObject* object : Engine::Current().Objects()) {
        if (!object->Alive() || !object->ActiveInHierarchy() || object->Name() != name) continue;
        if (auto* rect = object->GetComponent<RectTransform>()) {
            const Rect r = rect->ScreenRect();
            text = fmt::format("{} {} {} {}", r.x, r.y, r.width, r.height);
            break;
        }
    }
    return text.c_str();
}

// The game's physics clock in seconds, which the miner walks by: a test steers by it, so that a slow
// renderer (fewer, longer frames, each of a bounded number of steps) walks the same way as a fast one.
// The picture's quality tier (its place on the ladder) and the 3D picture's share of the window's side, which
// the page's benchmark reports beside the frame times.
extern "C" EMSCRIPTEN_KEEPALIVE int orvane_page_tier() {
    return QualityTier::Run().Tier();
}
extern "C" EMSCRIPTEN_KEEPALIVE double orvane_page_render_scale() {
    return GraphicsSettings::RenderScale();
}

extern "C" EMSCRIPTEN_KEEPALIVE double orvane_page_time() {
    return Engine::HasCurrent() ? Engine::Current().GetTime().fixedTime : 0.0;
}

void Page::Attach(std::function<void()> frame) {
    frameNow = std::move(frame);
    orvane_page_attach();
}

bool Page::TakeShown() {
    return std::exchange(shown, false);
}

void Page::Stopped(const char* why) {
    std::fprintf(stderr, "orvane: %s\n", why);
}

void Page::FrameTimed(double milliseconds) {
    orvane_page_frame_timed(milliseconds);
}

} // namespace Orvane::Platform
