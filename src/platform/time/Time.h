#pragma once

#include <cstdint>

namespace Orvane::Platform {

// The current engine's clock, for game code. Seconds throughout.
class Time {
public:
    // Scaled seconds since the last frame; the fixed step inside OnFixedStep.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    // Scaled seconds since start-up.
    static float Now();
    static double NowPrecise();
    static float UnscaledTime();
    // Unscaled seconds since start-up; what the real clock says in a windowed run.
    static float RealTime();
    static float TimeSinceLevelLoad();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static int64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
};

} // namespace Orvane::Platform
