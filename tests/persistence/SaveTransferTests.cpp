/*
 * Checks that progress can be taken in from a file and given out as one, and that a refused file
 * costs the player nothing. The fixture puts a known progress file on the disk, loads it and keeps
 * its bytes for comparison. The tests then pass files through SaveTransfer::Import and
 * SaveTransfer::Export and compare the disk, the record SaveLoad holds in memory and the backup
 * file. The disk is read through OnDisk where a write may still be waiting.
 */
#include "TestWorld.h"
#include "persistence/SaveTransfer.h"

#include "persistence/SaveFixtures.h"
#include "persistence/SaveLoad.h"
#include "persistence/nrbf/NrbfCodec.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace Orvane {
namespace {

namespace fs = std::filesystem;
using Platform::FileExchange;
using Testing::Dump;
using Testing::ReadBytes;
using Testing::WriteBytes;

class SaveTransferTest : public Testing::WorldTest {
protected:
    // The player's progress before anything is imported: the fixture's, on the disk and in memory.
    void SetUp() override {
        fs::remove_all(DataDir());
        fs::create_directories(SaveLoad::DirPath());
        // Has to come before Init, which loads the record in memory from this file; with no file
        // there, Init would write the defaults instead.
        WriteBytes(SaveLoad::ProgressPath(), Nrbf::Serialize(Testing::FullProgress()));
        SaveLoad::Init();
        before = ReadBytes(SaveLoad::ProgressPath());
    }
    static std::vector<uint8_t> OnDisk() {
        SaveLoad::Flush();
        return ReadBytes(SaveLoad::ProgressPath());
    }
    std::vector<uint8_t> before;
};

// Another device's progress: other levels, another inventory.
ProgressFile Travelled() {
    ProgressFile p = Testing::FullProgress();
    // The fixture's map is 3, so the two records differ in their dumps as well as in their bytes.
    p.MapName = 2;
    p.PlayerData->Inventory = {900, 12, 3, 0};
    p.FreeCells = {{1, 1}};
    return p;
}

TEST_F(SaveTransferTest, AFileThatIsNotThisGamesProgressIsRefusedAndChangesNothing) {
    ProgressFile older = Travelled();
    older.SetVersion(4);
    const std::vector<uint8_t> good = Nrbf::Serialize(Travelled());
    struct Case {
        const char* what;
        FileExchange::Given file;
        const char* reason;
    };
    // "Cut short" is the first half of a file that would be accepted whole. "Unreadable" has no
    // bytes either, yet expects its own reason, so a problem reported with the file takes
    // precedence over "it is empty".
    const Case cases[] = {
        {"empty", {"a.dat", {}, ""}, "it is empty"},
        {"not a save", {"a.dat", {'h', 'e', 'l', 'l', 'o', '\n'}, ""}, "not a progress file"},
        {"cut short",
         {"a.dat", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2), ""},
         "not a progress file"},
        {"the settings",
         {"settings.dat", Nrbf::Serialize(SettingsFile(false, true, "de")), ""},
         "not a progress file"},
        {"an older version", {"a.dat", Nrbf::Serialize(older), ""}, "another version (4"},
        {"unreadable", {"a.dat", {}, "it is not a plain file"}, "it is not a plain file"},
    };
    // Nothing is reset between the cases: each relies on the refusals before it having left the
    // disk, the record and the missing backup as they were.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SaveTransfer::Outcome outcome = SaveTransfer::Import(c.file);
        EXPECT_FALSE(outcome.imported);
        EXPECT_NE(outcome.message.find(c.reason), std::string::npos) << outcome.message;
        EXPECT_NE(outcome.message.find("Your progress is unchanged."), std::string::npos) << outcome.message;
        EXPECT_EQ(OnDisk(), before);
        EXPECT_EQ(Dump(*SaveLoad::ProgressData()), Dump(Testing::FullProgress()));
        EXPECT_FALSE(fs::exists(SaveLoad::BackupPath()));
    }
}

TEST_F(SaveTransferTest, AnImportedFileBecomesTheProgressAsItIsAndTheReplacedOneIsKept) {
    const std::vector<uint8_t> travelled = Nrbf::Serialize(Travelled());
    const SaveTransfer::Outcome outcome = SaveTransfer::Import({"orvane-progress.dat", travelled, ""});
    ASSERT_TRUE(outcome.imported) << outcome.message;
    EXPECT_NE(outcome.message.find("progress.dat.backup"), std::string::npos) << outcome.message;
    EXPECT_EQ(OnDisk(), travelled) << "the file is taken byte for byte";
    EXPECT_EQ(Dump(*SaveLoad::ProgressData()), Dump(Travelled()));
    EXPECT_EQ(ReadBytes(SaveLoad::BackupPath()), before);
    // The next run starts from it.
    SaveLoad::Init();
    // Init reads the file again, so this holds only if the import reached the disk and not just
    // the memory.
    EXPECT_EQ(Dump(*SaveLoad::ProgressData()), Dump(Travelled()));
}

TEST_F(SaveTransferTest, AnExportIsTheProgressFileAndTravelsBackUnchanged) {
    const std::vector<uint8_t> exported = SaveTransfer::Export();
    EXPECT_EQ(exported, before);
    // Elsewhere, and back again.
    ASSERT_TRUE(SaveTransfer::Import({"orvane-progress.dat", Nrbf::Serialize(Travelled()), ""}).imported);
    // This replaces the travelled progress, so the equal bytes below come from a real round trip
    // and not from an untouched file.
    ASSERT_TRUE(SaveTransfer::Import({"orvane-progress.dat", exported, ""}).imported);
    EXPECT_EQ(SaveTransfer::Export(), exported);
    EXPECT_EQ(OnDisk(), exported);
}

} // namespace
} // namespace Orvane
