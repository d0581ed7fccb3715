// The desktop's frame loop: the window is given its chance to show the last frame before the loop
// waits for the next frame's time, never after; a frame that ran late starts the next at once.
#include "platform/engine/MainLoop.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace Orvane::Platform::Testing {
namespace {

TEST(MainLoop, ShowsTheLastFrameBeforeWaitingAndOnlyWhenItWaits) {
    struct Case {
        const char* name;
        int fps;
        std::chrono::milliseconds frameTakes;
        bool waits;
    };
    // Ten frames a second leave a quick frame nearly all its time to wait; at a thousand, a frame
    // of 5 ms is always late.
    for (const Case& c : {Case{"early frames", 10, std::chrono::milliseconds(0), true},
                          Case{"late frames", 1000, std::chrono::milliseconds(5), false}}) {
        MainLoop::Options options;
        options.targetFrameRate = [&] { return c.fps; };
        std::vector<std::string> happened;
        using Clock = std::chrono::steady_clock;
        Clock::time_point shownAt{};
        options.beforeWait = [&] {
            happened.push_back("shown");
            shownAt = Clock::now();
        };
        int frames = 0;
        const int status = MainLoop::Run(
            options,
            [&](float) {
                // The wait comes between the showing and this frame.
                if (frames > 0 && c.waits) {
                    EXPECT_GT(Clock::now() - shownAt, std::chrono::milliseconds(50)) << c.name;
                }
                happened.push_back("frame");
                std::this_thread::sleep_for(c.frameTakes);
                return ++frames < 3;
            },
            [] { return 7; });
        EXPECT_EQ(status, 7) << c.name;
        std::vector<std::string> expected{"frame"};
        for (int i = 1; i < 3; ++i) {
            if (c.waits) expected.push_back("shown");
            expected.push_back("frame");
        }
        EXPECT_EQ(happened, expected) << c.name;
    }
}

TEST(MainLoop, AReplayAtAFixedStepNeverWaits) {
    MainLoop::Options options;
    options.fixedDelta = 1.f / 60.f;
    options.targetFrameRate = [] { return 1; };
    int shown = 0, frames = 0;
    options.beforeWait = [&] { ++shown; };
    std::vector<float> deltas;
    MainLoop::Run(
        options,
        [&](float delta) {
            deltas.push_back(delta);
            return ++frames < 4;
        },
        [] { return 0; });
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(deltas, std::vector<float>(4, 1.f / 60.f));
}

} // namespace
} // namespace Orvane::Platform::Testing
