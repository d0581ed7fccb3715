#pragma once

#include "platform/engine/Engine.h"

#include <memory>
#include <vector>

namespace Orvane::Platform {

// Plays the scene's audio sources through OpenAL Soft, following what the sources' own
// bookkeeping says (playing, paused, restarted) once a frame. Where the machine has no sound
// device it mixes into OpenAL Soft's loopback device instead: the same code runs, silently.
class AudioDevice final : public EngineSystem {
public:
    static constexpr int SampleRate = 44100;
    // Sounds keep full loudness up to this distance from the listener, in world units.
    static constexpr float ReferenceDistance = 6.f;

    // With `loopbackOnly` no sound card is tried (tests). Throws std::runtime_error when not even
    // the loopback device can be opened.
    explicit AudioDevice(Engine& engine, bool loopbackOnly = false);
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool IsLoopback() const;
    void OnRenderPhase() override;
    // Brings the device in line with the sources, listener and mixer now.
    void Sync();
    // Loopback only: mixes the next `frames` stereo frames and returns them interleaved
    // (empty on a real device, which mixes on its own clock).
    std::vector<float> Render(int frames);

private:
    struct Al;
    Engine& engine;
    std::unique_ptr<Al> al;
};

} // namespace Orvane::Platform
