/*
 * Checks how a label's colour markup is split into coloured runs and how the plain text comes out
 * without it. One Text object serves all cases, so the runs must follow each new string.
 */
#include "TestWorld.h"
#include "platform/ui/Text.h"

#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

namespace Orvane::Platform {
namespace {

using TextTest = Orvane::Testing::EngineTest;

TEST_F(TextTest, ColourTagsSplitTheTextIntoRuns) {
    // The hex pair 80 is 128 of 255, about 0.502, and is computed here the same way so that the
    // colours can be compared exactly.
    const Color white = Color::White(), red{1, 0, 0, 1}, green{0, 1.f * 0x80 / 255, 0, 1};
    struct Case {
        const char* text;
        std::vector<Text::Run> runs;
    } cases[] = {
        {"25", {{"25", white}}},
        {"<color=red>25</color>", {{"25", red}}},
        {"Cost: <color=#008000>10</color> and <color=red>3</color>!",
         {{"Cost: ", white}, {"10", green}, {" and ", white}, {"3", red}, {"!", white}}},
        // Tags it cannot read stay visible rather than being lost.
        {"a <b>b</b> <color=nope>c</color>", {{"a <b>b</b> <color=nope>c</color>", white}}},
        {"<color=red>open", {{"open", red}}},
    };
    Text& text = engine.CreateObject("Label").AddComponent<Text>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        text.text = c.text;
        EXPECT_EQ(text.Runs(), c.runs);
    }
    text.text = "<color=red>7</color>";
    EXPECT_EQ(text.PlainText(), "7");
    EXPECT_EQ(text.text, "<color=red>7</color>"); // the markup stays in the string
}

} // namespace
} // namespace Orvane::Platform
