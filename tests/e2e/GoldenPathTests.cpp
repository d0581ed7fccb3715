#include "persistence/ProgressFile.h"
#include "persistence/nrbf/NrbfCodec.h"

#include "ProgramRun.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The packaged game from a fresh save, played headless by the autopilot: the stick, taps on what
// the HUD shows and a finger on the battlefield, nothing else. Each run picks up the save the one
// before left, as a player coming back does: level 1 through its tutorial, level 2, and level 3
// through its portal. A level that stops being playable (a hall walled off, a price out of reach,
// a tutorial step that cannot complete, a core that cannot be reached) ends a run short of its
// portal, and the autopilot says where it got stuck.
class GoldenPath : public ::testing::Test {
protected:
    void TearDown() override { fs::remove_all(dir); }

    // One autopilot run from the save in `data`; its report goes to `report`.
    static Orvane::Testing::Outcome Play(const fs::path& data, const std::string& until,
                                         const fs::path& report) {
        std::string command = "ORVANE_ASSETS='" ORVANE_TEST_DATA_DIR "' '" ORVANE_EXECUTABLE
                              "' --headless --data-dir '" +
                              data.string() + "' " + until + " --autoplay-minutes 120 --autoplay-report '" +
                              report.string() + "'";
        return Orvane::Testing::Shell(command);
    }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static std::shared_ptr<Orvane::ProgressFile> Progress(const fs::path& data) {
        std::string bytes = Read(data / "save" / "progress.dat");
        return Orvane::Nrbf::Deserialize<Orvane::ProgressFile>(
            std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }
    // In the order they were written; a run appends to those of the runs before it.
    static std::vector<nlohmann::ordered_json> Events(const fs::path& data) {
        std::vector<nlohmann::ordered_json> events;
        std::ifstream file(data / "analytics.jsonl");
        for (std::string line; std::getline(file, line);)
            events.push_back(nlohmann::ordered_json::parse(line));
        return events;
    }
    static std::vector<std::string> Names(const std::vector<nlohmann::ordered_json>& events, size_t from) {
        std::vector<std::string> names;
        for (size_t i = from; i < events.size(); ++i)
            names.push_back(events[i].at("event").get<std::string>());
        return names;
    }
    // `wanted` appears in `names` in this order, other events between them allowed.
    static bool InOrder(const std::vector<std::string>& names, const std::vector<std::string>& wanted) {
        auto at = names.begin();
        for (const std::string& w : wanted) {
            at = std::find(at, names.end(), w);
            if (at == names.end()) return false;
            ++at;
        }
        return true;
    }
    static nlohmann::json LastOf(const std::vector<nlohmann::ordered_json>& events, const std::string& name) {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->at("event") == name) return it->at("parameters");
        return nullptr;
    }
    // Every event carries exactly the keys of its kind, in their order.
    static void ExpectKeys(const std::vector<nlohmann::ordered_json>& events) {
        const std::vector<std::string> counts{"BC", "LVL", "Plvl", "Clvl"};
        auto with = [&](std::vector<std::string> front, std::vector<std::string> back = {}) {
            front.insert(front.end(), counts.begin(), counts.end());
            front.insert(front.end(), back.begin(), back.end());
            return front;
        };
        const std::map<std::string, std::vector<std::string>> keys{
            {"EnoughGems", with({}, {"GC"})},
            {"CannonPurchase", with({"CT"})},
            {"CannonUpgrade", with({}, {"GC"})},
            {"BattleStart", with({"CT"})},
            {"BattleEnd", with({"BR", "LC"})},
            {"PickaxeUpgrade", with({})},
            {"BackpackPurchase", with({"Blvl"})},
            {"TutEnd", {"BC"}},
            {"CorePurchase", with({})},
            {"JumptoLVL", with({})},
            {"door_destroyed", {"required_pickaxe", "blocks"}}};
        for (const auto& event : events) {
            const std::string name = event.at("event").get<std::string>();
            std::vector<std::string> seen;
            for (auto it = event.at("parameters").begin(); it != event.at("parameters").end(); ++it)
                seen.push_back(it.key());
            auto expected = keys.find(name);
            if (expected == keys.end()) continue;
            EXPECT_EQ(seen, expected->second) << name;
        }
    }
    // The report's record of the level just played: finished, with its portal.
    static void ExpectFinished(const fs::path& report, int level) {
        nlohmann::json r = nlohmann::json::parse(Read(report));
        ASSERT_FALSE(r.at("levels").empty()) << r.dump(1);
        const auto& last = r.at("levels").back();
        EXPECT_EQ(last.at("level"), level);
        EXPECT_TRUE(last.at("finished")) << r.dump(1);
        bool portal = false;
        for (const auto& m : last.at("milestones"))
            portal = portal || m.at("name") == "portal entered";
        EXPECT_TRUE(portal) << last.dump(1);
        EXPECT_TRUE(last.at("stuck").empty()) << last.at("stuck").dump(1);
        // The level's battles are there to be won with the cannon its economy gives.
        EXPECT_GE(last.at("battlesWon"), 1) << last.dump(1);
        EXPECT_LE(last.at("battlesLost"), last.at("battlesWon")) << last.dump(1);
    }

    fs::path dir = fs::temp_directory_path() / ("orvane-golden-" + std::to_string(::getpid()));
};

