/*
 * Moves a run up and down a ladder of graphics levels and writes the chosen one into
 * GraphicsSettings. Sample judges frame rates and calls Step; Step, Pin and SetPixelRatio all end
 * in ApplyCurrent, which hands the current level to Write. The tier is an index into the ladder
 * and falls holds one count per place, so both are set again whenever the ladder is rebuilt.
 */
#include "platform/render/QualityTier.h"

#include "platform/base/Log.h"
#include "platform/render/GraphicsSettings.h"

#include <algorithm>
#include <cmath>

namespace Orvane::Platform {

namespace {
constexpr int Full = GraphicsSettings::FullShadowResolution;
constexpr QualityTier::Level Levels[QualityTier::Lowest + 1] = {
    {Full, true, true, 1.f},       {Full / 2, true, true, 1.f},     {Full / 2, false, true, 1.f},
    {Full / 2, false, false, 1.f}, {Full / 2, false, false, 0.75f}, {Full / 2, false, false, 0.5f},
    {0, false, false, 0.5f},
};

void Write(const QualityTier::Level& level, float pixelRatio) {
    GraphicsSettings::SetShadowResolution(level.shadowResolution);
    GraphicsSettings::SetSoftShadows(level.softShadows);
    GraphicsSettings::SetOutlines(level.outlines);
    // A level counts pixels per point, while the render scale is a share of the display's own
    // pixels: at a ratio of 3, a level of 1.5 writes 0.5.
    GraphicsSettings::SetRenderScale(std::min(1.f, level.renderScale / pixelRatio));
}
} // namespace

const QualityTier::Level& QualityTier::LevelOf(int t) {
    return Levels[std::clamp(t, Full, Lowest)];
}

QualityTier::QualityTier() : ladder(std::begin(Levels), std::end(Levels)), falls(ladder.size()) {}

void QualityTier::SetAutomatic(bool on) {
    automatic = on;
    if (on) pinned = -1;
    slowInRow = atTargetInRow = 0;
    settling = false;
}

int QualityTier::PlaceOf(int t) const {
    // The places in front of Levels: at a ratio of 3 there are 2, so tier 3 sits at place 5, while
    // Full takes place 0.
    const int sharper = LowestPlace() - Lowest;
    return t == Full ? Full : sharper + t;
}

void QualityTier::Pin(int t) {
    automatic = false;
    pinned = std::clamp(t, Full, Lowest);
    tier = PlaceOf(pinned);
    ApplyCurrent();
}

void QualityTier::SetPixelRatio(float ratio) {
    ratio = std::max(ratio, 1.f);
    if (std::abs(ratio - pixelRatio) < 0.01f) return;
    pixelRatio = ratio;
    ladder.clear();
    const float sharpest = std::min(ratio, MostPixelRatio);
    if (sharpest > 1.f) ladder.push_back({Levels[0].shadowResolution, true, true, sharpest});
    // The margin keeps the two sharper places from being nearly equal: a ratio of 1.6 gets one,
    // 1.75 gets both.
    if (sharpest >= SharpStep + 0.25f) ladder.push_back({Levels[0].shadowResolution, true, true, SharpStep});
    ladder.insert(ladder.end(), std::begin(Levels), std::end(Levels));
    falls.assign(ladder.size(), 0);
    tier = pinned >= 0 ? PlaceOf(pinned) : Full;
    slowInRow = atTargetInRow = 0;
    settling = false;
    ApplyCurrent();
}

bool QualityTier::Sample(float fps, float target) {
    if (!automatic || target <= 0.f) return false;
    if (settling) {
        settling = false;
        return false;
    }
    if (fps < target * SlowShare) {
        atTargetInRow = 0;
        if (++slowInRow < SlowSamplesToStep || tier == LowestPlace()) return false;
        ++falls[static_cast<size_t>(tier)];
        Step(tier + 1);
        return true;
    }
    slowInRow = 0;
    // At a target of 60, rates from 54 up to 58.2 are neither slow nor at the target, and break
    // both runs.
    if (fps < target * AtTargetShare) {
        atTargetInRow = 0;
        return false;
    }
    if (tier == Full) return false;
    // After one fall from the tier above the wait is 10 samples, after two 20, after three 40, and
    // 640 from the seventh on.
    const int doublings = std::clamp(falls[static_cast<size_t>(tier - 1)] - 1, 0, MostDoublings);
    if (++atTargetInRow < SamplesBeforeRetry << doublings) return false;
    Step(tier - 1);
    return true;
}

void QualityTier::Step(int to) {
    // Logged before the tier changes, as the wording compares the old place with the new.
    Log::Info("Quality tier {} (the frame rate {} its target; the 3D picture at {:.2f} pixels a point)", to,
              to > tier ? "stayed under" : "held",
              std::min(ladder[static_cast<size_t>(to)].renderScale, pixelRatio));
    tier = to;
    slowInRow = atTargetInRow = 0;
    settling = true;
    ApplyCurrent();
}

void QualityTier::ApplyCurrent() const {
    Write(Current(), pixelRatio);
}

void QualityTier::Apply(int t) {
    Write(LevelOf(t), 1.f);
}

QualityTier& QualityTier::Run() {
    static QualityTier run;
    return run;
}

} // namespace Orvane::Platform
