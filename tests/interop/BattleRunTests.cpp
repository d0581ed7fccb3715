// A battle played headless from end to end: the program starts on a saved game with coins, the
// script buys a cannon upgrade, stands on the battle spot and wins by steering the cannon, and
// the files it leaves are read back.
#include "ProgramRun.h"
#include "battle/WaveConfig.h"
#include "persistence/SaveFixtures.h"
#include "persistence/nrbf/NrbfCodec.h"
#include "platform/resources/Resources.h"

#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace Orvane {
namespace {

namespace fs = std::filesystem;

class BattleRun : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(dir / "save"); }
    void TearDown() override { fs::remove_all(dir); }

    int Play(const nlohmann::json& script, std::string& output) const {
        std::ofstream(dir / "script.json") << script.dump();
        std::string command = "'" ORVANE_EXECUTABLE "' --headless --data-dir '" + dir.string() +
                              "' --script '" + (dir / "script.json").string() + "'";
        Testing::Outcome run = Testing::Shell(command);
        output += run.output;
        return run.status;
    }

    // In the order of their keys as written.
    std::vector<nlohmann::ordered_json> Events() const {
        std::vector<nlohmann::ordered_json> events;
        std::ifstream file(dir / "analytics.jsonl");
        for (std::string line; std::getline(file, line);)
            events.push_back(nlohmann::ordered_json::parse(line));
        return events;
    }

    fs::path dir = fs::temp_directory_path() / ("orvane_battlerun_" + std::to_string(::getpid()));
};

// The finger sweeps the track slowly: it dwells over each lane the first battle's lines walk in.
void Sweep(nlohmann::json& script, int from, int to) {
    const std::vector<double> first = {0.235, 0.41, 0.59, 0.765};
    std::vector<double> second = {0.235, 0.367, 0.5, 0.633, 0.765};
    int at = from;
    while (at < from + 520)
        for (double x : first) {
            script.push_back({{"at", at}, {"pointer", {x, 0.5}}, {"down", true}});
            at += 66;
        }
    while (at < to) {
        for (double x : second) {
            script.push_back({{"at", at}, {"pointer", {x, 0.5}}, {"down", true}});
            at += 66;
        }
        std::reverse(second.begin(), second.end());
    }
    script.push_back({{"at", to}, {"pointer", {0.5, 0.5}}, {"down", false}});
}

TEST_F(BattleRun, AnUpgradeBoughtAtThePointUnlocksABattleThatTheCannonWins) {
    ProgressFile start;
    start.MapName = 1;
    start.PlayerData = std::make_shared<PlayerData>(std::vector<int32_t>{60, 0, 0, 0}, std::vector<int32_t>{},
                                                    1, 1, 0, 0, std::vector<bool>(8, false));
    Testing::WriteBytes((dir / "save" / "progress.dat").string(), Nrbf::Serialize(start));

    // Down the gap into the south hall, left against the upgrade point; the deal pops up and is
    // taken. Then right onto the battle spot, where the miner waits for the cannon.
    nlohmann::json script = nlohmann::json::array();
    script.push_back({{"at", 20}, {"stick", {0, -1}}});
    script.push_back({{"at", 105}, {"stick", {-1, 0}}});
    script.push_back({{"at", 150}, {"stick", {0, 0}}});
    script.push_back({{"at", 200}, {"click", "Popup1"}});
    script.push_back({{"at", 220}, {"stick", {1, 0}}});
    script.push_back({{"at", 268}, {"stick", {0, 0}}});
    Sweep(script, 400, 3000);
    script.push_back({{"at", 3100}, {"quit", true}});

    std::string output;
    ASSERT_EQ(Play(script, output), 0) << output;
    EXPECT_EQ(output.find("rror"), std::string::npos) << output;

    auto progress =
        Nrbf::Deserialize<ProgressFile>(Testing::ReadBytes((dir / "save" / "progress.dat").string()));
    ASSERT_TRUE(progress && progress->GunData && progress->PlayerData);
    EXPECT_EQ(progress->GunData->UpgradeLevel, 1);
    EXPECT_FALSE(progress->GunData->EnhancementBought) << "a won battle locks the next one";
    // The first upgrade cost 20 of the 60 coins; the first battle's reward came home into the inventory.
    Platform::Resources::SetRoot(ORVANE_TEST_SOURCE_DIR "/../data/resources");
    int reward = 0;
    for (const auto& enemy : Platform::Resources::Load<Cannon::WaveConfig>("Waves/Level1-1")->Rewards())
        reward += enemy.at(0).Count();
    EXPECT_GE(reward, 40);
    EXPECT_EQ(progress->PlayerData->Inventory.at(0), 40 + reward);

    std::vector<std::string> names;
    const nlohmann::ordered_json* battleStart = nullptr;
    const nlohmann::ordered_json* battleEnd = nullptr;
    std::vector<nlohmann::ordered_json> events = Events();
    for (const nlohmann::ordered_json& e : events) {
        names.push_back(e.at("event"));
        if (e.at("event") == "BattleStart") battleStart = &e;
        if (e.at("event") == "BattleEnd") battleEnd = &e;
    }
    // Home with the reward, the next upgrade is within reach: the level's cannon shop says so.
    EXPECT_EQ(names, (std::vector<std::string>{"CannonUpgrade", "BattleStart", "BattleEnd", "EnoughGems"}));
    ASSERT_TRUE(battleStart && battleEnd);
    auto keys = [](const nlohmann::ordered_json& event) {
        std::vector<std::string> k;
        for (auto it = event.at("parameters").begin(); it != event.at("parameters").end(); ++it)
            k.push_back(it.key());
        return k;
    };
    EXPECT_EQ(keys(*battleStart), (std::vector<std::string>{"CT", "BC", "LVL", "Plvl", "Clvl"}));
    EXPECT_EQ(keys(*battleEnd), (std::vector<std::string>{"BR", "LC", "BC", "LVL", "Plvl", "Clvl"}));
    EXPECT_EQ(battleStart->at("parameters").at("Clvl"), 1);
    EXPECT_EQ(battleEnd->at("parameters").at("BR"), true);
    EXPECT_EQ(battleEnd->at("parameters").at("LC"), 0);
    EXPECT_EQ(battleEnd->at("parameters").at("Clvl"), 1);
}

} // namespace
} // namespace Orvane
