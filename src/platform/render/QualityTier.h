#pragma once

#include <array>

namespace Orvane::Platform {

// How much a drawn frame affords, as steps a slow device takes down from the full picture, the
// least visible first: a coarser shadow map, hard shadow edges, no outlines, the 3D picture drawn
// at three quarters and at half the window's size (the HUD stays sharp), and last no shadows. Fed the
// diagnostics' frame-rate samples, it steps down when the rate stays under the target and back up after a
// long spell at the target; each fall from a tier doubles the wait before that tier is tried again, so it
// never flaps. Only windowed runs switch it on: a headless run draws nothing and never changes.
class QualityTier {
public:
    struct Level {
        int shadowResolution; // 0: none
        bool softShadows;
        bool outlines;
        float renderScale;
    };
    static constexpr int Full = 0;
    static constexpr int Lowest = 6;
    static const Level& LevelOf(int tier);

    // Samples under this share of the target are slow, those from the second share on at the target.
    static constexpr float SlowShare = 0.9f;
    static constexpr float AtTargetShare = 0.97f;
    // Slow samples in a row that step down.
    static constexpr int SlowSamplesToStep = 2;
    // Samples at the target in a row before a tier is tried again, doubled by each fall from it.
    static constexpr int SamplesBeforeRetry = 10;
    static constexpr int MostDoublings = 6;

    int Tier() const { return tier; }
    bool Automatic() const { return automatic; }
    // Steps on its own from now on, from the full picture.
    void SetAutomatic(bool on);
    // Holds one tier (clamped to Full..Lowest) for good; the automatic stepping stops.
    void Pin(int tier);

    // One sampled frame rate against the target rate; true when the tier changed (and was applied).
    bool Sample(float fps, float target);

    // Writes a tier's level into the graphics settings the renderer reads.
    static void Apply(int tier);
    // The run's own tier.
    static QualityTier& Run();

private:
    void Step(int to);

    int tier = Full;
    bool automatic = false;
    int slowInRow = 0;
    int atTargetInRow = 0;
    // The sample right after a change shows the change's own frame, not the new tier.
    bool settling = false;
    std::array<int, Lowest + 1> falls{};
};

} // namespace Orvane::Platform
