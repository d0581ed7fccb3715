#include "TestWorld.h"
#include "persistence/SaveLoad.h"

#include "persistence/SaveFixtures.h"
#include "persistence/SaveRescue.h"
#include "persistence/SavedProgress.h"
#include "persistence/nrbf/NrbfCodec.h"
#include "platform/base/Log.h"
#include "platform/engine/Application.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Orvane {
namespace {

namespace fs = std::filesystem;
using Platform::LogCapture;
using Testing::Dump;
using Testing::ReadBytes;
using Testing::WriteBytes;

class SaveLoadTest : public Testing::WorldTest {
protected:
    // The saves start from no data folder at all: they make it.
    void SetUp() override { fs::remove_all(dir); }

    // Both wait for the background writer first.
    static std::shared_ptr<ProgressFile> ProgressOnDisk() {
        SaveLoad::Flush();
        return Nrbf::Deserialize<ProgressFile>(ReadBytes(SaveLoad::ProgressPath()));
    }
    static std::shared_ptr<SettingsFile> SettingsOnDisk() {
        SaveLoad::Flush();
        return Nrbf::Deserialize<SettingsFile>(ReadBytes(SaveLoad::SettingsPath()));
    }
    static void Put(const std::string& path, const std::vector<uint8_t>& bytes) {
        fs::create_directories(SaveLoad::DirPath());
        WriteBytes(path, bytes);
    }

