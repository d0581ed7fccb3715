#pragma once

#include <cstddef>
#include <vector>

namespace Orvane::Platform {

// How much a drawn frame affords, as steps a slow device takes down from the full picture, the
// least visible first: a coarser shadow map, hard shadow edges, no outlines, the 3D picture drawn
// at three quarters and at half the window's size (the HUD stays sharp), and last no shadows. On a
// display of more than one pixel per window point (a phone's 3) the 3D picture is drawn at no more
// than MostPixelRatio, and the first steps lower that towards one pixel a point before anything else
// is given up: at such densities a moving 3D picture shows no difference, and its pixels are the frame's
// dearest part. Fed the diagnostics' frame-rate samples, it steps down when the rate stays under the
// target and back up after a long spell at the target; each fall from a tier doubles the wait before
// that tier is tried again, so it never flaps. Only windowed runs switch it on: a headless run draws
// nothing and never changes.
class QualityTier {
public:
    struct Level {
        int shadowResolution; // 0: none
        bool softShadows;
        bool outlines;
        // The 3D picture's drawn pixels per window point (the display's own ratio caps it).
        float renderScale;
    };
    // The tiers of one pixel a point, which --quality names.
    static constexpr int Full = 0;
    static constexpr int Lowest = 6;
    static const Level& LevelOf(int tier);
    // The sharpest 3D picture, in pixels per point, and the step below it on a denser display.
    static constexpr float MostPixelRatio = 2.f;
    static constexpr float SharpStep = 1.5f;

    // Samples under this share of the target are slow, those from the second share on at the target.
    static constexpr float SlowShare = 0.9f;
    static constexpr float AtTargetShare = 0.97f;
    // Slow samples in a row that step down.
    static constexpr int SlowSamplesToStep = 2;
    // Samples at the target in a row before a tier is tried again, doubled by each fall from it.
    static constexpr int SamplesBeforeRetry = 10;
    static constexpr int MostDoublings = 6;

    QualityTier();

    // The place on the ladder: 0 the full picture; on a denser display the first places are the
    // sharper 3D pictures above Full's one pixel a point.
    int Tier() const { return tier; }
    int LowestPlace() const { return static_cast<int>(ladder.size()) - 1; }
    const Level& Current() const { return ladder[static_cast<size_t>(tier)]; }
    bool Automatic() const { return automatic; }
    // Steps on its own from now on, from the full picture.
    void SetAutomatic(bool on);
    // Holds one tier (clamped to Full..Lowest; Full is the sharpest picture the display takes) for
    // good; the automatic stepping stops.
    void Pin(int tier);
    // The display's drawn pixels per window point; a change builds the ladder again (an automatic
    // tier starts again from the top, a pinned one keeps its tier). Applies the tier.
    void SetPixelRatio(float ratio);
    float PixelRatio() const { return pixelRatio; }

    // One sampled frame rate against the target rate; true when the tier changed (and was applied).
    bool Sample(float fps, float target);

    // Writes a tier's level at one pixel a point into the graphics settings the renderer reads.
    static void Apply(int tier);
    // The run's own tier.
    static QualityTier& Run();

private:
    void Step(int to);
    void ApplyCurrent() const;
    int PlaceOf(int pinnedTier) const;

    std::vector<Level> ladder;
    float pixelRatio = 1.f;
    int tier = Full;
    // The tier held by Pin, or -1.
    int pinned = -1;
    bool automatic = false;
    int slowInRow = 0;
    int atTargetInRow = 0;
    // The sample right after a change shows the change's own frame, not the new tier.
    bool settling = false;
    std::vector<int> falls;
};

} // namespace Orvane::Platform
