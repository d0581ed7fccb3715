#include "persistence/Settings.h"

#include "core/SequenceHost.h"
#include "core/Strings.h"
#include "core/Utils.h"
#include "persistence/SaveLoad.h"
#include "persistence/SettingsFile.h"
#include "platform/audio/Audio.h"
#include "platform/base/ClassState.h"
#include "platform/engine/World.h"
#include "platform/time/Sequence.h"

#include <memory>

namespace Orvane {

using namespace Platform;

bool Settings::loaded = false;
static Platform::ClassState loadedReset{[] { Settings::Unload(); }};
bool Settings::sounds = false;
bool Settings::vibration = false;
std::string Settings::langCode;

namespace {

Sequence ApplyMixerVolume() {
    co_await Wait::EndOfFrame{};
    co_await Wait::EndOfFrame{};
    // The switch is read after the waits, so when sound is toggled twice within them, both pending
    // sequences set the latest value.
    if (AudioMixer* mixer = Utils::Mixer())
        mixer->SetFloat("volume", Settings::Sounds() ? Settings::MixerVolume : Settings::MutedMixerVolume);
}

} // namespace

bool Settings::Sounds() {
    Load();
    return sounds;
}

bool Settings::Vibration() {
    Load();
    return vibration;
}

const std::string& Settings::LangCode() {
    Load();
    return langCode;
}

// A write loads first: saving writes all three values, and class defaults standing in for the
// two not being changed would overwrite the player's choices in the file.
void Settings::SetSounds(bool value) {
    Load();
    sounds = value;
    Save();
}

void Settings::SetVibration(bool value) {
    Load();
    vibration = value;
    Save();
}

void Settings::SetLangCode(std::string value) {
    Load();
    langCode = std::move(value);
    Strings::SetLanguage(langCode);
    Save();
}

void Settings::Load() {
    if (loaded) return;
    const std::shared_ptr<SettingsFile>& record = SaveLoad::SettingsData();
    SettingsFile defaults;
    const SettingsFile& source = record ? *record : defaults;
    sounds = source.Sounds;
    vibration = source.Vibration;
    langCode = source.LangCode;
    loaded = true;
    // A code this build does not ship (a newer build's, or a damaged one) keeps the language shown.
    Strings::SetLanguage(langCode);
    AdjustVolume();
}

void Settings::Save() {
    SaveLoad::SaveSettings(std::make_shared<SettingsFile>(sounds, vibration, langCode));
    AdjustVolume();
}

void Settings::AdjustVolume() {
    AudioMixer* mixer = Utils::Mixer();
    if (!mixer) {
        AudioListener::SetVolume(Sounds() ? GameVolume : 0.f);
        return;
    }
    if (!EngineRunning()) {
        mixer->SetFloat("volume", Sounds() ? MixerVolume : MutedMixerVolume);
        return;
    }
    SequenceHost::Instance().StartSequence(ApplyMixerVolume());
}

// The old values and volume stay in place until the next getter or setter call, whose Load
// replaces them and applies the volume again.
void Settings::Unload() {
    loaded = false;
}

} // namespace Orvane
