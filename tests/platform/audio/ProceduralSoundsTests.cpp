/*
 * Checks the sounds the game makes in code, and the synthesiser behind them, by measuring their
 * samples. The game's sounds are registered first and then looked up by name, since the lookup
 * finds nothing for a name that is not registered.
 */
#include "app/ProceduralSounds.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/Synth.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace Orvane::Platform;

TEST(ProceduralSounds, EveryGameSoundIsShortSoftAndFreeOfClicks) {
    Orvane::ProceduralSounds::Register();
    for (const char* name :
         {"Sounds/click", "Sounds/pop", "Sounds/upgrade", "Sounds/MiningHit1", "Sounds/MiningHit3",
          "Sounds/BlockBreak", "Sounds/Pickup", "Sounds/Footstep1", "Sounds/Footstep2"}) {
        auto clip = AudioClips::Find(name);
        // Ends the test here when a sound is missing, because the lines below use the clip.
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->Name(), name);
        EXPECT_GT(clip->Length(), 0.02f) << name;
        EXPECT_LE(clip->Length(), 0.6f) << name;
        const auto& s = clip->Samples();
        EXPECT_GT(Synth::Peak(s), 0.1f) << name;
        EXPECT_LE(Synth::Peak(s), 0.5f + 1e-4f) << name;
        EXPECT_LT(Synth::Rms(s), 0.15f) << name;
        // Starting or stopping away from zero is heard as a click.
        EXPECT_LT(std::abs(s.front()), 0.02f) << name;
        EXPECT_LT(std::abs(s.back()), 0.02f) << name;
    }
    // Compares the two pointers, so the second lookup has to return the same clip and not an equal
    // copy.
    EXPECT_EQ(AudioClips::Find("Sounds/click"), AudioClips::Find("Sounds/click")) << "made once";
    EXPECT_EQ(AudioClips::Find("Sounds/none"), nullptr);
}

TEST(Synth, TonesHaveTheirPitchAndEnvelopesDecay) {
    // 441 Hz over one second at 44.1 kHz: 882 zero crossings upwards and downwards.
    Synth tone(1.f);
    tone.Tone(441.f, 441.f, 0.5f, {0.f, 1e6f});
    const auto& s = tone.Samples();
    int crossings = 0;
    // A crossing is a change of sign between neighbouring samples, two for each cycle: 441 × 2 =
    // 882. The tolerance of 2 covers the ends of the clip.
    for (size_t i = 1; i < s.size(); ++i)
        crossings += (s[i - 1] < 0.f) != (s[i] < 0.f);
    EXPECT_NEAR(crossings, 882, 2);
    EXPECT_NEAR(Synth::Peak(s), 0.5f, 0.01f);

    Synth hit(0.5f);
    hit.Noise(1.f, 0.f, {0.001f, 0.05f});
    const auto& n = hit.Samples();
    // At 44.1 kHz these are the first 0.05 s and the stretch from 0.2 to 0.25 s. With a decay of
    // 0.05 s the second is about e^-4, or 1/55, of the first, so a factor of 10 leaves room for
    // the randomness of noise.
    std::vector<float> early(n.begin(), n.begin() + 2205), late(n.begin() + 8820, n.begin() + 11025);
    EXPECT_GT(Synth::Rms(early), 10.f * Synth::Rms(late)) << "down to e^-4 after 0.2 s";
}

} // namespace
