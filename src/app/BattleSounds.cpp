#include "app/BattleSounds.h"

#include "platform/audio/AudioClips.h"
#include "platform/audio/Mixdown.h"
#include "platform/audio/Synth.h"

#include <string>

namespace Orvane {

using namespace Platform;

namespace {

// A dull thump with a crack on top.
std::shared_ptr<AudioClip> Shot(const std::string& name, float pitch) {
    return Synth(0.35f)
        .Noise(1.f, 3000.f * pitch, {0.001f, 0.05f}, 0.f, -1.f, 61)
        .Tone(120.f * pitch, 40.f * pitch, 1.f, {0.002f, 0.12f})
        .Normalize(0.55f)
        .Clip(name);
}

// A slap on something soft, a little different each time.
std::shared_ptr<AudioClip> Hit(int variant) {
    float pitch = 0.9f + 0.12f * static_cast<float>(variant);
    return Synth(0.12f)
        .Noise(1.f, 1400.f * pitch, {0.001f, 0.03f}, 0.f, -1.f, 71u + static_cast<uint32_t>(variant))
        .Tone(260.f * pitch, 140.f * pitch, 0.7f, {0.002f, 0.04f})
        .Normalize(0.5f)
        .Clip("Sounds/MobHit" + std::to_string(variant));
}

std::shared_ptr<AudioClip> Boom() {
    return Synth(0.9f)
        .Noise(1.f, 900.f, {0.003f, 0.35f}, 0.f, -1.f, 83)
        .Tone(70.f, 30.f, 1.f, {0.004f, 0.4f})
        .Normalize(0.7f)
        .Clip("Sounds/Boom");
}

// The cart's wheels on the track: a low rumble that loops.
std::shared_ptr<AudioClip> Rails() {
    Mixdown bed(1.f, 22050);
    bed.Add(Synth(1.01f, 22050).Noise(1.f, 200.f, {0.f, 1e6f}, 0.f, -1.f, 91), 0.f);
    for (int i = 0; i < 4; ++i)
        bed.Add(Synth(0.05f, 22050)
                    .Noise(0.6f, 1200.f, {0.001f, 0.02f}, 0.f, -1.f, 93u + static_cast<uint32_t>(i)),
                0.25f * static_cast<float>(i), 1.f, true);
    bed.Normalize(0.8f);
    return bed.Clip("Sounds/Rails");
}

// War drums for the battlefield: a steady beat over low air, two bars that loop.
std::shared_ptr<AudioClip> Drums() {
    constexpr float bar = 2.f;
    Mixdown bed(bar * 2.f, 22050);
    bed.Add(Synth(bar * 2.f + 0.01f, 22050).Noise(0.25f, 120.f, {0.f, 1e6f}, 0.f, -1.f, 101), 0.f);
    for (int beat = 0; beat < 8; ++beat) {
        float at = 0.5f * static_cast<float>(beat);
        float gain = beat % 4 == 0 ? 1.f : 0.6f;
        bed.Add(Synth(0.4f, 22050).Tone(90.f, 45.f, gain, {0.003f, 0.25f}), at, 1.f, true);
        if (beat % 2 == 1)
            bed.Add(Synth(0.15f, 22050)
                        .Noise(0.5f, 2500.f, {0.001f, 0.05f}, 0.f, -1.f, 103u + static_cast<uint32_t>(beat)),
                    at + 0.25f, 1.f, true);
    }
    bed.Normalize(0.8f);
    return bed.Clip("Ambience/Battle");
}

} // namespace

void RegisterBattleSounds() {
    // Each with the length its synthesiser is given, so the clip is known without making it.
    AudioClips::Register("Sounds/CannonShot", 0.35f, 44100,
                         std::function([] { return Shot("Sounds/CannonShot", 1.f); }));
    AudioClips::Register("Sounds/HeavyShot", 0.35f, 44100,
                         std::function([] { return Shot("Sounds/HeavyShot", 0.7f); }));
    AudioClips::Register("Sounds/SprayShot", 0.35f, 44100,
                         std::function([] { return Shot("Sounds/SprayShot", 1.4f); }));
    for (int v = 0; v < 3; ++v)
        AudioClips::Register("Sounds/MobHit" + std::to_string(v), 0.12f, 44100,
                             std::function([v] { return Hit(v); }));
    AudioClips::Register("Sounds/Boom", 0.9f, 44100, std::function(Boom));
    AudioClips::Register("Sounds/Rails", 1.f, 22050, std::function(Rails));
    AudioClips::Register("Ambience/Battle", 4.f, 22050, std::function(Drums));
}

} // namespace Orvane
