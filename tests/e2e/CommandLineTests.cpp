/*
 * Runs the built program through the shell and judges it from outside, by its exit status, its
 * output and the files it leaves. The fixture makes a temporary folder for data, scripts and
 * altered assets and removes it afterwards; loops that need a clean start for each case call
 * TearDown and SetUp themselves. The expected statuses are 0 for a clean end, 1 for a broken file
 * or a save that failed, 2 for bad arguments and 3 for an autopilot out of time. Several tests
 * also count the lines of output, so an extra message fails them.
 */
#include "ProgramRun.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Orvane::Testing::Outcome;

// The built program, after an optional prefix (variables or a command it runs under).
Outcome Program(const std::string& args, const std::string& env = {}) {
    // env stands unquoted in front because the shell has to read it as an assignment or a command;
    // a value with spaces must bring its own quotes. ORVANE_EXECUTABLE has to be a string literal,
    // as it is joined to its neighbours at compile time.
    return Orvane::Testing::Shell(env + " '" ORVANE_EXECUTABLE "' " + args);
}

// Counts line ends, so a last line without one is not counted.
int Lines(const std::string& output) {
    return static_cast<int>(std::count(output.begin(), output.end(), '\n'));
}

// Reads the bytes unchanged, so that two saves can be compared exactly. A missing file reads as
// empty, the same as an empty one, so tests check for existence where that matters.
std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Permissions do not hold for root: run as nobody then. The prefix goes before the program.
std::string Unprivileged() {
    // Both ids are changed and the extra groups dropped, or a right given to one of root's groups
    // would still hold. For an ordinary user the prefix is empty and the program runs as it is.
    return ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
}
// Only root needs setpriv, so only then is it tried, with its output thrown away. Tests that
// depend on permissions skip themselves when this is false.
bool CanRunUnprivileged() {
    return ::geteuid() != 0 || std::system("setpriv --version >/dev/null 2>&1") == 0;
}

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(dir); }
    // Gives the owner full rights again before deleting: a test may leave a read-only folder
    // behind, and nothing can be removed from one. With the error code, a folder that is not there
    // gives an empty walk instead of an exception.
    void TearDown() override {
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(dir, ec))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir);
    }
    std::string DataDir() const { return "--data-dir '" + (dir / "data").string() + "'"; }
    // Matches DataDir(): the folder in which a run started with it keeps progress.dat and
    // settings.dat.
    fs::path SaveDir() const { return dir / "data" / "save"; }
    // Anyone may write what the run uses, as the unprivileged user must.
    void OpenFolders() const {
        // Made before the walk below, so that it is opened along with the rest.
        fs::create_directories(SaveDir());
        fs::permissions(dir, fs::perms::all);
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            fs::permissions(entry.path(), fs::perms::all);
    }
    // The process number keeps test processes that run at the same time out of each other's
    // folders.
    fs::path dir = fs::temp_directory_path() / ("orvane-e2e-" + std::to_string(::getpid()));
};

