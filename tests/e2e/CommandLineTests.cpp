#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status;
    std::string output;
};

// Runs the built program through the shell; every argument here is the test's own and quoted.
Outcome Orvane(const std::string& args, const std::string& env = {}) {
    std::string command = env + " '" ORVANE_EXECUTABLE "' " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), n);
    int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir = fs::temp_directory_path() / ("orvane-e2e-" + std::to_string(::getpid()));
};

TEST_F(CommandLine, HeadlessRunOfTheStartupAndFirstLevelExitsCleanly) {
    Outcome run = Orvane("--headless --frames 120 --data-dir '" + (dir / "data").string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(run.output, testing::Not(testing::HasSubstr("error")));
    EXPECT_TRUE(fs::is_directory(dir / "data")) << "the data folder is made when missing";
}

TEST_F(CommandLine, ScriptedQuitEndsTheRunEarly) {
    std::ofstream(dir / "quit.json") << R"([{"at": 5, "quit": true}])";
    Outcome run = Orvane("--headless --data-dir '" + dir.string() + "' --script '" +
                         (dir / "quit.json").string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(CommandLine, BadArgumentsExitWithStatusTwoAndOneLine) {
    for (const char* args :
         {"--bogus", "--frames", "--frames -3", "--frames 12x", "--window 800", "--data-dir",
          "--safe-area 1,2,3", "--safe-area 1,2,3,4,5", "--safe-area 0,-4,0,0", "--safe-area 0,,0,0",
          "--window 400x300 --safe-area 200,0,200,0"}) {
        Outcome run = Orvane(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_THAT(run.output, testing::StartsWith("orvane: ")) << args;
        EXPECT_THAT(run.output, testing::HasSubstr("usage: orvane")) << args;
    }
}

TEST_F(CommandLine, BrokenDataFilesExitWithStatusOneNamingTheFile) {
    std::ofstream(dir / "script.json") << R"([{"at": 0, "key": "Hyper"}])";
    Outcome script = Orvane("--headless --frames 2 --data-dir '" + dir.string() + "' --script '" +
                            (dir / "script.json").string() + "'");
    EXPECT_EQ(script.status, 1);
    EXPECT_THAT(script.output, testing::HasSubstr("script.json: step 0: unknown key \"Hyper\""));

    fs::path assets = dir / "assets";
    fs::create_directories(assets / "levels");
    std::ofstream(assets / "build.json") << R"({"scenes": ["levels/start.json"]})";
    std::ofstream(assets / "levels/start.json") << R"({"objects": [{"template": "Nope"}]})";
    Outcome level = Orvane("--headless --frames 2 --data-dir '" + dir.string() + "'",
                           "ORVANE_ASSETS='" + assets.string() + "'");
    EXPECT_EQ(level.status, 1);
    EXPECT_THAT(level.output, testing::HasSubstr("start.json: "));
    EXPECT_THAT(level.output, testing::HasSubstr("unknown template \"Nope\""));
    EXPECT_EQ(std::count(level.output.begin(), level.output.end(), '\n'), 1) << level.output;
}

TEST_F(CommandLine, VersionAndHelp) {
    Outcome version = Orvane("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_THAT(version.output, testing::StartsWith("orvane "));
    Outcome help = Orvane("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.output, testing::HasSubstr("--headless"));
    EXPECT_THAT(help.output, testing::HasSubstr("--safe-area L,T,R,B"));
}

} // namespace
