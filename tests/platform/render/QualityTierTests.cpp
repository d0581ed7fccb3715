#include "platform/render/GraphicsSettings.h"
#include "platform/render/QualityTier.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace Orvane::Platform;

constexpr float Target = 60.f;

// Feeds the samples one by one and gives the tier after each.
std::vector<int> Feed(QualityTier& tier, const std::vector<float>& samples) {
    std::vector<int> tiers;
    for (float fps : samples) {
        tier.Sample(fps, Target);
        tiers.push_back(tier.Tier());
    }
    return tiers;
}

std::vector<float> Repeat(float fps, int count) {
    return std::vector<float>(static_cast<size_t>(count), fps);
}

class QualityTierTest : public testing::Test {
protected:
    void TearDown() override { QualityTier::Apply(QualityTier::Full); }
};

TEST_F(QualityTierTest, SlowSamplesStepDownOneTierAtATimeToTheLowest) {
    QualityTier tier;
    tier.SetAutomatic(true);
    // Two slow samples step; the sample after a step is the change's own frame and is not read.
    EXPECT_EQ(Feed(tier, Repeat(40.f, 19)),
              (std::vector<int>{0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6}));
    EXPECT_EQ(GraphicsSettings::RenderScale(), 0.5f);
    EXPECT_FALSE(GraphicsSettings::Outlines());
    EXPECT_EQ(GraphicsSettings::ShadowResolution(), 0);
}

TEST_F(QualityTierTest, ALoneSlowSampleOrOneJustUnderTheTargetChangesNothing) {
    QualityTier tier;
    tier.SetAutomatic(true);
    // A hitch (a scene's load) among good frames, and rates between slow and at the target.
    EXPECT_EQ(Feed(tier, {60.f, 12.f, 60.f, 20.f, 59.f, 55.f, 56.f, 55.f, 57.f}), std::vector<int>(9, 0));
}

// Samples of `fps` fed until the tier changes.
int SamplesUntilAChange(QualityTier& tier, float fps) {
    const int from = tier.Tier();
    for (int n = 1; n <= 100000; ++n) {
        tier.Sample(fps, Target);
        if (tier.Tier() != from) return n;
    }
    return -1;
}

TEST_F(QualityTierTest, AtTheTargetItTriesTheBetterTierAgainAndEachFallDoublesTheWait) {
    QualityTier tier;
    tier.SetAutomatic(true);
    EXPECT_EQ(SamplesUntilAChange(tier, 40.f), 2);
    // The settling sample, then ten at the target: back to the full picture.
    EXPECT_EQ(SamplesUntilAChange(tier, 60.f), 1 + 10);
    EXPECT_EQ(tier.Tier(), 0);
    // Too slow there again: down, and the next try waits twice as long, then twice that.
    EXPECT_EQ(SamplesUntilAChange(tier, 40.f), 1 + 2);
    EXPECT_EQ(SamplesUntilAChange(tier, 60.f), 1 + 20);
    EXPECT_EQ(SamplesUntilAChange(tier, 40.f), 1 + 2);
    EXPECT_EQ(SamplesUntilAChange(tier, 60.f), 1 + 40);
    EXPECT_EQ(tier.Tier(), 0);
}

TEST_F(QualityTierTest, ADeviceJustTooSlowForATierSettlesBelowItInsteadOfFlapping) {
    // The full picture gives 45 fps, the next tier holds 60.
    QualityTier tier;
    tier.SetAutomatic(true);
    std::vector<int> climbs;
    int last = tier.Tier();
    for (int second = 0; second < 4 * 3600; ++second) {
        tier.Sample(tier.Tier() == 0 ? 45.f : 60.f, Target);
        if (tier.Tier() < last) climbs.push_back(second);
        last = tier.Tier();
    }
    // Each try waits twice the last, up to the longest wait: a few tries an hour at most.
    ASSERT_GE(climbs.size(), 3u);
    int longest = QualityTier::SamplesBeforeRetry << QualityTier::MostDoublings;
    for (size_t i = 2; i < climbs.size(); ++i) {
        int gap = climbs[i] - climbs[i - 1], before = climbs[i - 1] - climbs[i - 2];
        EXPECT_GE(gap, std::min(2 * before - 8, longest)) << "try " << i;
    }
    EXPECT_LE(climbs.size(), 30u);
}