    fs::path dir = DataDir();
};

TEST_F(SaveLoadTest, PathsLieInTheDataFolder) {
    EXPECT_EQ(SaveLoad::ProgressPath(), dir.string() + "/save/progress.dat");
    EXPECT_EQ(SaveLoad::SettingsPath(), dir.string() + "/save/settings.dat");
}

TEST_F(SaveLoadTest, AFirstRunWritesBothDefaults) {
    SaveLoad::Init();
    EXPECT_EQ(Dump(*ProgressOnDisk()), Dump(ProgressFile{}));
    EXPECT_EQ(Dump(*SettingsOnDisk()), Dump(SettingsFile{}));
    EXPECT_EQ(SavedProgress::MapName(), 1);
}

TEST_F(SaveLoadTest, InitTakesInFilesOfTheCurrentVersion) {
    Put(SaveLoad::ProgressPath(), Nrbf::Serialize(Testing::FullProgress()));
    Put(SaveLoad::SettingsPath(), Nrbf::Serialize(SettingsFile(false, true, "de")));
    SaveLoad::Init();
    EXPECT_EQ(Dump(*SaveLoad::ProgressData()), Dump(Testing::FullProgress()));
    EXPECT_EQ(Dump(*SaveLoad::SettingsData()), Dump(SettingsFile(false, true, "de")));
    EXPECT_EQ(SavedProgress::MapName(), 3);
}

// A progress file of another version (a newer build's, most likely) is never deleted: it is kept
// aside under its version, the player is told, and the game starts afresh.
TEST_F(SaveLoadTest, ProgressOfAnotherVersionIsKeptAsideAndTheGameStartsAfresh) {
    for (int32_t version : {4, 6, 1000}) {
        SCOPED_TRACE(version);
        fs::remove_all(dir);
        SaveLoad::SetProgressData(std::make_shared<ProgressFile>());
        ProgressFile other = Testing::FullProgress();
        other.SetVersion(version);
        const std::vector<uint8_t> bytes = Nrbf::Serialize(other);
        Put(SaveLoad::ProgressPath(), bytes);
        LogCapture log;
        SaveLoad::Init();
        EXPECT_EQ(Dump(*SaveLoad::ProgressData()), Dump(ProgressFile{}));
        EXPECT_EQ(Dump(*ProgressOnDisk()), Dump(ProgressFile{}));
        std::vector<fs::path> kept;
        for (const fs::directory_entry& e : fs::directory_iterator(SaveLoad::DirPath()))
            if (e.path().filename().string().ends_with(".version" + std::to_string(version)))
                kept.push_back(e.path());
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(ReadBytes(kept[0].string()), bytes);
        EXPECT_EQ(log.ErrorCount(), 1);
        EXPECT_TRUE(log.ContainsError(kept[0].string()));
        EXPECT_EQ(SaveLoad::NextMessage(),
                  "Progress is from another version of the game. Its file is kept as " +
                      kept[0].filename().string() + ", and the game starts afresh.");
    }
}

TEST_F(SaveLoadTest, SettingsOfAnotherVersionAreKeptWithTheirVersion) {
    SettingsFile old(false, false, "fr");
    old.SetVersion(0);
    Put(SaveLoad::SettingsPath(), Nrbf::Serialize(old));
    SaveLoad::Init();
    EXPECT_EQ(Dump(*SaveLoad::SettingsData()), Dump(old));
    EXPECT_EQ(Dump(*SettingsOnDisk()), Dump(old));
    // The first change of a setting writes the current version.
    SaveLoad::SaveSettings(std::make_shared<SettingsFile>(true, false, "fr"));
    EXPECT_EQ(SettingsOnDisk()->Version(), 1);
}

// A file that cannot be read is kept aside before the defaults replace it, and the error line
// names the copy; the other file loads as usual.
TEST_F(SaveLoadTest, ADamagedFileIsKeptAside) {
    const std::vector<uint8_t> garbage = {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
    std::vector<uint8_t> truncated = Nrbf::Serialize(Testing::FullProgress());
    truncated.resize(truncated.size() / 2);
    const ProgressFile progress = Testing::FullProgress();
    const SettingsFile settings(false, true, "de");
    struct Case {
        bool progressDamaged;
        std::vector<uint8_t> bytes;
    };
    // A file holding the other record is damaged too.
    for (const Case& c :
         {Case{true, garbage}, Case{true, truncated}, Case{false, Nrbf::Serialize(progress)}}) {
        const std::string path = c.progressDamaged ? SaveLoad::ProgressPath() : SaveLoad::SettingsPath();
        SCOPED_TRACE(path);
        fs::remove_all(dir);
        SaveLoad::SetProgressData(std::make_shared<ProgressFile>());
        SaveLoad::SetSettingsData(std::make_shared<SettingsFile>());
        Put(SaveLoad::ProgressPath(), Nrbf::Serialize(progress));
        Put(SaveLoad::SettingsPath(), Nrbf::Serialize(settings));
        Put(path, c.bytes);

        LogCapture log;
        SaveLoad::Init();
        const std::vector<std::string> copies = SaveRescue::DamagedCopies(path);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadBytes(copies[0]), c.bytes);
        ASSERT_EQ(log.ErrorCount(), 1);
        EXPECT_TRUE(log.ContainsError(copies[0]));
        const std::string copy = fs::path(copies[0]).filename().string();
        EXPECT_EQ(SaveLoad::NextMessage(),
                  c.progressDamaged ? "Progress could not be read: its file is damaged. It is kept as " +
                                          copy + ", and the game starts afresh."
                                    : "Settings could not be read: its file is damaged. It is kept as " +
                                          copy + ", and the settings start from their defaults.");
        if (c.progressDamaged) {
            EXPECT_EQ(Dump(*ProgressOnDisk()), Dump(ProgressFile{}));
            EXPECT_EQ(Dump(*SaveLoad::SettingsData()), Dump(settings));
        } else {
            EXPECT_EQ(Dump(*SettingsOnDisk()), Dump(SettingsFile{}));
            EXPECT_EQ(Dump(*SaveLoad::ProgressData()), Dump(progress));
        }
    }
}

// Each damaged file gets a copy of its own, stamped with the time; a few are kept, the oldest
// (an unstamped copy of older builds first) dropped.
TEST_F(SaveLoadTest, EachDamagedFileKeepsACopyOfItsOwn) {
    Put(SaveLoad::ProgressPath() + ".damaged", {'o', 'l', 'd'});
    std::vector<std::vector<uint8_t>> damaged;
    for (uint8_t i = 0; i < 5; ++i) {
        damaged.push_back({'b', 'a', 'd', i});
        Put(SaveLoad::ProgressPath(), damaged.back());
        SaveLoad::Init();
        const std::vector<std::string> copies = SaveRescue::DamagedCopies(SaveLoad::ProgressPath());
        ASSERT_EQ(copies.size(), std::min<size_t>(i + 2, SaveLoad::DamagedCopies)) << int(i);
        EXPECT_EQ(ReadBytes(copies.back()), damaged.back()) << "the newest copy comes last";
        EXPECT_TRUE(fs::path(copies.back()).filename().string().starts_with("progress.dat.2"));
    }
    const std::vector<std::string> copies = SaveRescue::DamagedCopies(SaveLoad::ProgressPath());
    for (size_t i = 0; i < copies.size(); ++i)
        EXPECT_EQ(ReadBytes(copies[i]), damaged[damaged.size() - copies.size() + i]);
    EXPECT_EQ(Dump(*ProgressOnDisk()), Dump(ProgressFile{}));
}

// A write killed before its rename leaves "<file>.tmp"; the next start removes it, whatever it is
// (a link goes, what it points at stays), and a link put there later is never written through.
TEST_F(SaveLoadTest, StartUpRemovesWhatAKilledWriteLeftAndNoWriteFollowsALink) {
    const fs::path outside = dir.parent_path() / (dir.filename().string() + "-outside");
    fs::create_directories(outside);
    const std::string victim = (outside / "victim").string();
    const std::string progressTemporary = SaveLoad::ProgressPath() + ".tmp";
    const std::string settingsTemporary = SaveLoad::SettingsPath() + ".tmp";
    for (const char* kind : {"file", "link", "pipe"}) {
        SCOPED_TRACE(kind);
        fs::remove_all(dir);
        WriteBytes(victim, {'m', 'i', 'n', 'e'});
        Put(settingsTemporary, {'h', 'a', 'l', 'f'});
        if (kind == std::string("file")) Put(progressTemporary, {'h', 'a', 'l', 'f'});
        if (kind == std::string("link")) fs::create_symlink(victim, progressTemporary);
        if (kind == std::string("pipe")) {
            ASSERT_EQ(::mkfifo(progressTemporary.c_str(), 0600), 0);
        }
        SaveLoad::Init();
        EXPECT_FALSE(fs::exists(fs::symlink_status(progressTemporary)));
        EXPECT_FALSE(fs::exists(settingsTemporary));
        EXPECT_TRUE(fs::exists(SaveLoad::ProgressPath()));
        EXPECT_EQ(ReadBytes(victim), std::vector<uint8_t>({'m', 'i', 'n', 'e'}));
    }
    fs::create_symlink(victim, progressTemporary);
    SaveLoad::SaveProgress(std::make_shared<ProgressFile>(Testing::FullProgress()));
    EXPECT_TRUE(SaveLoad::Flush());
    EXPECT_EQ(Dump(*ProgressOnDisk()), Dump(Testing::FullProgress()));
    EXPECT_EQ(ReadBytes(victim), std::vector<uint8_t>({'m', 'i', 'n', 'e'}));
    fs::remove_all(outside);
}

// What stands at a save's path but is no plain file of a save's size is never read (a pipe would
// hang the start, a device or a huge file would be read without end) nor written through: it is
// kept as it is, as a file that cannot be read.
TEST_F(SaveLoadTest, ALinkAPipeADeviceOrAHugeFileAtTheSavePathIsRefused) {
    const fs::path outside = dir.parent_path() / (dir.filename().string() + "-outside");
    fs::create_directories(outside);
    const std::string elsewhere = (outside / "progress.dat").string();
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* reason;
    };
    const char* link = "a link to another place stands where the save file belongs";
    const char* odd = "something other than a file (a pipe or a device) stands where the save file belongs";
    const Case cases[] = {
        {"a link to a save", [&](const std::string& p) { fs::create_symlink(elsewhere, p); }, link},
        {"a link to nothing", [&](const std::string& p) { fs::create_symlink(elsewhere + "-none", p); },
         link},
        {"a link to a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, link},
        {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, odd},
        {"a device", [](const std::string& p) { ::mknod(p.c_str(), S_IFCHR | 0600, ::makedev(1, 5)); }, odd},
        {"a huge file",
         [](const std::string& p) {
             WriteBytes(p, {});
             fs::resize_file(p, SaveLoad::MaxFileBytes + 1);
         },
         "the file is far larger than a save can be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(SaveLoad::DirPath());
        WriteBytes(elsewhere, Nrbf::Serialize(Testing::FullProgress()));
        c.make(SaveLoad::ProgressPath());
        const fs::file_type type = fs::symlink_status(SaveLoad::ProgressPath()).type();
        if (type == fs::file_type::not_found) continue; // no device can be made here
        LogCapture log;
        SaveLoad::Init();
        EXPECT_EQ(log.ErrorCount(), 1);
        EXPECT_TRUE(log.ContainsError(SaveLoad::ProgressPath()));
        EXPECT_EQ(Dump(*SaveLoad::ProgressData()), Dump(ProgressFile{}));
        EXPECT_EQ(SaveLoad::NextMessage(),
                  std::string("Progress is not saved in this run: its file could not be "
                              "read (") +
                      c.reason + "), so it is kept as it is.");
        SaveLoad::SaveProgress(std::make_shared<ProgressFile>());
        EXPECT_FALSE(SaveLoad::Flush());
        EXPECT_EQ(fs::symlink_status(SaveLoad::ProgressPath()).type(), type);
        EXPECT_EQ(Dump(*Nrbf::Deserialize<ProgressFile>(ReadBytes(elsewhere))),
                  Dump(Testing::FullProgress()));
    }
    fs::remove_all(outside);
}

// One pickup of a kind this build does not know costs that pickup (the level leaves it out when
// it restores them), not the rest of the file.
TEST_F(SaveLoadTest, APickupOfAnUnknownKindDoesNotCostTheFile) {
    ProgressFile progress = Testing::FullProgress();
    progress.CurrencyData->Poses = {{1.f, 0.f, 2.f}, {3.f, 0.f, 4.f}};
    progress.CurrencyData->Currencies = {Currency::Stone, static_cast<Currency>(17)};
    Put(SaveLoad::ProgressPath(), Nrbf::Serialize(progress));
    SaveLoad::Init();
    EXPECT_EQ(Dump(*SaveLoad::ProgressData()), Dump(progress));
    EXPECT_TRUE(SaveRescue::DamagedCopies(SaveLoad::ProgressPath()).empty());
}

// A file that is there but cannot be read (here a folder in its place; the command-line tests
// take the read permission away) is never replaced nor deleted in that run, and the saves that
// cannot happen are not reported as made.
TEST_F(SaveLoadTest, AFileThatCannotBeReadIsKeptAsItIs) {
    fs::create_directories(SaveLoad::ProgressPath());
    std::ofstream(SaveLoad::ProgressPath() + "/inside") << "kept";
    Put(SaveLoad::SettingsPath(), Nrbf::Serialize(SettingsFile(false, true, "de")));
    LogCapture log;
    SaveLoad::Init();
    ASSERT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.ContainsError(SaveLoad::ProgressPath()));
    EXPECT_TRUE(log.ContainsError("kept as it is"));
    EXPECT_EQ(Dump(*SaveLoad::ProgressData()), Dump(ProgressFile{}));
    EXPECT_EQ(Dump(*SaveLoad::SettingsData()), Dump(SettingsFile(false, true, "de")));
    EXPECT_EQ(SaveLoad::NextMessage(),
              "Progress is not saved in this run: its file could not be read (a folder "
              "stands where the save file belongs), so it is kept as it is.");
    EXPECT_EQ(SaveLoad::NextMessage(), std::nullopt);

    EXPECT_TRUE(SaveLoad::Saved()) << "nothing was asked to be saved yet";
    SaveLoad::SaveProgress(std::make_shared<ProgressFile>(Testing::FullProgress()));
    EXPECT_FALSE(SaveLoad::Flush());
    EXPECT_FALSE(SaveLoad::Save(Testing::FullProgress(), SaveLoad::ProgressPath()));
    SaveLoad::DeleteProgress();
    EXPECT_TRUE(fs::exists(SaveLoad::ProgressPath() + "/inside"));
    EXPECT_EQ(SaveLoad::NextMessage(), std::nullopt) << "told once";
    EXPECT_EQ(log.ErrorCount(), 2) << "the refused deletion says so";
    // The settings are saved as usual.
    SaveLoad::SaveSettings(std::make_shared<SettingsFile>(true, true, "fr"));
    SaveLoad::Flush();
    EXPECT_EQ(SettingsOnDisk()->LangCode, "fr");
}

// Both ways of writing: at once (start-up) and in the background (play). The failure is told
// once, on the log and to the player, each save tries again, and the first that works says so.
TEST_F(SaveLoadTest, AFailedWriteKeepsThePreviousFileAndIsToldOnce) {
    SaveLoad::Init();
    SaveLoad::SaveProgress(std::make_shared<ProgressFile>(Testing::FullProgress()));
    ASSERT_TRUE(SaveLoad::Flush());
    EXPECT_FALSE(fs::exists(SaveLoad::ProgressPath() + ".tmp"));
    // The file beside it cannot be made, whoever runs the test.
    fs::create_directory(SaveLoad::ProgressPath() + ".tmp");
    LogCapture log;
    for (bool background : {true, false, true}) {
        SCOPED_TRACE(background ? "background" : "at once");
        if (background) {
            SaveLoad::SaveProgress(std::make_shared<ProgressFile>());
            EXPECT_FALSE(SaveLoad::Flush());
        } else {
            EXPECT_FALSE(SaveLoad::Save(ProgressFile{}, SaveLoad::ProgressPath()));
        }
        EXPECT_FALSE(SaveLoad::Saved());
        EXPECT_EQ(log.ErrorCount(), 1);
        EXPECT_TRUE(log.ContainsError(SaveLoad::ProgressPath()));
        EXPECT_EQ(Dump(*ProgressOnDisk()), Dump(Testing::FullProgress()));
    }
    EXPECT_EQ(SaveLoad::NextMessage(),
              "Progress could not be saved: a folder stands where the save file belongs.");
    EXPECT_EQ(SaveLoad::NextMessage(), std::nullopt);

    fs::remove(SaveLoad::ProgressPath() + ".tmp");
    SaveLoad::SaveProgress(std::make_shared<ProgressFile>());
    EXPECT_TRUE(SaveLoad::Flush());
    EXPECT_TRUE(log.Contains("saved again"));
    EXPECT_EQ(Dump(*ProgressOnDisk()), Dump(ProgressFile{}));
}

// The outcome of a background save is taken in a fixed number of frames after it was handed
// over, so the player's line comes at the same frame in every run.
TEST_F(SaveLoadTest, AFailedBackgroundSaveIsToldAFixedNumberOfFramesLater) {
    SaveLoad::Init();
    fs::create_directory(SaveLoad::ProgressPath() + ".tmp");
    SaveLoad::SaveProgress(std::make_shared<ProgressFile>());
    for (int frame = 1; frame < SaveLoad::OutcomeFrames; ++frame)
        ASSERT_EQ(SaveLoad::NextMessage(), std::nullopt) << frame;
    EXPECT_NE(SaveLoad::NextMessage(), std::nullopt);
}

// The reasons come from the string tables, which a world points the resources at.
using SaveProblems = Testing::WorldTest;

TEST_F(SaveProblems, ReasonsInPlainWords) {
    struct Case {
        std::errc error;
        bool writing;
        const char* words;
    };
    for (const Case& c :
         {Case{std::errc::no_space_on_device, true, "the disk is full"},
          Case{std::errc::read_only_file_system, true, "the disk is read-only"},
          Case{std::errc::permission_denied, true, "the game may not write into the save folder"},
          Case{std::errc::permission_denied, false, "no permission"},
          Case{std::errc::is_a_directory, true, "a folder stands where the save file belongs"},
          Case{std::errc::io_error, false, "the disk reported an error"}})
        EXPECT_EQ(SaveLoad::PlainReason(std::make_error_code(c.error), c.writing), c.words);
}

// Saves made in quick succession write the latest record, and a read waits for it.
TEST_F(SaveLoadTest, TheLatestSaveWinsAndLoadSeesIt) {
    SaveLoad::Init();
    ProgressFile full = Testing::FullProgress();
    for (int i = 0; i < 20; ++i) {
        auto record = std::make_shared<ProgressFile>(full);
        record->TutorialStep = i;
        SaveLoad::SaveProgress(record);
    }
    ProgressFile loaded;
    ASSERT_TRUE(SaveLoad::Load(loaded, SaveLoad::ProgressPath()));
    EXPECT_EQ(loaded.TutorialStep, 19);
    // Writing at once after a background save leaves the file with the later record.
    SaveLoad::SaveProgress(std::make_shared<ProgressFile>(full));
    ASSERT_TRUE(SaveLoad::Save(ProgressFile{}, SaveLoad::ProgressPath()));
    EXPECT_EQ(Dump(*ProgressOnDisk()), Dump(ProgressFile{}));
}

// A save killed at any moment leaves the old record or the new one, never anything else.
TEST_F(SaveLoadTest, KillingASaveLeavesTheOldOrTheNewRecord) {
    ProgressFile a = Testing::LargeProgress(300, 200, 100);
    ProgressFile b = Testing::FullProgress();
    const std::string dumpA = Dump(a), dumpB = Dump(b);
    SaveLoad::Init();
    ASSERT_TRUE(SaveLoad::Save(a, SaveLoad::ProgressPath()));
    std::mt19937 random(3);
    for (int round = 0; round < 12; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i)
                SaveLoad::Save(i % 2 ? a : b, SaveLoad::ProgressPath());
        }
        ::usleep(static_cast<useconds_t>(1000 + random() % 20000));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        std::string onDisk = Dump(*ProgressOnDisk());
        EXPECT_TRUE(onDisk == dumpA || onDisk == dumpB) << "round " << round;
    }
}

