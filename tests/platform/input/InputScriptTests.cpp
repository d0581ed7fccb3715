/*
 * Plays scripted input through a running engine and checks what components see of it, then checks
 * which addresses may be opened. Parse turns JSON into steps or throws; a ScriptPlayer built on
 * the engine acts them out as Frames advances, and the effects are read back from a probe
 * component, the engine's input state or a captured log. The player has to exist before the first
 * frame it should act in. The last test needs no engine, but it replaces a shared opener and must
 * put it back.
 */
#include "TestWorld.h"
#include "platform/base/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptPlayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Orvane::Platform {
namespace {

// Polls in a fixed order, so two changes in one frame are listed in the order of these checks, not
// in the order they came.
struct InputProbe : Component {
    std::vector<std::string> seen;
    void OnUpdate() override {
        if (Input::GetKeyDown(Key::Alpha1)) seen.push_back("1 down");
        if (Input::GetKey(Key::Alpha1)) seen.push_back("1 held");
        if (Input::GetKeyUp(Key::Alpha1)) seen.push_back("1 up");
        if (Input::PointerDown()) seen.push_back("pointer down");
        if (Input::PointerUp()) seen.push_back("pointer up");
    }
    void OnFocusChanged(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
};

using ScriptPlayerTest = Orvane::Testing::EngineTest;

TEST_F(ScriptPlayerTest, StepsActAtTheirFrames) {
    auto steps = ScriptPlayer::Parse(Json::parse(R"([
        {"at": 1, "key": "1"},
        {"at": 2, "pointer": [0.5, 0.25], "down": true},
        {"at": 3, "pointer": [0.5, 0.25], "down": false},
        {"at": 3, "stick": [0.5, -1]},
        {"at": 4, "focus": false},
        {"at": 5, "window": [720, 1280]},
        {"at": 6, "quit": true}
    ])"));
    ScriptPlayer player(engine, steps);
    auto& probe = engine.CreateObject("probe").AddComponent<InputProbe>();
    std::vector<std::vector<std::string>> perFrame;
    for (int frame = 0; frame < 6; ++frame) {
        // Cleared before the frame, so entry n of perFrame holds just what the steps with "at": n
        // caused.
        probe.seen.clear();
        Frames(1);
        perFrame.push_back(probe.seen);
        if (frame == 2) {
            // The script gives fractions of the screen: 0.5 * 1280 = 640 and 0.25 * 720 = 180.
            // This has to be read before frame 5, where the screen changes size.
            EXPECT_EQ(engine.GetInput().PointerPosition(), glm::vec2(640, 180));
        }
        // Covers frames 0 to 5; the quit step acts in the seventh frame, run after the loop.
        EXPECT_FALSE(engine.QuitRequested());
    }
    using testing::ElementsAre;
    EXPECT_THAT(perFrame[1], ElementsAre("1 down", "1 held")) << "a key is pressed for one frame";
    EXPECT_THAT(perFrame[2], ElementsAre("1 up", "pointer down"));
    EXPECT_THAT(perFrame[3], ElementsAre("pointer up"));
    EXPECT_THAT(perFrame[4], ElementsAre("blur"));
    // Set in frame 3 and read after frame 5: a stick keeps its value, where a key lets go by
    // itself after one frame.
    EXPECT_EQ(engine.GetInput().ScriptedStick(), glm::vec2(0.5f, -1.f));
    // Without a window the screen alone turns upright.
    EXPECT_EQ(engine.GetInput().ScreenWidth(), 720);
    EXPECT_EQ(engine.GetInput().ScreenHeight(), 1280);
    Frames(1);
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_TRUE(player.Finished());
}

TEST_F(ScriptPlayerTest, BadStepsAreNamedInOneLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    // Messages are matched as substrings, so a case may leave out the step number. Where both
    // steps are bad, step 0 is the one named.
    for (const Case& c : {
             Case{R"({"at": 0})", "a script is an array of steps"},
             Case{R"([{"key": "1"}])", "step 0: \"at\" must be a frame number"},
             Case{R"([{"at": -1, "key": "1"}])", "step 0: \"at\" must be a frame number"},
             Case{R"([{"at": 0, "key": "Hyper"}])", "unknown key \"Hyper\""},
             Case{R"([{"at": 0}, {"at": 1}])", "step 0: a step has exactly one action"},
             Case{R"([{"at": 0, "key": "1", "quit": true}])", "exactly one action"},
             Case{R"([{"at": 0, "stick": [2, 0]}])", "\"stick\" values must lie in -1..1"},
             Case{R"([{"at": 0, "pointer": [0.5, 0.5]}])", "needs \"down\""},
             Case{R"([{"at": 0, "click": ""}])", "\"click\" needs a name"},
             Case{R"([{"at": 0, "window": [0, 720]}])", "\"window\" values must lie in 1..16384"},
             Case{R"([{"at": 0, "window": [640.5, 360]}])", "\"window\" needs whole numbers"},
         }) {
        try {
            // The second argument is the name put in front of the message. Parsing that succeeds
            // falls through to ADD_FAILURE, so a script wrongly accepted fails too.
            ScriptPlayer::Parse(Json::parse(c.script), "run.json");
            ADD_FAILURE() << c.script;
        } catch (const DataError& e) {
            EXPECT_THAT(e.what(), testing::StartsWith("run.json: ")) << c.script;
            EXPECT_THAT(e.what(), testing::HasSubstr(c.message)) << c.script;
        }
    }
}

TEST_F(ScriptPlayerTest, ClicksGoToTheUiAndUnknownButtonsAreReported) {
    ScriptPlayer player(engine, ScriptPlayer::Parse(Json::parse(R"([{"at": 0, "click": "Play"},
                                                                     {"at": 0, "click": "Missing"}])")));
    std::vector<std::string> clicked;
    // The return value says whether a button of that name was found; false for "Missing" is what
    // leads to the logged error.
    player.clickHandler = [&](const std::string& name) {
        clicked.push_back(name);
        return name == "Play";
    };
    LogCapture log;
    Frames(1);
    EXPECT_THAT(clicked, testing::ElementsAre("Play", "Missing"));
    EXPECT_TRUE(log.ContainsError("no button named \"Missing\""));
}

TEST(Application, OnlyWebAddressesAreOpened) {
    std::vector<std::string> opened;
    Application::SetUrlOpener([&](std::string_view url) {
        // Stored as a string of its own, since a string_view need not outlive the call.
        opened.emplace_back(url);
        return true;
    });
    LogCapture log;
    EXPECT_TRUE(Application::OpenURL("https://example.org/orvane"));
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(Application::OpenURL("https://x.org/a b"));
    EXPECT_FALSE(Application::OpenURL("--help"));
    EXPECT_THAT(opened, testing::ElementsAre("https://example.org/orvane"));
    // One error for each of the three refused addresses; the opener never saw them.
    EXPECT_EQ(log.ErrorCount(), 3);
    // The opener holds a reference to the local list above, so it must not stay installed after
    // this test.
    Application::SetUrlOpener(nullptr);
}

} // namespace
} // namespace Orvane::Platform
