/*
 * Plays a steady tone through an audio device in loopback mode and judges it by the peak levels of
 * the samples it renders. Each measurement runs one engine frame and then renders a tenth of a
 * second, so a change to a source, the mixer or the listener is followed by a frame before it is
 * measured. Where the old state may still be in the mix, one measurement is thrown away first.
 */
#include "TestWorld.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/Synth.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace Orvane::Platform;

struct Levels {
    float left = 0.f, right = 0.f;
};

// A scene with a listener and one source of a steady tone, heard through the loopback device.
class LoopbackAudio : public Orvane::Testing::EngineTest {
protected:
    void SetUp() override {
        device = std::make_unique<AudioDevice>(engine, true);
        engine.CreateObject("Listener").AddComponent<AudioListener>();
        source = &engine.CreateObject("Source").AddComponent<AudioSource>();
        // Both pitches are equal, so the tone does not glide, and a decay of 1000 s hardly lowers
        // it over the 2 s clip. Peaks measured at different moments can therefore be compared.
        source->clip = Synth(2.f).Tone(440.f, 440.f, 0.5f, {0.f, 1000.f}).Clip("tone");
        source->loop = true;
    }
    void TearDown() override {
        // The listener's volume and the resource cache are static and outlive the fixture; left as
        // they are, they would carry over into the next test.
        AudioListener::SetVolume(1.f);
        Resources::ClearCache();
    }

    // Peak levels of the next tenth of a second after a frame.
    Levels Hear() {
        Frames(1);
        auto mix = device->Render(AudioDevice::SampleRate / 10);
        Levels l;
        // Samples come in left and right pairs. Testing i + 1 keeps the loop inside the buffer,
        // and an empty mix gives levels of 0.
        for (size_t i = 0; i + 1 < mix.size(); i += 2) {
            l.left = std::max(l.left, std::abs(mix[i]));
            l.right = std::max(l.right, std::abs(mix[i + 1]));
        }
        return l;
    }

    std::unique_ptr<AudioDevice> device;
    AudioSource* source = nullptr;
};

TEST_F(LoopbackAudio, SourcePlaysPausesResumesAndStops) {
    ASSERT_TRUE(device->IsLoopback());
    EXPECT_EQ(Hear().left, 0.f) << "silent before Play";
    source->Play();
    EXPECT_GT(Hear().left, 0.1f);
    source->Pause();
    Hear(); // the mix may still hold the moment before the pause
    EXPECT_EQ(Hear().left, 0.f);
    source->UnPause();
    EXPECT_GT(Hear().left, 0.1f);
    source->Stop();
    Hear();
    EXPECT_EQ(Hear().left, 0.f);
    source->Play();
    EXPECT_GT(Hear().left, 0.1f);
    source->Owner().SetActive(false);
    Hear();
    EXPECT_EQ(Hear().left, 0.f) << "a disabled source falls silent";
}

TEST_F(LoopbackAudio, MixerDecibelsAndListenerVolumeScaleTheOutput) {
    source->Play();
    // The reference for the ratios below, taken before a mixer is provided, so the tone's absolute
    // level does not matter.
    float full = Hear().left;
    ASSERT_GT(full, 0.1f);
    auto mixer = std::make_shared<AudioMixer>();
    Resources::Provide<AudioMixer>("Mixer", mixer);
    struct Case {
        float decibels, listener, ratio;
    };
    // The gain is 10^(dB / 20) times the listener's volume: -6.0206 dB is 0.5, and with the
    // listener at 0.5 that makes 0.25. -80 dB is 0.0001, which counts as silence within the
    // tolerance.
    for (Case c : {Case{0.f, 1.f, 1.f}, Case{-6.0206f, 1.f, 0.5f}, Case{-20.f, 1.f, 0.1f},
                   Case{0.f, 0.5f, 0.5f}, Case{-6.0206f, 0.5f, 0.25f}, Case{-80.f, 1.f, 0.f}}) {
        ASSERT_TRUE(mixer->SetFloat("volume", c.decibels));
        AudioListener::SetVolume(c.listener);
        Hear(); // let the mix settle on the new gain
        EXPECT_NEAR(Hear().left / full, c.ratio, 0.03f) << c.decibels << " dB, listener " << c.listener;
    }
}

TEST_F(LoopbackAudio, SpatialSourcesPanByWhereTheyAreAroundTheListener) {
    // The listener looks along +z, so +x is its right.
    source->GetTransform().SetPosition({4.f, 0.f, 0.f});
    source->Play();
    source->spatialBlend = 1.f;
    Levels right = Hear();
    EXPECT_GT(right.right, right.left * 1.5f);
    source->GetTransform().SetPosition({-4.f, 0.f, 0.f});
    Levels left = Hear();
    EXPECT_GT(left.left, left.right * 1.5f);
    // The source still stands at x = -4, so equal levels show that its position no longer counts.
    source->spatialBlend = 0.f;
    Levels flat = Hear();
    EXPECT_NEAR(flat.left, flat.right, 0.01f) << "a 2D source sounds the same on both sides";
}

} // namespace