TEST_F(CommandLine, HeadlessRunOfTheStartupAndFirstLevelExitsCleanly) {
    Outcome run = Program("--headless --frames 120 --data-dir '" + (dir / "data").string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    // Catches a run that logs an error and still ends with status 0.
    EXPECT_THAT(run.output, testing::Not(testing::HasSubstr("error")));
    EXPECT_TRUE(fs::is_directory(dir / "data")) << "the data folder is made when missing";
}

TEST_F(CommandLine, ScriptedQuitEndsTheRunEarly) {
    // The stream is a temporary that closes at the end of the statement, so the script is complete
    // on disk before the program starts. The other tests write their files the same way.
    std::ofstream(dir / "quit.json") << R"([{"at": 5, "quit": true}])";
    // No --frames is given, so it is the script's quit that has to end this run.
    Outcome run = Program("--headless --data-dir '" + dir.string() + "' --script '" +
                          (dir / "quit.json").string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
}

// An autopilot sent to a level that it does not reach in time says why, writes its report and
// ends the run with status 3; the game is saved as on any quit.
TEST_F(CommandLine, AnAutopilotOutOfTimeSaysWhyAndEndsWithStatusThree) {
    Outcome run = Program("--headless " + DataDir() + " --autoplay-until-level 2 --autoplay-minutes 1 " +
                          "--autoplay-report '" + (dir / "report.json").string() + "'");
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_THAT(run.output, testing::HasSubstr("the game-time limit of 1 minutes ran out in level 1"));
    auto report = nlohmann::json::parse(Contents(dir / "report.json"));
    EXPECT_EQ(report.at("succeeded"), false);
    // One entry means that the run never got past its first level, and that the level is reported
    // although it was not finished.
    ASSERT_EQ(report.at("levels").size(), 1u);
    EXPECT_EQ(report.at("levels")[0].at("finished"), false);
    EXPECT_TRUE(fs::exists(SaveDir() / "progress.dat"));
}

// The developer's "2" starts a battle only in a run that asked for the developer's keys; the
// battle's start is told to the analytics file.
TEST_F(CommandLine, TheDevelopersKeysWorkOnlyWithTheirFlag) {
    // The quit comes 30 after the key, which leaves the battle time to start and be recorded.
    std::ofstream(dir / "keys.json") << R"([{"at": 60, "key": "2"}, {"at": 90, "quit": true}])";
    for (bool developer : {false, true}) {
        SCOPED_TRACE(developer ? "--developer" : "a player's run");
        // A new data folder for each run, so that the analytics file holds the events of this run
        // alone.
        fs::remove_all(dir / "data");
        Outcome run = Program("--headless " + DataDir() + " --script '" + (dir / "keys.json").string() + "'" +
                              (developer ? " --developer" : ""));
        ASSERT_EQ(run.status, 0) << run.output;
        // In the player's run the file may also be missing: it then reads as empty and holds no
        // BattleStart.
        EXPECT_EQ(Contents(dir / "data" / "analytics.jsonl").find("BattleStart") != std::string::npos,
                  developer);
    }
}

TEST_F(CommandLine, BadArgumentsExitWithStatusTwoAndOneLine) {
    // Covers unknown flags, flags without their value, numbers with a sign or trailing letters,
    // and lists with too few, too many or empty parts. Some values are wrong only together: 200
    // from the left and 200 from the right leave nothing of a window 400 wide, and --autoplay does
    // not go with --script.
    for (const char* args :
         {"--bogus", "--frames", "--frames -3", "--frames 12x", "--window 800", "--data-dir",
          "--safe-area 1,2,3", "--safe-area 1,2,3,4,5", "--safe-area 0,-4,0,0", "--safe-area 0,,0,0",
          "--window 400x300 --safe-area 200,0,200,0", "--quality 7", "--quality -1", "--quality high",
          "--autoplay-levels 0", "--autoplay-minutes soon", "--autoplay-report",
          "--autoplay --script x.json"}) {
        Outcome run = Program(args);
        EXPECT_EQ(run.status, 2) << args;
        // The message must be the very start of the output, so nothing may be printed ahead of it.
        EXPECT_THAT(run.output, testing::StartsWith("orvane: ")) << args;
        EXPECT_THAT(run.output, testing::HasSubstr("usage: orvane")) << args;
    }
}

// Names that cannot be what the flag wants are refused before the game starts, in one line
// that names them, and without the log's own prefix.
TEST_F(CommandLine, PathsAndSizesThatCannotBeUsedAreBadArguments) {
    // A plain file to stand where a folder is wanted, and a folder where a file is wanted. A path
    // below the file cannot be created either, which gives the "cannot make the folder" case.
    std::ofstream(dir / "file") << "x";
    fs::create_directories(dir / "folder");
    struct Case {
        std::string args;
        std::string says;
    };
    for (const Case& c :
         {Case{"--script '" + (dir / "folder").string() + "'", (dir / "folder").string() + "' is a folder"},
          Case{"--script '" + (dir / "none.json").string() + "'", "does not exist"},
          Case{"--data-dir '" + (dir / "file").string() + "'", (dir / "file").string() + "' is a file"},
          Case{"--data-dir '" + (dir / "file" / "sub").string() + "'", "cannot make the folder"},
          Case{"--window 99999x99999", "1 to 16384 pixels"}}) {
        Outcome run = Program("--headless --frames 2 " + c.args);
        EXPECT_EQ(run.status, 2) << c.args << "\n" << run.output;
        EXPECT_THAT(run.output, testing::StartsWith("orvane: ")) << c.args;
        EXPECT_THAT(run.output, testing::HasSubstr(c.says)) << c.args;
        EXPECT_THAT(run.output, testing::Not(testing::HasSubstr("error"))) << c.args;
        EXPECT_THAT(run.output, testing::HasSubstr("usage: orvane")) << c.args;
    }
}

// A save file that is there but cannot be read is never replaced by the defaults the run plays
// on; the run says so once. Progress held back so ends the run with status 1; the settings are
// only written when changed, so a run that changes none has lost nothing.
TEST_F(CommandLine, ASaveFileThatCannotBeReadIsKeptAsItIs) {
    if (!CanRunUnprivileged()) GTEST_SKIP() << "root, and no setpriv to run as nobody";
    for (auto [file, status] : {std::pair{"progress.dat", 1}, std::pair{"settings.dat", 0}}) {
        SCOPED_TRACE(file);
        // Starts the case from an empty folder, without the unreadable file of the case before.
        TearDown();
        SetUp();
        fs::create_directories(SaveDir());
        const std::string kept = "nine blocks mined, [3,0,0,2] held";
        std::ofstream(SaveDir() / file) << kept;
        OpenFolders();
        // Must come after OpenFolders, which would make the file readable again. The folder stays
        // open to all, so the program could still put a new file in its place; the test shows that
        // it does not.
        fs::permissions(SaveDir() / file, fs::perms::owner_write);
        Outcome run = Program("--headless --frames 200 " + DataDir(), Unprivileged());
        EXPECT_EQ(run.status, status) << run.output;
        EXPECT_THAT(run.output, testing::HasSubstr((SaveDir() / file).string()));
        EXPECT_THAT(run.output, testing::HasSubstr("kept as it is"));
        EXPECT_EQ(Lines(run.output), 1) << run.output;
        // An ordinary user has no read right left either, so the test needs it back before it can
        // compare the content.
        fs::permissions(SaveDir() / file, fs::perms::owner_read, fs::perm_options::add);
        EXPECT_EQ(Contents(SaveDir() / file), kept);
    }
}

// Saves that fail keep the file of the run before, say so once and end the run with status 1.
TEST_F(CommandLine, AFailedSaveKeepsTheOldFileAndEndsTheRunWithStatusOne) {
    if (!CanRunUnprivileged()) GTEST_SKIP() << "root, and no setpriv to run as nobody";
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> block;
        bool unprivileged;
    };
    // A folder that holds the name of the temporary file stops the save for any user, root
    // included. The read-only folder works through permissions alone, so that case has to run
    // unprivileged.
    for (const Case& c :
         {Case{"a folder in the way of the new file",
               [](const fs::path& save) { fs::create_directory(save / "progress.dat.tmp"); }, false},
          Case{"a read-only save folder",
               [](const fs::path& save) {
                   fs::permissions(save, fs::perms::owner_read | fs::perms::owner_exec |
                                             fs::perms::group_read | fs::perms::group_exec |
                                             fs::perms::others_read | fs::perms::others_exec);
               },
               true}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // An undisturbed run first, to leave a real progress file that the failing run could
        // damage.
        Outcome first = Program("--headless --frames 100 " + DataDir());
        ASSERT_EQ(first.status, 0) << first.output;
        const std::string saved = Contents(SaveDir() / "progress.dat");
        OpenFolders();
        // Comes after OpenFolders, which would otherwise undo the read-only folder.
        c.block(SaveDir());
        Outcome run = Program("--headless --frames 200 " + DataDir(), c.unprivileged ? Unprivileged() : "");
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_THAT(run.output,
                    testing::HasSubstr("Saving failed, " + (SaveDir() / "progress.dat").string()));
        EXPECT_EQ(Lines(run.output), 1) << run.output;
        EXPECT_EQ(Contents(SaveDir() / "progress.dat"), saved);
    }
}

// A configuration asset the game needs, broken or missing, stops the start as a broken level
// file does, before anything is written; the mixer alone may be missing.
// Each asset the game cannot do without, broken, missing or holding what its field cannot take,
// stops the start with one line naming the file (and the field); the optional ones may be missing.
TEST_F(CommandLine, BrokenOrMissingConfigurationIsFatal) {
    struct Case {
        const char* file;
        // Without `from`, the file is replaced by `to` (removed when that is null too); with it, the
        // first `from` in the file becomes `to`.
        const char* from;
        const char* to;
        int status;
        // Parts that the one line of output must contain, wherever they stand in it; left empty
        // for runs that should succeed.
        std::vector<const char*> says;
    };
    // Both texts must match the shipped files character for character, or the search below finds
    // nothing and the case fails. Only the first match is replaced, which is why the expected
    // messages point to pickaxeItems/1/price/0 and bonusDefinitions/0.
    const char* price = R"({"currency": "Coins", "count": 15})";
    const char* colour = R"("uiColor": [0.8, 0.2, 0.15, 1])";
    // Each number fails for its own reason: 3000000000 is above 2147483647, the largest signed
    // 32-bit value; -15 fits but is below the allowed 0; 1e100 is a valid double but too large for
    // a float. Mixer.json appears twice because a broken one is fatal and a missing one is not.
    // Names are relative to the resources folder, so "../build.json" reaches the build list beside
    // it.
    const Case cases[] = {
        {"CurrencyConfig.json", nullptr, "{ not json", 1, {"CurrencyConfig.json: "}},
        {"BiomeConfig.json", nullptr, nullptr, 1, {"BiomeConfig.json: missing"}},
        {"MinerAnimator.json", nullptr, nullptr, 1, {"MinerAnimator.json: missing"}},
        {"BonusConfig.json", nullptr, nullptr, 1, {"BonusConfig.json: missing"}},
        {"Shop/ShopManager.json", nullptr, "{ not json", 1, {"ShopManager.json: "}},
        {"Mixer.json", nullptr, "{ not json", 1, {"Mixer.json: "}},
        {"Waves/Level1-3.json", nullptr, "{ not json", 1, {"Level1-3.json: "}},
        {"Mixer.json", nullptr, nullptr, 0, {}},
        {"CannonAnimator.json", nullptr, nullptr, 0, {}},
        {"Shop/ShopManager.json",
         price,
         R"({"currency": "Coins", "count": 3000000000})",
         1,
         {"ShopManager.json: ", "(/pickaxeItems/1/price/0/count) 3000000000 is out of range"}},
        {"Shop/ShopManager.json",
         price,
         R"({"currency": "Coins", "count": -15})",
         1,
         {"ShopManager.json: ", "/pickaxeItems/1/price/0", "count: -15 is below 0"}},
        {"BonusConfig.json",
         colour,
         R"("uiColor": [1e100, 0.2, 0.15, 1])",
         1,
         {"BonusConfig.json: ", "/bonusDefinitions/0/uiColor/0"}},
        {"BonusConfig.json",
         colour,
         R"("uiColor": "#GGGGGG")",
         1,
         {"BonusConfig.json: ", "/bonusDefinitions/0/uiColor", "#GGGGGG"}},
        {"Waves/Level1-1.json",
         nullptr,
         R"({"waves": []})",
         1,
         {"Level1-1.json: ", "waves: a battle needs at least one wave"}},
        {"BiomeConfig.json",
         nullptr,
         R"({"biomeDefinitions": []})",
         1,
         {"BiomeConfig.json: ", "the mine needs at least one biome"}},
        {"../build.json",
         nullptr,
         R"({"scenes": ["levels/Startup.json"]})",
         1,
         {"build.json: the build lists no level after the start-up scene"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + (c.to ? c.to : "missing"));
        TearDown();
        SetUp();
        fs::path assets = dir / "assets";
        fs::create_directories(assets);
        // The levels can be linked because no case changes them. build.json and the resources are
        // copied, since writing through a link would change the shipped data for the tests that
        // follow.
        fs::create_directory_symlink(fs::path(ORVANE_TEST_DATA_DIR) / "levels", assets / "levels");
        fs::copy_file(fs::path(ORVANE_TEST_DATA_DIR) / "build.json", assets / "build.json");
        fs::copy(fs::path(ORVANE_TEST_DATA_DIR) / "resources", assets / "resources",
                 fs::copy_options::recursive);
        const fs::path file = assets / "resources" / c.file;
        if (c.from) {
            std::string text = Contents(file);
            const size_t at = text.find(c.from);
            // Without this, a changed asset would leave the file whole and the case would test
            // nothing.
            ASSERT_NE(at, std::string::npos) << c.from;
            // Opening the stream empties the file, which is fine here because text already holds
            // all of it; replace returns the whole text with the one change made.
            std::ofstream(file) << text.replace(at, std::string(c.from).size(), c.to);
        } else if (c.to) {
            std::ofstream(file) << c.to;
        } else {
            fs::remove(file);
        }
        Outcome run =
            Program("--headless --frames 100 " + DataDir(), "ORVANE_ASSETS='" + assets.string() + "'");
        EXPECT_EQ(run.status, c.status) << run.output;
        if (c.status == 0) {
            // A missing optional asset is not even mentioned, and the game plays on and saves as
            // usual.
            EXPECT_EQ(run.output, "");
            EXPECT_TRUE(fs::exists(SaveDir() / "progress.dat"));
            continue;
        }
        for (const char* part : c.says)
            EXPECT_THAT(run.output, testing::HasSubstr(part));
        EXPECT_EQ(Lines(run.output), 1) << run.output;
        EXPECT_FALSE(fs::exists(SaveDir())) << "nothing is written";
    }
}

TEST_F(CommandLine, BrokenDataFilesExitWithStatusOneNamingTheFile) {
    // No key is called Hyper. The message must name the script and count its steps from 0.
    std::ofstream(dir / "script.json") << R"([{"at": 0, "key": "Hyper"}])";
    Outcome script = Program("--headless --frames 2 --data-dir '" + dir.string() + "' --script '" +
                             (dir / "script.json").string() + "'");
    EXPECT_EQ(script.status, 1);
    EXPECT_THAT(script.output, testing::HasSubstr("script.json: step 0: unknown key \"Hyper\""));

    fs::path assets = dir / "assets";
    fs::create_directories(assets / "levels");
    // Here the resources are linked and the levels are real files, because each case below writes
    // its own start scene.
    fs::create_directory_symlink(fs::path(ORVANE_TEST_DATA_DIR) / "resources", assets / "resources");
    // The same scene is listed twice because a build without a level after its start-up scene is
    // refused, and that message would hide the one wanted here.
    std::ofstream(assets / "build.json") << R"({"scenes": ["levels/start.json", "levels/start.json"]})";
    struct Case {
        const char* level;
        const char* says;
    };
    // A template that does not exist, a whole number beyond 32 bits and a number too large for a
    // float. The last two must be located by their path in the JSON, such as /objects/0/position/0
    // for the first coordinate of the first object.
    for (const Case& c :
         {Case{R"({"objects": [{"template": "Nope"}]})", "unknown template \"Nope\""},
          Case{R"({"objects": [{"template": "Grid", "name": "Grid",
                                "components": {"Grid": {"gridSize": [3000000000, 4]}}}]})",
               "(/objects/0/components/Grid/gridSize/0) 3000000000 is out of range"},
          Case{R"({"objects": [{"name": "Far", "position": [1e100, 0, 0]}]})", "/objects/0/position/0"}}) {
        SCOPED_TRACE(c.level);
        // Writes over the level of the case before, so build.json and the link to the resources
        // serve all the cases.
        std::ofstream(assets / "levels/start.json") << c.level;
        Outcome level = Program("--headless --frames 2 --data-dir '" + dir.string() + "'",
                                "ORVANE_ASSETS='" + assets.string() + "'");
        EXPECT_EQ(level.status, 1);
        EXPECT_THAT(level.output, testing::HasSubstr("start.json: "));
        EXPECT_THAT(level.output, testing::HasSubstr(c.says));
        EXPECT_EQ(std::count(level.output.begin(), level.output.end(), '\n'), 1) << level.output;
    }
}

