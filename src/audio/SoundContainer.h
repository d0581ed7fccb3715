#pragma once

#include "platform/audio/Audio.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane {

// Named interface sounds on one source. A sound of lower priority never cuts off one still
// playing, and each sound waits its own minimum interval before it may play again.
class SoundContainer : public Platform::Component {
public:
    struct Sound {
        std::string id;
        int32_t priority = 0;
        float volume = 1.f;
        float pitch = 1.f;
        // Random spread of the pitch, ±.
        float pitchRange = 0.f;
        // Minimum seconds of game time between two plays of this sound.
        float delay = 0.f;
        std::vector<std::shared_ptr<Platform::AudioClip>> clips;
        // Seconds left before it may play again.
        float cooldown = 0.f;
    };

    std::vector<Sound> sounds;
    Platform::Ref<Platform::AudioSource> source;
    // Priority of the sound started last.
    int32_t lastPriority = 0;

    std::vector<Sound>& Sounds() { return sounds; }

    void PlaySound(std::string_view id);
    void PlaySound(std::string_view id, float pitch);
    void PlaySound(std::string_view id, float pitch, float volume);
    bool IsPlaying() const;
    void StopSound();

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Sound* Find(std::string_view id);
};

void from_json(const Platform::Json& j, SoundContainer::Sound& sound);
void from_json(const Platform::Json& j, SoundContainer& container);

} // namespace Orvane