TEST_F(SaveLoadTest, DeletingProgressAndSettings) {
    SaveLoad::Init();
    SaveLoad::SaveProgress(std::make_shared<ProgressFile>(Testing::FullProgress()));
    SaveLoad::DeleteProgress();
    SaveLoad::Flush(); // a write still waiting would bring the file back
    EXPECT_FALSE(fs::exists(SaveLoad::ProgressPath()));
    EXPECT_EQ(Dump(*SaveLoad::ProgressData()), Dump(ProgressFile{}));
    SaveLoad::SaveProgress(SaveLoad::ProgressData());
    SaveLoad::DeleteSaves();
    SaveLoad::Flush();
    EXPECT_FALSE(fs::exists(SaveLoad::SettingsPath()));
    EXPECT_TRUE(fs::exists(SaveLoad::ProgressPath()));
}

TEST(SaveRecords, CloneSharesAndResolveFollowsTheVersionRule) {
    ProgressFile source = Testing::FullProgress();
    source.SetVersion(4);
    ProgressFile copy;
    copy.Clone(source);
    EXPECT_EQ(copy.Version(), 4);
    EXPECT_EQ(copy.PlayerData, source.PlayerData);
    EXPECT_FALSE(copy.Resolve(source));

    // From a record of another type only the version is taken.
    SettingsFile settings(false, false, "de");
    settings.SetVersion(0);
    ProgressFile fromSettings = Testing::FullProgress();
    fromSettings.Clone(settings);
    EXPECT_EQ(fromSettings.Version(), 0);
    EXPECT_EQ(fromSettings.MapName, 3);

    SettingsFile current;
    EXPECT_TRUE(current.Resolve(settings));
    EXPECT_EQ(Dump(current), Dump(settings));
}

TEST(SaveRecords, EmptyAndPickupsAtFloorHeight) {
    ProgressFile p;
    EXPECT_TRUE(p.Empty());
    p.LevelBlocks.push_back(std::make_shared<BlockData>());
    EXPECT_FALSE(p.Empty());

    std::vector<CurrencyData::Pickup> pickups = {{{1.f, 2.3f, -4.f}, Currency::Core}};
    CurrencyData data(pickups);
    EXPECT_EQ(data.Poses, std::vector<Vector3Srl>{Vector3Srl(1.f, 0.f, -4.f)});
    EXPECT_EQ(data.Currencies, std::vector<Currency>{Currency::Core});
}

} // namespace
} // namespace Orvane