TEST_F(CommandLine, VersionAndHelp) {
    Outcome version = Program("--version");
    EXPECT_EQ(version.status, 0);
    // Only the start is checked, so a new version number does not break the test.
    EXPECT_THAT(version.output, testing::StartsWith("orvane "));
    Outcome help = Program("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.output, testing::HasSubstr("--headless"));
    EXPECT_THAT(help.output, testing::HasSubstr("--safe-area L,T,R,B"));
}

// The settings window's EXPORT writes the progress into the documents folder; --import-save takes such a file
// in place of another data folder's progress (the same bytes), keeping that progress as a backup copy, and
// refuses anything else with one line, changing nothing.
TEST_F(CommandLine, AnExportedProgressTravelsByImportSaveAndAForeignFileIsRefused) {
    // Opens the settings at 150 and clicks EXPORT at 160, which gives the window time to appear
    // before its button is needed.
    std::ofstream(dir / "export.json")
        << R"([{"at": 150, "click": "SettingsButton"}, {"at": 160, "click": "ExportButton"}, {"at": 170, "quit": true}])";
    const fs::path documents = dir / "documents", exported = documents / "orvane-progress.dat";
    // Sends the export into the test's own folder instead of the user's documents. The test does
    // not create that folder, so the program has to.
    Outcome run = Program("--headless " + DataDir() + " --script '" + (dir / "export.json").string() + "'",
                          "XDG_DOCUMENTS_DIR='" + documents.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_TRUE(fs::exists(exported)) << run.output;

    const fs::path other = dir / "other", progress = other / "save" / "progress.dat";
    // A short run gives the second data folder a progress file of its own, which the import must
    // replace and keep as a backup.
    Outcome first = Program("--headless --frames 2 --data-dir '" + other.string() + "'");
    ASSERT_EQ(first.status, 0) << first.output;
    const std::string replaced = Contents(progress);
    Outcome imported = Program("--headless --frames 2 --data-dir '" + other.string() + "' --import-save '" +
                               exported.string() + "'");
    EXPECT_EQ(imported.status, 0) << imported.output;
    EXPECT_THAT(imported.output, testing::HasSubstr("Progress imported from orvane-progress.dat"));
    // Compared after the importing run has played its two frames and ended, so whatever it saved
    // itself must have left the bytes the same.
    EXPECT_EQ(Contents(progress), Contents(exported));
    EXPECT_EQ(Contents(progress.string() + ".backup"), replaced);

    std::ofstream(dir / "notes.dat") << "not a save\n";
    // A file with the wrong content, a file that does not exist and a folder. All three end with
    // status 1, whereas a missing --script file counts as a bad argument and gives 2.
    for (const fs::path& foreign : {dir / "notes.dat", dir / "missing.dat", dir}) {
        SCOPED_TRACE(foreign);
        Outcome refused = Program("--headless --frames 2 --data-dir '" + other.string() +
                                  "' --import-save '" + foreign.string() + "'");
        EXPECT_EQ(refused.status, 1) << refused.output;
        EXPECT_EQ(Lines(refused.output), 1) << refused.output;
        EXPECT_THAT(refused.output, testing::HasSubstr(foreign.filename().string() + " was not imported"));
        // Checked after each refusal, so neither a partial import nor a fall back to the backup
        // goes unseen.
        EXPECT_EQ(Contents(progress), Contents(exported)) << "the progress stays";
    }
}

} // namespace
