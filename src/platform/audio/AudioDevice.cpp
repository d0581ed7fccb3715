/*
 * Plays the enabled audio sources through OpenAL. In each render phase Sync sets the listener's
 * gain, gives every enabled source a voice, and compares the source's play count and pause state
 * with what the voice is doing, so the components never call the device themselves. Clips become
 * device buffers when first needed and are dropped once nobody else holds the clip. Without a
 * sound card, or on request, OpenAL Soft's loopback device is used, which advances only when
 * Render pulls samples from it.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/AudioClips.h"

#include "platform/audio/Audio.h"
#include "platform/base/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Transform.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>
#include <unordered_map>

namespace Orvane::Platform {

namespace {
// A frame that stalls longer than this mixes no more than this on the loopback device.
constexpr float MaxRenderSeconds = 0.25f;

// Sends standard error to /dev/null while it lives. It works on the file descriptor because
// libraries write there directly, so output of other threads is swallowed in that time too.
class QuietStderr {
public:
    QuietStderr() : saved(dup(STDERR_FILENO)) {
        // Text buffered before the switch still belongs on the real stream.
        std::fflush(stderr);
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, STDERR_FILENO), close(null);
    }
    ~QuietStderr() {
        // Whatever was buffered meanwhile must go to /dev/null before the old descriptor comes
        // back.
        std::fflush(stderr);
        if (saved >= 0) dup2(saved, STDERR_FILENO), close(saved);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved;
};
} // namespace

struct AudioDevice::Al {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;

    // The map's key is a bare address that a later source may be given again; `owner` tells
    // whether the voice still belongs to the same object. `plays` is the play count last acted on.
    struct Voice {
        ALuint source = 0;
        Ref<AudioSource> owner;
        uint32_t plays = 0;
        bool seen = false;
    };
    std::unordered_map<AudioSource*, Voice> voices;
    // The weak pointer keeps the cache from holding clips alive, and also shows when an address
    // has passed to another clip.
    struct Buffer {
        ALuint id = 0;
        std::weak_ptr<AudioClip> clip;
    };
    std::unordered_map<const AudioClip*, Buffer> buffers;

    // The order matters: OpenAL refuses to delete a buffer that a source still holds, both need
    // the context, and the context has to go before its device.
    ~Al() {
        for (auto& [s, v] : voices)
            alDeleteSources(1, &v.source);
        for (auto& [c, b] : buffers)
            alDeleteBuffers(1, &b.id);
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }

    bool OpenDefault() {
        {
            // Probing sound systems on a machine without a card prints pages of library
            // complaints; the one line that matters is ours.
            QuietStderr quiet;
            device = alcOpenDevice(nullptr);
        }
        if (!device) return false;
        context = alcCreateContext(device, nullptr);
        return context != nullptr;
    }

    bool OpenLoopback() {
        // OpenDefault may have opened a device and then failed to create its context, so its
        // leftovers are cleared first.
        if (context) alcDestroyContext(context), context = nullptr;
        if (device) alcCloseDevice(device), device = nullptr;
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        renderSamples =
            reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (!open || !renderSamples) return false;
        device = open(nullptr);
        if (!device) return false;
        // Stereo floats, matching the two floats per frame that Render sets aside.
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                     ALC_STEREO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT,
                                     ALC_FLOAT_SOFT,
                                     ALC_FREQUENCY,
                                     SampleRate,
                                     0};
        context = alcCreateContext(device, attributes);
        loopback = context != nullptr;
        return loopback;
    }

    // The clip as 16-bit samples on the device; 0 for a clip without samples.
    ALuint BufferFor(const std::shared_ptr<AudioClip>& clip) {
        // Asking for the samples makes them on this thread if they are not there yet, which is why
        // Sync checks Ready first while the background is at work.
        if (!clip || clip->Samples().empty()) return 0;
        Buffer& b = buffers[clip.get()];
        // Same address but another clip: the buffer's id is kept and its contents are replaced
        // below.
        if (b.id && b.clip.lock() == clip) return b.id;
        if (!b.id) alGenBuffers(1, &b.id);
        b.clip = clip;
        std::vector<int16_t> pcm(clip->Samples().size());
        std::transform(clip->Samples().begin(), clip->Samples().end(), pcm.begin(), [](float s) {
            // 1 becomes 32767, -1 becomes -32767 and 0.5 becomes 16384; values outside the range
            // are clamped, as they would not fit 16 bits.
            return static_cast<int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f));
        });
        alBufferData(b.id, clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->SampleRate());
        return b.id;
    }

    void DropUnusedBuffers() {
        for (auto it = buffers.begin(); it != buffers.end();) {
            if (it->second.clip.expired()) {
                // Detach it from any source still holding it before freeing it.
                for (auto& [s, v] : voices) {
                    ALint current = 0;
                    alGetSourcei(v.source, AL_BUFFER, &current);
                    if (static_cast<ALuint>(current) == it->second.id) {
                        // OpenAL does not allow the buffer of a playing source to be changed, so
                        // the stop comes first.
                        alSourceStop(v.source);
                        alSourcei(v.source, AL_BUFFER, 0);
                    }
                }
                alDeleteBuffers(1, &it->second.id);
                it = buffers.erase(it);
            } else {
                ++it;
            }
        }
    }
};

AudioDevice::AudioDevice(Engine& e, bool loopbackOnly) : engine(e), al(std::make_unique<Al>()) {
    bool opened = !loopbackOnly && al->OpenDefault();
    if (!opened) {
        opened = al->OpenLoopback();
        if (opened && !loopbackOnly) Log::Info("No sound device; audio plays silently");
    }
    if (!opened)
        throw std::runtime_error("cannot open a sound device, not even OpenAL Soft's loopback device");
    // The distance model is state of the current context, so the context must be made current
    // before it is set.
    alcMakeContextCurrent(al->context);
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // Left until nothing more can fail: a constructor that throws runs no destructor, and the
    // engine would keep a reference to a dead system.
    engine.AddSystem(*this);
}

AudioDevice::~AudioDevice() {
    // Taken out of the engine before the members, and with them the OpenAL objects, are destroyed.
    engine.RemoveSystem(*this);
}

bool AudioDevice::IsLoopback() const {
    return al->loopback;
}

void AudioDevice::OnRenderPhase() {
    Sync();
    if (al->loopback) {
        // After a stall of 0.5 s only 0.25 s is mixed. The samples are thrown away; rendering them
        // is what moves the loopback voices on.
        float seconds = std::min(engine.GetTime().unscaledDeltaTime, MaxRenderSeconds);
        Render(static_cast<int>(seconds * static_cast<float>(SampleRate)));
    }
}

void AudioDevice::Sync() {
    // The current context is shared by the whole process, so another device may have set its own
    // since the last frame.
    alcMakeContextCurrent(al->context);
    // The listener: the player's volume times the mixer's "volume" in decibels.
    float gain = AudioListener::Volume();
    if (auto mixer = Resources::Load<AudioMixer>("Mixer")) gain *= mixer->Gain();
    alListenerf(AL_GAIN, gain);
    glm::vec3 listenerAt(0.f);
    glm::quat listenerTurn(1.f, 0.f, 0.f, 0.f);
    if (AudioListener* listener = AudioListener::Main()) {
        listenerAt = listener->GetTransform().Position();
        listenerTurn = listener->GetTransform().Rotation();
    }
    // Undoes the listener's turn, so that what lies ahead of it ends up along +z in `local`.
    glm::quat toListener = glm::inverse(listenerTurn);

    for (auto& [s, v] : al->voices)
        v.seen = false;
    for (AudioSource* source : AudioSource::Enabled()) {
        auto& v = al->voices[source];
        // True for a new voice and for one left from a dead source at the same address; the latter
        // keeps its OpenAL source but is set up afresh.
        if (!v.source || v.owner.Get() != source) {
            if (!v.source) alGenSources(1, &v.source);
            v.owner = source;
            // A source that was played before it got its voice has a higher count and starts
            // below; one never played stays silent.
            v.plays = 0;
            alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSourcef(v.source, AL_REFERENCE_DISTANCE, ReferenceDistance);
        }
        v.seen = true;
        // Positions are given in the listener's frame (OpenAL looks along −z), pulled towards the
        // listener by how 2D the source is: spatialBlend 0 sits in the listener's head.
        glm::vec3 local = toListener * (source->GetTransform().Position() - listenerAt) *
                          std::clamp(source->spatialBlend, 0.f, 1.f);
        // A source 3 units ahead with spatialBlend 0.5 has local z 1.5 and is placed at -1.5,
        // which is ahead for OpenAL.
        alSource3f(v.source, AL_POSITION, local.x, local.y, -local.z);
        alSourcef(v.source, AL_GAIN, std::max(0.f, source->volume));
        alSourcef(v.source, AL_PITCH, std::clamp(source->pitch, 0.05f, 4.f));
        alSourcei(v.source, AL_LOOPING, source->loop ? AL_TRUE : AL_FALSE);

        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        // A changed count means Play was called since the last start, so the voice starts again
        // even if it is still sounding.
        if (source->PlayCount() != v.plays) {
            // A clip the background is still making starts once it is there, where it would be by
            // then, rather than holding up the frame.
            if (source->clip && !source->clip->Ready() && AudioClips::MakingInBackground()) continue;
            // Recorded only past the wait above, so a start that was put off still counts as new
            // in the next frame.
            v.plays = source->PlayCount();
            alSourceStop(v.source);
            alSourcei(v.source, AL_BUFFER, static_cast<ALint>(al->BufferFor(source->clip)));
            if (source->IsPlaying() && source->clip && !source->clip->Samples().empty()) {
                // The source's position ran on while its clip was being made: at pitch 1, a clip
                // ready 0.2 s after Play starts 0.2 s in.
                if (source->Position() > 0.f) alSourcef(v.source, AL_SEC_OFFSET, source->Position());
                alSourcePlay(v.source);
            }
        } else if (!source->IsPlaying() && !source->Paused()) {
            // The component's own clock decides when a sound ends; a voice still sounding then is
            // cut off.
            if (state == AL_PLAYING || state == AL_PAUSED) alSourceStop(v.source);
        } else if (source->Paused()) {
            if (state == AL_PLAYING) alSourcePause(v.source);
        } else if (state == AL_PAUSED) {
            // Only a paused voice is resumed. One that ran out by itself is stopped, not paused,
            // and waits for the next Play.
            alSourcePlay(v.source);
        }
    }
    // Sources that left the frame (disabled or destroyed) give their voice back.
    for (auto it = al->voices.begin(); it != al->voices.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        alSourceStop(it->second.source);
        alDeleteSources(1, &it->second.source);
        it = al->voices.erase(it);
    }
    // Each expired buffer is checked against all voices, so the sweep is made only every 300
    // frames.
    if (engine.GetTime().frameCount % 300 == 0) al->DropUnusedBuffers();
    // OpenAL keeps the first error until it is asked, so this one query covers all the calls above
    // without saying which one failed.
    if (ALenum error = alGetError(); error != AL_NO_ERROR) Log::Error("OpenAL reported error 0x{:x}", error);
}

std::vector<float> AudioDevice::Render(int frames) {
    if (!al->loopback || frames <= 0) return {};
    // Left and right alternate: 100 frames fill 200 floats.
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    al->renderSamples(al->device, out.data(), frames);
    return out;
}

} // namespace Orvane::Platform
