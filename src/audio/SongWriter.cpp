#include "audio/SongWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Orvane {

namespace {

float NoteFrequency(int midi) {
    return 440.f * std::pow(2.f, static_cast<float>(midi - 69) / 12.f);
}

// The scale degree nearest to a note, so the melody can step from a chord tone along the scale.
int NearestDegree(const std::vector<int>& scale, int note) {
    int best = 0;
    for (int i = 1; i < static_cast<int>(scale.size()); ++i)
        if (std::abs(scale[i] - note) < std::abs(scale[best] - note)) best = i;
    return best;
}

} // namespace

Synth SongWriter::Write(const Plan& plan) {
    const float beat = 60.f / plan.bpm;
    const float bar = 4.f * beat;
    const int chordCount = static_cast<int>(plan.chords.size());
    const int bars = chordCount * plan.passes;
    // The last chord rings out past the final bar.
    const float length = static_cast<float>(bars) * bar + 4.f;
    Synth song(length, SampleRate);
    Synth pad(length, SampleRate);
    Synth::Rng rng(plan.seed);
    int degree = static_cast<int>(plan.scale.size()) / 2;

    for (int b = 0; b < bars; ++b) {
        const auto& chord = plan.chords[static_cast<size_t>(b % chordCount)];
        const int pass = b / chordCount;
        const bool last = b == bars - 1;
        const float start = static_cast<float>(b) * bar;
        const float hold = last ? bar + 3.5f : bar + 1.f;

        // Two slightly detuned voices per note make the pad breathe instead of buzz.
        for (int note : chord) {
            float f = NoteFrequency(note);
            pad.Tone(start, hold, f * 1.0015f, 0.07f, {0.7f, 0.f, 1.f}, Synth::Wave::Triangle);
            pad.Tone(start, hold, f * 0.9985f, 0.07f, {0.7f, 0.f, 1.f}, Synth::Wave::Triangle);
        }

        const float bassFreq = NoteFrequency(plan.bass[static_cast<size_t>(b % chordCount)]);
        for (int half = 0; half < 2; ++half)
            song.Tone(start + static_cast<float>(half) * 2.f * beat, 2.f * beat + 0.3f, bassFreq, 0.26f,
                      {0.03f, 0.9f, 0.3f}, Synth::Wave::Sine);

        // The first pass is the pad alone; the melody thins out again on the last.
        if (pass == 0 || last) continue;
        const bool thin = pass == plan.passes - 1;
        const int steps = plan.lead == Lead::Pluck ? 8 : 4;
        const float step = bar / static_cast<float>(steps);
        for (int s = 0; s < steps; ++s) {
            const bool strong = s % (steps / 2) == 0;
            float chance = strong ? 0.8f : 0.35f;
            if (thin) chance *= 0.5f;
            if (rng.Value() >= chance) continue;
            int note;
            if (strong) {
                note = chord[static_cast<size_t>(rng.Range(0, 3))] + 24;
                degree = NearestDegree(plan.scale, note);
            } else {
                degree = std::clamp(degree + rng.Range(-2, 3), 0, static_cast<int>(plan.scale.size()) - 1);
                note = plan.scale[static_cast<size_t>(degree)];
            }
            // A few milliseconds of looseness keep the grid from sounding mechanical.
            float t = start + static_cast<float>(s) * step + rng.Range(0.f, 0.012f);
            if (plan.lead == Lead::Pluck)
                song.Pluck(t, 1.8f, NoteFrequency(note), 0.32f,
                           plan.seed * 131u + static_cast<uint32_t>(b * 8 + s));
            else
                song.Bell(t, NoteFrequency(note), 0.2f, 0.55f);
        }
        // A high answer on the third pass, one bell a bar.
        if (pass == 2) song.Bell(start + 2.f * beat, NoteFrequency(chord[2] + 24), 0.07f, 0.8f);
    }

    pad.LowPass(1400.f);
    pad.LowPass(1400.f);
    song.Mix(pad, 0.f, 1.f);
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
