// A shop visited in the window as a player visits it: walking into its zone opens it, a click buys,
// and what was bought is in the progress file the run leaves behind.
#include "persistence/SaveFixtures.h"
#include "persistence/nrbf/NrbfCodec.h"

#include "ProgramRun.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace Orvane {
namespace {

namespace fs = std::filesystem;

class ShopRun : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(dir / "save"); }
    void TearDown() override { fs::remove_all(dir); }

    // The built program in an invisible window drawn by the software renderer.
    int Windowed(const std::string& script, std::string& output) const {
        std::ofstream(dir / "script.json") << script;
        std::string command = "SDL_VIDEODRIVER=offscreen '" ORVANE_EXECUTABLE
                              "' --window 640x360 --data-dir '" +
                              dir.string() + "' --script '" + (dir / "script.json").string() + "'";
        Testing::Outcome run = Testing::Shell(command);
        output += run.output;
        return run.status;
    }

    fs::path dir = fs::temp_directory_path() / ("orvane_shoprun_" + std::to_string(::getpid()));
};

TEST_F(ShopRun, WalkingIntoTheBagShopAndClickingBuyKeepsTheNewBag) {
    // A player of the first level with a few coins put by.
    ProgressFile start;
    start.PlayerData->Inventory = {25, 0, 0, 0};
    Testing::WriteBytes((dir / "save" / "progress.dat").string(), Nrbf::Serialize(start));

    // Straight east from the start the miner walks into the hall's wall, where the bag shop
    // stands; however long the frames take, it ends up standing in the zone.
    std::string output;
    int status = Windowed(R"([{"at": 20, "stick": [1, 0]}, {"at": 220, "stick": [0, 0]},
                              {"at": 270, "click": "BuyButton"}, {"at": 290, "quit": true}])",
                          output);
    if (status == 1 && output.find("cannot open a window") != std::string::npos)
        GTEST_SKIP() << "No display can be made here, not even offscreen: " << output;
    ASSERT_EQ(status, 0) << output;
    auto saved =
        Nrbf::Deserialize<ProgressFile>(Testing::ReadBytes((dir / "save" / "progress.dat").string()));
    EXPECT_EQ(saved->PlayerData->BagLevel, 2) << output;
    EXPECT_EQ(saved->PlayerData->Inventory[0], 15) << "the satchel's 10 coins were paid once";
    EXPECT_EQ(saved->PlayerData->PickaxeLevel, 1);
}

} // namespace
} // namespace Orvane
