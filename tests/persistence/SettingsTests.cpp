/*
 * Exercises the settings as they pass between the in-memory record, the settings file and the
 * sound output. Each test first sets up a sandbox, which unloads the settings so that the next
 * access starts from the record. Changes then go in through the setters, and the results are read
 * back from the file, the listener or the mixer. Without a mixer the listener's volume follows a
 * change at once, while with one the mixer follows after two frame ends.
 */
#include "TestWorld.h"
#include "core/Utils.h"
#include "persistence/SaveLoad.h"
#include "persistence/Settings.h"
#include "persistence/SettingsSandbox.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>
#include <memory>

namespace Orvane {
namespace {

using namespace Platform;

// The mixer is looked up once per run and then kept, so a run that loaded one earlier cannot
// show the behaviour without it (each test runs on its own under ctest).
#define SKIP_IF_A_MIXER_WAS_LOADED()                                                                         \
    if (Utils::Mixer()) GTEST_SKIP() << "a mixer was loaded earlier in this run"

using SettingsTest = Testing::WorldTest;

TEST_F(SettingsTest, ReadingLoadsAndAppliesTheVolumeOnceWithoutAMixer) {
    // The sandbox has to come before the mixer check: that check does the lookup whose result is
    // kept, so it must already search the folder without a mixer.
    Testing::SettingsSandbox sandbox{DataDir()};
    SKIP_IF_A_MIXER_WAS_LOADED();
    Settings::SetSounds(true);
    Settings::Unload();

    // 0.3 is a marker: the first read must overwrite it with the game volume, and once it is set
    // again, later reads must leave it there.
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

// Reads the file itself, not the record in memory. The version starts at -1, so a load that fills
// nothing in cannot pass for one that found the current version.
SettingsFile ReadSettingsFile() {
    SettingsFile file;
    file.SetVersion(-1);
    EXPECT_TRUE(SaveLoad::Load(file, SaveLoad::SettingsPath()));
    return file;
}

TEST_F(SettingsTest, EveryChangeWritesTheWholeFileEvenAsTheFirstAccess) {
    Testing::SettingsSandbox sandbox{DataDir()};
    // The record goes from (true, true, "de") to (false, true, "de") after the first setter, and
    // to (false, false, "fr") after the other two.
    SaveLoad::SetSettingsData(std::make_shared<SettingsFile>(true, true, "de"));

    // A write before any read must not put class defaults in place of the other two values.
    Settings::SetSounds(false);
    SettingsFile file = ReadSettingsFile();
    EXPECT_FALSE(file.Sounds);
    EXPECT_TRUE(file.Vibration);
    EXPECT_EQ(file.LangCode, "de");
    EXPECT_EQ(SaveLoad::SettingsData()->Sounds, false) << "the in-memory record is replaced too";

    Settings::SetLangCode("fr");
    Settings::SetVibration(false);
    file = ReadSettingsFile();
    EXPECT_FALSE(file.Sounds);
    EXPECT_FALSE(file.Vibration);
    EXPECT_EQ(file.LangCode, "fr");
}

TEST_F(SettingsTest, ARecordOfAnOlderVersionIsWrittenWithTheCurrentOneOnTheFirstChange) {
    Testing::SettingsSandbox sandbox{DataDir()};
    auto old = std::make_shared<SettingsFile>(false, true, "es");
    old->SetVersion(0);
    SaveLoad::SetSettingsData(old);
    EXPECT_FALSE(Settings::Sounds());
    EXPECT_EQ(Settings::LangCode(), "es");
    Settings::SetVibration(false);
    SettingsFile file = ReadSettingsFile();
    EXPECT_EQ(file.Version(), SettingsFile::FormatVersion);
    EXPECT_FALSE(file.Sounds);
    EXPECT_FALSE(file.Vibration);
    EXPECT_EQ(file.LangCode, "es");
}

TEST_F(SettingsTest, TheMixerFollowsTwoFrameEndsLater) {
    Testing::SettingsSandbox sandbox{DataDir()};
    // Must come before the first mixer lookup, since the result of that lookup is kept.
    Resources::ProvideJson("Mixer", Json::parse(R"({"parameters": {"volume": 0}})"));
    AudioMixer* mixer = Utils::Mixer();
    ASSERT_NE(mixer, nullptr);
    Settings::SetSounds(true);
    Frames(1);
    Frames(1);
    float db = 0.f;
    mixer->GetFloat("volume", db);
    ASSERT_FLOAT_EQ(db, Settings::MixerVolume);
    // Taken before muting, so that a change to the listener would show below.
    float listener = AudioListener::Volume();

    Settings::SetSounds(false);
    Frames(1);
    mixer->GetFloat("volume", db);
    EXPECT_FLOAT_EQ(db, Settings::MixerVolume) << "one frame end later the mixer is unchanged";
    Frames(1);
    mixer->GetFloat("volume", db);
    EXPECT_FLOAT_EQ(db, Settings::MutedMixerVolume);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), listener) << "with a mixer the listener is left alone";

    // Two quick changes: the value at the time the mixer is set wins.
    Settings::SetSounds(true);
    Settings::SetSounds(false);
    // The mixer is still muted from the step above, so a lost update would show as well as a stale
    // one.
    Settings::SetSounds(true);
    Frames(1);
    Frames(1);
    mixer->GetFloat("volume", db);
    EXPECT_FLOAT_EQ(db, Settings::MixerVolume);
}

} // namespace
} // namespace Orvane
