#include "ProgramRun.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The program run headless on a build whose first level is the mining test level: the packaged
// data as it is, with a build list of its own.
class MiningRun : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(assets);
        fs::create_directory_symlink(fs::path(ORVANE_TEST_DATA_DIR) / "levels", assets / "levels");
        fs::create_directory_symlink(fs::path(ORVANE_TEST_DATA_DIR) / "resources", assets / "resources");
        std::ofstream(assets / "build.json")
            << R"({"scenes": ["levels/Startup.json", "levels/MiningTest.json"]})";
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

    fs::path dir = fs::temp_directory_path() / ("orvane-mining-" + std::to_string(::getpid()));
    fs::path assets = dir / "assets";
};

TEST_F(MiningRun, HoldingTheStickTowardsTheBlocksMinesThem) {
    std::string output;
    // The level loads 0.1 s in; then the miner walks into the tunnel's end and keeps pushing.
    int status = Run(R"([{"at": 20, "stick": [0, 1]}, {"at": 500, "quit": true}])", output);
    ASSERT_EQ(status, 0) << output;
    EXPECT_THAT(output, testing::Not(testing::HasSubstr("error"))) << output;

    // The core falls out of the first block broken and is reported as it enters the bag.
    std::ifstream events(dir / "data" / "analytics.jsonl");
    ASSERT_TRUE(events) << "the run reported nothing";
    int cores = 0;
    for (std::string line; std::getline(events, line);) {
        auto event = nlohmann::json::parse(line);
        if (event.value("event", "") != "CorePurchase") continue;
        ++cores;
        EXPECT_GE(event.at("parameters").at("BC").get<int>(), 1) << line;
        EXPECT_EQ(event.at("parameters").at("LVL").get<int>(), 1) << line;
    }
    EXPECT_EQ(cores, 1);
}

} // namespace
