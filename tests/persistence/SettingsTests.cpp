#include "core/Utils.h"
#include "persistence/Settings.h"
#include "persistence/SettingsSandbox.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Resources.h"

#include <gtest/gtest.h>

namespace Orvane {
namespace {

using namespace Platform;

// The mixer is looked up once per run and then kept, so a run that loaded one earlier cannot
// show the behaviour without it (each test runs on its own under ctest).
#define SKIP_IF_A_MIXER_WAS_LOADED()                                                                         \
    if (Utils::Mixer()) GTEST_SKIP() << "a mixer was loaded earlier in this run"

TEST(Settings, ReadingLoadsAndAppliesTheVolumeOnceWithoutAMixer) {
    Testing::SettingsSandbox sandbox;
    SKIP_IF_A_MIXER_WAS_LOADED();
    Settings::SetSounds(true);
    Settings::Unload();

    AudioListener::SetVolume(0.3f);
    EXPECT_TRUE(Settings::Sounds());
    EXPECT_FLOAT_EQ(AudioListener::Volume(), Settings::GameVolume);
    AudioListener::SetVolume(0.3f);
    EXPECT_TRUE(Settings::Sounds());
    EXPECT_TRUE(Settings::Vibration());
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.3f) << "later reads apply nothing";

    Settings::SetSounds(false);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.f) << "without a mixer the listener follows at once";
    Settings::SetSounds(true);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), Settings::GameVolume);
}

TEST(Settings, EveryChangeWritesAllThreeValuesEvenAsTheFirstAccess) {
    Testing::SettingsSandbox sandbox;
    Settings::SetSounds(false);
    Settings::SetVibration(true);
    Settings::SetLangCode("de");
    Settings::Unload();

    // A write before any read must not put class defaults in place of the other two values.
    Settings::SetVibration(false);
    Settings::Unload();
    EXPECT_FALSE(Settings::Sounds());
    EXPECT_FALSE(Settings::Vibration());
    EXPECT_EQ(Settings::LangCode(), "de");

    Settings::SetSounds(true);
    Settings::Unload();
    EXPECT_TRUE(Settings::Sounds());
    EXPECT_FALSE(Settings::Vibration());
    EXPECT_EQ(Settings::LangCode(), "de");
}

TEST(Settings, TheMixerFollowsTwoFrameEndsLater) {
    Testing::SettingsSandbox sandbox;
    Resources::ProvideJson("Mixer", Json::parse(R"({"parameters": {"volume": 0}})"));
    Engine engine;
    AudioMixer* mixer = Utils::Mixer();
    ASSERT_NE(mixer, nullptr);
    Settings::SetSounds(true);
    engine.Frame(1.f / 60.f);
    engine.Frame(1.f / 60.f);
    float db = 0.f;
    mixer->GetFloat("volume", db);
    ASSERT_FLOAT_EQ(db, Settings::MixerVolume);
    float listener = AudioListener::Volume();

    Settings::SetSounds(false);
    engine.Frame(1.f / 60.f);
    mixer->GetFloat("volume", db);
    EXPECT_FLOAT_EQ(db, Settings::MixerVolume) << "one frame end later the mixer is unchanged";
    engine.Frame(1.f / 60.f);
    mixer->GetFloat("volume", db);
    EXPECT_FLOAT_EQ(db, Settings::MutedMixerVolume);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), listener) << "with a mixer the listener is left alone";

    // Two quick changes: the value at the time the mixer is set wins.
    Settings::SetSounds(true);
    Settings::SetSounds(false);
    Settings::SetSounds(true);
    engine.Frame(1.f / 60.f);
    engine.Frame(1.f / 60.f);
    mixer->GetFloat("volume", db);
    EXPECT_FLOAT_EQ(db, Settings::MixerVolume);
}

} // namespace
} // namespace Orvane
