#include "platform/audio/SongWriter.h"

#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>

namespace Orvane {

using Platform::Synth;

namespace {

float NoteFrequency(int midi) {
    return 440.f * std::pow(2.f, static_cast<float>(midi - 69) / 12.f);
}

// The scale degree nearest to a note, so the melody can step on from a chord tone.
int NearestDegree(const std::vector<int>& scale, int note) {
    int best = 0;
    for (int i = 1; i < static_cast<int>(scale.size()); ++i)
        if (std::abs(scale[i] - note) < std::abs(scale[best] - note)) best = i;
    return best;
}

// A small generator of the song's own, so that writing music never moves the game's shared one.
class Dice {
public:
    explicit Dice(uint32_t seed) : state(seed ? seed : 1u) {}
    float Value() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float min, float max) { return min + (max - min) * Value(); }
    int Range(int min, int max) { return min + static_cast<int>(Value() * static_cast<float>(max - min)); }

private:
    uint32_t state;
};

// A held note that swells in and dies away over `release` seconds at its end.
std::vector<float> Held(float seconds, float freq, float gain, float attack, float release,
                        Synth::Wave wave) {
    Synth note(seconds, SongWriter::SampleRate);
    note.Tone(freq, freq, gain, {attack, 1e6f}, 0.f, -1.f, wave);
    std::vector<float> s = note.Samples();
    const size_t tail = std::min(s.size(), static_cast<size_t>(release * SongWriter::SampleRate));
    for (size_t i = 0; i < tail; ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(tail);
    return s;
}

// A struck bar: the fundamental carries the pitch, a few higher partials die sooner.
Synth Bell(float freq, float gain, float decay) {
    Synth s(decay * 5.f, SongWriter::SampleRate);
    s.Tone(freq, freq, gain, {0.004f, decay});
    s.Tone(freq * 2.01f, freq * 2.01f, gain * 0.3f, {0.003f, decay * 0.5f});
    s.Tone(freq * 3.02f, freq * 3.02f, gain * 0.1f, {0.002f, decay * 0.3f});
    return s;
}

// A plucked note: a quickly fading triangle with a little of its octave.
Synth Pluck(float freq, float gain) {
    Synth s(1.4f, SongWriter::SampleRate);
    s.Tone(freq, freq, gain, {0.004f, 0.35f}, 0.f, -1.f, Synth::Wave::Triangle);
    s.Tone(freq * 2.f, freq * 2.f, gain * 0.15f, {0.003f, 0.18f});
    return s;
}

} // namespace

float SongWriter::Seconds(const Plan& plan) {
    const float bar = 4.f * (60.f / plan.bpm);
    const int bars = static_cast<int>(plan.chords.size()) * plan.passes;
    // The last chord rings out past the final bar.
    return static_cast<float>(bars) * bar + 4.f;
}

Mixdown SongWriter::Write(const Plan& plan) {
    const float beat = 60.f / plan.bpm;
    const float bar = 4.f * beat;
    const int chordCount = static_cast<int>(plan.chords.size());
    const int bars = chordCount * plan.passes;
    Mixdown song(Seconds(plan), SampleRate);
    Mixdown pad(Seconds(plan), SampleRate);
    Dice dice(plan.seed);
    // Made layers by (chord, last bar) and by (part, note).
    std::map<std::pair<int, bool>, std::vector<float>> pads;
    std::map<std::pair<int, int>, std::vector<float>> notes;
    int degree = static_cast<int>(plan.scale.size()) / 2;

    for (int b = 0; b < bars; ++b) {
        const auto& chord = plan.chords[static_cast<size_t>(b % chordCount)];
        const int pass = b / chordCount;
        const bool last = b == bars - 1;
        const float start = static_cast<float>(b) * bar;
        const float hold = last ? bar + 3.5f : bar + 1.f;

        // Chords come round again every pass: each is made once and laid in as often as needed.
        const int chordIndex = b % chordCount;
        auto& chordPad = pads[{chordIndex, last}];
        if (chordPad.empty()) {
            Mixdown voices(hold, SampleRate);
            // Two slightly detuned voices per note make the pad breathe instead of buzz.
            for (int note : chord)
                for (float detune : {1.0015f, 0.9985f})
                    voices.Add(
                        Held(hold, NoteFrequency(note) * detune, 0.07f, 0.7f, 1.f, Synth::Wave::Triangle),
                        0.f);
            chordPad = voices.Samples();
        }
        pad.Add(chordPad, start);

        auto& bass = notes[{-1, plan.bass[static_cast<size_t>(chordIndex)]}];
        if (bass.empty()) {
            const float f = NoteFrequency(plan.bass[static_cast<size_t>(chordIndex)]);
            bass = Synth(2.f * beat + 0.3f, SampleRate).Tone(f, f, 0.26f, {0.03f, 0.9f}).Samples();
        }
        song.Add(bass, start);
        song.Add(bass, start + 2.f * beat);

        // The first pass is the pad alone; the melody thins out again on the last.
        if (pass == 0 || last) continue;
        const bool thin = pass == plan.passes - 1;
        const int steps = plan.lead == Lead::Pluck ? 8 : 4;
        const float step = bar / static_cast<float>(steps);
        for (int s = 0; s < steps; ++s) {
            const bool strong = s % (steps / 2) == 0;
            float chance = strong ? 0.8f : 0.35f;
            if (thin) chance *= 0.5f;
            if (dice.Value() >= chance) continue;
            int note;
            if (strong) {
                note = chord[static_cast<size_t>(dice.Range(0, 3))] + 24;
                degree = NearestDegree(plan.scale, note);
            } else {
                degree = std::clamp(degree + dice.Range(-2, 3), 0, static_cast<int>(plan.scale.size()) - 1);
                note = plan.scale[static_cast<size_t>(degree)];
            }
            // A few milliseconds of looseness keep the grid from sounding mechanical.
            const float t = start + static_cast<float>(s) * step + dice.Range(0.f, 0.012f);
            auto& lead = notes[{0, note}];
            if (lead.empty()) {
                const float f = NoteFrequency(note);
                lead = (plan.lead == Lead::Pluck ? Pluck(f, 0.3f) : Bell(f, 0.2f, 0.55f)).Samples();
            }
            song.Add(lead, t);
        }
        // A high answer on the third pass, one bell a bar.
        if (pass == 2) {
            auto& answer = notes[{1, chord[2] + 24}];
            if (answer.empty()) answer = Bell(NoteFrequency(chord[2] + 24), 0.07f, 0.8f).Samples();
            song.Add(answer, start + 2.f * beat);
        }
    }

    pad.LowPass(1400.f);
    pad.LowPass(1400.f);
    song.Add(pad.Samples(), 0.f);
    song.LowPass(6000.f);
    song.FadeEdges(0.8f, 3.f);
    song.Normalize(0.7f);
    return song;
}

SongWriter::Plan SongWriter::Lantern() {
    Plan plan;
    plan.bpm = 76.f;
    // C, Am, F, G with the voices kept close together.
    plan.chords = {{48, 52, 55}, {48, 52, 57}, {48, 53, 57}, {47, 50, 55}};
    plan.bass = {36, 33, 41, 43};
    // C major pentatonic around the fifth octave.
    plan.scale = {67, 69, 72, 74, 76, 79, 81, 84};
    plan.lead = Lead::Pluck;
    plan.seed = 17;
    return plan;
}

SongWriter::Plan SongWriter::DeepVein() {
    Plan plan;
    plan.bpm = 66.f;
    // Am, F, C, G: the same calm, a shade darker.
    plan.chords = {{45, 48, 52}, {45, 48, 53}, {43, 48, 52}, {43, 47, 50}};
    plan.bass = {33, 29, 36, 31};
    // A minor pentatonic.
    plan.scale = {64, 67, 69, 72, 74, 76, 79, 81};
    plan.lead = Lead::Bell;
    plan.seed = 29;
    return plan;
}

} // namespace Orvane
