#include "core/Performancer.h"

#include "core/IHud.h"
#include "platform/engine/World.h"
#include "platform/render/GraphicsSettings.h"
#include "platform/render/QualityTier.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/DevGui.h"

#include <fmt/format.h>

namespace Orvane {

using namespace Platform;

float Performancer::FPS = 0.f;
Ref<Performancer> Performancer::instance;

void Performancer::OnEnable() {
    if (instance) {
        DestroyNow(Owner());
        return;
    }
    instance = this;
    GetTransform().SetParent(nullptr);
    KeepAcrossScenes(Owner());
    const int refresh = GraphicsSettings::RefreshRate();
    Time::SetTargetFrameRate(refresh > BaseFrameRate ? refresh : BaseFrameRate);
    if (GraphicsSettings::Tier() <= LowestGraphicsTier) GraphicsSettings::SetShadows(ShadowQuality::Disable);
}

void Performancer::OnDisable() {
    if (instance == this) instance = nullptr;
}

void Performancer::OnStart() {
    StartSequence(Sample());
}

Sequence Performancer::Sample() {
    int64_t frames = Time::FrameCount();
    float since = Time::RealTime();
    for (;;) {
        co_await Wait::RealSeconds{FPSUpdateTime};
        // A slow device gives up the least visible parts of the picture first (windowed runs only). It reads
        // the mean rate since the last sample: one frame's rate swings with the display's pacing (a browser
        // shows frames only at whole refresh intervals, so a frame just too slow for one reads as half the
        // rate).
        const int64_t count = Time::FrameCount();
        const float now = Time::RealTime();
        if (count > frames && now > since)
            QualityTier::Run().Sample(static_cast<float>(count - frames) / (now - since),
                                      static_cast<float>(Time::TargetFrameRate()));
        frames = count;
        since = now;
        // Real time: a paused game (time scale 0) still shows how fast it draws, not infinity.
        const float delta = Time::UnscaledDeltaTime();
        if (delta <= 0.f) continue;
        FPS = 1.f / delta;
    }
}

void Performancer::OnOverlay() {
    if (!IHud::ShowDebug) return;
    DevGui::Label(fmt::format("FPS: {:.1f}", FPS), Rect{35.f, 15.f, 100.f, 48.f}, 24.f);
}

} // namespace Orvane
