#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/time/Sequence.h"

namespace Orvane {

// The diagnostics object of the whole run: it sets the frame-rate target and the shadows for the
// device once and samples the frame rate every second. The first one made survives scene loads;
// copies in later scenes remove themselves.
class Performancer : public Platform::Component {
public:
    // Seconds of real time between samples.
    static constexpr float FPSUpdateTime = 1.f;
    // The target of screens that refresh no faster.
    static constexpr int BaseFrameRate = 60;
    static constexpr int LowestGraphicsTier = 1;

    // The frame rate of the last sampled frame: one frame's rate, not an average.
    static float FPS;
    static Performancer* Current() { return instance.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    // Shows the sampled rate while the HUD's developer display is on.
    void OnOverlay() override;

private:
    Platform::Sequence Sample();

    static Platform::Ref<Performancer> instance;
};

} // namespace Orvane
