/*
 * Checks that the local analytics service holds reported events in a buffer and appends them to
 * analytics.jsonl, one JSON object per line, only when told to send. The fixture reads that file
 * back from the world's data folder, so the tests compare what reached the disk with what was
 * reported. One test follows normal sends; the other puts a folder in the file's place to make
 * sends fail, then restores the file and checks that no event was lost and how often the log was
 * told.
 */
#include "TestWorld.h"
#include "platform/analytics/LocalAnalyticsService.h"
#include "platform/base/Log.h"
#include "platform/engine/Application.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Orvane {
namespace {

using namespace Platform;
namespace fs = std::filesystem;

class LocalAnalyticsServiceTest : public Testing::WorldTest {
protected:
    // A missing file gives an empty list, and a line that is not valid JSON throws, which fails
    // the test.
    std::vector<nlohmann::ordered_json> Lines() const {
        std::vector<nlohmann::ordered_json> lines;
        std::ifstream in(dir / "analytics.jsonl");
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }

    // The world base is built before this member, so its data folder is already known here.
    fs::path dir = DataDir();
    LocalAnalyticsService service;
};

TEST_F(LocalAnalyticsServiceTest, EachSendAppendsTheBufferedEventsAsJsonLines) {
    service.ReportEvent("BattleEnd", {{"BR", true}, {"LC", 0}, {"BC", 12}});
    service.ReportEvent("TutEnd", {{"BC", 3}});
    EXPECT_FALSE(fs::exists(dir / "analytics.jsonl")) << "nothing is written before a send";
    service.SendBuffered();
    service.ReportEvent("door_destroyed", {{"required_pickaxe", 2}, {"blocks", 40}});
    service.SendBuffered();
    // The buffer is empty by now, so this send must add no line: the count below stays at three.
    service.SendBuffered();

    auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "BattleEnd");
    EXPECT_EQ(lines[0]["parameters"].dump(), R"({"BR":true,"LC":0,"BC":12})") << "keys keep their order";
    EXPECT_EQ(lines[1]["event"], "TutEnd");
    EXPECT_EQ(lines[2]["parameters"].dump(), R"({"required_pickaxe":2,"blocks":40})");
    std::string time = lines[0]["time"];
    EXPECT_EQ(time.size(), 24u) << time;
    EXPECT_EQ(time.back(), 'Z');
    EXPECT_EQ(service.Buffered(), 0u);
}

TEST_F(LocalAnalyticsServiceTest, AFailedWriteKeepsEveryBufferedEventForTheNextSend) {
    service.ReportEvent("TutEnd", {{"BC", 1}});
    service.SendBuffered();
    service.ReportEvent("CorePurchase", {{"BC", 2}});
    service.ReportEvent("JumptoLVL", {{"BC", 3}});
    // The file cannot be opened for appending while a folder stands in its place.
    fs::rename(dir / "analytics.jsonl", dir / "kept.jsonl");
    fs::create_directory(dir / "analytics.jsonl");
    LogCapture log;
    // Every send fails alike while the folder stands there: the log hears of it once.
    for (int send = 0; send < 3; ++send)
        service.SendBuffered();
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.ContainsError("Analytics: cannot write"));
    EXPECT_EQ(service.Buffered(), 2u);

    // The folder has to go before the file can take its name back.
    fs::remove(dir / "analytics.jsonl");
    fs::rename(dir / "kept.jsonl", dir / "analytics.jsonl");
    service.SendBuffered();
    auto lines = Lines();
    // One line from before the failures plus the two events held through them, in the order
    // reported.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "TutEnd");
    EXPECT_EQ(lines[1]["event"], "CorePurchase");
    EXPECT_EQ(lines[2]["event"], "JumptoLVL");
    EXPECT_TRUE(log.Contains("written again"));
    // A later run of failures is told again.
    fs::rename(dir / "analytics.jsonl", dir / "kept.jsonl");
    fs::create_directory(dir / "analytics.jsonl");
    service.ReportEvent("TutEnd", {{"BC", 4}});
    service.SendBuffered();
    service.SendBuffered();
    // The capture counts from its start: one error for the first run of failures and one for this
    // run of two sends.
    EXPECT_EQ(log.ErrorCount(), 2);
}

} // namespace
} // namespace Orvane
