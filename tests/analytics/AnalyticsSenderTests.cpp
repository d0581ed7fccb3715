#include "TestWorld.h"
#include "analytics/AnalyticsSender.h"
#include "analytics/RecordingAnalyticsService.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>
#include <memory>

namespace Orvane::Analytics {
namespace {

using namespace Platform;

using AnalyticsSenderTest = Testing::WorldTest;

TEST_F(AnalyticsSenderTest, SendsTheBufferEveryFiveRealSecondsForAsLongAsItLives) {
    auto service = std::make_shared<RecordingAnalyticsService>();
    AnalyticsService::Install(service);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(0.25f);
    };
    SceneObject& object = engine.CreateObject("Analytics");
    object.AddComponent<AnalyticsSender>();

    frames(19);
    EXPECT_EQ(service->sends, 0) << "4.75 s";
    frames(1);
    EXPECT_EQ(service->sends, 1) << "5 s";
    // A paused game (time scale 0) still sends.
    engine.SetTimeScale(0.f);
    frames(20);
    EXPECT_EQ(service->sends, 2);
    engine.SetTimeScale(1.f);

    // It survives a scene change; a second sender leaves at once.
    engine.DestroySceneObjects();
    EXPECT_TRUE(object.Alive());
    SceneObject& second = engine.CreateObject("Analytics 2");
    second.AddComponent<AnalyticsSender>();
    EXPECT_FALSE(second.Alive());
    frames(20);
    EXPECT_EQ(service->sends, 3) << "one sender's clock only";

    // Losing the focus or quitting sends what is buffered without waiting.
    engine.DispatchFocus(false);
    EXPECT_EQ(service->sends, 4);
    engine.DispatchQuit();
    EXPECT_EQ(service->sends, 5);

    engine.DestroyNow(object);
    frames(40);
    EXPECT_EQ(service->sends, 5);
}

} // namespace
} // namespace Orvane::Analytics
