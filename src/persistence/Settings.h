#pragma once

#include <string>

namespace Orvane {

// The player's settings: sound, vibration and the language code. The values come from the
// settings record on first use; every change writes the whole record back and re-applies the
// sound switch to the audio output.
class Settings {
public:
    // Listener volume while sound is on, where there is no mixer.
    static constexpr float GameVolume = 0.8f;
    // The mixer's "volume" in decibels while sound is on, and while it is off.
    static constexpr float MixerVolume = -3.f;
    static constexpr float MutedMixerVolume = -80.f;

    static bool Sounds();
    static void SetSounds(bool value);
    static bool Vibration();
    static void SetVibration(bool value);
    static const std::string& LangCode();
    static void SetLangCode(std::string value);

    // Once per run: takes the values from the settings record and applies the volume.
    static void Load();
    // Writes the current values as a new record of the current version, then applies the volume.
    static void Save();
    // Sound on or off for the listener, or, where there is a mixer, for the mixer two frame ends
    // later (the mixer takes no changes while the audio output is being set up).
    static void AdjustVolume();
    // Forgets the loaded values, so the next read takes them from the record again (the record
    // was replaced wholesale).
    static void Unload();

private:
    static bool loaded;
    static bool sounds;
    static bool vibration;
    static std::string langCode;
};

} // namespace Orvane
