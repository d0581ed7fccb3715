/*
 * Turns frame-rate samples into a tier and writes that tier's row of the table to
 * GraphicsSettings. Sample counts slow and on-target runs and lets Step move one tier at a time;
 * Step clears both counts and has the next sample ignored. Pin sets a tier directly and stops
 * samples from acting.
 */
#include "platform/render/QualityTier.h"

#include "platform/base/Log.h"
#include "platform/render/GraphicsSettings.h"

#include <algorithm>

namespace Orvane::Platform {

namespace {
// A shadow map size; inside the member functions Full means the class's tier 0 instead.
constexpr int Full = GraphicsSettings::FullShadowResolution;
constexpr QualityTier::Level Levels[QualityTier::Lowest + 1] = {
    {Full, true, true, 1.f},       {Full / 2, true, true, 1.f},     {Full / 2, false, true, 1.f},
    {Full / 2, false, false, 1.f}, {Full / 2, false, false, 0.75f}, {Full / 2, false, false, 0.5f},
    {0, false, false, 0.5f},
};
} // namespace

const QualityTier::Level& QualityTier::LevelOf(int t) {
    return Levels[std::clamp(t, Full, Lowest)];
}

void QualityTier::SetAutomatic(bool on) {
    automatic = on;
    slowInRow = atTargetInRow = 0;
    settling = false;
}

void QualityTier::Pin(int t) {
    automatic = false;
    tier = std::clamp(t, Full, Lowest);
    Apply(tier);
}

bool QualityTier::Sample(float fps, float target) {
    if (!automatic || target <= 0.f) return false;
    if (settling) {
        settling = false;
        return false;
    }
    // With a target of 60, under 54 is slow and from 58.2 on is at target; a rate in between
    // resets both counts.
    if (fps < target * SlowShare) {
        atTargetInRow = 0;
        if (++slowInRow < SlowSamplesToStep || tier == Lowest) return false;
        ++falls[static_cast<size_t>(tier)];
        Step(tier + 1);
        return true;
    }
    slowInRow = 0;
    if (fps < target * AtTargetShare) {
        atTargetInRow = 0;
        return false;
    }
    if (tier == Full) return false;
    // The first fall from the tier above asks for 10 good samples, the second for 20, the third
    // for 40, up to 640.
    const int doublings = std::clamp(falls[static_cast<size_t>(tier - 1)] - 1, 0, MostDoublings);
    if (++atTargetInRow < SamplesBeforeRetry << doublings) return false;
    Step(tier - 1);
    return true;
}

void QualityTier::Step(int to) {
    // Logged before tier changes, since the wording compares the two.
    Log::Info("Quality tier {} (the frame rate {} its target)", to, to > tier ? "stayed under" : "held");
    tier = to;
    slowInRow = atTargetInRow = 0;
    settling = true;
    Apply(tier);
}

void QualityTier::Apply(int t) {
    const Level& level = LevelOf(t);
    GraphicsSettings::SetShadowResolution(level.shadowResolution);
    GraphicsSettings::SetSoftShadows(level.softShadows);
    GraphicsSettings::SetOutlines(level.outlines);
    GraphicsSettings::SetRenderScale(level.renderScale);
}

QualityTier& QualityTier::Run() {
    static QualityTier run;
    return run;
}

} // namespace Orvane::Platform