TEST_F(QualityTierTest, APinnedTierOrOneNotSwitchedOnNeverMoves) {
    QualityTier off;
    EXPECT_EQ(Feed(off, Repeat(10.f, 10)), std::vector<int>(10, 0)) << "headless runs";
    QualityTier pinned;
    pinned.SetAutomatic(true);
    pinned.Pin(4);
    EXPECT_EQ(GraphicsSettings::RenderScale(), 0.75f);
    EXPECT_EQ(Feed(pinned, Repeat(10.f, 5)), std::vector<int>(5, 4));
    EXPECT_EQ(Feed(pinned, Repeat(60.f, 50)), std::vector<int>(50, 4));
    pinned.Pin(99);
    EXPECT_EQ(pinned.Tier(), QualityTier::Lowest);
}

// A phone's screen: the 3D picture is drawn at no more than two pixels a point, and loses pixels towards one
// a point before shadows or outlines go; then the tiers of one pixel a point follow as on the desktop.
TEST_F(QualityTierTest, OnADenseDisplayThe3DPictureLosesPixelsFirstAndIsCappedAtTwoAPoint) {
    struct Case {
        float ratio;
        // The 3D picture's share of the window's side at each tier that keeps the whole picture.
        std::vector<float> shares;
    };
    for (const Case& c : {Case{1.f, {1.f}}, Case{1.6f, {1.f, 1.f / 1.6f}}, Case{2.f, {1.f, 0.75f, 0.5f}},
                          Case{3.f, {2.f / 3.f, 0.5f, 1.f / 3.f}}}) {
        SCOPED_TRACE(c.ratio);
        QualityTier tier;
        tier.SetAutomatic(true);
        tier.SetPixelRatio(c.ratio);
        std::vector<float> shares;
        while (GraphicsSettings::Outlines() && GraphicsSettings::SoftShadows() &&
               GraphicsSettings::ShadowResolution() == GraphicsSettings::FullShadowResolution) {
            shares.push_back(GraphicsSettings::RenderScale());
            ASSERT_GT(SamplesUntilAChange(tier, 40.f), 0);
        }
        ASSERT_EQ(shares.size(), c.shares.size());
        for (size_t i = 0; i < shares.size(); ++i)
            EXPECT_FLOAT_EQ(shares[i], c.shares[i]) << "tier " << i;
        EXPECT_EQ(tier.LowestPlace() - tier.Tier(), QualityTier::Lowest - 1);
        // What --quality names: the full picture is the sharpest the display takes, the others at one pixel a
        // point.
        tier.Pin(QualityTier::Full);
        EXPECT_FLOAT_EQ(GraphicsSettings::RenderScale(), c.shares[0]);
        tier.Pin(5);
        EXPECT_FLOAT_EQ(GraphicsSettings::RenderScale(), 0.5f / c.ratio);
        EXPECT_FALSE(GraphicsSettings::Outlines());
        // Moved to a plain display, a pinned tier stays what it was.
        tier.SetPixelRatio(1.f);
        EXPECT_EQ(tier.Tier(), 5);
        EXPECT_FLOAT_EQ(GraphicsSettings::RenderScale(), 0.5f);
    }
}

TEST_F(QualityTierTest, EachTierGivesUpMoreThanTheOneAbove) {
    QualityTier::Apply(QualityTier::Full);
    EXPECT_EQ(GraphicsSettings::ShadowResolution(), GraphicsSettings::FullShadowResolution);
    EXPECT_TRUE(GraphicsSettings::SoftShadows());
    EXPECT_TRUE(GraphicsSettings::Outlines());
    EXPECT_EQ(GraphicsSettings::RenderScale(), 1.f);
    for (int t = QualityTier::Full + 1; t <= QualityTier::Lowest; ++t) {
        const auto &above = QualityTier::LevelOf(t - 1), &level = QualityTier::LevelOf(t);
        int worse = (level.shadowResolution < above.shadowResolution) +
                    (above.softShadows && !level.softShadows) + (above.outlines && !level.outlines) +
                    (level.renderScale < above.renderScale);
        int better = (level.shadowResolution > above.shadowResolution) +
                     (!above.softShadows && level.softShadows) + (!above.outlines && level.outlines) +
                     (level.renderScale > above.renderScale);
        EXPECT_EQ(worse, 1) << "tier " << t;
        EXPECT_EQ(better, 0) << "tier " << t;
    }
}

} // namespace
