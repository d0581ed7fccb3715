/*
 * Plays vibrations through Android's Java services or the iOS feedback interface, depending on the
 * path HapticsPlatform reports. On Android, Initialize must run before the vibrator is used: it
 * caches the service, the API level and the effect constants in static fields. Both Android
 * playing routes call it each time, which is cheap because it returns early while the platform
 * generation is unchanged. What is then played depends on the support found: a plain timed
 * vibration, a one-shot effect with an amplitude, or a predefined effect.
 */
#include "audio/Haptic.h"

#include "persistence/Settings.h"
#include "platform/haptics/HapticsPlatform.h"

#include <algorithm>

namespace Orvane {

using namespace Platform;

int32_t Haptic::PredefinedEffect::EFFECT_CLICK = 0;
int32_t Haptic::PredefinedEffect::EFFECT_DOUBLE_CLICK = 0;
int32_t Haptic::PredefinedEffect::EFFECT_HEAVY_CLICK = 0;
int32_t Haptic::PredefinedEffect::EFFECT_TICK = 0;

int32_t Haptic::apiLevel = 1;
JavaObject Haptic::vibrator;
JavaClass Haptic::vibrationEffectClass;
bool Haptic::initialized = false;
int32_t Haptic::defaultAmplitude = 255;
uint64_t Haptic::initializedGeneration = 0;

namespace {
const JavaClass BuildVersion{"android.os.Build$VERSION"};
const JavaClass VibrationEffect{"android.os.VibrationEffect"};

// Releases a bridge object when the scope ends, so that a failing call does not leak it.
class Released {
public:
    explicit Released(JavaObject object) : object(object) {}
    ~Released() {
        if (object) HapticsPlatform::Java().Release(object);
    }
    // A copy would release the same object a second time.
    Released(const Released&) = delete;
    Released& operator=(const Released&) = delete;

private:
    JavaObject object;
};
} // namespace

int32_t Haptic::PredefinedEffect::GetEffect(Effects effect) {
    switch (effect) {
    case Effects::Click:
        return EFFECT_CLICK;
    case Effects::DoubleClick:
        return EFFECT_DOUBLE_CLICK;
    case Effects::HeavyClick:
        return EFFECT_HEAVY_CLICK;
    case Effects::Tick:
        return EFFECT_TICK;
    }
    return EFFECT_CLICK;
}

void Haptic::Initialize() {
    if (initialized && initializedGeneration == HapticsPlatform::Generation()) return;
    // Other services were installed: what was read from the old ones means nothing to them.
    apiLevel = 1;
    vibrator = {};
    vibrationEffectClass = {};
    defaultAmplitude = 255;
    initialized = false;

    JavaBridge& java = HapticsPlatform::Java();
    apiLevel = java.GetStaticInt(BuildVersion, "SDK_INT");
    if (JavaObject activity = java.CurrentActivity()) {
        Released releasedActivity(activity);
        vibrator = java.CallObject(activity, "getSystemService", {std::string("vibrator")});
    }
    if (SupportVibration()) {
        vibrationEffectClass = VibrationEffect;
        // Clamped because this value stands in for amplitude 0 and goes to createOneShot as it is:
        // a constant of -1 becomes 1.
        defaultAmplitude = std::clamp(java.GetStaticInt(vibrationEffectClass, "DEFAULT_AMPLITUDE"), 1, 255);
    }
    if (SupportPredefined()) {
        PredefinedEffect::EFFECT_CLICK = java.GetStaticInt(vibrationEffectClass, "EFFECT_CLICK");
        PredefinedEffect::EFFECT_DOUBLE_CLICK =
            java.GetStaticInt(vibrationEffectClass, "EFFECT_DOUBLE_CLICK");
        PredefinedEffect::EFFECT_HEAVY_CLICK = java.GetStaticInt(vibrationEffectClass, "EFFECT_HEAVY_CLICK");
        PredefinedEffect::EFFECT_TICK = java.GetStaticInt(vibrationEffectClass, "EFFECT_TICK");
    }
    // Set last, so that a bridge call that throws above leaves the next call to start over.
    initialized = true;
    initializedGeneration = HapticsPlatform::Generation();
}

bool Haptic::HasVibrator() {
    // The null test comes first, so nothing is asked of a vibrator that was not obtained.
    return vibrator && HapticsPlatform::Java().CallBool(vibrator, "hasVibrator", {});
}

bool Haptic::HasAmplitudeEffect() {
    return HasVibrator() && SupportVibration() &&
           HapticsPlatform::Java().CallBool(vibrator, "hasAmplitudeControl", {});
}

void Haptic::Vibrate(int64_t ms, int32_t amplitude, IosImpact iosFeedback) {
    // Wrapped in a function so that the impact is played only after the setting and the path have
    // been checked.
    Vibrate(ms, amplitude, [iosFeedback] { HapticsPlatform::Ios().Impact(iosFeedback); });
}

void Haptic::Vibrate(int64_t ms, int32_t amplitude, const std::function<void()>& iosFeedback) {
    if (!Settings::Vibration()) return;
    if (HapticsPlatform::CurrentPath() == HapticsPlatform::Path::Ios) {
        if (iosFeedback) iosFeedback();
        return;
    }
    VibrateAndroid(ms, amplitude);
}

void Haptic::VibrateAndroid(int64_t ms, int32_t amplitude) {
    Initialize();
    if (!HasVibrator()) return;
    JavaBridge& java = HapticsPlatform::Java();
    if (!SupportVibration()) {
        java.CallVoid(vibrator, "vibrate", {ms});
        return;
    }
    // Out of range or without amplitude control the strength is full. With control, 300 gives 255,
    // 0 gives defaultAmplitude and 120 stays 120; without it, all three give 255.
    if (amplitude < 0 || amplitude > 255 || !HasAmplitudeEffect())
        amplitude = 255;
    else if (amplitude == 0)
        amplitude = defaultAmplitude;
    PlayEffect(java.CallStaticObject(vibrationEffectClass, "createOneShot", {ms, amplitude}));
}

// The fallback runs on iOS and where predefined effects are unsupported, but not when vibration is
// switched off or there is no vibrator: those cases end silently.
void Haptic::VibratePredefined(PredefinedEffect::Effects effect, const std::function<void()>& notSupported) {
    if (!Settings::Vibration()) return;
    // iOS has no predefined effects of this kind.
    if (HapticsPlatform::CurrentPath() == HapticsPlatform::Path::Ios) {
        if (notSupported) notSupported();
        return;
    }
    Initialize();
    if (!HasVibrator()) return;
    if (!SupportPredefined()) {
        if (notSupported) notSupported();
        return;
    }
    PlayEffect(HapticsPlatform::Java().CallStaticObject(vibrationEffectClass, "createPredefined",
                                                        {PredefinedEffect::GetEffect(effect)}));
}

void Haptic::SelectionFeedback() {
    HapticsPlatform::Ios().Selection();
}

// Takes over the effect: it is released when the method returns or the call throws, so the caller
// must not use it afterwards.
void Haptic::PlayEffect(JavaObject effect) {
    Released released(effect);
    HapticsPlatform::Java().CallVoid(vibrator, "vibrate", {effect});
}

} // namespace Orvane
