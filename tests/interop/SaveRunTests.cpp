// Runs of the built program against the files it finds in its data folder at start-up, and what
// it leaves there when it quits.
#include "persistence/SaveFixtures.h"
#include "persistence/nrbf/NrbfCodec.h"

#include "ProgramRun.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace Orvane {
namespace {

namespace fs = std::filesystem;
using Testing::Dump;
using Testing::ReadBytes;
using Testing::WriteBytes;

using Testing::Outcome;
using Testing::Shell;

// Each test puts files into the save folder, runs the program as a separate process and then reads
// what it left. Nothing passes between them but the files, the exit status and the output.
class SaveRun : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(save); }
    void TearDown() override { fs::remove_all(dir); }

    // Three frames end the run in the start-up scene: the files are as start-up left them. Ninety
    // let the level open and play its first second; quitting then writes the level's progress.
    Outcome Game(int frames) const {
        return Shell("'" ORVANE_EXECUTABLE "' --headless --frames " + std::to_string(frames) +
                     " --data-dir '" + dir.string() + "'");
    }
    std::string Progress() const { return (save / "progress.dat").string(); }
    std::string Settings() const { return (save / "settings.dat").string(); }
    std::shared_ptr<ProgressFile> ProgressOnDisk() const {
        // The file is read anew at each call, so a call after a second run sees that run's result,
        // while a pointer kept from before does not.
        return Nrbf::Deserialize<ProgressFile>(ReadBytes(Progress()));
    }
    std::shared_ptr<SettingsFile> SettingsOnDisk() const {
        return Nrbf::Deserialize<SettingsFile>(ReadBytes(Settings()));
    }

    // The progress without the level's state (blocks, free cells, pickups), which the level's first
    // frames fill in from its scene.
    static std::string Carried(const ProgressFile& progress) {
        std::string dump = Dump(progress);
        size_t end = 0;
        // Each round moves end to the next line break, so after three rounds the first three lines
        // remain, without the last break. If the dump has fewer lines, end becomes npos and substr
        // keeps all of it.
        for (int line = 0; line < 3 && end != std::string::npos; ++line)
            end = dump.find('\n', end + 1);
        return dump.substr(0, end);
    }

    fs::path dir = fs::temp_directory_path() / ("orvane_saverun_" + std::to_string(::getpid()));
    // Members are initialized in the order they are declared, so dir has to come before save.
    fs::path save = dir / "save";
};

TEST_F(SaveRun, AFreshDataFolderGetsBothFilesWithTheDefaults) {
    // SetUp has already made the folder; removing it makes the program create the whole path
    // itself.
    fs::remove_all(dir);
    Outcome run = Game(3);
    ASSERT_EQ(run.status, 0) << run.output;
    // Leaving off the first letter matches both "Error" and "error".
    EXPECT_EQ(run.output.find("rror"), std::string::npos) << run.output;
    EXPECT_EQ(Dump(*ProgressOnDisk()), Dump(ProgressFile{}));
    EXPECT_EQ(Dump(*SettingsOnDisk()), Dump(SettingsFile{}));

    // This run starts from the files the first one left, and lasts long enough to open the level.
    run = Game(90);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(ProgressOnDisk()->MapName, 1);
    EXPECT_EQ(ProgressOnDisk()->PlayerData->PickaxeLevel, 1);
}

TEST_F(SaveRun, OtherVersionsAreDroppedForProgressAndTakenOverForSettings) {
    // The progress is filled with values other than the defaults, so anything carried over from it
    // would show in the comparison.
    ProgressFile old = Testing::FullProgress();
    old.SetVersion(4);
    WriteBytes(Progress(), Nrbf::Serialize(old));
    SettingsFile settings(false, true, "de");
    settings.SetVersion(0);
    WriteBytes(Settings(), Nrbf::Serialize(settings));

    Outcome run = Game(3);
    ASSERT_EQ(run.status, 0) << run.output;
    // The level's own state is cut from both dumps, so only what start-up decided is compared.
    EXPECT_EQ(Carried(*ProgressOnDisk()), Carried(ProgressFile{})) << "the game starts afresh in level 1";
    EXPECT_EQ(Dump(*SettingsOnDisk()), Dump(settings)) << "values and version 0 kept";
}

TEST_F(SaveRun, ADamagedFileIsKeptAsideAndTheGameRunsWithTheDefaults) {
    const std::vector<uint8_t> damaged = {0x00, 0x01, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0x42};
    WriteBytes(Progress(), damaged);
    // An empty file counts as damaged too, and gets its own copy.
    WriteBytes(Settings(), {});

    Outcome run = Game(90);
    ASSERT_EQ(run.status, 0) << run.output;
    // Each copy carries the time of the rescue: "progress.dat.<yyyymmdd-hhmmss>.damaged".
    auto copies = [&](const std::string& name) {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(save)) {
            const std::string file = entry.path().filename().string();
            // The ".2" is the first digit of the year in the time stamp, so the live file itself
            // does not match.
            if (file.starts_with(name + ".2") && file.ends_with(".damaged")) found.push_back(entry.path());
        }
        return found;
    };
    const std::vector<fs::path> progressCopies = copies("progress.dat"),
                                settingsCopies = copies("settings.dat");
    // Exactly one copy must exist before the first element is used below, so a wrong count ends
    // the test here.
    ASSERT_EQ(progressCopies.size(), 1u);
    ASSERT_EQ(settingsCopies.size(), 1u);
    // The output has to name the full path of each copy, so that a player can find the old file.
    EXPECT_NE(run.output.find(progressCopies[0].string()), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(settingsCopies[0].string()), std::string::npos) << run.output;
    EXPECT_EQ(ReadBytes(progressCopies[0].string()), damaged);
    // By now the quit has written a new file under the old name, so this reads the progress of the
    // level just played.
    auto progress = ProgressOnDisk();
    EXPECT_EQ(progress->MapName, 1) << "the level was played from the defaults";
    EXPECT_EQ(progress->PlayerData->Inventory, (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(Dump(*SettingsOnDisk()), Dump(SettingsFile{}));
}

TEST_F(SaveRun, AProgressWrittenByDotNetIsPlayedOnAndWrittenBackAtQuit) {
    if (std::string_view(ORVANE_PEER).empty() || !fs::exists(ORVANE_PEER))
        GTEST_SKIP() << "mcs and mono are not installed: no .NET peer";
    Outcome written = Shell(std::string("'") + ORVANE_MONO + "' '" + ORVANE_PEER +
                            "' write progress-level1 '" + Progress() + "'");
    ASSERT_EQ(written.status, 0) << written.output;
    // The peer's bytes are kept before the run, which overwrites the file.
    const std::vector<uint8_t> peers = ReadBytes(Progress());

    Outcome run = Game(90);
    ASSERT_EQ(run.status, 0) << run.output;
    // If the file were unchanged, the checks below would only read back what the peer wrote and
    // prove nothing about the game.
    ASSERT_NE(ReadBytes(Progress()), peers) << "the quit wrote the file, naming our library";
    auto saved = ProgressOnDisk();
    EXPECT_EQ(saved->MapName, 1);
    // These amounts come from the peer's file and must come through loading, play and saving
    // unchanged.
    EXPECT_EQ(saved->PlayerData->Inventory, (std::vector<int32_t>{123, 4, 0, 7}));
    EXPECT_EQ(saved->PlayerData->PickaxeLevel, 2);
}

} // namespace
} // namespace Orvane
