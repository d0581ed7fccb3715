#include "app/BattleSounds.h"
#include "app/ProceduralSounds.h"
#include "app/SoundBank.h"
#include "platform/audio/AudioClips.h"
#include "platform/base/Log.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Orvane {
namespace {

using namespace Platform;

float Peak(const AudioClip& clip) {
    float peak = 0.f;
    for (float s : clip.Samples())
        peak = std::max(peak, std::abs(s));
    return peak;
}

float Rms(const AudioClip& clip) {
    double sum = 0.0;
    for (float s : clip.Samples())
        sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(clip.Samples().size())));
}

float Decibels(float level) {
    return 20.f * std::log10(std::max(level, 1e-9f));
}

// 16-bit PCM, for listening to the clips and measuring them with other tools.
void WriteWav(const AudioClip& clip, const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto rate = static_cast<uint32_t>(clip.SampleRate());
    const auto bytes = static_cast<uint32_t>(clip.Samples().size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (float s : clip.Samples())
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f))));
}

// How loud each kind of sound may be, in dB of full scale: enough headroom that no clip is
// harsh, and loud enough to be heard at all.
struct Limits {
    std::string prefix;
    float maxPeak, minRms, maxRms;
};

const Limits& LimitsOf(const std::string& name) {
    static const std::vector<Limits> limits = {
        {"Music/", -2.5f, -30.f, -12.f},
        {"Sounds/CountTick", -9.f, -40.f, -18.f},
        {"Ambience/", -2.5f, -45.f, -12.f},
    };
    for (const Limits& l : limits)
        if (name.starts_with(l.prefix)) return l;
    static const Limits none{"", 0.f, -200.f, 0.f};
    return none;
}

class SoundBankTest : public ::testing::Test {
protected:
    SoundBankTest() {
        ProceduralSounds::Register();
        SoundBank::Register();
    }
};

// A scene is built, and a headless run times its sounds, before any sample is made: the length a
// clip is registered with must be the one its recipe makes.
TEST_F(SoundBankTest, EveryClipHasItsLengthBeforeItIsMadeAndKeepsIt) {
    RegisterBattleSounds();
    Platform::LogCapture log;
    for (const std::string& name : AudioClips::Names()) {
        auto clip = AudioClips::Find(name);
        ASSERT_TRUE(clip) << name;
        const float promised = clip->Length();
        EXPECT_GT(promised, 0.f) << name;
        EXPECT_FALSE(clip->Samples().empty()) << name;
        EXPECT_TRUE(clip->Ready()) << name;
        EXPECT_EQ(clip->Length(), promised) << name;
    }
    EXPECT_EQ(log.ErrorCount(), 0) << "a recipe made another length than it was registered with";
}

TEST_F(SoundBankTest, EveryClipIsMadeWithHeadroomAndAtAnAudibleLevel) {
    for (const std::string& name : SoundBank::Names()) {
        auto clip = AudioClips::Find(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(AudioClips::Find(name), clip) << "made once, then shared";
        EXPECT_EQ(clip->Name(), name);
        ASSERT_FALSE(clip->Samples().empty()) << name;
        for (float s : clip->Samples())
            ASSERT_TRUE(std::isfinite(s)) << name;
        const Limits& l = LimitsOf(name);
        EXPECT_LE(Decibels(Peak(*clip)), l.maxPeak) << name;
        EXPECT_GE(Decibels(Rms(*clip)), l.minRms) << name;
        EXPECT_LE(Decibels(Rms(*clip)), l.maxRms) << name;
    }
    // Every clip of the game, for listening and for measuring with other tools.
    if (const char* dump = std::getenv("ORVANE_WAV_DIR")) {
        for (const std::string& name : AudioClips::Names()) {
            auto path = std::filesystem::path(dump) / (name + ".wav");
            std::filesystem::create_directories(path.parent_path());
            WriteWav(*AudioClips::Find(name), path);
        }
    }
}

TEST_F(SoundBankTest, SongsAreLongAndVariantsAreFoundByTheirStem) {
    for (const char* song : {"Music/Lantern", "Music/DeepVein"})
        EXPECT_GT(AudioClips::Find(song)->Length(), 40.f) << song;
    EXPECT_LT(AudioClips::Find("Sounds/CountTick")->Length(), 0.1f);
    auto steps = AudioClips::Variants("Sounds/Footstep");
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0]->Name(), "Sounds/Footstep1");
    EXPECT_EQ(AudioClips::Variants("Sounds/MiningHit").size(), 3u);
    EXPECT_TRUE(AudioClips::Variants("Sounds/Nothing").empty());
}

TEST_F(SoundBankTest, AmbienceLoopsWithoutASeam) {
    // Across the join the wave must bend no more than it usually does from sample to sample: the
    // second difference there against its typical size inside the loop.
    for (const char* name : {"Ambience/Cave", "Ambience/Grotto", "Ambience/GrottoDrips"}) {
        const auto& s = AudioClips::Find(name)->Samples();
        const size_t n = s.size();
        auto bend = [&](size_t i) { return s[i % n] - 2.f * s[(i + n - 1) % n] + s[(i + n - 2) % n]; };
        double sum = 0.0;
        for (size_t i = 2; i < n; ++i)
            sum += static_cast<double>(bend(i)) * bend(i);
        const float typical = static_cast<float>(std::sqrt(sum / static_cast<double>(n - 2)));
        for (size_t i : {n, n + 1})
            EXPECT_LE(std::abs(bend(i)), 4.f * typical + 1e-6f) << name;
    }
}

} // namespace
} // namespace Orvane
