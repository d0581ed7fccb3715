#pragma once

#include "platform/haptics/IosFeedback.h"
#include "platform/haptics/JavaBridge.h"

#include <cstdint>
#include <functional>

namespace Orvane {

// The one way the game vibrates. A request names its length and amplitude for Android and the
// feedback to give on iOS. Nothing happens while vibration is switched off in the settings or
// where the device has no vibrator.
class Haptic {
public:
    class PredefinedEffect {
    public:
        enum class Effects { Click = 0, DoubleClick = 1, HeavyClick = 2, Tick = 3 };

        // The platform's ids, read at initialisation.
        static int32_t EFFECT_CLICK;
        static int32_t EFFECT_DOUBLE_CLICK;
        static int32_t EFFECT_HEAVY_CLICK;
        static int32_t EFFECT_TICK;

        static int32_t GetEffect(Effects effect);
    };

    // `amplitude` 1..255; 0 asks for the platform's default, anything else outside gives 255.
    static void Vibrate(int64_t ms, int32_t amplitude, Platform::IosImpact iosFeedback);
    // With any iOS feedback as a callback (the HUD passes SelectionFeedback).
    static void Vibrate(int64_t ms, int32_t amplitude, const std::function<void()>& iosFeedback);
    // `notSupported` runs where the system has no predefined effects.
    static void VibratePredefined(PredefinedEffect::Effects effect,
                                  const std::function<void()>& notSupported = {});
    // The iOS selection tick, to pass as a request's feedback.
    static void SelectionFeedback();

    // Reads the platform once per run (again only after other services were installed).
    static void Initialize();
    static bool HasVibrator();
    static bool HasAmplitudeEffect();
    // One-shot effects with an amplitude.
    static bool SupportVibration() { return apiLevel > 25; }
    static bool SupportPredefined() { return apiLevel > 28; }

private:
    static void VibrateAndroid(int64_t ms, int32_t amplitude);
    // Hands an effect to the vibrator and releases it, also when vibrating fails.
    static void PlayEffect(Platform::JavaObject effect);

    static int32_t apiLevel;
    static Platform::JavaObject vibrator;
    static Platform::JavaClass vibrationEffectClass;
    static bool initialized;
    static int32_t defaultAmplitude;
    // The services `initialized` refers to.
    static uint64_t initializedGeneration;
};

} // namespace Orvane
