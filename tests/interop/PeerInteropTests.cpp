/*
 * Passes save files to and from a separate .NET program, so that the native serializer is held to
 * what .NET itself reads and writes. Most checks have both sides print the same file as text and
 * compare the dumps; one compares the serialized bytes directly. The last test also sends the data
 * through a live cannon before writing it back. Each test works in a temporary folder of its own
 * process, and all are skipped when the peer is not installed.
 */
#include "TestWorld.h"
#include "battle/Gun.h"
#include "persistence/SaveFixtures.h"
#include "persistence/nrbf/NrbfCodec.h"
#include "platform/engine/Engine.h"

#include "ProgramRun.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace Orvane {
namespace {

namespace fs = std::filesystem;
using Testing::Dump;

class PeerInterop : public ::testing::Test {
protected:
    void SetUp() override {
        // The peer's path is set at build time and may be empty, so both that and a file since
        // removed lead to a skip.
        if (std::string_view(ORVANE_PEER).empty() || !fs::exists(ORVANE_PEER))
            GTEST_SKIP() << "mcs and mono are not installed: no .NET peer";
        dir = fs::temp_directory_path() / ("orvane_interop_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        // TearDown also runs after a skip in SetUp, when dir has not been set yet.
        if (!dir.empty()) fs::remove_all(dir);
    }

    // The peer's output; its exit status must be 0.
    static std::string Peer(const std::string& arguments) {
        // The arguments stay unquoted so that the shell splits them into the command and its
        // operands.
        std::string command = std::string("'") + ORVANE_MONO + "' '" + ORVANE_PEER + "' " + arguments;
        Testing::Outcome run = Testing::Shell(command);
        // A fatal ASSERT cannot be used in a function that returns a value, so a failed run is
        // recorded and the caller goes on with its output.
        EXPECT_EQ(run.status, 0) << command << "\n" << run.output;
        return run.output;
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }

    fs::path dir;
};

ProgressFile OldProgress() {
    ProgressFile p = Testing::FullProgress();
    p.SetVersion(4);
    return p;
}

TEST_F(PeerInterop, DotNetReadsOurFiles) {
    // The set covers the defaults, a filled file, an older version number and a large file.
    for (const ProgressFile& p :
         {ProgressFile{}, Testing::FullProgress(), OldProgress(), Testing::LargeProgress(30, 20, 10)}) {
        Testing::WriteBytes(Path("p.dat"), Nrbf::Serialize(p));
        EXPECT_EQ(Peer("dump " + Path("p.dat")), Dump(p));
    }
    SettingsFile old(false, true, "pt-BR");
    old.SetVersion(0);
    for (const SettingsFile& s : {SettingsFile{}, old}) {
        Testing::WriteBytes(Path("s.dat"), Nrbf::Serialize(s));
        EXPECT_EQ(Peer("dump " + Path("s.dat")), Dump(s));
    }
}

// Every file the peer writes names its own library, not ours.
TEST_F(PeerInterop, WeReadDotNetsFiles) {
    for (std::string kind : {"progress-default", "progress-full", "progress-v4"}) {
        SCOPED_TRACE(kind);
        Peer("write " + kind + " " + Path(kind));
        // Both dumps come from the same file, so a difference lies in the reading and not in the
        // data.
        EXPECT_EQ(Dump(*Nrbf::Deserialize<ProgressFile>(Testing::ReadBytes(Path(kind)))),
                  Peer("dump " + Path(kind)));
    }
    Peer("large " + Path("large") + " 200 300 100");
    EXPECT_EQ(Dump(*Nrbf::Deserialize<ProgressFile>(Testing::ReadBytes(Path("large")))),
              Peer("dump " + Path("large")));
    for (std::string kind : {"settings-default", "settings-full", "settings-v0", "settings-null-lang"}) {
        SCOPED_TRACE(kind);
        Peer("write " + kind + " " + Path(kind));
        EXPECT_EQ(Dump(*Nrbf::Deserialize<SettingsFile>(Testing::ReadBytes(Path(kind)))),
                  Peer("dump " + Path(kind)));
    }
}

TEST_F(PeerInterop, OurBytesAreDotNetsBytes) {
    Peer("write progress-full " + Path("full"));
    // The file contains the library's name, so ours must be written under the peer's name for the
    // bytes to match.
    EXPECT_EQ(Nrbf::Serialize(Testing::FullProgress(), Testing::PeerLibrary),
              Testing::ReadBytes(Path("full")));
    Peer("large " + Path("large") + " 50 40 30");
    EXPECT_EQ(Nrbf::Serialize(Testing::LargeProgress(50, 40, 30), Testing::PeerLibrary),
              Testing::ReadBytes(Path("large")));
}

// The cannon takes its state from a file .NET wrote and gives it back in a file .NET reads.
TEST_F(PeerInterop, TheCannonPlaysOnFromDotNetsFileAndWritesItBack) {
    Peer("write progress-full " + Path("full"));
    auto theirs = Nrbf::Deserialize<ProgressFile>(Testing::ReadBytes(Path("full")));
    Testing::TestWorld world;
    auto& gun = world.engine.CreateObject("Cannon").AddComponent<Cannon::Gun>();
    // The scene has three guns while the record holds six bought flags. All six must survive the
    // load, whatever the number of guns.
    gun.guns.resize(3);
    gun.Load(theirs->GunData);
    EXPECT_EQ(gun.BoughtGuns, (std::vector<bool>{true, true, false, false, false, true}));
    EXPECT_EQ(gun.UpgradeLevel, 4);
    EXPECT_EQ(gun.CurrentGun(), 1);
    EXPECT_TRUE(gun.EnhancementBought);

    // Two values are changed so that the final dump can tell the cannon's new state from the
    // record that was read.
    gun.UpgradeLevel = 5;
    gun.EnhancementBought = false;
    // The copy carries over everything but the gun record, which is replaced by a new one and not
    // edited in place.
    ProgressFile ours = *theirs;
    ours.GunData = std::dynamic_pointer_cast<GunSaveData>(gun.GetData());
    Testing::WriteBytes(Path("ours"), Nrbf::Serialize(ours));
    std::string dump = Peer("dump " + Path("ours"));
    EXPECT_NE(
        dump.find("GunSaveData BoughtGuns=[1,1,0,0,0,1] UpgradeLevel=5 SelectedGun=1 EnhancementBought=0"),
        std::string::npos)
        << dump;
    EXPECT_EQ(dump, Dump(ours));
}

} // namespace
} // namespace Orvane
