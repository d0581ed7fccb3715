/*
 * Checks that painted sprite pixels survive between runs in a file on disk, and that a file which
 * can't be used costs a repaint, not a wrong picture. Each simulated run goes through the static
 * Sprites calls in a fixed order: register, attach the file, fetch pixels, save. A counter inside
 * the painter tells reading from painting, since both give equal pixels.
 */
#include "platform/ui/Sprites.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace Orvane::Platform {
namespace {

namespace fs = std::filesystem;

class SpriteKeeping : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's files.
        dir = fs::temp_directory_path() / ("orvane-sprites-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        file = dir / "cache" / "sprites.bin";
    }
    void TearDown() override {
        Sprites::KeepIn({}, {});
        fs::remove_all(dir);
    }

    // One run of the game: the sprite registered afresh, the file read, the sprite drawn, the file
    // written at the end; the pixels it showed.
    std::vector<uint8_t> Run(const std::string& program) {
        Sprites::Register("Test/Kept", 16, [this](Texture2D& t) {
            ++paints;
            for (int y = 0; y < t.Height(); ++y)
                for (int x = 0; x < t.Width(); ++x) {
                    // Size 16 makes the last index 15, so u and v span 0 to 1: pixel (15, 0) gets
                    // {1, 0, 0.5, 0.5}.
                    const float u = static_cast<float>(x) / 15.f, v = static_cast<float>(y) / 15.f;
                    t.SetPixel(x, y, {u, v, 0.5f, (u + v) / 2.f});
                }
        });
        Sprites::KeepIn(file, program);
        std::vector<uint8_t> pixels = Sprites::Find("Test/Kept")->Pixels();
        saved = Sprites::SaveKept();
        return pixels;
    }

    fs::path dir, file;
    // Adds up over all runs of a test, so later checks compare against a count taken beforehand.
    int paints = 0;
    bool saved = false;
};

TEST_F(SpriteKeeping, APaintedSpriteIsReadBackAndADamagedOrForeignFileIsPaintedAgainAndWrittenAnew) {
    const std::vector<uint8_t> painted = Run("build A");
    ASSERT_EQ(paints, 1);
    ASSERT_TRUE(saved && fs::exists(file));
    EXPECT_EQ(Run("build A"), painted);
    EXPECT_EQ(paints, 1) << "read from the file, not painted";

    // The flip and the overwrite keep the file's length, so a size check alone would miss them.
    const struct Damage {
        const char* what;
        std::function<void(std::string&)> change;
    } damages[] = {
        {"a pixel's byte flipped", [](std::string& b) { b[b.size() / 2] ^= 0x40; }},
        {"cut short", [](std::string& b) { b.resize(b.size() - 100); }},
        {"empty", [](std::string& b) { b.clear(); }},
        {"another file's bytes", [](std::string& b) { b.assign(b.size(), 'x'); }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        std::string bytes;
        {
            std::ifstream in(file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        d.change(bytes);
        // The temporary stream closes at the end of this statement, so the damaged bytes are on
        // disk before Run reads them.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        const int before = paints;
        EXPECT_EQ(Run("build A"), painted);
        EXPECT_EQ(paints, before + 1) << "painted again";
        EXPECT_EQ(Run("build A"), painted);
        EXPECT_EQ(paints, before + 1) << "the file was written anew and whole";
    }

    // Another build may paint it otherwise: its own picture, never the old one.
    const int before = paints;
    EXPECT_EQ(Run("build B"), painted);
    EXPECT_EQ(paints, before + 1);

    // A file that cannot be written leaves the game playing with the painted picture.
    fs::remove(file);
    // A directory at the file's path can't be opened for writing, whatever the user's permissions.
    fs::create_directories(file);
    EXPECT_EQ(Run("build C"), painted);
    EXPECT_FALSE(saved);
}

} // namespace
} // namespace Orvane::Platform
