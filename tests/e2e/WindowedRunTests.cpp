/*
 * Runs the built program through the shell in an offscreen window and judges each run from
 * outside: by its exit status, its printed output, the size of the PNGs it wrote and the settings
 * file it saved. A test builds its command line around a scratch directory that the fixture makes
 * before it and removes after it. The window tests look for the message that no window can be
 * opened before they check anything else, so a machine without a display skips them instead of
 * failing.
 */
#include "ProgramRun.h"
#include "persistence/SettingsFile.h"
#include "persistence/nrbf/NrbfCodec.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Orvane::Testing::Outcome;

// The built program in an invisible window drawn by the software renderer.
Outcome Windowed(const std::string& args) {
    // The driver is set for this one command only. `args` becomes shell text as it stands, so
    // callers put their paths in single quotes.
    return Orvane::Testing::Shell("SDL_VIDEODRIVER=offscreen '" ORVANE_EXECUTABLE "' " + args);
}

// Width and height from a PNG's header, or (0, 0) when the file is not one.
std::pair<int, int> PngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // 24 bytes reach to the end of the height: signature 0-7, chunk length 8-11, chunk type 12-15,
    // width 16-19, height 20-23.
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof(h));
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // A missing file or one shorter than 24 bytes leaves the stream failed, so it gives (0, 0)
    // like a file of another kind and fails the size checks.
    if (!in || !std::equal(signature, signature + 8, h) || std::string(h + 12, h + 16) != "IHDR")
        return {0, 0};
    // PNG stores numbers with the highest byte first: 00 00 02 80 gives 2 << 8 | 128 = 640.
    auto be = [&](int at) { return h[at] << 24 | h[at + 1] << 16 | h[at + 2] << 8 | h[at + 3]; };
    return {be(16), be(20)};
}

class WindowedRun : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    // The process id keeps test programs running side by side apart. Tests within one process
    // share the path, so each relies on the removal after the one before.
    fs::path dir = fs::temp_directory_path() / ("orvane-e2e-window-" + std::to_string(::getpid()));
};

TEST_F(WindowedRun, WritesTheLastFrameAndTheScriptedScreenshotAsPngs) {
    std::ofstream(dir / "script.json")
        << R"([{"at": 10, "screenshot": ")" + (dir / "step.png").string() + R"("}])";
    Outcome run =
        Windowed("--frames 30 --window 640x360 --data-dir '" + (dir / "data").string() + "' --script '" +
                 (dir / "script.json").string() + "' --screenshot '" + (dir / "last.png").string() + "'");
    // Status 1 alone is not enough to skip: a screenshot that cannot be written ends with 1 too,
    // so the message has to match as well.
    if (run.status == 1 && run.output.find("cannot open a window") != std::string::npos)
        GTEST_SKIP() << "No display can be made here, not even offscreen: " << run.output;
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(run.output, testing::Not(testing::HasSubstr("error")));
    EXPECT_EQ(PngSize(dir / "last.png"), std::make_pair(640, 360));
    EXPECT_EQ(PngSize(dir / "step.png"), std::make_pair(640, 360));
}

TEST_F(WindowedRun, APhoneTurnedMidRunIsDrawnUprightThenSideways) {
    // The upright picture comes at step 8, before the window changes at step 10; the closing
    // screenshot then shows the turned window, so one run yields both sizes.
    std::ofstream(dir / "turn.json") << R"([{"at": 8, "screenshot": ")" + (dir / "upright.png").string() +
                                            R"("}, {"at": 10, "window": [844, 390]}])";
    Outcome run = Windowed("--frames 16 --window 390x844 --safe-area 0,47,0,34 --data-dir '" +
                           (dir / "data").string() + "' --script '" + (dir / "turn.json").string() +
                           "' --screenshot '" + (dir / "sideways.png").string() + "'");
    if (run.status == 1 && run.output.find("cannot open a window") != std::string::npos)
        GTEST_SKIP() << "No display can be made here, not even offscreen: " << run.output;
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(run.output, testing::Not(testing::HasSubstr("error")));
    EXPECT_EQ(PngSize(dir / "upright.png"), std::make_pair(390, 844));
    EXPECT_EQ(PngSize(dir / "sideways.png"), std::make_pair(844, 390));
}

TEST_F(WindowedRun, AnUnwritableScreenshotFailsTheRunWithOneLine) {
    // The fixture creates only `dir`, so the folder `missing` does not exist and the file cannot
    // be opened.
    Outcome run = Windowed("--frames 2 --window 320x200 --data-dir '" + (dir / "data").string() +
                           "' --screenshot '" + (dir / "missing" / "shot.png").string() + "'");
    // Status 1 is also the result wanted below, so here the message alone tells a skip from a
    // pass.
    if (run.status == 1 && run.output.find("cannot open a window") != std::string::npos)
        GTEST_SKIP() << "No display can be made here, not even offscreen: " << run.output;
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_THAT(run.output, testing::HasSubstr("Cannot write the screenshot"));
    Outcome headless = Windowed("--headless --frames 2 --screenshot '" + (dir / "shot.png").string() + "'");
    EXPECT_EQ(headless.status, 2) << "a headless run draws nothing to write";
    EXPECT_FALSE(fs::exists(dir / "shot.png"));
}

// A new player whose desktop speaks German starts in German: the first start writes the system's
// language into the settings; a later start keeps that choice whatever the system says now.
TEST_F(WindowedRun, TheFirstStartTakesTheSystemsLanguageAndKeepsIt) {
    const std::string data = (dir / "data").string();
    auto start = [&](const std::string& lang) {
        // The three variables before LANG outrank it; emptied, they keep the machine's own locale
        // from deciding the result.
        return Orvane::Testing::Shell("LANGUAGE= LC_ALL= LC_MESSAGES= LANG=" + lang +
                                      " SDL_VIDEODRIVER=offscreen '" ORVANE_EXECUTABLE
                                      "' --frames 5 --window 320x240 --data-dir '" +
                                      data + "'");
    };
    // Reads the file afresh at each call, so it tells what the latest start left there.
    auto language = [&] {
        std::ifstream file(dir / "data" / "save" / "settings.dat", std::ios::binary);
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        return Orvane::Nrbf::Deserialize<Orvane::SettingsFile>(bytes)->LangCode;
    };
    Outcome run = start("de_DE.UTF-8");
    if (run.status == 1 && run.output.find("cannot open a window") != std::string::npos)
        GTEST_SKIP() << "No display can be made here, not even offscreen: " << run.output;
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(language(), "de");
    // The same data directory is used again, so this start finds the settings the German one
    // wrote.
    run = start("ru_RU.UTF-8");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(language(), "de") << "the player's language is not the system's any more";
}

} // namespace
