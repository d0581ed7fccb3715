#pragma once

#include "platform/audio/Audio.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <glm/vec2.hpp>
#include <memory>
#include <vector>

namespace Orvane {

// Plays one of its clips at a random pitch on its own source: footsteps, pickaxe hits, the
// counting tick. Each play cuts off the one before.
class SoundEmitter : public Platform::Component {
public:
    Platform::Ref<Platform::AudioSource> source;
    // Lowest and highest pitch.
    glm::vec2 pitchRange{1.f, 1.f};
    std::vector<std::shared_ptr<Platform::AudioClip>> clips;
    bool playOnAwake = false;

    void Play();

protected:
    void OnCreate() override;
};

void from_json(const Platform::Json& j, SoundEmitter& emitter);

} // namespace Orvane
