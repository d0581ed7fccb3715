#include "persistence/ProgressFile.h"
#include "persistence/nrbf/NrbfCodec.h"

#include "ProgramRun.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// The program run headless on a build of its own: the start-up scene, a short level with a core
// block before its portal, and the packaged level 2.
class PortalRun : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(assets);
        fs::create_directory_symlink(fs::path(ORVANE_TEST_DATA_DIR) / "levels", assets / "levels");
        fs::create_directory_symlink(fs::path(ORVANE_TEST_DATA_DIR) / "resources", assets / "resources");
        std::ofstream(assets / "build.json")
            << R"({"scenes": ["levels/Startup.json", "levels/PortalTest.json", "levels/Level2.json"]})";
    }
    void TearDown() override { fs::remove_all(dir); }

    int Run(const std::string& script, std::string& output) {
        std::ofstream(dir / "script.json") << script;
        std::string command = "ORVANE_ASSETS='" + assets.string() +
                              "' '" ORVANE_EXECUTABLE "' --headless --data-dir '" + (dir / "data").string() +
                              "' --script '" + (dir / "script.json").string() + "'";
        Orvane::Testing::Outcome run = Orvane::Testing::Shell(command);
        output += run.output;
        return run.status;
    }
    std::shared_ptr<Orvane::ProgressFile> Progress() const {
        std::ifstream file(dir / "data" / "save" / "progress.dat", std::ios::binary);
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        return Orvane::Nrbf::Deserialize<Orvane::ProgressFile>(bytes);
    }
    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> found;
        std::ifstream events(dir / "data" / "analytics.jsonl");
        for (std::string line; std::getline(events, line);)
            if (auto event = nlohmann::json::parse(line); event.value("event", "") == name)
                found.push_back(event.at("parameters"));
        return found;
    }

    fs::path dir = fs::temp_directory_path() / ("orvane-portal-" + std::to_string(::getpid()));
    fs::path assets = dir / "assets";
};

// The miner walks north, mines the core out of the block in the way, pays it to the portal, stands
// in its level end and answers "YES"; a second run of the program starts where the first left.
TEST_F(PortalRun, MiningTheCoreOpensThePortalIntoLevelTwoAndARestartResumesThere) {
    std::string output;
    int status = Run(R"([{"at": 20, "stick": [0, 1]}, {"at": 420, "click": "Popup1"},
                         {"at": 520, "click": "YesButton"}, {"at": 530, "stick": [0, 0]},
                         {"at": 600, "quit": true}])",
                     output);
    ASSERT_EQ(status, 0) << output;
    EXPECT_THAT(output, testing::Not(testing::HasSubstr("rror"))) << output;
    auto jumps = Events("JumptoLVL");
    ASSERT_EQ(jumps.size(), 1u) << output;
    EXPECT_EQ(jumps[0].at("LVL"), 1);
    EXPECT_EQ(jumps[0].at("BC"), 1);

    auto saved = Progress();
    EXPECT_EQ(saved->MapName, 2);
    EXPECT_THAT(saved->PlayerData->Inventory, ElementsAre(0, 0, 0, 0));
    // The core block dropped stone on its way down and its core; the core went to the portal.
    EXPECT_THAT(saved->PlayerData->Bag, testing::Each(static_cast<int32_t>(Orvane::Currency::Stone)));
    EXPECT_FALSE(saved->PlayerData->Bag.empty()) << "the bag comes along";
    EXPECT_FALSE(saved->IsPortalActive);
    const std::vector<int32_t> bag = saved->PlayerData->Bag;

    output.clear();
    status = Run(R"([{"at": 120, "quit": true}])", output);
    ASSERT_EQ(status, 0) << output;
    saved = Progress();
    EXPECT_EQ(saved->MapName, 2) << "the quit saved level 2, where the game went on";
    EXPECT_EQ(saved->PlayerData->Bag, bag);
    EXPECT_FALSE(saved->FreeCells.empty()) << "the level's own cells, saved from level 2 itself";
}

} // namespace
