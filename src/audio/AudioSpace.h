#pragma once

#include "platform/audio/Audio.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/time/Sequence.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace Orvane {

// A zone of ambient sound: its own looping source and effect components, heard while the
// listener has chosen it. A global zone covers everything; others cover a box.
class AudioSpace : public Platform::Component {
public:
    // Seconds a zone takes to fade in or out.
    static constexpr float FadeDuration = 0.5f;

    Platform::Ref<Platform::AudioSource> source;
    bool global = false;
    // The source's volume while the zone is active.
    float volume = 0.15f;
    uint8_t priority = 0;
    // Centre relative to the zone object's position; the size is not scaled with the object.
    Platform::Bounds bounds;
    // Switched on and off with the zone.
    std::vector<Platform::Ref<Platform::Component>> effects;

    // The enabled zones, in the order they were enabled.
    static std::vector<AudioSpace*> AudioSpaces;

    bool Active() const { return active; }
    // A new value activates or deactivates the zone; the same value does nothing.
    void SetActive(bool value);
    uint8_t Priority() const { return priority; }
    bool InBounds(const glm::vec3& position) const;
    void Activate();
    void Deactivate();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void from_json(const Platform::Json& j, AudioSpace& space);
    void SwitchEffects(bool on);
    void FadeTo(float target);
    Platform::Sequence Fade(float target);

    bool active = false;
    Platform::SequenceHandle fade;
};

void from_json(const Platform::Json& j, AudioSpace& space);

} // namespace Orvane
