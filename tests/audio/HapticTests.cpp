/*
 * Sends vibration requests through Haptic and compares the calls that reach a recording Java
 * bridge or iOS feedback object. Install puts in fresh recorders, and the platform is read at the
 * first request after that, so a case sets the bridge's fields between the two. The last two tests
 * use the desktop side instead, where a vibration becomes a gamepad rumble.
 */
#include "TestWorld.h"
#include "audio/Haptic.h"
#include "audio/RecordingJavaBridge.h"
#include "persistence/Settings.h"
#include "platform/haptics/DesktopJavaBridge.h"
#include "platform/haptics/HapticsPlatform.h"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

namespace Orvane {
namespace {

using namespace Platform;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class HapticTest : public Testing::WorldTest {
protected:
    // One of the tests ends with vibration off, so the setting is switched on again before each
    // test of this fixture.
    void SetUp() override {
        Settings::SetVibration(true);
        Install(HapticsPlatform::Path::Android);
    }
    void TearDown() override { HapticsPlatform::Restore(); }
    // The fixture keeps its own pointers to the recorders so that it can still change their
    // answers and read their calls after handing them over. Both are new each time, so the call
    // lists start empty and effect numbers start again at effect1.
    void Install(HapticsPlatform::Path path) {
        bridge = std::make_shared<RecordingJavaBridge>();
        ios = std::make_shared<RecordingIosFeedback>();
        HapticsPlatform::Install(path, bridge, ios);
    }

    std::shared_ptr<RecordingJavaBridge> bridge;
    std::shared_ptr<RecordingIosFeedback> ios;
};

TEST_F(HapticTest, EachApiLevelTakesItsOwnPath) {
    const std::string version = "android.os.Build$VERSION.SDK_INT";
    const std::string effectClass = "android.os.VibrationEffect";
    // The order matters: the activity is needed to fetch the vibrator service and is released as
    // soon as that is done.
    const std::vector<std::string> init = {version, "currentActivity",
                                           "activity.getSystemService(\"vibrator\")", "release activity"};
    struct Case {
        int32_t api;
        std::vector<std::string> after;
    };
    // The lists are exact, so one extra or missing call fails the case, down to the two
    // hasVibrator checks from level 26 on. Level 25 has no effect objects and gets the bare
    // duration, without the amplitude of 40. Level 29 also reads the four predefined effect ids,
    // though this request does not use them.
    const std::vector<Case> cases = {
        {25, {"vibrator.hasVibrator()", "vibrator.vibrate(50L)"}},
        {26,
         {effectClass + ".DEFAULT_AMPLITUDE", "vibrator.hasVibrator()", "vibrator.hasVibrator()",
          "vibrator.hasAmplitudeControl()", effectClass + ".createOneShot(50L, 40)",
          "vibrator.vibrate(effect1)", "release effect1"}},
        {29,
         {effectClass + ".DEFAULT_AMPLITUDE", effectClass + ".EFFECT_CLICK",
          effectClass + ".EFFECT_DOUBLE_CLICK", effectClass + ".EFFECT_HEAVY_CLICK",
          effectClass + ".EFFECT_TICK", "vibrator.hasVibrator()", "vibrator.hasVibrator()",
          "vibrator.hasAmplitudeControl()", effectClass + ".createOneShot(50L, 40)",
          "vibrator.vibrate(effect1)", "release effect1"}},
    };
    for (const Case& c : cases) {
        Install(HapticsPlatform::Path::Android);
        // Has to come before the request below, which is the one that reads the level.
        bridge->apiLevel = c.api;
        Haptic::Vibrate(50, 40, IosImpact::Medium);
        std::vector<std::string> expected = init;
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_THAT(bridge->calls, ElementsAreArray(expected)) << "API level " << c.api;
        EXPECT_THAT(ios->calls, IsEmpty());
    }
}

TEST_F(HapticTest, AmplitudeIsMadeValidBeforeTheEffectIsCreated) {
    struct Case {
        int32_t request;
        bool amplitudeControl;
        int32_t platformDefault;
        int32_t sent;
    };
    // Without amplitude control the effect is sent at 255, whatever was asked. With it, 1 to 255
    // pass as they are, 300 is cut to 255 and -1 also becomes 255. A request of 0 takes the
    // platform default, which is then brought into range: -1 gives 1, 128 stays and 900 gives 255.
    const Case cases[] = {
        {40, true, -1, 40},  {1, true, -1, 1},     {255, true, -1, 255}, {300, true, -1, 255},
        {-1, true, -1, 255}, {40, false, -1, 255}, {0, false, 128, 255}, {0, true, -1, 1},
        {0, true, 128, 128}, {0, true, 900, 255},
    };
    for (const Case& c : cases) {
        Install(HapticsPlatform::Path::Android);
        bridge->hasAmplitudeControl = c.amplitudeControl;
        bridge->defaultAmplitude = c.platformDefault;
        Haptic::Vibrate(20, c.request, IosImpact::Light);
        EXPECT_THAT(bridge->Requests(), ::testing::Contains(fmt::format(
                                            "android.os.VibrationEffect.createOneShot(20L, {})", c.sent)))
            << "request " << c.request << ", amplitude control " << c.amplitudeControl
            << ", platform default " << c.platformDefault;
    }
}

TEST_F(HapticTest, NothingVibratesWithoutAVibratorOrWithVibrationOff) {
    // The bridge installed by SetUp has not been used yet, so an empty call list also shows that
    // the setting is checked before the platform is read.
    Settings::SetVibration(false);
    Haptic::Vibrate(50, 40, IosImpact::Medium);
    Haptic::Vibrate(10, 20, [] {});
    Haptic::VibratePredefined(Haptic::PredefinedEffect::Effects::Click,
                              [] { FAIL() << "no fallback either"; });
    EXPECT_THAT(bridge->calls, IsEmpty()) << "not even initialisation reaches the bridge";
    Settings::SetVibration(true);

    struct Case {
        const char* what;
        bool activity, service, hardware;
    };
    const Case cases[] = {{"no activity", false, true, true},
                          {"no vibrator service", true, false, true},
                          {"no vibration hardware", true, true, false}};
    // Each case takes away one thing a vibration needs and keeps the other two. The fallback must
    // stay silent too, since it stands for another vibration.
    for (const Case& c : cases) {
        Install(HapticsPlatform::Path::Android);
        bridge->hasActivity = c.activity;
        bridge->hasVibratorService = c.service;
        bridge->hasVibrator = c.hardware;
        Haptic::Vibrate(50, 40, IosImpact::Medium);
        Haptic::VibratePredefined(Haptic::PredefinedEffect::Effects::Click, [&] { ADD_FAILURE() << c.what; });
        // Asking about the hardware is allowed, so only making or playing an effect counts as a
        // failure. The word "create" covers both createOneShot and createPredefined.
        for (const auto& call : bridge->calls) {
            EXPECT_EQ(call.find("vibrate("), std::string::npos) << c.what << ": " << call;
            EXPECT_EQ(call.find("create"), std::string::npos) << c.what << ": " << call;
        }
    }
}

TEST_F(HapticTest, InitialisesOnceAndReleasesEverythingButTheVibrator) {
    Haptic::Vibrate(10, 20, Haptic::SelectionFeedback);
    Haptic::Vibrate(50, 40, IosImpact::Medium);
    Haptic::VibratePredefined(Haptic::PredefinedEffect::Effects::HeavyClick);
    // The version is read once per initialisation, so counting its reads over three requests
    // counts the initialisations.
    int versionReads = 0;
    for (const auto& call : bridge->calls)
        versionReads += call == "android.os.Build$VERSION.SDK_INT";
    EXPECT_EQ(versionReads, 1);
    EXPECT_THAT(bridge->Requests(), ::testing::Contains("android.os.VibrationEffect.createPredefined(15)"))
        << "the platform's own id for a heavy click";
    // The activity and all three effects have been released by now; the vibrator is kept for later
    // requests.
    EXPECT_THAT(bridge->live, ElementsAre(::testing::Pair(::testing::_, "vibrator")));

    // A failing vibrate passes its error on, and the effect made for it is released all the same.
    bridge->failVibrate = true;
    EXPECT_THROW(Haptic::Vibrate(50, 40, IosImpact::Medium), std::runtime_error);
    // The three requests above used effect1 to effect3, so the failing one made effect4. Its
    // release comes last, after the error was thrown.
    EXPECT_EQ(bridge->calls.back(), "release effect4");
    EXPECT_EQ(bridge->live.size(), 1u);
}

TEST_F(HapticTest, PredefinedEffectsNeedApiLevel29) {
    bridge->apiLevel = 28;
    int fallbacks = 0;
    Haptic::VibratePredefined(Haptic::PredefinedEffect::Effects::Tick, [&] { ++fallbacks; });
    EXPECT_EQ(fallbacks, 1);
    for (const auto& call : bridge->calls)
        EXPECT_EQ(call.find("EFFECT_"), std::string::npos) << "level 28 has no predefined ids to read";
    // The hardware is still asked first, then the fallback runs; no effect is created or played.
    EXPECT_THAT(bridge->Requests(), ElementsAre("vibrator.hasVibrator()"));
}

TEST_F(HapticTest, IosGivesTheRequestsFeedbackAndNeverTouchesJava) {
    Install(HapticsPlatform::Path::Ios);
    Haptic::Vibrate(10, 20, Haptic::SelectionFeedback);
    Haptic::Vibrate(50, 40, IosImpact::Medium);
    Haptic::Vibrate(20, 20, IosImpact::Light);
    Haptic::Vibrate(20, 30, [] {});
    int fallbacks = 0;
    Haptic::VibratePredefined(Haptic::PredefinedEffect::Effects::Click, [&] { ++fallbacks; });
    Settings::SetVibration(false);
    Haptic::Vibrate(100, 35, IosImpact::Heavy);
    // Six requests leave three entries: the empty callback records nothing, the predefined click
    // goes to its fallback, and the heavy impact comes after vibration was switched off. Impacts
    // appear as enum numbers, Medium as 1 and Light as 0.
    EXPECT_THAT(ios->calls, ElementsAre("selection", "impact 1", "impact 0"));
    EXPECT_EQ(fallbacks, 1);
    EXPECT_THAT(bridge->calls, IsEmpty());
}

using DesktopHaptics = Testing::WorldTest;

TEST_F(DesktopHaptics, VibrationsRumbleAConnectedPadAndNothingElse) {
    Settings::SetVibration(true);
    bool padConnected = true;
    std::vector<std::pair<float, int>> rumbles;
    // Both callbacks refer to locals of this test, so the test can unplug the pad later and read
    // the rumbles as they arrive.
    auto desktop = std::make_shared<DesktopJavaBridge>(GamepadRumbler{
        [&] { return padConnected; }, [&](float strength, int ms) { rumbles.emplace_back(strength, ms); }});
    HapticsPlatform::Install(HapticsPlatform::Path::Android, desktop, nullptr);

    Haptic::Vibrate(100, 255, IosImpact::Medium);
    Haptic::Vibrate(10, 20, Haptic::SelectionFeedback);
    Haptic::Vibrate(50, 0, IosImpact::Medium);
    Haptic::VibratePredefined(Haptic::PredefinedEffect::Effects::HeavyClick);
    ASSERT_EQ(rumbles.size(), 4u);
    EXPECT_FLOAT_EQ(rumbles[0].first, 1.f);
    EXPECT_EQ(rumbles[0].second, 100);
    // Strength is the square root of the amplitude's share of 255: 20 gives about 0.28 where a
    // linear scale would give 0.08.
    EXPECT_NEAR(rumbles[1].first, std::sqrt(20.f / 255.f), 1e-6);
    EXPECT_EQ(rumbles[1].second, DesktopJavaBridge::MinRumbleMs) << "a pad cannot show a 10 ms tick";
    EXPECT_GT(rumbles[2].first, 0.f) << "the clamped platform default still rumbles";
    EXPECT_FLOAT_EQ(rumbles[3].first, 1.f);
    EXPECT_EQ(desktop->LiveObjects(), 1u) << "only the vibrator is kept";

    // The connection is asked for anew, not remembered from initialisation, so unplugging counts
    // without another Install.
    padConnected = false;
    EXPECT_FALSE(Haptic::HasVibrator());
    Haptic::Vibrate(100, 255, IosImpact::Medium);
    EXPECT_EQ(rumbles.size(), 4u);

    // The bridge refuses what the platform refuses.
    EXPECT_THROW(desktop->CallStaticObject({"android.os.VibrationEffect"}, "createOneShot", {int64_t{50}, 0}),
                 std::invalid_argument);
    EXPECT_THROW(desktop->GetStaticInt({"android.os.Build$VERSION"}, "NO_SUCH_FIELD"), std::invalid_argument);
    // The installed bridge calls lambdas over this function's locals, so it is taken out before
    // they go out of scope.
    HapticsPlatform::Restore();
}

TEST_F(DesktopHaptics, TheDefaultDesktopHasNoVibratorUntilAPadCanRumble) {
    Settings::SetVibration(true);
    HapticsPlatform::Restore();
    // With no pad to rumble, the request must simply do nothing and not throw.
    Haptic::Vibrate(50, 40, IosImpact::Medium);
    EXPECT_FALSE(Haptic::HasVibrator());
}

} // namespace
} // namespace Orvane
