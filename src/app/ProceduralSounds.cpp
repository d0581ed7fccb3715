#include "app/ProceduralSounds.h"

#include "platform/audio/AudioClips.h"
#include "platform/audio/Synth.h"

#include <string>

namespace Orvane {

using namespace Platform;
using Wave = Synth::Wave;

namespace {
// Loudest sample of each kind. Interface sounds sit under the world's; footsteps lowest, since
// they repeat all the time.
constexpr float InterfacePeak = 0.35f, HitPeak = 0.5f, PickupPeak = 0.3f, StepPeak = 0.22f;

std::shared_ptr<AudioClip> Click() {
    return Synth(0.05f)
        .Tone(2400.f, 1700.f, 1.f, {0.001f, 0.012f})
        .Noise(0.25f, 6000.f, {0.0005f, 0.004f}, 0.f, 0.02f, 7)
        .Normalize(InterfacePeak)
        .Clip("Sounds/click");
}

std::shared_ptr<AudioClip> Pop() {
    return Synth(0.12f)
        .Tone(320.f, 980.f, 1.f, {0.004f, 0.035f}, 0.f, 0.11f)
        .Tone(640.f, 1960.f, 0.2f, {0.004f, 0.02f}, 0.f, 0.08f)
        .Normalize(InterfacePeak)
        .Clip("Sounds/pop");
}

// A rising major arpeggio with a little shimmer on the last note.
std::shared_ptr<AudioClip> Upgrade() {
    Synth s(0.55f);
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (int i = 0; i < 4; ++i) {
        float at = static_cast<float>(i) * 0.07f;
        float decay = i == 3 ? 0.16f : 0.07f;
        s.Tone(notes[i], notes[i], 1.f, {0.004f, decay}, at, -1.f, Wave::Triangle);
        s.Tone(notes[i] * 2.f, notes[i] * 2.f, 0.15f, {0.004f, decay * 0.6f}, at);
    }
    return s.Normalize(InterfacePeak).Clip("Sounds/upgrade");
}

// Pickaxe on rock: a dull knock under a short gritty crack; the variants differ in pitch.
std::shared_ptr<AudioClip> MiningHit(int variant) {
    float pitch = 1.f + 0.12f * static_cast<float>(variant - 2);
    return Synth(0.16f)
        .Noise(1.f, 2600.f * pitch, {0.001f, 0.025f}, 0.f, -1.f, 11u + static_cast<uint32_t>(variant))
        .Tone(150.f * pitch, 70.f * pitch, 0.9f, {0.002f, 0.04f})
        .Tone(1900.f * pitch, 1500.f * pitch, 0.12f, {0.001f, 0.015f})
        .Normalize(HitPeak)
        .Clip("Sounds/MiningHit" + std::to_string(variant));
}

std::shared_ptr<AudioClip> BlockBreak() {
    return Synth(0.32f)
        .Noise(1.f, 1800.f, {0.002f, 0.08f}, 0.f, -1.f, 23)
        .Noise(0.5f, 500.f, {0.02f, 0.09f}, 0.03f, -1.f, 29)
        .Tone(110.f, 45.f, 0.8f, {0.003f, 0.07f})
        .Normalize(HitPeak)
        .Clip("Sounds/BlockBreak");
}

// A small bright ping as a resource lands in the bag.
std::shared_ptr<AudioClip> Pickup() {
    return Synth(0.12f)
        .Tone(1320.f, 1760.f, 1.f, {0.002f, 0.03f})
        .Tone(2640.f, 3520.f, 0.25f, {0.002f, 0.015f})
        .Normalize(PickupPeak)
        .Clip("Sounds/Pickup");
}

std::shared_ptr<AudioClip> Footstep(int variant) {
    float tone = variant == 1 ? 1.f : 0.85f;
    return Synth(0.09f)
        .Noise(1.f, 900.f * tone, {0.003f, 0.02f}, 0.f, -1.f, 41u + static_cast<uint32_t>(variant))
        .Tone(95.f * tone, 60.f * tone, 0.6f, {0.003f, 0.02f})
        .Normalize(StepPeak)
        .Clip("Sounds/Footstep" + std::to_string(variant));
}
} // namespace

void ProceduralSounds::Register() {
    // Each with the length its synthesiser is given, so the clip is known without making it.
    AudioClips::Register("Sounds/click", 0.05f, 44100, std::function(Click));
    AudioClips::Register("Sounds/pop", 0.12f, 44100, std::function(Pop));
    AudioClips::Register("Sounds/upgrade", 0.55f, 44100, std::function(Upgrade));
    for (int v = 1; v <= 3; ++v)
        AudioClips::Register("Sounds/MiningHit" + std::to_string(v), 0.16f, 44100,
                             std::function<std::shared_ptr<AudioClip>()>([v] { return MiningHit(v); }));
    AudioClips::Register("Sounds/BlockBreak", 0.32f, 44100, std::function(BlockBreak));
    AudioClips::Register("Sounds/Pickup", 0.12f, 44100, std::function(Pickup));
    for (int v = 1; v <= 2; ++v)
        AudioClips::Register("Sounds/Footstep" + std::to_string(v), 0.09f, 44100,
                             std::function<std::shared_ptr<AudioClip>()>([v] { return Footstep(v); }));
}

} // namespace Orvane
