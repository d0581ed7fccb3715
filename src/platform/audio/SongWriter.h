#pragma once

#include "platform/audio/Mixdown.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Orvane {

// Writes the background songs: a chord progression played as a soft pad over a quiet bass, with a
// melody that joins on the second pass. Calm on purpose: the music sits under the game's sounds
// for hours.
class SongWriter {
public:
    enum class Lead { Pluck, Bell };

    struct Plan {
        float bpm = 72.f;
        // Chords as MIDI notes, one chord a bar, and the bass note under each.
        std::vector<std::array<int, 3>> chords;
        std::vector<int> bass;
        // The notes the melody may use (MIDI), chord tones preferred on strong beats.
        std::vector<int> scale;
        int passes = 4;
        Lead lead = Lead::Pluck;
        uint32_t seed = 1;
    };

    static constexpr int SampleRate = 22050;

    static Mixdown Write(const Plan& plan);
    // How long the song `plan` makes is, the last chord's ring included.
    static float Seconds(const Plan& plan);
    // The two songs of the playlist.
    static Plan Lantern();
    static Plan DeepVein();
};

} // namespace Orvane
