/*
 * Answers game code's questions about time from the current engine's TimeState, looked up afresh
 * on each call, so nothing is cached here. Setters go to the engine rather than writing that
 * state. Delta and current time switch to fixed-step values while inFixedStep is set; the other
 * readings ignore that flag.
 */
#include "platform/time/Time.h"

#include "platform/engine/Engine.h"

namespace Orvane::Platform {

namespace {
const Engine::TimeState& Clock() {
    return Engine::Current().GetTime();
}
} // namespace

float Time::DeltaTime() {
    return Clock().inFixedStep ? Engine::FixedDeltaTime : Clock().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return Clock().inFixedStep ? Engine::FixedDeltaTime : Clock().unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
    return Engine::FixedDeltaTime;
}
// Narrowing costs precision in long runs: from 131072 seconds on, neighbouring floats are 1/64
// second apart.
float Time::Now() {
    return static_cast<float>(NowPrecise());
}
double Time::NowPrecise() {
    return Clock().inFixedStep ? Clock().fixedTime + Engine::FixedDeltaTime : Clock().time;
}
float Time::UnscaledTime() {
    return static_cast<float>(Clock().unscaledTime);
}
float Time::RealTime() {
    return static_cast<float>(Clock().unscaledTime);
}
float Time::TimeSinceLevelLoad() {
    return static_cast<float>(Clock().time - Clock().levelLoadTime);
}
float Time::TimeScale() {
    return Clock().timeScale;
}
void Time::SetTimeScale(float scale) {
    Engine::Current().SetTimeScale(scale);
}
int64_t Time::FrameCount() {
    return Clock().frameCount;
}
int Time::TargetFrameRate() {
    return Clock().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    Engine::Current().SetTargetFrameRate(fps);
}

} // namespace Orvane::Platform