TEST_F(GoldenPath, TheAutopilotPlaysTheWholeGameFromAFreshSave) {
    const fs::path data = dir / "data";

    // Level 1: the tutorial from its first arrow to the portal.
    Orvane::Testing::Outcome run = Play(data, "--autoplay-until-level 2", dir / "level1.json");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(run.output, testing::HasSubstr("Autoplay stopped")) << run.output;
    ExpectFinished(dir / "level1.json", 1);
    auto saved = Progress(data);
    ASSERT_TRUE(saved && saved->PlayerData && saved->GunData);
    EXPECT_EQ(saved->MapName, 2) << "the portal led into level 2, where the game was saved";
    EXPECT_EQ(saved->TutorialStep, 9) << "every step of the tutorial was done";
    EXPECT_TRUE(saved->GunData->BoughtGuns.at(0)) << "the cannon bought at the cannon shop";
    EXPECT_GE(saved->GunData->UpgradeLevel, 1);
    EXPECT_GE(saved->PlayerData->PickaxeLevel, 2);
    EXPECT_THAT(saved->PlayerData->Inventory, testing::ElementsAre(0, 0, 0, 0))
        << "a new level starts empty-handed";
    std::vector<nlohmann::ordered_json> written = Events(data);
    EXPECT_TRUE(InOrder(Names(written, 0), {"CannonPurchase", "CannonUpgrade", "BattleStart", "BattleEnd",
                                            "PickaxeUpgrade", "TutEnd", "CorePurchase", "JumptoLVL"}))
        << testing::PrintToString(Names(written, 0));
    EXPECT_EQ(LastOf(written, "JumptoLVL").at("LVL"), 1);
    EXPECT_GT(LastOf(written, "TutEnd").at("BC"), 0) << "TutEnd counts the blocks broken on the way";
    bool won = false;
    for (const auto& e : written)
        won = won || (e.at("event") == "BattleEnd" && e.at("parameters").at("BR") == true);
    EXPECT_TRUE(won) << "the tutorial's battle was won";

    // Level 2, from the save level 1 left.
    size_t before = written.size();
    run = Play(data, "--autoplay-until-level 3", dir / "level2.json");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectFinished(dir / "level2.json", 2);
    saved = Progress(data);
    ASSERT_TRUE(saved && saved->PlayerData);
    EXPECT_EQ(saved->MapName, 3);
    EXPECT_GE(saved->PlayerData->PickaxeLevel, 4) << "level 2's core wants the gold pickaxe";
    EXPECT_THAT(saved->PlayerData->Inventory, testing::ElementsAre(0, 0, 0, 0));
    written = Events(data);
    EXPECT_TRUE(InOrder(Names(written, before), {"PickaxeUpgrade", "CorePurchase", "JumptoLVL"}))
        << testing::PrintToString(Names(written, before));
    EXPECT_EQ(LastOf(written, "JumptoLVL").at("LVL"), 2);

    // Level 3 through its portal, which leads into level 3 again.
    before = written.size();
    run = Play(data, "--autoplay-levels 1", dir / "level3.json");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectFinished(dir / "level3.json", 3);
    saved = Progress(data);
    ASSERT_TRUE(saved && saved->PlayerData);
    EXPECT_EQ(saved->MapName, 3);
    EXPECT_GE(saved->PlayerData->PickaxeLevel, 5) << "level 3's core wants the crystal pickaxe";
    written = Events(data);
    EXPECT_TRUE(InOrder(Names(written, before), {"PickaxeUpgrade", "CorePurchase", "JumptoLVL"}))
        << testing::PrintToString(Names(written, before));
    EXPECT_EQ(LastOf(written, "JumptoLVL").at("LVL"), 3);
    ExpectKeys(written);
}

// The same play in each other language: every text it shows is in the tables (a missing one is
// logged), and the language changes nothing of the game, down to the last byte of the save.
class GoldenPathIn : public GoldenPath, public ::testing::WithParamInterface<const char*> {};

TEST_P(GoldenPathIn, EveryTextIsThereAndTheSaveIsTheEnglishOnes) {
    for (const std::string language : {"en", GetParam()}) {
        Orvane::Testing::Outcome run = Play(dir / language, "--autoplay-until-level 2 --language " + language,
                                            dir / (language + ".json"));
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_THAT(run.output, testing::Not(testing::HasSubstr("rror"))) << run.output;
    }
    EXPECT_TRUE(Read(dir / GetParam() / "save" / "progress.dat") ==
                Read(dir / "en" / "save" / "progress.dat"))
        << "the save differs from the English run's";
}

INSTANTIATE_TEST_SUITE_P(Languages, GoldenPathIn, ::testing::Values("de", "es", "fr", "pt-BR", "ru"));

// A replay: the same save gives the same run, the same save file and the same report, byte for byte.
TEST_F(GoldenPath, TheSameSaveGivesTheSameRunAndTheSameReport) {
    for (const char* name : {"a", "b"}) {
        Orvane::Testing::Outcome run =
            Play(dir / name, "--autoplay-until-level 2", dir / (std::string(name) + ".json"));
        ASSERT_EQ(run.status, 0) << run.output;
    }
    EXPECT_EQ(Read(dir / "a.json"), Read(dir / "b.json"));
    EXPECT_EQ(Read(dir / "a" / "save" / "progress.dat"), Read(dir / "b" / "save" / "progress.dat"));
    EXPECT_FALSE(Read(dir / "a.json").empty());
}

} // namespace
