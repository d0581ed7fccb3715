#pragma once

#include "platform/audio/Audio.h"
#include "platform/base/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Orvane {

// The background music: a playlist of songs on one source, one after another in random, forward
// or backward order, for the whole run. The one manager survives scene loads so the music does
// not restart with each level. Sound on or off is the settings' business (mixer or listener),
// never this source's.
class MusicManager : public Platform::Component {
public:
    struct Song {
        std::shared_ptr<Platform::AudioClip> clip;
        std::string name;
        std::string displayName;
        float volumeMultiplier = 1.f;
    };

    enum class ShuffleTypes { Random = 0, Direct = 1, Reverse = 2 };

    // Fraction of the gap to the goal volume closed per second of real time.
    static constexpr float VolumeChangeSpeed = 10.f;

    bool playOnAwake = true;
    Platform::Ref<Platform::AudioSource> source;
    ShuffleTypes shuffleType = ShuffleTypes::Random;
    std::vector<Song> songs;

    static Platform::Event<MusicManager&, const Song&> onSongChanged;
    static bool Playing;
    static Platform::Ref<MusicManager> Instance;

    static void Play();
    static void Play(int index);
    // The first song of that name; nothing when none has it.
    static void Play(const std::string& name);
    // Pauses a playing song, resumes a paused one.
    static void Pause();
    static void ChangeVolume(float newVolume);
    static void ResetVolume();
    // The current song while one is playing, else none.
    static const Song* CurrentSong();

    void Shuffle();
    void Shuffle(int index);
    void PlaySong();

    // The run's playlist position and volumes back to their start (a fresh run).
    static void ResetState();

    static int ind;
    static int prevInd;
    static float startVolume;
    static float targetVolume;
    static float volumeMultiplier;
    static bool initialized;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void Initialize();
    int NextIndex() const;
};

void from_json(const Platform::Json& j, MusicManager::Song& song);
void from_json(const Platform::Json& j, MusicManager& manager);

} // namespace Orvane
