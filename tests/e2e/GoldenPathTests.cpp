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
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// The packaged game from a fresh save, played headless by GoldenPath.json: the stick and clicks on
// the buttons a player would press, nothing else. The script was recorded from a player steering
// towards each arrow in turn; it walks the whole tutorial of level 1 and through the portal into
// level 2. A level that stops being playable (a hall walled off, a price out of reach, a battle
// that cannot be won, a step that no longer completes) leaves this run short of the portal.
class GoldenPath : public ::testing::Test {
protected:
    void TearDown() override { fs::remove_all(dir); }

    int Run(std::string& output, const std::string& language = "") const {
        std::string command =
            "ORVANE_ASSETS='" ORVANE_TEST_DATA_DIR "' '" ORVANE_EXECUTABLE "' --headless --data-dir '" +
            dir.string() + "' --script '" ORVANE_TEST_DATA_DIR "/../tests/e2e/GoldenPath.json'" +
            (language.empty() ? std::string() : " --language " + language);
        Orvane::Testing::Outcome run = Orvane::Testing::Shell(command);
        output += run.output;
        return run.status;
    }
    std::shared_ptr<Orvane::ProgressFile> Progress() const {
        std::ifstream file(dir / "save" / "progress.dat", std::ios::binary);
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        return Orvane::Nrbf::Deserialize<Orvane::ProgressFile>(bytes);
    }
    // In the order they were written, with their parameters' keys in their order.
    std::vector<nlohmann::ordered_json> Events() const {
        std::vector<nlohmann::ordered_json> events;
        std::ifstream file(dir / "analytics.jsonl");
        for (std::string line; std::getline(file, line);)
            events.push_back(nlohmann::ordered_json::parse(line));
        return events;
    }
    using Event = std::pair<std::string, std::vector<std::string>>;
    static Event NameAndKeys(const nlohmann::ordered_json& event) {
        Event e{event.at("event").get<std::string>(), {}};
        for (auto it = event.at("parameters").begin(); it != event.at("parameters").end(); ++it)
            e.second.push_back(it.key());
        return e;
    }

    std::vector<uint8_t> ProgressBytes() const {
        std::ifstream file(dir / "save" / "progress.dat", std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }
    fs::path dir = fs::temp_directory_path() / ("orvane-golden-" + std::to_string(::getpid()));
};

// The same play in each other language: every text it shows is in the tables (a missing one is
// logged), and the language changes nothing of the game, down to the last byte of the save.
class GoldenPathIn : public GoldenPath, public ::testing::WithParamInterface<const char*> {};

TEST_P(GoldenPathIn, EveryTextIsThereAndTheSaveIsTheEnglishOnes) {
    std::string output;
    ASSERT_EQ(Run(output), 0) << output;
    const std::vector<uint8_t> english = ProgressBytes();
    fs::remove_all(dir);
    output.clear();
    ASSERT_EQ(Run(output, GetParam()), 0) << output;
    EXPECT_THAT(output, testing::Not(testing::HasSubstr("rror"))) << output;
    EXPECT_TRUE(ProgressBytes() == english) << "the save differs from the English run's";
}

INSTANTIATE_TEST_SUITE_P(Languages, GoldenPathIn, ::testing::Values("de", "es", "fr", "pt-BR", "ru"));

TEST_F(GoldenPath, ANewPlayerFollowsTheTutorialThroughLevelOneIntoLevelTwo) {
    std::string output;
    ASSERT_EQ(Run(output), 0) << output;
    EXPECT_THAT(output, testing::Not(testing::HasSubstr("rror"))) << output;

    auto saved = Progress();
    ASSERT_TRUE(saved && saved->PlayerData && saved->GunData);
    EXPECT_EQ(saved->MapName, 2) << "the portal led into level 2, where the game was saved";
    // The last step points at the portal; opening it ends the tutorial.
    EXPECT_EQ(saved->TutorialStep, 9);
    EXPECT_TRUE(saved->GunData->BoughtGuns.at(0)) << "the cannon bought at the cannon shop";
    EXPECT_EQ(saved->GunData->UpgradeLevel, 1);
    EXPECT_FALSE(saved->GunData->EnhancementBought) << "a won battle uses up the upgrade's battle";
    EXPECT_GE(saved->PlayerData->PickaxeLevel, 2);
    EXPECT_THAT(saved->PlayerData->Inventory, ElementsAre(0, 0, 0, 0)) << "a new level starts empty-handed";

    const std::vector<std::string> counts{"BC", "LVL", "Plvl", "Clvl"};
    auto with = [](std::vector<std::string> front, const std::vector<std::string>& keys,
                   std::vector<std::string> back = {}) {
        front.insert(front.end(), keys.begin(), keys.end());
        front.insert(front.end(), back.begin(), back.end());
        return front;
    };
    const std::vector<std::string> gems = with({}, counts, {"GC"});
    const std::vector<nlohmann::ordered_json> events = Events();
    std::vector<Event> written;
    for (const auto& event : events)
        written.push_back(NameAndKeys(event));
    EXPECT_THAT(written, ElementsAre(Event{"EnoughGems", gems}, Event{"CannonPurchase", with({"CT"}, counts)},
                                     Event{"CannonUpgrade", gems}, Event{"BattleStart", with({"CT"}, counts)},
                                     Event{"BattleEnd", with({"BR", "LC"}, counts)},
                                     Event{"EnoughGems", gems}, Event{"PickaxeUpgrade", counts},
                                     Event{"TutEnd", {"BC"}}, Event{"EnoughGems", gems},
                                     Event{"CorePurchase", counts}, Event{"JumptoLVL", counts}));
    ASSERT_EQ(events.size(), 11u);
    auto parameters = [&](size_t i) { return events[i].at("parameters"); };
    EXPECT_EQ(parameters(4).at("BR"), true) << "the battle was won";
    EXPECT_EQ(parameters(6).at("Plvl"), 2);
    EXPECT_GT(parameters(7).at("BC"), 0) << "TutEnd counts the blocks broken on the way";
    EXPECT_EQ(parameters(10).at("LVL"), 1);
    EXPECT_EQ(parameters(10).at("Plvl"), 2);
    EXPECT_EQ(parameters(10).at("Clvl"), 1);
}

} // namespace
