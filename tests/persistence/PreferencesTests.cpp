/*
 * Checks that a player's choices of text size, stick and motion are read from their own file,
 * written back on every change and kept apart from the settings file. Each test prepares files on
 * disk, or makes changes through the setters, and then compares what the getters return.
 * Preferences keeps its values in static state, so a test calls Unload to make the next getter
 * read the file again, which stands for a restart. The engine's text scale and reduced motion flag
 * are checked too, since loading has to pass the values on to them.
 */
#include "TestWorld.h"
#include "core/Strings.h"
#include "persistence/Preferences.h"
#include "persistence/SaveLoad.h"
#include "persistence/Settings.h"
#include "persistence/nrbf/NrbfCodec.h"
#include "platform/base/Log.h"
#include "platform/base/Motion.h"
#include "platform/ui/Text.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orvane {
namespace {

using namespace Platform;
using PreferencesTest = Testing::WorldTest;
using Side = Preferences::StickSide;

void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // getter reads it.
    std::ofstream(path, std::ios::binary) << text;
}

std::string Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // A file that is missing or cannot be opened gives an empty string, not a failure.
    return {std::istreambuf_iterator<char>(file), {}};
}

TEST_F(PreferencesTest, TheFileGivesTheChoicesAndABrokenOneTheDefaultsWithOneLine) {
    struct Case {
        std::optional<std::string> file;
        int textSize;
        Side stick;
        bool floating, lessMotion;
        int errors;
    };
    // One bad value costs just its own field: with "up" the stick falls back to Centre, yet
    // lessMotion from the same text is still taken. A size of 130 becomes 125 without an error
    // line, while text that is cut short or is no object gives the defaults and one error.
    for (const Case& c : {
             Case{std::nullopt, 100, Side::Centre, false, false, 0},
             Case{R"({"textSize": 150, "stick": "left", "floatingStick": true, "lessMotion": true})", 150,
                  Side::Left, true, true, 0},
             Case{R"({"textSize": 130, "stick": "right"})", 125, Side::Right, false, false, 0},
             Case{R"({"stick": "up", "lessMotion": true})", 100, Side::Centre, false, true, 1},
             Case{R"({"textSize": "big"})", 100, Side::Centre, false, false, 1},
             Case{"{\"textSize\": 150,", 100, Side::Centre, false, false, 1},
             Case{"[1, 2]", 100, Side::Centre, false, false, 1},
         }) {
        SCOPED_TRACE(c.file.value_or("no file"));
        Preferences::Unload();
        std::filesystem::remove(Preferences::Path());
        if (c.file) Write(Preferences::Path(), *c.file);
        // Made anew for each case, so the count below holds the errors of this one file.
        LogCapture log;
        EXPECT_EQ(Preferences::TextSize(), c.textSize);
        EXPECT_EQ(Preferences::Stick(), c.stick);
        EXPECT_EQ(Preferences::FloatingStick(), c.floating);
        EXPECT_EQ(Preferences::LessMotion(), c.lessMotion);
        EXPECT_EQ(log.ErrorCount(), c.errors);
        EXPECT_FLOAT_EQ(Text::Scale(), static_cast<float>(c.textSize) / 100.f)
            << "the engine draws the chosen size";
        EXPECT_EQ(Motion::Reduced(), c.lessMotion);
        if (c.file) {
            EXPECT_EQ(Read(Preferences::Path()), *c.file) << "reading never rewrites the file";
        }
    }
}

TEST_F(PreferencesTest, EveryChangeIsWrittenAtOnceAndReadBackAfterARestart) {
    int told = 0;
    // The setters below each change a value from its default, so four calls must give four
    // notices.
    Preferences::onChanged.Add(this, [&] { ++told; });
    Preferences::SetTextSize(125);
    Preferences::SetStick(Side::Right);
    Preferences::SetFloatingStick(true);
    Preferences::SetLessMotion(true);
    EXPECT_EQ(told, 4);
    // The handler holds a reference to the local counter, so it has to go before the test returns.
    Preferences::onChanged.Remove(this);
    Preferences::Unload();
    EXPECT_EQ(Preferences::TextSize(), 125);
    EXPECT_EQ(Preferences::Stick(), Side::Right);
    EXPECT_TRUE(Preferences::FloatingStick());
    EXPECT_TRUE(Preferences::LessMotion());
    EXPECT_FALSE(std::filesystem::exists(SaveLoad::SettingsPath()))
        << "the settings file is not touched by these choices";
}

// A settings file from before these choices existed: the game takes its language, the other
// choices start at their defaults, and making them leaves the settings file as it was, byte for
// byte.
TEST_F(PreferencesTest, AnOlderSettingsFileLoadsAndKeepsItsBytes) {
    const SettingsFile old(true, false, "ru");
    const std::vector<uint8_t> bytes = Nrbf::Serialize(old);
    std::filesystem::create_directories(SaveLoad::DirPath());
    std::ofstream(SaveLoad::SettingsPath(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    SaveLoad::Init();
    Settings::Unload();
    EXPECT_EQ(Settings::LangCode(), "ru");
    EXPECT_EQ(Strings::Language(), "ru");
    EXPECT_FALSE(Settings::Vibration());
    EXPECT_EQ(Preferences::TextSize(), 100);
    Preferences::SetTextSize(150);
    // Waits for the background writer, so a settings write queued by the change above would
    // already show in the bytes read next.
    SaveLoad::Flush();
    const std::string now = Read(SaveLoad::SettingsPath());
    EXPECT_EQ(std::vector<uint8_t>(now.begin(), now.end()), bytes);
}

} // namespace
} // namespace Orvane
